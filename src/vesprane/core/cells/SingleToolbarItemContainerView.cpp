/*
 * Fits the container into its toolbar on joining it, and hands touches and mini-bar changes on to
 * its subviews. Joining a bar uses the orientation last passed to the frame setter, or Unknown
 * before the first such call.
 */
#include "vesprane/core/cells/SingleToolbarItemContainerView.h"

namespace vesprane {

void SingleToolbarItemContainerView::setFrameWithToolbarBoundsInterfaceOrientation(const Rect& toolbarBounds,
                                                                                   InterfaceOrientation orientation)
{
    _orientation = orientation;
    const float margin = isPortrait(orientation) ? 14.5f : 16;
    // A portrait bar of 320 by 44 leaves 320 - 29 = 291 by 38.
    setFrame(toolbarBounds.insetBy({.top = 2, .left = margin, .bottom = 4, .right = margin}));
}

void SingleToolbarItemContainerView::willMoveToSuperview(const Ref<View>& superview)
{
    // A superview that is not a toolbar leaves the frame as it was.
    if (const auto toolbar = as<Toolbar>(superview))
        setFrameWithToolbarBoundsInterfaceOrientation(toolbar->bounds(), _orientation);
}

Ref<View> SingleToolbarItemContainerView::hitTestWithEvent(Point point, const TouchEvent& event)
{
    if (auto hit = View::hitTestWithEvent(point, event))
        return hit;
    for (const auto& subview : subviews()) {
        if (auto hit = subview->hitTestWithEvent(point, event))
            return hit;
    }
    return nullptr;
}

void SingleToolbarItemContainerView::updateForMiniBarState(bool isMini)
{
    for (const auto& subview : subviews()) {
        if (const auto observer = as<MiniBarStateObserver>(subview))
            observer->updateForMiniBarState(isMini);
    }
}

} // namespace vesprane
