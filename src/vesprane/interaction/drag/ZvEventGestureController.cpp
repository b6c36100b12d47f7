/*
 * Turns a long press into moving, resizing or creating an event, shown by a box that follows the
 * finger. The recognizer's reports enter through _longPress, which passes them on to a step for
 * the beginning, moving, ending or cancelling of the press. An untimed delegate, where there is
 * one, takes over most of each step; otherwise the other delegate supplies boxes, superviews and
 * events while this code computes frames and dates. The steps share the touch points, the current
 * day and the day offset, so a set-up has to run before any update. A forced start puts up the box
 * without a press and then waits for a touch on it.
 */
#include "vesprane/interaction/drag/ZvEventGestureController.h"

#include "platform/tallix/objects/ZvEvent.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "vesprane/interaction/animation/CalendarEventGestures.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceResizeHandleView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesprane {

namespace {

constexpr double kPressDuration = 0.4;
// Travel of less than this leaves _hasTravelled unset.
constexpr float kTremble = 3;
/// Reports that come closer together than this were queued, and their distance says nothing about speed.
constexpr double kShortestTimeStep = 0.004;

// Ten degrees in radians, about 0.175, measured from the horizontal.
constexpr float kDragLockAngle = 10 * std::numbers::pi_v<float> / 180;
constexpr float kDragLockReleaseDistance = 20;

constexpr TimeInterval kNewTimedDuration = kSecondsPerHour;
// One second, not a day, since daySpan counts the day on which an event ends: midnight plus 24
// hours would span two days, midnight plus one second spans one.
constexpr TimeInterval kNewAllDayDuration = 1;

constexpr float kShadowOpacity = 0.18f;
constexpr float kShadowRadius = 10;
constexpr Size kShadowOffset{0, 9};

bool holds(const Ref<View>& view, const Touch& touch)
{
    // A null view holds no touch. The point is converted first, as the bounds are in the view's
    // own coordinates.
    return view && view->bounds().contains(touch.locationInView(view));
}

/// Where another box is drawn over this one, the finger is on that one.
bool touchesWhereShown(const Ref<View>& view, const Touch& touch)
{
    const auto touched = touch.view();
    return holds(view, touch) && touched && touched->isDescendantOfView(view);
}

bool canBeDragged(const ZvEvent& event)
{
    // A recurring event can be dragged if it is timed, but not if it lasts all day.
    return event.isEditable() && !(event.isAllDay() && event.hasRecurrenceRules());
}

} // namespace

// The view must not be null. The recognizer stays on it until invalidate or the destructor takes
// it off.
ZvEventGestureController::ZvEventGestureController(const Ref<View>& view)
    : _recognizer(make<LongPressGestureRecognizer>(weakly(this, &ZvEventGestureController::_longPress)))
{
    _recognizer->setDelaysTouchesBegan(true);
    _recognizer->setDelegate(this);
    view->addGestureRecognizer(_recognizer);
}

ZvEventGestureController::~ZvEventGestureController()
{
    removeDraggedOccurrence();
    if (const auto view = _recognizer->view())
        view->removeGestureRecognizer(_recognizer);
}

void ZvEventGestureController::invalidate()
{
    // Callbacks below may drop the last outside reference, so this one keeps the controller alive
    // to the end. The delegates are cleared last, so that the steps before can still reach them.
    const Ref self(this);
    _recognizer->setState(GestureState::Possible);
    _withdrawRecurrenceQuestion();
    // The flag is cleared along with the rollback, so removeDraggedOccurrence below doesn't roll
    // back a second time.
    if (std::exchange(_hasUnreportedDates, false))
        _event->rollback();
    if (_draggingView)
        _cancel();
    removeDraggedOccurrence();
    if (const auto view = _recognizer->view())
        view->removeGestureRecognizer(_recognizer);
    _delegate = nullptr;
    _untimedDelegate = nullptr;
}

void ZvEventGestureController::setEvent(const Ref<ZvEvent>& event)
{
    // Null ends the drag and takes the box away. Another event only changes what the box shows;
    // its frame stays until it is next placed.
    if (!event) {
        removeDraggedOccurrence();
        return;
    }
    _event = event;
    if (_draggingView)
        _draggingView->setOccurrence(event);
}

