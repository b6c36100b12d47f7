/*
 * Turns finger positions into proposed times for the dragged event, and times back into the place
 * and size of its box. _proposal asks the delegate for the date under the finger or the top of the
 * box and returns a start, a duration and an anchor. _computeOriginAtTouchPoint goes the other
 * way, from a time to a point. Both rely on _touchOffset, the hold within the box, and
 * _touchOffsetDays, the day by which it is held. The delegate is locked and used directly, so it
 * must be alive during these calls.
 */
#include "vesprane/interaction/drag/ZvEventGestureController.h"

#include "platform/foundation/Environment.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/interaction/drag/DaySpan.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

constexpr int kSnapMinutes = 15;
constexpr TimeInterval kShortestDuration = 30 * kSecondsPerMinute;
constexpr TimeInterval kDurationWhenMadeAllDay = kSecondsPerDay - 1;
constexpr TimeInterval kDurationWhenMadeTimed = kSecondsPerHour;
constexpr TimeInterval kLongestShownDuration = kSecondsPerDay;

/// Goes by whole minutes, on either side of the reference date.
AbsoluteTime nearestQuarterHour(AbsoluteTime time)
{
    // The inner floor drops the seconds before rounding: 10:07:59 counts as 10:07 and goes to
    // 10:00, where plain rounding would give 10:15. From 10:08 on the result is 10:15.
    return std::round(std::floor(time / kSecondsPerMinute) / kSnapMinutes) * kSnapMinutes * kSecondsPerMinute;
}

} // namespace

AbsoluteTime ZvEventGestureController::_dateAtPoint(Point point)
{
    return _delegate.lock()->eventGestureControllerDateAtPoint(this, point);
}

ZvCalendarDate ZvEventGestureController::_dayOf(AbsoluteTime time) const
{
    return ZvCalendarDate(time, _event->startCalendarDate().timeZone()).calendarDateForDay();
}

// It is harder to enter the all-day area than to stay in it, so that a box on its edge does not flutter.
bool ZvEventGestureController::_isAllDayAtPoint(Point point)
{
    return _delegate.lock()->eventGestureControllerIsAllDayAtPointRequireInsistence(this, point,
                                                                                    !_draggingView->isAllDay());
}

// All-day events are left out because their box spans all their days, and _columnXAtTouchPoint
// moves it back by whole columns instead.
bool ZvEventGestureController::_isHeldOnLaterDay() const
{
    return _touchOffsetDays >= 1 && !_event->isAllDay();
}

// Gives a time on the held day: an event from Monday 22:00 to Wednesday 10:00, held on Wednesday,
// has an offset of 2 and is anchored at Wednesday 00:00. Held on its first day, it is anchored at
// its start.
AbsoluteTime ZvEventGestureController::_anchorOfEvent() const
{
    const ZvCalendarDate start = _event->startCalendarDate();
    return (_touchOffsetDays < 1 ? start : start.calendarDateByAddingDays(_touchOffsetDays).calendarDateForDay())
        .absoluteTime();
}

