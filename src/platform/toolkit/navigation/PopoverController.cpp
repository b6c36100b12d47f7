/*
 * Presents a screen in a PopoverView laid over the window and takes it away again, sending the
 * screen its appearance calls around each fade. The weak _view doubles as the visibility flag: it
 * is set before the fade in and cleared before the fade out. The view asks back for the content
 * size and reports taps outside the card.
 */
#include "platform/toolkit/navigation/PopoverController.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/navigation/BarButtonItem.h"
#include "platform/toolkit/navigation/PopoverView.h"
#include "platform/toolkit/views/Window.h"

namespace toolkit {

namespace {

constexpr Size kDefaultContentSize{320, 480};
constexpr double kFadeDuration = 0.2;

} // namespace

PopoverController::PopoverController(const Ref<ViewController>& contentViewController) : _content(contentViewController)
{
    require(_content && !_content->parentViewController(), "A popover needs a screen without a parent");
    _content->_popover = this;
}

void PopoverController::presentPopoverFromRectInViewAnimated(Rect rect, const Ref<View>& view, bool animated)
{
    require(view && view->window(), "A popover must point at a view in a window");
    // A visible popover only moves to its new origin; no second view is made and no appearance is
    // sent.
    if (const auto visible = _view.lock()) {
        visible->pointAt(rect, view);
        return;
    }

    _content->_popover = this;
    // A fade out may still be running from an earlier dismissal, so its disappearance is closed
    // before a new appearance begins.
    _content->endAppearanceTransition();
    const auto popover = make<PopoverView>(this, _content->view(), kDefaultContentSize);
    _view = popover;
    popover->setTintColor(view->tintColor());
    popover->pointAt(rect, view);
    view->window()->addOverlay(popover, OverlayLevel::Modal);
    _content->beginAppearanceTransitionAnimated(true, animated);
    // Places the card before the fade starts, so that the first layout is not drawn into the
    // animation.
    popover->layoutIfNeeded();
    if (!animated) {
        _content->endAppearanceTransition();
        return;
    }

    popover->setAlpha(0);
    animate(
        {.duration = kFadeDuration, .allowUserInteraction = true}, [&] { popover->setAlpha(1); }, weakly(this, [this] {
            // A dismissal during the fade in has begun a disappearance, which this must not end.
            if (isPopoverVisible())
                _content->endAppearanceTransition();
        }));
}

void PopoverController::dismissPopoverAnimated(bool animated)
{
    // Clearing the field first makes a repeated dismissal, also one from a hook below, return
    // early.
    const auto popover = std::exchange(_view, nullptr).lock();
    if (!popover)
        return;

    // Holds the controller and the view until the fade is over. If the popover was presented again
    // meanwhile, the old view goes but the new appearance is left alone.
    const auto finish = [self = Ref(this), popover](bool) {
        popover->removeFromSuperview();
        if (!self->isPopoverVisible())
            self->_content->endAppearanceTransition();
    };
    popover->endEditing();
    _content->beginAppearanceTransitionAnimated(false, animated);
    if (animated)
        animateWithDuration(
            kFadeDuration, [&] { popover->setAlpha(0); }, finish);
    else
        finish(true);
}

void PopoverController::setNeedsResize()
{
    if (const auto popover = _view.lock())
        popover->setNeedsLayout();
}

Ref<ViewController> PopoverController::_frontViewController() const
{
    auto front = _content;
    while (front->presentedViewController() && front->presentedViewController()->isInPopover())
        front = front->presentedViewController();
    return front;
}

Size PopoverController::_contentSize() const
{
    // A screen presented inside the popover sets the size first, then the content itself; if both
    // are empty the card gets 320 by 480.
    for (const auto& controller : {_frontViewController(), _content}) {
        if (const Size size = controller->preferredContentSize(); !size.isEmpty())
            return size;
    }
    return kDefaultContentSize;
}

void PopoverController::_didTapOutside()
{
    const Ref<PopoverController> self(this);
    const auto delegate = _delegate.lock();
    if (!isPopoverVisible() || _frontViewController()->isModalInPopover())
        return;
    if (delegate && !delegate->popoverControllerShouldDismissPopover(self))
        return;

    // The delegate hears of the dismissal as soon as the fade has begun, not when it ends.
    dismissPopoverAnimated(true);
    if (delegate)
        delegate->popoverControllerDidDismissPopover(self);
}

} // namespace toolkit