void ZvEventGestureController::forceStartWithOccurrence(const Ref<ZvEvent>& occurrence)
{
    require(occurrence != nullptr, "Attempted to force start a drag with a nil occurrence");
    const Ref self(this);
    // The argument may be a reference to _event itself, which removeDraggedOccurrence sets to
    // null, so a copy is taken first.
    const Ref<ZvEvent> held = occurrence;
    // A second forced start while an event is held just swaps the event and keeps the box. Without
    // a held event the whole set-up runs again.
    if (std::exchange(_forcedStart, true) && _event) {
        setEvent(held);
        return;
    }

    removeDraggedOccurrence();
    _event = held;
    _holdBox();
    const auto delegate = _delegate.lock();
    _firstTouchPoint = {};
    if (delegate) {
        // The day offset outlives removeDraggedOccurrence, so the box comes back on the day by
        // which it was held: an event that starts on Monday with an offset of 1 gives Tuesday.
        _currentDay = held->startCalendarDate().calendarDateByAddingDays(_touchOffsetDays).calendarDateForDay();
        const AbsoluteTime time = _isHeldOnLaterDay() ? _currentDay.absoluteTime() : held->startDate().absoluteTime();
        _firstTouchPoint = delegate->eventGestureControllerPointAtDateIsAllDay(self, time, held->isAllDay());
        // A timed event that begins above the timed region is held at its top edge: a y of 40 with
        // a region origin of 60 becomes 60.
        if (!held->isAllDay())
            _firstTouchPoint.y =
                std::max(_firstTouchPoint.y, delegate->timedRegionOriginForEventGestureController(self));
    }

    if (const auto untimed = _untimedDelegate.lock()) {
        untimed->eventGestureControllerSetUpAtPoint(self, _firstTouchPoint);
    } else if (delegate) {
        // _createTemporaryView reads the first touch point set above and works out the day offset,
        // on which the resize handles depend.
        _createTemporaryView();
        _showResizeHandles();
        _returnBoxToScroller();
    }
}

void ZvEventGestureController::endForcedStart()
{
    // While a finger is down or a drop is still being settled, the forced start stays in force.
    if (_isPressing() || _isEnding)
        return;
    if (std::exchange(_forcedStart, false))
        _recognizer->setMinimumPressDuration(kPressDuration);
    removeDraggedOccurrence();
    _touchOffsetDays = 0;
}

void ZvEventGestureController::removeDraggedOccurrence()
{
    if (isDraggingOccurrence())
        _recognizer->setState(GestureState::Possible);
    _removeScrollTimer();
    // The rollback needs the event, so it comes before _event is cleared below.
    if (std::exchange(_hasUnreportedDates, false))
        _event->rollback();
    if (std::exchange(_isEnding, false))
        _withdrawRecurrenceQuestion();
    _needsCommit = false;
    _removeBox();
    _event = nullptr;
}

void ZvEventGestureController::updateDraggingOccurrenceForcedAnimated(bool forced, bool animated)
{
    const Ref self(this);
    const auto delegate = _delegate.lock();
    if (!_draggingView || !delegate || !(forced || _isPressing()))
        return;
    // During a press the finger decides where the box is, as long as the box is in the superview
    // for dragging. In other cases it is placed by the event's dates.
    if (_isPressing() &&
        _draggingView->superview() == delegate->occurrenceViewSuperviewForEventGestureController(self)) {
        _update();
        return;
    }

    _placeAtEvent(animated);
    // Holds the event during the call, in which the delegate may give the controller another one
    // or none.
    const Ref<ZvEvent> event = _event;
    delegate->eventGestureControllerDidCommitOccurrenceToDateIsAllDaySpan(
        self, event, event->startDate().absoluteTime(), event->isAllDay(), Span::ThisOccurrence);
    // A press that has just begun needs the box in the superview for dragging, so it isn't handed
    // back to the scroller then.
    if (_recognizer->state() != GestureState::Began)
        _returnBoxToScroller();
}

void ZvEventGestureController::_putBoxBackAtEvent()
{
    if (!_draggingView || !_delegate.lock())
        return;
    _placeAtEvent(false);
    _returnBoxToScroller();
}