ZvEventGestureController::Proposal ZvEventGestureController::_proposal(Snapping snapping)
{
    const auto snap = [snapping](AbsoluteTime time) {
        return snapping == Snapping::Off ? time : nearestQuarterHour(time);
    };
    const AbsoluteTime start = _event->startDate().absoluteTime();
    const AbsoluteTime end = _event->endDate().absoluteTime();
    // A locked horizontal drag keeps the height of the first touch, so only the column can change.
    const Point finger{_latestTouchPoint.x, _horizontalDragLocked ? _firstTouchPoint.y : _latestTouchPoint.y};
    const float top = finger.y - _touchOffset.y;

    if (_currentDragType == DragType::StartEdge) {
        // Both edge drags use the x of the first touch, so a sideways move cannot carry an edge to
        // another day. With an end at 11:00, a start pulled down to 10:45 stops at 10:30.
        const AbsoluteTime edge = snap(_dateAtPoint({_firstTouchPoint.x, _capOccurrenceViewYOrigin(top)}));
        const AbsoluteTime newStart = std::min(edge, end - kShortestDuration);
        return {.start = newStart, .duration = end - newStart, .anchor = newStart};
    }
    if (_currentDragType == DragType::EndEdge) {
        // The touch offset leads to the top of the box, so the shown height is added to reach its
        // lower edge.
        const float height = std::round(_heightOfDuration(_shownDuration(end - start), false));
        const AbsoluteTime edge = snap(_dateAtPoint({_firstTouchPoint.x, top + height}));
        return {.start = start, .duration = std::max(edge - start, kShortestDuration), .anchor = start};
    }

    const AbsoluteTime time = _dateAtPoint({finger.x, _capOccurrenceViewYOrigin(top)});
    const bool wasAllDay = _event->isAllDay();
    // A timed event with recurrence rules stays timed even over the all-day area.
    if (!_isAllDayAtPoint(finger) || (!wasAllDay && _event->hasRecurrenceRules())) {
        // Held on a later day, the top of the box is not the event's start, so the start moves by
        // the finger's travel in time: Monday 22:00, taken at Tuesday 09:00 and dragged to
        // Wednesday 10:10, gives Tuesday 23:10, snapped to 23:15.
        return {.start = snap(_isHeldOnLaterDay() ? start + _dateAtPoint(finger) - _dateAtFirstTouchPoint : time),
                .duration = wasAllDay ? kDurationWhenMadeTimed : end - start,
                .anchor = snap(time)};
    }
    if (snapping == Snapping::Off)
        return {true, time, wasAllDay ? end - start : kDurationWhenMadeAllDay, time};

    // Counted in days, since one of them may be an hour short.
    const ZvCalendarDate first =
        _dayOf(time).calendarDateByAddingDays(-std::max(_touchOffsetDays, 0)).calendarDateForDay();
    // A three-day all-day event held on its second day, with the finger on Thursday, runs from
    // Wednesday to the end of Friday. An event that was timed gets a single day.
    const ZvCalendarDate last = first.calendarDateByAddingDays(wasAllDay ? daySpan(_event) - 1 : 0);
    return {true, first.absoluteTime(), last.calendarDateForEndOfDay().date() - first.date(), time};
}

TimeInterval ZvEventGestureController::_shownDuration(TimeInterval duration) const
{
    // On the last day only the part after midnight shows, whatever duration is passed in: Monday
    // 22:00 to Wednesday 10:00, held on Wednesday, gives 10 hours. Held on an earlier day, its 36
    // hours are cut to 24.
    if (_isHeldOnLaterDay() && _touchOffsetDays + 1 == daySpan(_event))
        return _event->endDate() - _event->endCalendarDate().calendarDateForDay().date();
    return std::min(duration, kLongestShownDuration);
}

float ZvEventGestureController::_heightOfDuration(TimeInterval duration, bool allDay)
{
    return _delegate.lock()->eventGestureControllerHeightForOccurrenceViewOfDurationAllDay(this, duration, allDay);
}

Size ZvEventGestureController::_boxSize(TimeInterval duration, bool allDay)
{
    const EdgeInsets margin = _draggingView->margin();
    // A timed box is one column wide however long the event lasts.
    const unsigned days = _event->isAllDay() ? std::max(daySpan(_event), 1) : 1;
    const float width = _delegate.lock()->eventGestureControllerWidthForOccurrenceViewOfDays(this, days);
    const float height = _heightOfDuration(_shownDuration(duration), allDay);
    return {width - margin.left - margin.right, _event->isAllDay() ? height : height - margin.top - margin.bottom};
}

Rect ZvEventGestureController::_frameOfEvent(bool allowFloorAtRegionBottom)
{
    const bool allDay = _event->isAllDay();
    const Placing placing{.allowFloorAtRegionBottom = allowFloorAtRegionBottom};
    return {_computeOriginAtTouchPoint(_firstTouchPoint, _anchorOfEvent(), allDay, placing),
            _boxSize(_event->duration(), allDay)};
}

