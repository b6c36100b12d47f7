/*
 * Brings a drag to its outcome: a tap, a saved change, or a throw that sends the box back. _commit
 * waits while commits are blocked, then reports a quick touch as a tap or has _settle write the
 * new dates and animate the box; _didSettle then saves, cancels, or first asks about a repeating
 * event. The dates stay provisional until the delegate accepts them in _save, and
 * _rollBackAndCancel undoes them otherwise. Animation completions go through _whileSameBox, so the
 * chain ends silently once the box or the delegate has gone.
 */
#include "vesprane/interaction/drag/ZvEventGestureController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/tallix/objects/ZvRecurrenceRule.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "vesprane/core/Resources.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr double kLongestTap = 0.2;
constexpr double kSettleDuration = 0.1;

// In points per second.
constexpr float kSlowestFling = 1000;
constexpr float kFastestFling = 6000;
constexpr float kLatestSpeedWeight = 0.7f;
constexpr float kThrowSeconds = 0.05f;

constexpr double kThrowDuration = 0.16;
constexpr double kReboundDuration = 0.192;
constexpr double kComeToRestDuration = 0.12;
/// Shares of the way from the box's home to where it was thrown.
constexpr float kFarthestShare = 0.8f;
// Negative, so the box swings slightly past its home to the side opposite the throw before it
// comes to rest.
constexpr float kOvershootShare = -0.08f;

constexpr int kOneOrFutureAlertTag = 51;
constexpr int kFutureOnlyAlertTag = 52;

/// A series that is moved as a whole keeps its last occurrence.
void moveEndOfSeriesWithStart(const ZvEvent& event)
{
    const auto rules = event.recurrenceRules();
    const CommittedValue committed = event.committedValueForKey("startDate");
    const Date* oldStart = std::get_if<Date>(&committed);
    if (rules.empty() || !oldStart || !rules[0]->recurrenceEnd())
        return;
    // The end shifts by as much as the start: moving an event from 9:00 to 11:00 puts the end of
    // the series two hours later. A series without an end date stays as it is.
    if (const auto end = rules[0]->recurrenceEnd()->endDate())
        rules[0]->setRecurrenceEnd(ZvRecurrenceEnd::recurrenceEndWithEndDate(*end + (event.startDate() - *oldStart)));
}

} // namespace

void ZvEventGestureController::setCommitBlocked(bool blocked)
{
    if (std::exchange(_commitBlocked, blocked) != blocked)
        _resumeCommitIfNeeded();
}

void ZvEventGestureController::promptUserForRecurrenceActionOnOccurrenceWhenFinished(const Ref<ZvEvent>& occurrence,
                                                                                     RecurrenceCompletion completion)
{
    const bool offersOne = occurrence->canDetachSingleOccurrence();
    _recurrenceAlert = make<AlertView>(localized("DETACH_ALERT_TITLE", kEventEditingTable), "", this,
                                       localized("CANCEL", kEventEditingTable));
    if (offersOne)
        _recurrenceAlert->addButtonWithTitle(localized("DETACH_ONE", kEventEditingTable));
    _recurrenceAlert->addButtonWithTitle(localized("DETACH_FUTURE", kEventEditingTable));
    _recurrenceAlert->setStacksButtons(true);
    _recurrenceAlert->setTag(offersOne ? kOneOrFutureAlertTag : kFutureOnlyAlertTag);
    _recurrenceSheetCompletionHandler = std::move(completion);
    _recurrenceAlert->show();
}

void ZvEventGestureController::alertViewDidDismissWithButtonIndex(const Ref<AlertView>& alert, int buttonIndex)
{
    if (alert != _recurrenceAlert)
        return;
    const bool cancelled = buttonIndex == alert->cancelButtonIndex() || buttonIndex == kNoButton;
    // The button for future occurrences is added last, so it has the highest index whether or not
    // the single occurrence was offered.
    const Span span = buttonIndex == alert->numberOfButtons() - 1 ? Span::ThisAndFuture : Span::ThisOccurrence;
    // The question is cleared before the completion runs, so the completion can ask a new one
    // without having it wiped afterwards.
    _recurrenceAlert = nullptr;
    if (const auto completion = std::exchange(_recurrenceSheetCompletionHandler, nullptr))
        completion(cancelled, span);
}

void ZvEventGestureController::_withdrawRecurrenceQuestion()
{
    // With the completion and the alert both forgotten before the dismissal, a callback from the
    // alert finds no match and reports nothing.
    _recurrenceSheetCompletionHandler = nullptr;
    if (const auto alert = std::exchange(_recurrenceAlert, nullptr))
        alert->dismissWithClickedButtonIndexAnimated(kNoButton, true);
}

