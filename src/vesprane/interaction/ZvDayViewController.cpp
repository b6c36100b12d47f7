/*
 * Shows one day at a time in a horizontal pager of three pages, which hold the day before, the
 * displayed day and the day after. `loadView` builds the pages, and the first `viewDidAppear`
 * loads their events and scrolls to a useful hour. Events are fetched into a page first, and its
 * day view then asks for them through `dayViewEventsForStartDateEndDate`. Changes to pages or
 * layout are followed by a new all-day height, which depends on all visible pages. Until the pages
 * exist `_currentDay` is null, and many public calls then just store their setting or do nothing.
 */
#include "vesprane/interaction/ZvDayViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/interaction/animation/SpringFactory.h"

#include <algorithm>

namespace vesprane {

using Host = ZvDayViewControllerDelegate;

ZvDayViewController::ZvDayViewController()
    : _calendar(CalCalendar()),
      _displayDate(CalTodayComponents()),
      _decelerationSpringFactory(make<ScrollSpringFactory>())
{
}

ZvDayViewController::~ZvDayViewController()
{
    // Created in `loadView`, so it is null if the view was never loaded.
    if (_eventGestureController)
        _eventGestureController->invalidate();
}

void ZvDayViewController::setCalendar(const Calendar& calendar)
{
    if (calendar == _calendar)
        return;
    // The shown day becomes a moment under the old calendar and is read back under the new one, so
    // the pager stays on the same day even if the two number their years or months differently.
    // This has to come before `_calendar` is replaced. The old zone is kept, as another one could
    // turn that moment into a neighbouring day.
    const Date day = _calendar.dateFromComponents(_displayDate);
    const TimeZone zone = _calendar.timeZone();
    _calendar = calendar;
    _calendar.setTimeZone(zone);
    setDisplayDate(_calendar.componentsFromDate(kEraToDayUnits, day));
}

void ZvDayViewController::setTimeZone(const TimeZone& zone)
{
    // `_displayDate` holds day components and not a moment, so the same calendar day stays on show
    // in the new zone.
    _calendar.setTimeZone(zone);
    for (const auto& day : _dayViews())
        day->setTimeZone(zone);
}

void ZvDayViewController::reloadData()
{
    if (!_currentDay())
        return;
    // The delegate is called below and might drop its last reference to this controller, so one is
    // held until the end.
    const Ref self(this);
    for (const int role : {kCurrent, kNext, kPrevious})
        _reloadPage(role);
    // Cleared here so that `viewDidAppear` does not load again when a host has already done so.
    _initialLoad = false;
    // Comes after all three pages are filled, since the height is taken from their all-day views.
    _updateAllDayAreaHeight();
    _followHeldEvent();
    _tell(&Host::dayViewControllerDidReloadData);
    _tell(&Host::dayViewControllerDidChangeDisplayedOccurrences);
}

void ZvDayViewController::reloadDataBetweenStartEnd(Date start, Date end)
{
    if (!_currentDay())
        return;
    const Ref self(this);
    bool reloaded = false;
    for (const int role : {kCurrent, kPrevious, kNext}) {
        const auto& day = _pages[role].day();
        // Takes in a range that ends exactly at the day's start, but not one that begins exactly
        // at its end. An event without length at the day's start is therefore found.
        if (start.absoluteTime() < day->dayEnd() && end.absoluteTime() >= day->dayStart()) {
            _reloadPage(role);
            reloaded = true;
        }
    }
    // When no page is touched, neither the layout nor the delegate is bothered.
    if (!reloaded)
        return;
    _updateAllDayAreaHeight();
    _followHeldEvent();
    _tell(&Host::dayViewControllerDidChangeDisplayedOccurrences);
}

void ZvDayViewController::significantTimeChangeOccurred()
{
    for (const auto& day : _dayViews())
        day->adjustForSignificantTimeChange();
}

void ZvDayViewController::applicationDidBecomeActive()
{
    // The flag is read and raised again in one step, so clearing it holds back the scroll for one
    // activation only.
    if (std::exchange(_shouldAutoscrollOnNextActivation, true))
        _scrollDayViewAfterAppearence(true);
}

void ZvDayViewController::setAllowsDaySwitching(bool allows)
{
    // Kept for `_createScrollView` when the scroll view does not exist yet.
    _allowsDaySwitching = allows;
    if (_horizontalScrollingView)
        _horizontalScrollingView->setScrollEnabled(allows);
}

void ZvDayViewController::setAllowsSelection(bool allows)
{
    _allowsSelection = allows;
    for (const auto& day : _dayViews())
        day->setAllowsOccurrenceSelection(allows);
}

void ZvDayViewController::setAnimateAllDayAreaHeight(bool animates)
{
    constexpr float kNaturalHeight = -1;
    if (std::exchange(_animateAllDayAreaHeight, animates) == animates || !_currentDay())
        return;
    // `_updateAllDayAreaHeight` does nothing while the setting is off, so the heights it left
    // behind have to be undone here. When the setting goes on, it replaces these values straight
    // away.
    for (const Page& page : _pages) {
        page.view->setAllDayHeight(0);
        page.day()->allDayView()->setFixedHeight(kNaturalHeight);
    }
    _updateAllDayAreaHeight();
}

void ZvDayViewController::setGutterWidth(float width)
{
    _gutterWidth = width;
    if (!_currentDay())
        return;
    for (const Page& page : _pages)
        page.view->setGutterWidth(width);
    // The scroll view's frame depends on the gutter, so the coming layout finds it changed and
    // lays out the pages again.
    view()->setNeedsLayout();
}

void ZvDayViewController::setFrameGutterWidth(const Rect& frame, float gutterWidth)
{
    view()->setFrame(frame);
    setGutterWidth(gutterWidth);
    // Frame and gutter are both set by now, so one layout pass serves the two.
    view()->layoutIfNeeded();
}

void ZvDayViewController::scrollToNow(bool animated)
{
    if (const auto day = _currentDay())
        day->scrollToDateAnimatedWhenFinished(CalNowDate(), animated);
}

void ZvDayViewController::scrollEventIntoViewAnimated(const Ref<ZvEvent>& event, bool animated)
{
    if (const auto day = _currentDay())
        day->scrollToEventAnimated(event, animated);
}

void ZvDayViewController::scrollEventsIntoViewAnimated(bool animated)
{
    if (const auto day = _currentDay())
        day->scrollEventsIntoViewAnimated(animated);
}

void ZvDayViewController::bringEventToFront(const Ref<ZvEvent>& event)
{
    if (const auto day = _currentDay())
        day->bringEventToFront(event);
}

void ZvDayViewController::insertViewForEventBelowViewForOtherEvent(const Ref<ZvEvent>& event, const Ref<ZvEvent>& other)
{
    if (const auto day = _currentDay())
        day->insertViewForEventBelowViewForOtherEvent(event, other);
}

Ref<ZvDayOccurrenceView> ZvDayViewController::occurrenceViewForEvent(const Ref<ZvEvent>& event) const
{
    return occurrenceViewForEventIncludeNextAndPreviousDays(event, false);
}

Ref<ZvDayOccurrenceView>
ZvDayViewController::occurrenceViewForEventIncludeNextAndPreviousDays(const Ref<ZvEvent>& event,
                                                                      bool includeNeighbours) const
{
    // `_dayViews` puts the current day first. Without neighbours the loop ends there, even if
    // nothing was found; with them, the next day is tried and then the previous one.
    for (const auto& day : _dayViews()) {
        if (const auto box = day->occurrenceViewForEvent(event); box || !includeNeighbours)
            return box;
    }
    return nullptr;
}

Ref<ZvDayAllDayView> ZvDayViewController::currentAllDayView() const
{
    return _currentDay() ? _currentDay()->allDayView() : nullptr;
}

unsigned ZvDayViewController::firstVisibleSecond() const
{
    // A negative second would turn into a huge number in the unsigned result, so it is raised to
    // 0.
    return _currentDay() ? std::max(_currentDay()->firstVisibleSecond(), 0) : 0;
}

Ref<ZvEvent> ZvDayViewController::preferredEventToSelectOnDate(const ZvCalendarDate& date) const
{
    const auto days = _dayViews();
    // The time of day is dropped, so any moment of a shown day finds its page. A day on none of
    // the three pages gives null.
    const DateComponents wanted = dateComponentsForDateOnly(date.components());
    const auto day = std::ranges::find_if(days, [&](const auto& view) { return view->displayDate() == wanted; });
    if (day == days.end())
        return nullptr;

    const bool isToday = wanted == CalTodayComponents();
    // Pairs compare the flag first, and false sorts before true. At 12:00 today, events at 9-10,
    // 11-13 and 14-15 rank as ended, running and coming, so the one at 11 wins. If all have ended,
    // or on another day, the earliest start wins.
    const auto rank = [isToday, now = CalNowDate()](const Ref<ZvDayOccurrenceView>& box) {
        return std::pair(isToday && box->occurrence()->endDate() <= now, box->occurrence()->startDate().absoluteTime());
    };
    if (const auto timed = (*day)->occurrenceViews(); !timed.empty())
        return std::ranges::min(timed, {}, rank)->occurrence();
    // All-day events are considered only on a day without timed ones.
    const auto& allDay = (*day)->allDayView()->occurrenceViews();
    return allDay.empty() ? nullptr : allDay.front()->occurrence();
}

void ZvDayViewController::loadView()
{
    const auto root = make<ZvLayoutContainerView>(Application::shared().applicationFrame());
    root->setAutoresizingMask(Autoresizing::FlexibleSize);
    root->setBackgroundColor(Color::white());
    root->setTintColor(CalendarAppTintColor());
    root->setClipsToBounds(true);
    root->setDelegate(this);
    setView(root);

    _eventGestureController = make<ZvEventGestureController>(root);
    _eventGestureController->setDelegate(this);
    _eventGestureController->setUsesHorizontalDragLocking(true);

    _clipView = make<View>(root->bounds());
    root->addSubview(_clipView);
    // Needs the clip view, from whose bounds `_scrollViewFrame` is worked out, and has to come
    // before the pages, which take their size from the same frame.
    _createScrollView();
    for (const int role : {kPrevious, kCurrent, kNext})
        _pages[role].view = _createPageView(_dayAfter(_displayDate, role - kCurrent));
    _showPage(kCurrent);
    _relayoutDays();

    _localeObservation = NotificationCenter::defaultCenter().addObserver(
        CalLocaleChangedNotification, weakly(this, &ZvDayViewController::_localeChanged));
}

void ZvDayViewController::viewWillAppear(bool)
{
    // The device may have been turned while this view was off screen.
    for (const auto& day : _dayViews())
        day->setOrientation(Application::shared().statusBarOrientation());
}

void ZvDayViewController::viewDidAppear(bool)
{
    // `reloadData` lowers the flag, so coming back to this screen neither loads nor scrolls again
    // from here.
    if (_initialLoad) {
        reloadData();
        _scheduleScrollAfterAppearance(0);
    }
    _viewAppeared = true;
    _parallaxState = ParallaxState::Idle;
}

void ZvDayViewController::viewWillDisappear(bool)
{
    _finishSprings();
    _viewAppeared = false;
    _parallaxState = ParallaxState::Hidden;
}

void ZvDayViewController::viewDidDisappear(bool)
{
    _letGo();
}

void ZvDayViewController::willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation orientation, double)
{
    for (const auto& day : _dayViews())
        day->setOrientation(orientation);
    _followHeldEvent();
}