void ZvEventGestureController::layOutHeldOccurrence()
{
    const auto delegate = _delegate.lock();
    if (!_draggingView || !delegate || isBusy())
        return;
    // A box reads an event's texts and colour only when it is given another.
    _draggingView->setOccurrence(nullptr);
    _draggingView->setOccurrence(_event);
    _placeAtEvent(false);
    _returnBoxToScroller();
}

bool ZvEventGestureController::gestureRecognizerShouldReceiveTouch(const Ref<GestureRecognizer>&,
                                                                   const Ref<Touch>& touch)
{
    if (_isEnding || !holds(_trackingView(), *touch))
        return false;
    // An ordinary press may begin anywhere in the tracking view. After a forced start without an
    // untimed delegate, just the box and its handles take touches, which leaves the rest to other
    // recognizers.
    if (!_forcedStart || _untimedDelegate.lock())
        return true;
    // The handles are asked one by one, since a touch on a handle need not lie within the box.
    return _draggingView && (touchesWhereShown(_draggingView, *touch) ||
                             std::ranges::any_of(_draggingView->arrayOfResizeHandles(), [&](const auto& handle) {
                                 return touchesWhereShown(handle, *touch);
                             }));
}

bool ZvEventGestureController::_isPressing() const
{
    return _recognizer->state() == GestureState::Began || _recognizer->state() == GestureState::Changed;
}

bool ZvEventGestureController::_allowsLongPress()
{
    if (const auto delegate = _delegate.lock()) {
        // An empty answer means no opinion and passes the question on to the untimed delegate; an
        // answer of false is final. With neither delegate the press is allowed.
        if (const auto answer = delegate->eventGestureControllerShouldAllowLongPress(this))
            return *answer;
    }
    const auto untimed = _untimedDelegate.lock();
    return !untimed || untimed->eventGestureControllerShouldAllowLongPress(this);
}

Ref<View> ZvEventGestureController::_trackingView()
{
    if (const auto untimed = _untimedDelegate.lock())
        return untimed->touchTrackingViewForEventGestureController(this);
    const auto delegate = _delegate.lock();
    return delegate ? delegate->touchTrackingViewForEventGestureController(this) : nullptr;
}

void ZvEventGestureController::_longPress()
{
    // What the delegate tells its host may release it.
    const auto delegate = _delegate.lock();
    const Point location = _recognizer->locationInView(_trackingView());
    switch (_recognizer->state()) {
    case GestureState::Began: _pressBegan(location); break;
    case GestureState::Changed:
        // Leaving here also skips the speed and time below. The last point isn't updated either,
        // so the next speed is measured over the whole gap, with distance and time still matching.
        if (!_allowsLongPress())
            return;
        _pressMoved(location);
        break;
    case GestureState::Ended:
        if (_allowsLongPress())
            _pressEnded(location);
        else
            _pressCancelled();
        break;
    default: _pressCancelled(); break;
    }
    // The speed has to be taken before the time is overwritten; the other way round, the step
    // would be near zero and the speed 0.
    _previousTouchVelocity = _latestSpeed();
    _previousTouchTime = frameTime();
}

void ZvEventGestureController::_pressBegan(Point location)
{
    _firstTouchTime = frameTime();
    // All three points start out equal, so the first speed of a press is 0.
    _firstTouchPoint = _previousTouchPoint = _latestTouchPoint = location;
    // Without horizontal locking the lock counts as disabled from the start, and no later movement
    // enables it.
    _dragLockDisabled = !_usesHorizontalDragLocking;
    _horizontalDragLocked = _hasTravelled = false;

    if (const auto untimed = _untimedDelegate.lock())
        untimed->eventGestureControllerSetUpAtPoint(this, location);
    else if (_delegate.lock() && _forcedStart)
        _setUpAfterForcedStartAtPoint(location);
    else if (_delegate.lock())
        _setUpAtPoint(location);
}

void ZvEventGestureController::_pressMoved(Point location)
{
    _installScrollTimer();
    // The old latest point becomes the previous one in the same step, which gives _latestSpeed its
    // distance.
    _previousTouchPoint = std::exchange(_latestTouchPoint, location);
    // Once set it stays set for the press, even if the finger returns to where it began.
    _hasTravelled = _hasTravelled || (location - _firstTouchPoint).length() >= kTremble;
    _updateHorizontalDragLockForPoint(location);
    if (const auto untimed = _untimedDelegate.lock())
        untimed->eventGestureControllerUpdateToPoint(this, location);
    else if (_delegate.lock())
        _update();
}

