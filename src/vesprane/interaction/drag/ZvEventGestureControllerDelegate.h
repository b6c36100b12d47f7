#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/tallix/Types.h"
#include "platform/toolkit/views/View.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

class ZvDayOccurrenceView;
class ZvEventGestureController;

/// The timeline in which a gesture controller drags. Points are in the tracking view.
class ZvEventGestureControllerDelegate {
public:
    using Controller = Ref<ZvEventGestureController>;

    // Views

    /// Touches outside it start nothing, and its height bounds the drag.
    virtual Ref<View> touchTrackingViewForEventGestureController(const Controller&) = 0;
    /// Holds the box while a finger does.
    virtual Ref<View> occurrenceViewSuperviewForEventGestureController(const Controller&) = 0;
    virtual Ref<ZvDayOccurrenceView> createOccurrenceViewForEventGestureController(const Controller&) = 0;
    virtual Ref<ZvDayOccurrenceView> eventGestureControllerOccurrenceViewAtPoint(const Controller&, Point) = 0;
    /// The box is about to take that style.
    virtual void eventGestureControllerAdjustDraggingViewForAllDay(const Controller&, bool /*allDay*/) {}
    /// Takes the box into the scrolling content once no finger holds it.
    virtual void eventGestureControllerAddViewToScrollerIsAllDay(const Controller&, const Ref<View>&, bool allDay) = 0;

    // Points and times

    /// The y at which the all-day area ends and the hours begin.
    virtual float timedRegionOriginForEventGestureController(const Controller&) = 0;
    virtual float eventGestureControllerYPositionPerhapsMatchingAllDayOccurrenceAtPoint(const Controller&,
                                                                                        const Ref<ZvEvent>&, Point) = 0;
    /// With insistence the point must lie well inside the all-day area.
    virtual bool eventGestureControllerIsAllDayAtPointRequireInsistence(const Controller&, Point, bool insistence) = 0;
    virtual AbsoluteTime eventGestureControllerDateAtPoint(const Controller&, Point) = 0;
    virtual Point eventGestureControllerPointAtDateIsAllDay(const Controller&, AbsoluteTime, bool allDay) = 0;
    virtual float eventGestureControllerWidthForOccurrenceViewOfDays(const Controller&, unsigned days) = 0;
    virtual float eventGestureControllerHeightForOccurrenceViewOfDurationAllDay(const Controller&, TimeInterval,
                                                                                bool allDay) = 0;

    // The course of a drag

    /// An unsaved event for a press on an empty spot; null refuses the press.
    virtual Ref<ZvEvent> createEventForEventGestureController(const Controller&) = 0;
    /// Both give the time of the edge that is dragged.
    virtual void eventGestureControllerDidSetUpAtDateIsAllDay(const Controller&, AbsoluteTime, bool allDay) = 0;
    virtual void eventGestureControllerDidMoveToDateIsAllDay(const Controller&, AbsoluteTime, bool allDay) = 0;
    /// The event has its new dates, and the delegate saves it. After false they are rolled back.
    virtual bool eventGestureControllerDidCommitOccurrenceToDateIsAllDaySpan(const Controller&, const Ref<ZvEvent>&,
                                                                             AbsoluteTime, bool allDay, Span) = 0;
    /// The event is null when the press was refused.
    virtual void eventGestureControllerDidCancelEditingOccurrenceFadedOut(const Controller&, const Ref<ZvEvent>&,
                                                                          bool fadedOut) = 0;
    virtual void eventGestureControllerDidSingleTapOccurrence(const Controller&, const Ref<ZvEvent>&) = 0;
    /// Turns a page, scrolls toward the point, or both, and answers whether the content has moved under the finger.
    virtual bool didScrollWhenEventGestureControllerScrollTimerFiredToMoveLeftRightVerticallyTowardPoint(
        const Controller&, bool left, bool right, bool vertically, Point) = 0;

    // Options

    /// The width of the margins in which a finger turns pages: 44 unless answered, and 0 for none.
    virtual std::optional<float> pageChangeMarginForEventGestureController(const Controller&) { return {}; }
    /// The sideways travel beyond which a finger turns pages wherever it is.
    virtual std::optional<float> horizontalOffsetForPagingForEventGestureController(const Controller&) { return {}; }
    /// How far the box stands from its column. Unless answered, it follows the finger.
    virtual std::optional<float>
    computeXDragOffsetForEventGestureControllerCurrentXStartX(const Controller&, float /*currentX*/, float /*startX*/)
    {
        return {};
    }
    virtual bool moreThanOneDayVisibleForEventGestureController(const Controller&) { return false; }
    virtual std::optional<bool> eventGestureControllerShouldAllowLongPress(const Controller&) { return {}; }
    virtual float eventGestureControllerConvertXForMargin(const Controller&, float x) { return x; }
    /// Its right edge carries the right margin. Unless answered, it is the tracking view's frame.
    virtual std::optional<Rect> marginFrameForEventGestureController(const Controller&) { return {}; }
    /// An open editor asks about a repeating event itself, so the controller does not.
    virtual bool eventEditorPopoverActiveWhileDraggingForEventGestureController(const Controller&) { return false; }
    /// Unless answered, a flung box fades when its event is new or the page was turned, and else bounces back.
    virtual std::optional<bool> eventGestureControllerShouldFadeOccurrenceAfterFling(const Controller&,
                                                                                     const Ref<ZvEvent>&)
    {
        return {};
    }

protected:
    ~ZvEventGestureControllerDelegate() = default;
};

/// A client that takes the bare points of a drag and does all the rest itself.
class ZvEventGestureControllerUntimedDelegate {
public:
    using Controller = Ref<ZvEventGestureController>;

    virtual Ref<View> touchTrackingViewForEventGestureController(const Controller&) = 0;
    virtual bool eventGestureControllerShouldAllowLongPress(const Controller&) = 0;
    virtual void eventGestureControllerSetUpAtPoint(const Controller&, Point) = 0;
    virtual void eventGestureControllerUpdateToPoint(const Controller&, Point) = 0;
    virtual void eventGestureControllerCommitToPoint(const Controller&, Point) = 0;
    virtual void eventGestureControllerCancelled(const Controller&) = 0;
    virtual void eventGestureControllerScrollTimerFired(const Controller&) = 0;

protected:
    ~ZvEventGestureControllerUntimedDelegate() = default;
};

} // namespace vesprane
