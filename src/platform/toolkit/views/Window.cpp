/*
 * Manages the top of the view tree: one root controller's view at the back and overlays sorted by
 * level in front of it. Changes of screen size, orientation and status bar height arrive here and
 * are passed on as frames, layout and controller callbacks. `_overlays` holds weak references and
 * is tidied only when an overlay is added, so its readers must check that an entry is still a
 * child of the window.
 */
#include "platform/toolkit/views/Window.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/navigation/ViewController.h"

#include <algorithm>

namespace toolkit {

Window::Window(const Rect& frame) : View(frame)
{
    // Views inserted later take their window from their parent's `_window`, so the root has to
    // point to itself.
    _window = this;
    setBackgroundColor(Color::white());
    setClipsToBounds(true);
}

Window::~Window()
{
    // Views that outlive the window would otherwise keep a dangling pointer to it.
    _setWindow(nullptr);
}

void Window::setRootViewController(const Ref<ViewController>& controller)
{
    if (controller == _rootViewController)
        return;

    // Fetched before the exchange, because `_rootView` asks the current controller.
    const Ref<View> oldView = _rootView();
    if (const auto previous = std::exchange(_rootViewController, controller)) {
        previous->beginAppearanceTransitionAnimated(false, false);
        if (oldView)
            oldView->removeFromSuperview();
        previous->endAppearanceTransition();
    }
    if (const auto next = _rootViewController) {
        const Ref<View> view = next->view();
        view->setAutoresizingMask(Autoresizing::FlexibleSize);
        view->setFrame(applicationFrame());
        next->beginAppearanceTransitionAnimated(true, false);
        // Index 0 keeps the root view behind overlays that are already there.
        insertSubviewAtIndex(view, 0);
        // Lays out before the transition ends, so the controller finds its views in place when it
        // has appeared.
        layoutIfNeeded();
        next->endAppearanceTransition();
    }
}

void Window::addOverlay(const Ref<View>& view, OverlayLevel level)
{
    // Removes entries for views that are gone or have left the window, and the view's own former
    // entry, so that adding it again can change its level.
    std::erase_if(_overlays, [&](const Overlay& overlay) {
        const auto known = overlay.view.lock();
        return !known || known == view || known->_superview != this;
    });
    // Finds the first entry of a higher level. With a modal and a dialog present, an input view
    // goes between them; a second modal goes in front of the first.
    const auto above =
        std::ranges::find_if(_overlays, [level](const Overlay& overlay) { return overlay.level > level; });
    const Ref<View> viewAbove = above == _overlays.end() ? nullptr : above->view.lock();
    _overlays.insert(above, {view, level});

    view->setAutoresizingMask(Autoresizing::FlexibleSize);
    view->setFrame(bounds());
    insertSubviewBelowSubview(view, viewAbove);
}

Rect Window::applicationFrame() const
{
    return bounds().insetBy(EdgeInsets{.top = _statusBarHeight});
}

void Window::_setScreen(Size size, InterfaceOrientation orientation)
{
    const InterfaceOrientation previous = _orientation;
    const Ref<ViewController> root = _rootViewController;
    if (orientation == previous || !root) {
        _orientation = orientation;
        _resize(size);
        return;
    }

    // The system turns the picture, so the views take their new places at once.
    constexpr double kDuration = 0;
    _rotating = true;
    root->forEachRotatingViewController([&](ViewController& controller) {
        // Called while the old orientation and size still hold.
        controller.willRotateToInterfaceOrientationDuration(orientation, kDuration);
    });
    _orientation = orientation;
    _resize(size);
    root->forEachRotatingViewController([&](ViewController& controller) {
        controller.willAnimateRotationToInterfaceOrientationDuration(orientation, kDuration);
    });
    // Places whatever the controllers changed in the callbacks just made; `_resize` has already
    // done the layout for the new size.
    layoutIfNeeded();
    // Reset first, so `isRotating` is false inside the closing callbacks.
    _rotating = false;
    root->forEachRotatingViewController(
        [&](ViewController& controller) { controller.didRotateFromInterfaceOrientation(previous); });
}

void Window::_resize(Size size)
{
    // The layout belongs inside the block too, or the subviews' new frames could still be
    // animated.
    performWithoutAnimation([&] {
        setFrame({Point(), size});
        layoutIfNeeded();
    });
}

void Window::_setStatusBarHeight(float height)
{
    _statusBarHeight = height;
    if (const auto view = _rootView())
        view->setFrame(applicationFrame());
    // Overlays keep their frames when the bar changes, so they have to be told to lay out again.
    for (const auto& subview : subviews())
        subview->setNeedsLayout();
}

Ref<View> Window::_frontOverlay() const
{
    for (auto overlay = _overlays.rbegin(); overlay != _overlays.rend(); ++overlay) {
        const auto view = overlay->view.lock();
        // A removed overlay can still be listed, hence the check of its parent.
        if (view && view->_superview == this && overlay->level != OverlayLevel::InputView)
            return view;
    }
    return nullptr;
}

Ref<View> Window::_rootView() const
{
    return _rootViewController ? _rootViewController->viewIfLoaded() : nullptr;
}

} // namespace toolkit