void ZvEventGestureController::_commit()
{
    // Remembers a lift that came while blocked, for _resumeCommitIfNeeded to take up; otherwise
    // clears the flag.
    _needsCommit = commitBlocked();
    if (_needsCommit)
        return;
    if (const auto untimed = _untimedDelegate.lock()) {
        untimed->eventGestureControllerCommitToPoint(this, _latestTouchPoint);
        return;
    }
    // A touch shorter than 0.2 seconds is a tap: the box returns to its event and no dates are
    // written.
    if (frameTime() - _firstTouchTime >= kLongestTap) {
        _settle();
        return;
    }

    const auto delegate = _delegate.lock();
    _isEnding = false;
    _placeAtEvent(false);
    _returnBoxToScroller();
    delegate->eventGestureControllerDidSingleTapOccurrence(this, Ref(_event));
}

void ZvEventGestureController::_resumeCommitIfNeeded()
{
    if (!_needsCommit || commitBlocked())
        return;
    // This client needs no box, and _whileSameBox would drop the step without one, so the commit
    // runs directly.
    if (_untimedDelegate.lock()) {
        _commit();
        return;
    }
    // Whoever unblocks is in the middle of moving the timeline.
    RunLoop::main().post(_whileSameBox([this] {
        // The wish to commit is tested again because a cancel may have cleared it before the
        // posted step runs.
        if (_needsCommit)
            _commit();
    }));
}

void ZvEventGestureController::_settle()
{
    Rect frame;
    // Merely holding an event must not pull it onto a quarter hour.
    if (!_hasTravelled && !_isNewEvent) {
        frame = _frameOfEvent(false);
    } else {
        const Proposal proposal = _proposal(Snapping::QuarterHours);
        const Placing placing{.allowFloorAtRegionBottom = _isNewEvent};
        frame = {_computeOriginAtTouchPoint(_latestTouchPoint, proposal.anchor, proposal.allDay, placing),
                 _boxSize(proposal.duration, proposal.allDay)};
        _event->setAllDay(proposal.allDay);
        _event->setStartDate(Date(proposal.start));
        _event->setEndDate(Date(proposal.start + proposal.duration));
        // Stays set through the settling and any recurrence question, until _save hands the dates
        // over or the drag is rolled back or cancelled.
        _hasUnreportedDates = !_isNewEvent;
    }

    animate(
        {.duration = kSettleDuration, .beginFromCurrentState = true},
        [&] {
            _draggingView->setTransform({});
            _draggingView->setFrame(frame);
            _draggingView->layoutIfNeeded();
            if (!_forcedStart) {
                _draggingView->layer()->setShadowOffset({});
                _draggingView->layer()->setShadowRadius(0);
            }
        },
        _whileSameBox([this] { _didSettle(); }));
}

void ZvEventGestureController::_didSettle()
{
    const bool isChanged = _event->hasChanges();
    const bool repeats = _event->hasRecurrenceRules();
    // A held box goes on to _save even when nothing changed, so its delegate still hears of a
    // commit.
    if (!_isNewEvent && !isChanged && !_forcedStart) {
        _cancel();
    } else if (repeats && _event->isAllDayDirty()) {
        // Switching a repeating event between all-day and timed is refused, without asking the
        // user.
        _rollBackAndCancel();
    } else if (!repeats || !isChanged ||
               _delegate.lock()->eventEditorPopoverActiveWhileDraggingForEventGestureController(this)) {
        _save(Span::ThisOccurrence, isTablet() || !_isNewEvent);
    } else {
        promptUserForRecurrenceActionOnOccurrenceWhenFinished(_event, [this](bool cancelled, Span span) {
            // The answer may come long after the drag, and _save uses the delegate without testing
            // it, so a delegate that has gone counts as a cancel.
            if (const auto delegate = _delegate.lock(); cancelled || !delegate) {
                _rollBackAndCancel();
                return;
            }
            // This has to precede _save, while the committed start is still the old one from which
            // the shift is measured.
            if (span == Span::ThisAndFuture)
                moveEndOfSeriesWithStart(*_event);
            _save(span, true);
        });
    }
}

// The delegate may answer by holding the event anew, in another box, or by letting go of it.
void ZvEventGestureController::_save(Span span, bool showsHandles)
{
    const auto delegate = _delegate.lock();
    const Ref<ZvEvent> event = _event;
    // Cleared before the delegate is called, since endForcedStart does nothing while _isEnding
    // keeps the controller busy.
    _isEnding = _hasUnreportedDates = false;
    _firstTouchPoint = _latestTouchPoint;
    if (!delegate->eventGestureControllerDidCommitOccurrenceToDateIsAllDaySpan(
            this, event, event->startDate().absoluteTime(), event->isAllDay(), span)) {
        // The delegate may have replaced or dropped _event during the call, so the event it
        // refused is rolled back by itself.
        event->rollback();
        _rollBackAndCancel();
        return;
    }
    _returnBoxToScroller();
    if (!showsHandles)
        return;
    _showResizeHandles();
    // Handles that show must take the next touch, also where the delegate has not held the event anew.
    if (_draggingView && _draggingView->drawsResizeHandles())
        _holdBox();
}

void ZvEventGestureController::_rollBackAndCancel()
{
    _isEnding = _hasUnreportedDates = false;
    if (_event)
        _event->rollback();
    // Nothing was committed, so a host that saves drags itself must not be handed this one.
    _putBoxBackAtEvent();
    _cancel();
}