// In the superview of the dragged box.
Point ZvEventGestureController::_computeOriginAtTouchPoint(Point touch, AbsoluteTime time, bool allDay, Placing placing)
{
    const auto delegate = _delegate.lock();
    Point origin = CalRoundPointToScreenScale(delegate->eventGestureControllerPointAtDateIsAllDay(this, time, allDay));
    if (allDay)
        origin.y = _alignedYOriginForAllDayOccurrenceAtPoint(touch, placing.allowFloorAtRegionBottom);
    else if (placing.allowFloorAtRegionBottom)
        origin.y = _capOccurrenceViewYOrigin(origin.y);
    origin.x = _columnXAtTouchPoint(touch, origin.x, allDay, placing);

    if (placing.allowXOffset) {
        // Below the tracking view the box leaves the grid, and its y from the date or the all-day
        // row is replaced by one that hangs from the finger.
        const bool hangs = _isPointInCancelRegion(touch);
        if (hangs)
            origin.y = touch.y - _hangingOffset(allDay);
        const auto offset =
            delegate->computeXDragOffsetForEventGestureControllerCurrentXStartX(this, touch.x, _firstTouchPoint.x);
        origin.x = offset && !(hangs && _usesXDragOffsetInCancelRegion) ? origin.x + *offset : touch.x - _touchOffset.x;
    }
    if (!allDay)
        origin = origin + Point{_draggingView->margin().left, _draggingView->margin().top};
    // Converted last, since the steps above compare and combine values in the tracking view's
    // coordinates.
    return _trackingView()->convertPointToView(origin,
                                               delegate->occurrenceViewSuperviewForEventGestureController(this));
}

// A box that was taken by a later day begins that many columns before the one under the finger.
float ZvEventGestureController::_columnXAtTouchPoint(Point touch, float x, bool allDay, Placing placing)
{
    const auto delegate = _delegate.lock();
    if (!allDay && _isHeldOnLaterDay()) {
        // A timed box fills one column only, so it takes the one under the finger and is not
        // shifted back.
        const AbsoluteTime day = _dayOf(_dateAtPoint(touch)).absoluteTime();
        return CalRoundToScreenScale(delegate->eventGestureControllerPointAtDateIsAllDay(this, day, false).x);
    }
    // The second condition also lets a negative offset through, which moves the box to the right.
    // With columns 100 wide, an x of 300 and an offset of 2 give 100.
    const bool reachesBack = _touchOffsetDays >= 1 || (placing.allowXOffset && _event->isAllDay());
    if (allDay && reachesBack && delegate->moreThanOneDayVisibleForEventGestureController(this))
        return x - delegate->eventGestureControllerWidthForOccurrenceViewOfDays(this, 1) * _touchOffsetDays;
    return x;
}

// The finger keeps its share of the box's height when the box has changed its style.
float ZvEventGestureController::_hangingOffset(bool allDay)
{
    const bool wasAllDay = _isAllDayAtPoint(_firstTouchPoint);
    const float before = _heightOfDuration(_shownDuration(_event->duration()), wasAllDay);
    if (wasAllDay == allDay || before <= 0)
        return _touchOffset.y;
    // Held 30 down in a box 60 high that becomes 20 high, the finger ends up 10 down.
    return _touchOffset.y * _heightOfDuration(wasAllDay ? kDurationWhenMadeTimed : _event->duration(), allDay) / before;
}

float ZvEventGestureController::_alignedYOriginForAllDayOccurrenceAtPoint(Point point, bool floorAtAllDayRegionBottom)
{
    constexpr float kGapAboveHours = 1;
    const auto delegate = _delegate.lock();
    const float y =
        delegate->eventGestureControllerYPositionPerhapsMatchingAllDayOccurrenceAtPoint(this, _event, point);
    if (!floorAtAllDayRegionBottom)
        return y;
    // With the hours starting at 60 and a box 20 high, the lowest origin is 39.
    const float lowest = delegate->timedRegionOriginForEventGestureController(this) -
                         _heightOfDuration(kSecondsPerHour, true) - kGapAboveHours;
    // A day without all-day events has no room for the box, which must not leave the screen for that.
    return std::max(std::min(y, lowest), 0.f);
}

float ZvEventGestureController::_capOccurrenceViewYOrigin(float y)
{
    const TimeInterval leastInSight = (isTablet() ? 15 : 30) * kSecondsPerMinute;
    // Keeps a strip of the box in sight at the bottom: in a view 600 high where that strip
    // measures 25, y stops at 575. There is no limit upward.
    return std::min(y, std::round(_trackingView()->frame().height - _heightOfDuration(leastInSight, false)));
}

bool ZvEventGestureController::_isPointInCancelRegion(Point point)
{
    return point.y > _trackingView()->frame().height + (isTablet() ? 4 : 5);
}

} // namespace vesprane