void ZvDayViewController::layoutContainerView(const Ref<ZvLayoutContainerView>& view)
{
    _clipView->setFrame({view->bounds().x, 0, view->bounds().width, view->bounds().height});
    // Layout is asked for at any time, and must not disturb a swipe when there is nothing to change.
    if (_horizontalScrollingView->frame() == _scrollViewFrame())
        return;
    // `_relayoutDays` moves the offset back to the current page, so any movement still under way
    // is ended first.
    _finishSprings();
    _relayoutDays();
    _followHeldEvent();
}

Ref<CalendarOccurrencesCollection> ZvDayViewController::dayViewEventsForStartDateEndDate(const Ref<ZvDayView>& dayView,
                                                                                         const ZvCalendarDate&,
                                                                                         const ZvCalendarDate&)
{
    // The dates asked for are ignored, because `_reloadPage` has already fetched the events for
    // the page's own day. A day view that belongs to no page gets the current page's events.
    const auto page = std::ranges::find(_pages, dayView, &Page::day);
    return (page == _pages.end() ? _pages[kCurrent] : *page).occurrences;
}

void ZvDayViewController::_createScrollView()
{
    const auto scroller = _horizontalScrollingView = make<BlockableScrollView>(_scrollViewFrame());
    scroller->setBlockableDelegate(this);
    scroller->setDelegate(this);
    scroller->setBackgroundColor(Color::white());
    scroller->setPagingEnabled(true);
    scroller->setScrollsToTop(false);
    scroller->setShowsHorizontalScrollIndicator(false);
    scroller->setShowsVerticalScrollIndicator(false);
    scroller->setDecelerationRate(kDecelerationRateFast);
    scroller->setDirectionalLockEnabled(true);
    scroller->setScrollEnabled(_allowsDaySwitching);
    // A tablet shows the edges of the neighbouring pages.
    scroller->setClipsToBounds(!isTablet());
    _clipView->addSubview(scroller);
}