void ZvEventGestureController::_pressEnded(Point location)
{
    _removeScrollTimer();
    _latestTouchPoint = location;
    if (_untimedDelegate.lock()) {
        _commit();
    } else if (_delegate.lock()) {
        require(_draggingView != nullptr, "Gesture controller tried to commit, but with no view to drag");
        // Set before the fling or commit, so that new touches are refused and endForcedStart holds
        // off until the drop is settled. removeDraggedOccurrence clears it.
        _isEnding = true;
        if (!_flingOrCancelDraggingViewIfNeeded())
            _commit();
    }
}

void ZvEventGestureController::_pressCancelled()
{
    _removeScrollTimer();
    if (const auto untimed = _untimedDelegate.lock()) {
        untimed->eventGestureControllerCancelled(this);
        return;
    }
    // The box goes back to the event's own dates before the drag is given up.
    if (_draggingView && _delegate.lock())
        _placeAtEvent(false);
    _cancel();
}

float ZvEventGestureController::_latestSpeed() const
{
    const double step = frameTime() - _previousTouchTime;
    // A distance of 12 in 0.016 seconds gives 750 per second; the same distance in 0.002 seconds
    // gives 0.
    return step < kShortestTimeStep ? 0 : static_cast<float>((_latestTouchPoint - _previousTouchPoint).length() / step);
}

void ZvEventGestureController::_updateHorizontalDragLockForPoint(Point point)
{
    const Point travel = point - _firstTouchPoint;
    // Latches for the rest of the press: at a vertical travel of 20 locking is still possible, and
    // beyond it no more, even if the finger comes back.
    _dragLockDisabled = _dragLockDisabled || std::abs(travel.y) > kDragLockReleaseDistance;
    // Absolute values treat left and right alike. A travel of (100, 15) is about 8.5 degrees and
    // locks; (100, 20) is about 11.3 degrees and doesn't, though a flatter travel later still can.
    _horizontalDragLocked = !_dragLockDisabled && std::atan2(std::abs(travel.y), std::abs(travel.x)) < kDragLockAngle;
}

void ZvEventGestureController::_setUpAtPoint(Point point)
{
    const auto delegate = _delegate.lock();
    const auto touched = delegate->eventGestureControllerOccurrenceViewAtPoint(this, point);
    const Ref<ZvEvent> occurrence = touched ? touched->occurrence() : nullptr;
    _removeBox();
    _currentDragType = DragType::Move;
    // A press on a free spot makes a new event; a press on an occurrence takes that one if it may
    // be dragged. If neither gives an event, the press is cancelled.
    _isNewEvent = !occurrence;
    if (_isNewEvent)
        _event = _createEventAtPoint(point);
    else
        _event = canBeDragged(*occurrence) ? occurrence : nullptr;
    if (!_event) {
        CalPlopView(touched);
        _recognizer->setState(GestureState::Cancelled);
        return;
    }

    // The box must exist and have a superview before the offsets are taken, since they are
    // measured against it.
    _createTemporaryView();
    _setTouchOffsetsFromPoint(point);
    // A new event gets no handles while it is first dragged out.
    if (!_isNewEvent)
        _showResizeHandles();
    delegate->eventGestureControllerDidSetUpAtDateIsAllDay(this, _event->startDate().absoluteTime(),
                                                           _draggingView->isAllDay());
}

void ZvEventGestureController::_setUpAfterForcedStartAtPoint(Point point)
{
    require(_draggingView && _event,
            "Gesture controller tried to set up after a forced start, but with no view and/or event to drag");
    const auto delegate = _delegate.lock();
    // The box may still be in the scroller from the forced start. It moves first, because the
    // touch offset is measured in its superview's coordinates.
    CalSwitchViewToSuperview(_draggingView, delegate->occurrenceViewSuperviewForEventGestureController(this));
    _setTouchOffsetsFromPoint(point);
    _isNewEvent = _event->isNew();
    _showResizeHandles();
    // The delegate is told of the edge under the finger: the end if that is being dragged,
    // otherwise the start.
    const Date edge = _currentDragType == DragType::EndEdge ? _event->endDate() : _event->startDate();
    delegate->eventGestureControllerDidSetUpAtDateIsAllDay(this, edge.absoluteTime(), _draggingView->isAllDay());
}

