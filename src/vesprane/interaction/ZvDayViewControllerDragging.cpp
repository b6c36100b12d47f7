/*
 * Turns taps and drags on a day into a held event box, page turns and stored changes. The gesture
 * controller runs the drag and asks here for geometry, which the current day's page answers.
 * Setting up a drag records the day it began on, moving updates the highlighted hour, and a
 * commit, cancel or single tap clears the highlight and reports a changed day. Between drags an
 * event may stay held, with its box over the day and the event dimmed on the pages, until _letGo
 * releases it, which does nothing while the gesture controller is busy.
 */
#include "vesprane/interaction/ZvDayViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/editor/ZvEventEditViewController.h"
#include "vesprane/interaction/animation/CalendarEventGestures.h"

#include <algorithm>

namespace vesprane {

namespace {

using Host = ZvDayViewControllerDelegate;

constexpr float kDraggedBoxRightMargin = 2;
constexpr float kTravelToTurnPage = 80;
constexpr int kHighlightMinutes = 15;

// Half a point, rounded to whole pixels: one pixel at a scale of 2. A timed box is raised by this
// much and made taller by the same, so its lower edge stays where the event's duration puts it.
float hairline()
{
    return CalRoundToScreenScale(0.5f);
}

// Having no store is what counts as deleted. An unsaved event is no exception: it needs a store
// too, or _hold lets it go.
bool isDeleted(const ZvEvent& event)
{
    return !event.eventStore();
}

} // namespace

void ZvDayViewController::editorDidSaveEvent(const Ref<ZvEvent>& event)
{
    // The host may drop its last reference to the pager while it is being told, and the reload
    // still needs the pager.
    const Ref self(this);
    // Told before the reload, so that the data source can already answer with the event as it was
    // saved.
    _tell(&Host::dayViewControllerAwaitsRefreshingOccurrence, event);
    reloadData();
}

void ZvDayViewController::editorDidDeleteEvent(const Ref<ZvEvent>& event)
{
    const Ref self(this);
    // The parameter is a reference, perhaps to the very Ref that letting go resets, so a copy
    // keeps the event for the call below.
    const Ref<ZvEvent> deleted = event;
    _letGo();
    _tell(&Host::dayViewControllerAwaitsDeletingOccurrence, deleted);
    reloadData();
}

// Whichever event is held is let go, whatever event is passed.
void ZvDayViewController::editorDidCancelEditingEvent(const Ref<ZvEvent>&)
{
    _letGo();
}

// Unlike _dragDidEnd, this forgets the day on which the drag began without comparing it, so the
// delegate is not told here of pages the drag has turned.
void ZvDayViewController::externallyEndedGestureDragging()
{
    _highlightDayViewDateIsAllDay(std::nullopt, false);
    _dim(nullptr);
    _originalDisplayDate.reset();
}

void ZvDayViewController::setGestureOccurrenceSuperview(const Ref<View>& view)
{
    // The new superview is stored before _gestureSuperview() is asked, so null sends the box back
    // to the clip view. Before there is a gesture controller the view is just remembered.
    if (std::exchange(_gestureOccurrenceSuperview, view) != view && _eventGestureController)
        CalSwitchViewToSuperview(_eventGestureController->draggingView(), _gestureSuperview());
}

void ZvDayViewController::dayViewDidSelectEvent(const Ref<ZvDayView>&, const Ref<ZvEvent>& event)
{
    if (_eventGestureController->isBusy())
        return;
    // While an event is held, a tap on any event releases it and selects nothing; choosing the
    // other event takes a second tap.
    if (_eventGestureController->event()) {
        _letGo();
        if (_notifyWhenTapOtherEventDuringDragging)
            _tell(&Host::dayViewControllerDidSelectEvent, Ref<ZvEvent>());
    } else if (event) {
        _select(event);
    }
}

// A new event is passed on without a refresh, as it has no stored state to be checked against.
void ZvDayViewController::_select(const Ref<ZvEvent>& event)
{
    // The day may not have heard yet of a change that deleted it, and an occurrence that is gone has no details.
    if (event->isNew() || event->refresh())
        _tell(&Host::dayViewControllerDidSelectEvent, event);
}

void ZvDayViewController::dayViewDidTapEmptySpace(const Ref<ZvDayView>& dayView)
{
    if (dayView != _currentDay() || _eventGestureController->isBusy())
        return;
    _letGo();
    dayView->reloadData();
    _tell(&Host::dayViewControllerDidTapEmptySpace);
    _tell(&Host::dayViewControllerDidChangeDisplayedOccurrences);
}

void ZvDayViewController::dayViewDidCreateOccurrenceViews(const Ref<ZvDayView>&,
                                                          const std::vector<Ref<ZvDayOccurrenceView>>&)
{
    // A box that is being animated is left to finish; otherwise it is brought up to date with the
    // views just created.
    if (const auto box = _eventGestureController->draggingView(); box && !box->layer()->hasAnimations())
        _eventGestureController->updateDraggingOccurrence();
}

Ref<ZvDayOccurrenceView> ZvDayViewController::createOccurrenceViewForEventGestureController(const Controller&)
{
    const auto box = make<ZvDayOccurrenceView>();
    EdgeInsets margin = box->margin();
    margin.right = kDraggedBoxRightMargin;
    box->setMargin(margin);
    return box;
}

Ref<ZvDayOccurrenceView> ZvDayViewController::eventGestureControllerOccurrenceViewAtPoint(const Controller&,
                                                                                          Point point)
{
    // A spring looks finished well before it is, and the press is meant for the day that shows.
    _finishSprings();
    // The current day is looked up after the springs are finished, because completing one can give
    // another page that role.
    return _currentDay()->occurrenceViewAtPoint(view()->convertPointToView(point, _currentDay()));
}

void ZvDayViewController::eventGestureControllerAddViewToScrollerIsAllDay(const Controller& controller,
                                                                          const Ref<View>& view, bool allDay)
{
    // The host's overlay takes the held box and nothing else; other views go into the day's
    // scroller.
    const bool isHeldBox = view == controller->draggingView();
    if (_gestureOccurrenceSuperview && isHeldBox) {
        CalSwitchViewToSuperview(view, _gestureOccurrenceSuperview);
        return;
    }
    // Once it rests, a held box stands among the others as the day lays them out, below those laid over its event.
    const bool rests = isHeldBox && !allDay && !controller->isBusy();
    // The test does the adding itself: true means that the box is already in place. A box in
    // motion, an all-day one, or one the day could not place above its event is added the plain
    // way.
    if (!rests || !_currentDay()->addViewToScrollerAboveViewForEvent(view, controller->event()))
        _currentDay()->addViewToScrollerIsAllDay(view, allDay);
}

float ZvDayViewController::timedRegionOriginForEventGestureController(const Controller&)
{
    return _currentDay()->allDayRegionHeight();
}

float ZvDayViewController::eventGestureControllerYPositionPerhapsMatchingAllDayOccurrenceAtPoint(
    const Controller&, const Ref<ZvEvent>& event, Point)
{
    return _currentDay()->yPositionPerhapsMatchingAllDayOccurrence(event);
}

bool ZvDayViewController::eventGestureControllerIsAllDayAtPointRequireInsistence(const Controller&, Point point,
                                                                                 bool insistence)
{
    // The date is ignored here, since the call is made for its all-day answer.
    bool allDay = false;
    _currentDay()->dateAtPointIsAllDayRequireAllDayRegionInsistence(point, &allDay, insistence);
    return allDay;
}

AbsoluteTime ZvDayViewController::eventGestureControllerDateAtPoint(const Controller&, Point point)
{
    return _currentDay()->dateAtPointIsAllDay(point);
}

Point ZvDayViewController::eventGestureControllerPointAtDateIsAllDay(const Controller&, AbsoluteTime time, bool allDay)
{
    const Point point = _currentDay()->pointAtDateIsAllDay(time, allDay) - Point{0, hairline()};
    return _currentDay()->convertPointToView(point, _gestureSuperview());
}

float ZvDayViewController::eventGestureControllerWidthForOccurrenceViewOfDays(const Controller&, unsigned)
{
    // A page shows a single day, so the number of days asked for makes no difference. A page 320
    // wide with an inset of 50 gives 270.
    return _currentDay()->frame().width - _currentDay()->leftContentInset();
}

float ZvDayViewController::eventGestureControllerHeightForOccurrenceViewOfDurationAllDay(const Controller&,
                                                                                         TimeInterval duration,
                                                                                         bool allDay)
{
    const float least = ZvDayOccurrenceView::minimumHeightForOrientationIsAllDay(interfaceOrientation(), allDay);
    if (allDay)
        return least;
    const auto hours = static_cast<float>(duration / kSecondsPerHour);
    // At 44 points an hour, 90 minutes give 66 plus the shadow margin and hairline. Five minutes
    // give under 4, so the least height is likely to decide.
    return std::max(least, ZvDayTimeView::hourHeightForOrientation(interfaceOrientation()) * hours +
                               ZvDayOccurrenceView::bottomShadowMargin() + hairline());
}

Ref<ZvEvent> ZvDayViewController::createEventForEventGestureController(const Controller&)
{
    // A new event starts out as timed. Without a delegate the answer is null.
    return _tell(&Host::dayViewControllerCreateEventAtDateAllDay, _calendar.dateFromComponents(_displayDate), false);
}

void ZvDayViewController::eventGestureControllerDidSetUpAtDateIsAllDay(const Controller& controller, AbsoluteTime time,
                                                                       bool allDay)
{
    _highlightDayViewDateIsAllDay(time, allDay);
    _dim(controller->event());
    // _dragDidEnd compares this with the day then shown to see whether the drag has turned pages.
    _originalDisplayDate = _displayDate;
}

void ZvDayViewController::eventGestureControllerDidMoveToDateIsAllDay(const Controller&, AbsoluteTime time, bool allDay)
{
    _highlightDayViewDateIsAllDay(time, allDay);
}

bool ZvDayViewController::eventGestureControllerDidCommitOccurrenceToDateIsAllDaySpan(const Controller&,
                                                                                      const Ref<ZvEvent>& event,
                                                                                      AbsoluteTime, bool, Span span)
{
    // The order of the cases matters: an open editor comes before everything, even for a new
    // event. The pager saves when the host does not want the event, or wants it but then declines
    // it.
    if (const auto editor = _currentEditor) {
        _dragDidEnd();
        editor->refreshStartAndEndDates();
    } else if (event->isNew()) {
        _dragDidEnd();
        // The title was there to be shown during the drag and must not reach the editor.
        event->setTitle("");
        _tell(&Host::dayViewControllerBeginEditingOccurrence, event);
    } else if (_tell(&Host::delegateWantsToHandleDayViewControllerGestureCommittingOccurrence, event) &&
               _tell(&Host::dayViewControllerHandleGestureCommittingOccurrence, event)) {
        _dragDidEnd();
    } else {
        // The one case that can answer false; it ends the drag itself.
        return _saveDraggedEvent(event, span);
    }
    return true;
}

void ZvDayViewController::eventGestureControllerDidCancelEditingOccurrenceFadedOut(const Controller&,
                                                                                   const Ref<ZvEvent>& event,
                                                                                   bool fadedOut)
{
    // This settles which day is current before _hold checks the event against it.
    _finishSprings();
    _dragDidEnd();
    // A new event that no editor has taken over has nowhere to go back to.
    if (fadedOut || (event->isNew() && !_currentEditor))
        _letGo();
    else
        _hold(event);
}

void ZvDayViewController::eventGestureControllerDidSingleTapOccurrence(const Controller&, const Ref<ZvEvent>& event)
{
    _dragDidEnd();
    _select(event);
    _letGo();
}

bool ZvDayViewController::didScrollWhenEventGestureControllerScrollTimerFiredToMoveLeftRightVerticallyTowardPoint(
    const Controller&, bool left, bool right, bool vertically, Point point)
{
    // Left and right together cancel out. A page turn does not count in the result, which tells of
    // vertical scrolling alone.
    if (left != right && !_disableGestureDayChange)
        _setDisplayDateAnimate(_dayAfter(_displayDate, right ? 1 : -1), true);
    if (!vertically || !_currentDay()->scrollTowardPoint(point))
        return false;
    // The page that is sliding in must arrive at the same hour.
    if (_needToCompleteScrollingAnimation)
        _setNextAndPreviousFirstVisibleSecondToCurrent();
    return true;
}

std::optional<float> ZvDayViewController::horizontalOffsetForPagingForEventGestureController(const Controller&)
{
    // With gutters of 10, a tablet needs 80 + 20 = 100 points of travel, and other devices 80.
    return kTravelToTurnPage + (isTablet() ? 2 * _gutterWidth : 0);
}

std::optional<bool> ZvDayViewController::eventGestureControllerShouldAllowLongPress(const Controller&)
{
    // Without a delegate this is false, so no long press is allowed.
    return _tell(&Host::dayViewControllerShouldAllowLongPress);
}

// Highlight and dimming are the same on all pages, so that one that slides in has them already.
void ZvDayViewController::_highlightDayViewDateIsAllDay(std::optional<AbsoluteTime> time, bool allDay)
{
    double hour = ZvDayTimeView::kNoHighlightedHour;
    // The snapped value is in seconds from the start of the day: 36,900 becomes hour 10.25. With
    // no time, or for an all-day position, the value that highlights no hour stays.
    if (time && !allDay)
        hour = CalSnapHourToInterval(*time - _currentDay()->dayStart(), kHighlightMinutes) / kSecondsPerHour;
    for (const auto& day : _dayViews()) {
        day->highlightHour(hour);
        day->setAllDayLabelHighlighted(allDay);
    }
}

void ZvDayViewController::_dim(const Ref<ZvEvent>& event)
{
    for (const auto& day : _dayViews())
        day->setDimmedOccurrence(event);
}

bool ZvDayViewController::_isOnCurrentDay(const ZvEvent& event) const
{
    const Date first(_currentDay()->dayStart());
    // The second test is for events without length: one from midnight to midnight belongs to the
    // day it starts. One from 22:00 the evening before until midnight passes neither test and is
    // not on this day.
    return event.startDate() <= Date(_currentDay()->dayEnd()) &&
           (event.endDate() > first || event.startDate() >= first);
}

void ZvDayViewController::_hold(const Ref<ZvEvent>& event)
{
    // After a drag has turned from Monday to Wednesday, an event that is still on Monday cannot be
    // held here.
    if (isDeleted(*event) || !_isOnCurrentDay(*event)) {
        _letGo();
        return;
    }
    // This must come first, as the fitting below reads the event and its box back from the gesture
    // controller.
    _eventGestureController->forceStartWithOccurrence(event);
    _eventGestureController->layOutHeldOccurrence();
    _fitHeldBoxToDay();
    _dim(event);
}

// A held box covers the column that the day gives its event and leaves the neighbours beside it in sight.
void ZvDayViewController::_fitHeldBoxToDay()
{
    const auto box = _eventGestureController->draggingView();
    const auto event = _eventGestureController->event();
    const auto parent = box ? box->superview() : nullptr;
    if (!parent || !event || event->isAllDay() || _eventGestureController->isBusy())
        return;
    const auto laidOut = _currentDay()->occurrenceViewForEvent(event);
    // Without a visible view there is no column to copy, so the box keeps the width it has.
    if (!laidOut || laidOut->isHidden())
        return;
    const Rect column = laidOut->convertRectToView(laidOut->bounds(), parent);
    Rect frame = box->frame();
    frame.x = column.x;
    // The box is narrowed but never widened: 270 becomes 135 when two events share the day. Its
    // vertical position and height stay as laid out.
    frame.width = std::min(frame.width, column.width);
    box->setFrame(frame);
}

void ZvDayViewController::_letGo()
{
    // Callers need not check first: before the gesture controller exists, or during a drag,
    // nothing happens.
    if (!_eventGestureController || _eventGestureController->isBusy())
        return;
    _eventGestureController->endForcedStart();
    _dim(nullptr);
}

// The store or the layout has changed under the box.
void ZvDayViewController::_followHeldEvent()
{
    const Ref<ZvEvent> event = _eventGestureController ? _eventGestureController->event() : nullptr;
    if (!event)
        return;
    view()->layoutIfNeeded();
    // A deletion breaks off even a drag under way, while any other change just updates the box.
    if (isDeleted(*event)) {
        _eventGestureController->removeDraggedOccurrence();
        _letGo();
        _dragDidEnd();
    } else if (_eventGestureController->isBusy()) {
        _eventGestureController->updateDraggingOccurrence();
    } else {
        // Refreshed before the test, so that an event moved to another day is judged by its new
        // times and let go.
        event->refresh();
        if (_isOnCurrentDay(*event)) {
            _eventGestureController->layOutHeldOccurrence();
            _fitHeldBoxToDay();
        } else {
            _letGo();
        }
    }
}

// The host hears of the pages that a drag has turned only now, however it has ended.
void ZvDayViewController::_dragDidEnd()
{
    _highlightDayViewDateIsAllDay(std::nullopt, false);
    // The day is cleared before the host is told, so a second call reports nothing. A drag that
    // went to another day and came back is not reported either.
    if (const auto original = std::exchange(_originalDisplayDate, std::nullopt); original && original != _displayDate)
        _notifyDelegateOfSelectedDateChange();
}

bool ZvDayViewController::_saveDraggedEvent(const Ref<ZvEvent>& event, Span span)
{
    const auto store = event->eventStore();
    // An event without a store cannot be saved, yet that is no error here: _hold lets it go, the
    // host is told of a deletion, and the result is false.
    const auto error = store ? store->saveEventSpanError(event, span) : std::nullopt;
    if (error) {
        logToConsole("Error moving event: %@", *error);
        // Before the host is told to show it.
        event->rollback();
    }
    _dragDidEnd();
    // The boxes around the event make room for its new times now, not when the store's change comes round.
    _currentDay()->reloadData();
    _hold(event);
    _tell(store ? &Host::dayViewControllerAwaitsRefreshingOccurrence : &Host::dayViewControllerAwaitsDeletingOccurrence,
          event);
    // After a failed save the host was still asked to refresh the event, now rolled back, but the
    // gesture controller learns that the move did not take.
    return store && !error;
}

} // namespace vesprane