Ref<ZvDayViewWithGutters> ZvDayViewController::_createPageView(const DateComponents& date)
{
    const Rect frame({}, _scrollViewFrame().size());
    const auto day = make<ZvDayView>(frame, interfaceOrientation(), date);
    // Calendar, selection and gutter settings made before the view was loaded reach the pages
    // here.
    day->setCalendar(_calendar);
    day->setDelegate(this);
    day->setDataSource(this);
    day->setAllowsOccurrenceSelection(_allowsSelection);
    const auto page = make<ZvDayViewWithGutters>(frame, day);
    page->setGutterWidth(_gutterWidth);
    return page;
}

// The current one first.
std::vector<Ref<ZvDayView>> ZvDayViewController::_dayViews() const
{
    if (!_currentDay())
        return {};
    return {_pages[kCurrent].day(), _pages[kNext].day(), _pages[kPrevious].day()};
}

// On a phone the gutters lie off the screen until the user swipes.
Rect ZvDayViewController::_scrollViewFrame() const
{
    // With a gutter of 20, a phone's clip view 320 wide gives a scroll view 360 wide starting at
    // -20, while a tablet's 768 gives 728 starting at 20.
    return _clipView->bounds().insetBy(isTablet() ? _gutterWidth : -_gutterWidth, 0);
}

