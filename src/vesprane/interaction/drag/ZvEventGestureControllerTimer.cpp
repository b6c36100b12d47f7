/*
 * Scrolls the timeline or turns pages during a drag, driven by a repeating timer so that it goes
 * on under a resting finger. Each tick goes either to the untimed delegate alone, or through
 * _pageTurnDirection and _wantsVerticalScroll, whose answers reach the delegate with the point
 * from _scrollTarget. The page countdown lasts from tick to tick and is cleared when the finger no
 * longer asks for a turn or the timer is removed.
 */
#include "vesprane/interaction/drag/ZvEventGestureController.h"

#include "platform/foundation/loop/RunLoop.h"

#include <cmath>

namespace vesprane {

namespace {

constexpr TimeInterval kTick = 1.0 / 30;
constexpr float kPageMargin = 44;
constexpr float kTravelIntoMargin = 6;
constexpr float kTravelBeforeScrolling = 3;

// At 30 ticks a second, the first turn comes on the second tick that asks for it, the next 25
// ticks later (about 0.8 s) and further ones every 19 (about 0.6 s).
constexpr int kTicksBeforeFirstTurn = 1;
constexpr int kTicksBeforeSecondTurn = 25;
constexpr int kTicksBeforeLaterTurns = 19;

} // namespace

void ZvEventGestureController::_installScrollTimer()
{
    if (_scrollTimer)
        return;
    _scrollTimer = RunLoop::main().every(kTick, weakly(this, &ZvEventGestureController::_scrollTimerFired));
    _firstContactOfDraggingViewTop.reset();
    _hasStartedScrolling = false;
}

void ZvEventGestureController::_removeScrollTimer()
{
    _scrollTimer.cancel();
    _ticksUntilPageTurn.reset();
    _consecutivePageTurnCount = 0;
}

void ZvEventGestureController::_scrollTimerFired()
{
    if (const auto untimed = _untimedDelegate.lock()) {
        untimed->eventGestureControllerScrollTimerFired(this);
        return;
    }
    const auto delegate = _delegate.lock();
    // The helpers called below use both without testing them.
    if (!delegate || !_draggingView)
        return;

    // Asking for the direction advances the countdown, so it must happen just once per tick.
    const int turn = _currentDragType == DragType::Move ? _pageTurnDirection() : 0;
    const bool vertically = _wantsVerticalScroll();
    if (turn == 0 && !vertically)
        return;
    if (delegate->didScrollWhenEventGestureControllerScrollTimerFiredToMoveLeftRightVerticallyTowardPoint(
            this, turn<0, turn> 0, vertically, _scrollTarget())) {
        _hasStartedScrolling = true;
        // The content has moved under a finger that may be still, so no touch event would bring
        // the box up to date.
        updateDraggingOccurrence();
    }
}

// Counts one tick, and answers -1 or 1 when a turn to the left or the right is due.
int ZvEventGestureController::_pageTurnDirection()
{
    const auto delegate = _delegate.lock();
    const float travel = _latestTouchPoint.x - _firstTouchPoint.x;
    const float pagingOffset = delegate->horizontalOffsetForPagingForEventGestureController(this).value_or(0);
    const bool byDistance = pagingOffset > 0 && std::abs(travel) > pagingOffset;

    const float margin = delegate->pageChangeMarginForEventGestureController(this).value_or(kPageMargin);
    const float x = delegate->eventGestureControllerConvertXForMargin(this, _latestTouchPoint.x);
    const float right = delegate->marginFrameForEventGestureController(this).value_or(_trackingView()->frame()).maxX();
    const bool inMargin = margin > 0 && (x < margin || x > right - margin);

    // The travel condition keeps an event picked up inside the margin from turning the page at
    // once.
    if (!byDistance && !(inMargin && std::abs(travel) > kTravelIntoMargin)) {
        _ticksUntilPageTurn.reset();
        _consecutivePageTurnCount = 0;
        return 0;
    }
    _ticksUntilPageTurn = _ticksUntilPageTurn ? *_ticksUntilPageTurn - 1 : kTicksBeforeFirstTurn;
    if (*_ticksUntilPageTurn > 0)
        return 0;
    _ticksUntilPageTurn = ++_consecutivePageTurnCount == 1 ? kTicksBeforeSecondTurn : kTicksBeforeLaterTurns;
    return (byDistance && travel < 0) || x < margin ? -1 : 1;
}

bool ZvEventGestureController::_wantsVerticalScroll()
{
    const Point travel = _latestTouchPoint - _firstTouchPoint;
    // Once something has scrolled, the threshold no longer applies, even if the finger returns to
    // where it began.
    if (!_hasStartedScrolling && travel.length() < kTravelBeforeScrolling)
        return false;
    if (_currentDragType == DragType::Move)
        return !_isAllDayAtPoint(_latestTouchPoint);
    return _currentDragType == DragType::StartEdge ? travel.y < 0 : travel.y > 0;
}

// On the way up it is the top of the box that pushes the timeline, and not the finger.
Point ZvEventGestureController::_scrollTarget()
{
    if (_currentDragType != DragType::Move || _previousTouchPoint.y <= _latestTouchPoint.y)
        return _latestTouchPoint;

    const float top = _draggingView->convertPointToView({}, _trackingView()).y;
    const float regionTop = _delegate.lock()->timedRegionOriginForEventGestureController(this);
    if (top >= regionTop)
        return {_latestTouchPoint.x, top};
    if (!_firstContactOfDraggingViewTop)
        _firstContactOfDraggingViewTop = _previousTouchPoint.y < _touchOffset.y ? regionTop : _latestTouchPoint.y;
    // With the region at 100 and first contact at 140, a finger now at 130 gives 90: the target
    // passes the region's top by the finger's travel since contact.
    return {_latestTouchPoint.x, regionTop + _latestTouchPoint.y - *_firstContactOfDraggingViewTop};
}

} // namespace vesprane