Ref<ZvEvent> ZvEventGestureController::_createEventAtPoint(Point point)
{
    const auto delegate = _delegate.lock();
    const auto event = delegate->createEventForEventGestureController(this);
    if (!event)
        return nullptr;
    const bool allDay = delegate->eventGestureControllerIsAllDayAtPointRequireInsistence(this, point, false);
    const TimeInterval duration = allDay ? kNewAllDayDuration : kNewTimedDuration;
    // A timed event is centred on the finger, so its start is read half its height further up:
    // with an hour 60 high and a touch at 300, at 270. An all-day event uses the touch point as it
    // is.
    const Date start(_dateAtPoint({point.x, allDay ? point.y : point.y - _heightOfDuration(duration, false) / 2}));
    event->setAllDay(allDay);
    event->setStartDate(start);
    event->setEndDate(start + duration);
    return event;
}

void ZvEventGestureController::_createTemporaryView()
{
    const auto delegate = _delegate.lock();
    _currentDay = _dayOf(_dateAtPoint(_firstTouchPoint));
    // Counts the days from the event's start to the touched day: an event from Monday pressed on
    // Tuesday gives 1.
    _touchOffsetDays = _currentDay.differenceInDays(_event->startCalendarDate());

    const auto box = _draggingView = delegate->createOccurrenceViewForEventGestureController(this);
    box->setDragging(true);
    box->setSelected(true);
    box->setOccurrence(_event);
    box->setFrame(_frameOfEvent(!_forcedStart));
    delegate->occurrenceViewSuperviewForEventGestureController(this)->addSubview(box);
    box->layer()->setShadowColor(Color::black());
    box->layer()->setShadowOpacity(kShadowOpacity);
    box->layer()->setShadowRadius(kShadowRadius);
    box->layer()->setShadowOffset(kShadowOffset);
    box->layoutIfNeeded();
    delegate->eventGestureControllerAdjustDraggingViewForAllDay(this, _event->isAllDay());

    // Set before the animation begins, so that a completion which comes at once isn't overwritten.
    // The completion clears it and lets a commit that was waiting go on.
    _isBoxAppearing = true;
    const auto appeared = _whileSameBox([this] {
        _isBoxAppearing = false;
        _resumeCommitIfNeeded();
    });
    // A new event pops in; an existing one, or one from a forced start, scales in to its frame.
    if (_isNewEvent && !_forcedStart)
        CalPopViewIn(box, appeared);
    else
        CalScaleViewIn(box, box->frame(), appeared);
}

void ZvEventGestureController::_setTouchOffsetsFromPoint(Point point)
{
    // Not in the box's own coordinates, which are scaled while it pops in.
    const Point corner = Rect::centeredAt(_draggingView->center(), _draggingView->bounds().size()).origin();
    const EdgeInsets margin = _draggingView->margin();
    // With the box's centre at (100, 50) and a size of 80 by 40, the corner is (60, 30). A touch
    // at (70, 45) is then (10, 15) into the box, to which the left and top margins are added.
    _touchOffset = _draggingView->superview()->convertPointFromView(point, _trackingView()) - corner +
                   Point{margin.left, margin.top};
    // The offset decides whether the press moves the box or drags one of its edges, which later
    // updates rely on.
    _currentDragType = _draggingView->dragTypeFromPoint(_touchOffset);
    _touchOffsetDays = _currentDay.differenceInDays(_event->startCalendarDate());
    _dateAtFirstTouchPoint = _dateAtPoint(_firstTouchPoint);
}