void ZvDayViewController::_relayoutDays()
{
    // The old value is put back at the end instead of false, so a call made during another
    // adjustment does not lower the flag too early.
    const bool wasAdjusting = std::exchange(_adjusting, true);
    _horizontalScrollingView->layer()->removeAnimationForKey("bounds");
    _horizontalScrollingView->setFrame(_scrollViewFrame());
    // With pages 360 wide the content is 1080 wide, and the current page, in the middle, sits at
    // offset 360.
    _horizontalScrollingView->setContentSize({_pages.size() * _pageWidth(), _scrollViewFrame().height});
    _horizontalScrollingView->setContentOffset({kCurrent * _pageWidth(), 0});
    _adjusting = wasAdjusting;
    _placePages();
    _setNextAndPreviousFirstVisibleSecondToCurrent();
}

void ZvDayViewController::_placePages()
{
    const Size size = _horizontalScrollingView->bounds().size();
    // A role is also the page's place from the left, which is why it can be multiplied by the
    // width.
    for (const int role : {kPrevious, kCurrent, kNext})
        _pages[role].view->setFrame(CalRoundRectToScreenScale({{role * size.width, 0}, size}));
    _updateAllDayAreaHeight();
}

void ZvDayViewController::_updateAllDayAreaHeight()
{
    if (!_animateAllDayAreaHeight)
        return;
    // Each visible page adds its natural height in proportion to how much of it shows. With three
    // quarters of a page of 40 and one quarter of a page of 80 in sight, the result is 30 + 20 =
    // 50, so the height glides during a swipe and equals the current page's at rest.
    float height = 0;
    for (const Page& page : _pages) {
        if (_isViewInVisibleRect(*page.view)) {
            const Rect frame = page.view->frame();
            const float share = frame.intersection(_horizontalScrollingView->bounds()).width / frame.width;
            height += share * page.day()->allDayView()->naturalHeight();
        }
    }
    height = CalRoundToScreenScale(height);
    // All pages get the same height, hidden ones too, so their hours line up when they come into
    // view.
    for (const Page& page : _pages) {
        page.view->setAllDayHeight(height);
        page.day()->allDayView()->setFixedHeight(height);
    }
}

