#pragma once

#include "platform/toolkit/navigation/Toolbar.h"
#include "platform/toolkit/views/InterfaceOrientation.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Holds the one item of a toolbar, and places itself within the bar's margins.
class SingleToolbarItemContainerView : public View, public MiniBarStateObserver {
public:
    explicit SingleToolbarItemContainerView(const Rect& frame = {}) : View(frame) {}

    void setFrameWithToolbarBoundsInterfaceOrientation(const Rect& toolbarBounds, InterfaceOrientation orientation);

    void willMoveToSuperview(const Ref<View>& superview) override;
    /// Also finds subviews that reach beyond the container.
    Ref<View> hitTestWithEvent(Point point, const TouchEvent& event) override;
    /// Passed on to the subviews that observe it.
    void updateForMiniBarState(bool isMini) override;

private:
    InterfaceOrientation _orientation = InterfaceOrientation::Unknown;
};

} // namespace vesprane
