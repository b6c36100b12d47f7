/*
 * Presents a document's preview screen with a Done button, using the delegate to find the
 * presenter and the tint. Done tells the delegate first and then dismisses the screen.
 */
#include "platform/services/documents/DocumentPreviewController.h"

#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/navigation/NavigationItem.h"

namespace services {

bool DocumentPreviewController::presentPreviewAnimated(bool animated)
{
    const Ref<DocumentPreviewController> self(this);
    const auto delegate = _delegate.lock();
    const auto presenter = delegate ? delegate->viewControllerForPreview(self) : nullptr;
    const auto screen = presenter ? DocumentService::shared()->viewControllerForPreviewItem(_item) : nullptr;
    // A missing delegate, a missing presenter and an item without a preview screen all end here,
    // before anything is changed.
    if (!screen)
        return false;

    _screen = screen;
    screen->setTitle(_item.name);
    // The button's action holds a strong reference that keeps this object alive, while _screen is
    // weak and so closes no cycle.
    screen->navigationItem()->setRightBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Done, [self] { self->_end(); }));
    const auto navigation = make<NavigationController>(screen);
    if (const auto origin = delegate->viewForPreview(self))
        navigation->view()->setTintColor(origin->tintColor());
    presenter->presentViewControllerAnimatedCompletion(navigation, animated);
    return true;
}

void DocumentPreviewController::_end()
{
    // Keeps the object alive to the end of this method, even if the delegate lets go of it.
    const Ref<DocumentPreviewController> self(this);
    if (const auto delegate = _delegate.lock())
        delegate->previewWillEnd(self);
    if (const auto screen = _screen.lock())
        screen->dismissViewControllerAnimatedCompletion(true);
}

} // namespace services