// The day views have just gone back to the shared calendar, and may have a gutter of another width.
void ZvDayViewController::_localeChanged()
{
    setTimeZone(_calendar.timeZone());
    _followHeldEvent();
}

DateComponents ZvDayViewController::_dayAfter(const DateComponents& date, int days) const
{
    // Counted in calendar days, so 31 January is followed by 1 February, and a day of 23 or 25
    // hours is neither skipped nor repeated.
    return dateComponentsByAddingDaysCalendar(date, kEraToDayUnits, days, _calendar);
}

Ref<CalendarOccurrencesCollection> ZvDayViewController::_eventsForDay(const Ref<ZvDayView>& day)
{
    const auto source = _dataSource.lock();
    // Without a data source the page's events become null.
    if (!source)
        return nullptr;
    return source->dayViewControllerEventsForStartDateEndDate(this, Date(day->dayStart()), Date(day->dayEnd()));
}

void ZvDayViewController::_reloadPage(int role)
{
    const auto day = _pages[role].day();
    // Fetched first, because the day view's reload comes back to this controller for what the page
    // holds.
    _pages[role].occurrences = _eventsForDay(day);
    performWithoutAnimation([&] { day->reloadData(); });
}

void ZvDayViewController::_setDayViewToDate(int role, const DateComponents& date)
{
    // The date goes first, since `_reloadPage` asks for events between the start and end of the
    // day view's new day.
    _pages[role].day()->setDisplayDate(date);
    _pages[role].pendingDate.reset();
    _reloadPage(role);
    // The delegate is not told while a scrolling animation still has to be completed.
    if (!_needToCompleteScrollingAnimation)
        _tell(&Host::dayViewControllerDidChangeDisplayedOccurrences);
}

// The date is taken by value, so a caller may pass one that belongs to a page, although the loop
// changes the pages' dates.
void ZvDayViewController::_setDayViewsAroundDate(DateComponents date)
{
    for (const int role : {kPrevious, kCurrent, kNext})
        _setDayViewToDate(role, _dayAfter(date, role - kCurrent));
    _updateAllDayAreaHeight();
    _notifyDelegateOfSelectedDateChange();
}

// Gives both neighbours the current page's hour, so a swipe to another day stays at the same time
// of day.
void ZvDayViewController::_setNextAndPreviousFirstVisibleSecondToCurrent()
{
    for (const int role : {kPrevious, kNext})
        _pages[role].day()->setFirstVisibleSecond(_currentDay()->firstVisibleSecond());
}

void ZvDayViewController::_scheduleScrollAfterAppearance(TimeInterval delay)
{
    // Even a delay of 0 waits for the run loop, so the caller finishes first. Whether an event is
    // being dragged is checked when the scroll is due and not when it is planned, so a drag begun
    // in between is left alone.
    _delayedScroll = RunLoop::main().after(delay, weakly(this, [this] {
                                               if (!_eventGestureController->draggingView())
                                                   _scrollDayViewAfterAppearence(true);
                                           }));
}

void ZvDayViewController::_scrollDayViewAfterAppearence(bool animated)
{
    // A host may have resized the pager since the day was last laid out, and the hour to show depends on its height.
    view()->layoutIfNeeded();
    // Today opens at the present time, any other day at its events.
    if (_displayDate == CalTodayComponents())
        scrollToNow(animated);
    else
        scrollEventsIntoViewAnimated(animated);
}

} // namespace vesprane