bool ZvEventGestureController::_flingOrCancelDraggingViewIfNeeded()
{
    // The speed just before the lift is smoothed with the one before: 2000 and 500 give 0.7 * 2000
    // + 0.3 * 500 = 1550, which is a fling.
    const float speed = std::min(
        kLatestSpeedWeight * _latestSpeed() + (1 - kLatestSpeedWeight) * _previousTouchVelocity, kFastestFling);
    if (speed <= kSlowestFling && !_isPointInCancelRegion(_latestTouchPoint))
        return false;

    const Rect home = _frameOfEvent(false);
    const Point step = _latestTouchPoint - _previousTouchPoint;
    // The throw keeps the direction of the last step and covers 0.05 seconds of travel. At speed
    // 2000 that is 100 points, so a step of (3, 4) becomes (60, 80). A finger that did not move
    // gives no distance and avoids dividing by zero.
    const Point distance = step == Point() ? step : step * (speed * kThrowSeconds / step.length());
    const Rect thrown = Rect::centeredAt(_draggingView->center() + distance, _draggingView->bounds().size());

    if (_currentDragType != DragType::Move) {
        _animateBoxHome(home);
    } else if (_shouldFadeAfterFling()) {
        _draggingView->setDrawsResizeHandles(false);
        animate(
            {.duration = kThrowDuration, .curve = AnimationCurve::EaseOut},
            [&] {
                _setBoxFrame(thrown);
                _draggingView->setAlpha(0);
            },
            _whileSameBox([this] { _cancel(); }));
    } else {
        _bounceBack(thrown, home);
    }
    _currentDay = _dayOf(_dateAtFirstTouchPoint);
    return true;
}

bool ZvEventGestureController::_shouldFadeAfterFling()
{
    // If the first touch point now shows another day than it did when touched, the timeline has
    // turned under it.
    const bool pageWasTurned = _dayOf(_dateAtPoint(_firstTouchPoint)) != _dayOf(_dateAtFirstTouchPoint);
    return _delegate.lock()
        ->eventGestureControllerShouldFadeOccurrenceAfterFling(this, _event)
        .value_or(pageWasTurned || (_isNewEvent && !_forcedStart));
}

void ZvEventGestureController::_bounceBack(const Rect& thrown, const Rect& home)
{
    Point way = thrown.origin() - home.origin();
    // Without page margins the box bounces only vertically. An unanswered margin does not equal 0,
    // so it keeps the sideways part.
    if (_delegate.lock()->pageChangeMarginForEventGestureController(this) == 0.f)
        way.x = 0;
    // With home at y 100 and the throw ending at 200, the box goes to 180, back past home to 92,
    // then to 100.
    const Rect farthest(home.origin() + way * kFarthestShare, thrown.size());
    const Rect overshoot(home.origin() + way * kOvershootShare, thrown.size());
    const auto move = [this](const Rect& frame, double duration, AnimationCurve curve, std::function<void()> next) {
        animate(
            {.duration = duration, .curve = curve}, [&] { _setBoxFrame(frame); }, _whileSameBox(std::move(next)));
    };

    if (_isPointInCancelRegion(_latestTouchPoint)) {
        move(overshoot, kReboundDuration, AnimationCurve::EaseOut, [=, this] {
            move(home, kComeToRestDuration, AnimationCurve::EaseInOut, [this] {
                _placeAtEvent(false);
                _cancel();
            });
        });
        return;
    }
    move(farthest, kThrowDuration, AnimationCurve::EaseOut, [=, this] {
        move(overshoot, kReboundDuration, AnimationCurve::EaseInOut, [=, this] { _animateBoxHome(home); });
    });
}

void ZvEventGestureController::_animateBoxHome(const Rect& home)
{
    const auto arrive = _whileSameBox([this] {
        _placeAtEvent(false);
        _cancel();
    });
    _delegate.lock()->eventGestureControllerAdjustDraggingViewForAllDay(this, _event->isAllDay());
    // A box already at home has nothing to animate, but arrival is still posted so that _cancel
    // runs after the caller has finished, as it would after an animation.
    if (_draggingView->frame() == home)
        RunLoop::main().post(arrive);
    else
        _draggingView->animateToFrameIsAllDayBeginFromCurrentStateWhenFinished(home, _event->isAllDay(), false, arrive);
}

void ZvEventGestureController::_cancel()
{
    // Held here because removeDraggedOccurrence drops _event, which the delegate is still to be
    // told about.
    const Ref<ZvEvent> event = _event;
    const bool fadedOut = !_draggingView || _draggingView->alpha() == 0;
    _isEnding = _needsCommit = _hasUnreportedDates = false;
    // A visible box goes back to the scrolling content. A faded one is removed only for a new
    // event, which has no saved place to return to.
    if (!fadedOut)
        _returnBoxToScroller();
    else if (_isNewEvent)
        removeDraggedOccurrence();
    if (const auto delegate = _delegate.lock())
        delegate->eventGestureControllerDidCancelEditingOccurrenceFadedOut(this, event, fadedOut);
}

} // namespace vesprane