void ZvEventGestureController::_update()
{
    require(_draggingView != nullptr, "Gesture controller tried to update, but with no view to drag");
    const auto delegate = _delegate.lock();
    const Proposal proposal = _proposal(Snapping::Off);
    // Sideways offset is for moving the whole box; dragging an edge goes without it.
    const Placing placing{.allowXOffset = _currentDragType == DragType::Move, .allowFloorAtRegionBottom = true};
    const Rect frame(_computeOriginAtTouchPoint(_latestTouchPoint, proposal.anchor, proposal.allDay, placing),
                     _boxSize(proposal.duration, proposal.allDay));

    const ZvCalendarDate day = _dayOf(proposal.anchor);
    // The new day is stored whichever branch follows. On the same day and in the same style the
    // box simply follows the finger; a change of either animates it from where it is now.
    if (std::exchange(_currentDay, day) == day && proposal.allDay == _draggingView->isAllDay()) {
        _setBoxFrame(frame);
    } else {
        delegate->eventGestureControllerAdjustDraggingViewForAllDay(this, proposal.allDay);
        _draggingView->animateToFrameIsAllDayBeginFromCurrentStateWhenFinished(frame, proposal.allDay, true);
    }
    // For a start at 9:00 and a duration of 3600 seconds, dragging the end edge reports 10:00,
    // while a move or the start edge reports 9:00.
    const AbsoluteTime edge = proposal.start + (_currentDragType == DragType::EndEdge ? proposal.duration : 0);
    delegate->eventGestureControllerDidMoveToDateIsAllDay(this, edge, proposal.allDay);
}

void ZvEventGestureController::_placeAtEvent(bool animated)
{
    const auto delegate = _delegate.lock();
    const bool allDay = _event->isAllDay();
    // The superview comes first, since the frame computed below is meant for that one.
    CalSwitchViewToSuperview(_draggingView, delegate->occurrenceViewSuperviewForEventGestureController(this));
    _currentDay = _dayOf(_dateAtPoint(_firstTouchPoint));
    _touchOffsetDays = _currentDay.differenceInDays(_event->startCalendarDate());
    // A timed box stays with its event also where that is scrolled out of sight.
    const Rect frame = _frameOfEvent(allDay);

    if (_event->changingAllDayPropertyIsAllowed())
        delegate->eventGestureControllerAdjustDraggingViewForAllDay(this, allDay);
    // The animation takes care of the style as well as the frame. The handles are refreshed only
    // on the path without animation.
    if (animated) {
        _draggingView->animateToFrameIsAllDayBeginFromCurrentStateWhenFinished(frame, allDay, false);
        return;
    }
    _setBoxFrame(frame);
    _draggingView->setAllDay(allDay);
    _showResizeHandles();
}

void ZvEventGestureController::_setBoxFrame(const Rect& frame)
{
    ZvDayOccurrenceView& box = *_draggingView;
    if (box.transform().isIdentity()) {
        box.setFrame(frame);
    } else {
        // With a transform in force, the frame is that of the transformed box and not fit for
        // setting. Size and centre are set apart instead: a frame at (20, 40) of 100 by 60 gives
        // the centre (70, 70).
        box.setBounds({{}, frame.size()});
        box.setCenter(frame.center());
    }

    // A box that is still on its way to another style heads for where the finger is now.
    const auto aimAtCenter = [](const View& view) {
        if (const auto move = view.layer()->animationForKey("position"))
            move->setToValue(view.center());
    };
    aimAtCenter(box);
    for (const auto& handle : box.arrayOfResizeHandles())
        aimAtCenter(*handle);
}

void ZvEventGestureController::_showResizeHandles()
{
    // Handles appear only on a timed event held by its first day, where the offset is 0.
    if (_draggingView)
        _draggingView->setDrawsResizeHandles(!_event->isAllDay() && _touchOffsetDays == 0);
}

void ZvEventGestureController::_holdBox()
{
    _forcedStart = true;
    // With no minimum duration, a touch on the held box takes hold of it at once.
    _recognizer->setMinimumPressDuration(0);
}

void ZvEventGestureController::_returnBoxToScroller()
{
    const auto delegate = _delegate.lock();
    const auto box = _draggingView;
    if (!delegate || !box)
        return;
    // The delegate has the last word on where the box stands among the others.
    if (const auto parent = box->superview())
        parent->bringSubviewToFront(box);
    delegate->eventGestureControllerAddViewToScrollerIsAllDay(this, box, _event->isAllDay());
    // Comes after the delegate has placed the box, so that the handles end up above it in its new
    // position.
    box->bringResizeHandlesToFront();
}

void ZvEventGestureController::_removeBox()
{
    // The completion that would clear this belongs to the box being removed, so it is cleared
    // here, and the next box starts afresh.
    _isBoxAppearing = false;
    // Past the pool of boxes, since animations that it has begun may still come back to it.
    if (const auto box = std::exchange(_draggingView, nullptr))
        box->View::removeFromSuperview();
}

} // namespace vesprane
