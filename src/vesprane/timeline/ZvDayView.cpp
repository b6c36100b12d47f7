/*
 * Shows one day as an hour gutter and a grid of timed boxes in a scroller, with the all-day strip
 * outside it. A change of date, calendar, zone or locale ends in _adjustForDateOrCalendarChange(),
 * which works out the day's bounds, gives the content its start and switches the current-time
 * marks. reloadData() asks the data source for the events within those bounds and deals them out
 * to strip and content. Selection and dimming are likewise split between these two parts. The
 * calendar is kept by the content, so the content must exist before the day can be set up.
 */
#include "vesprane/timeline/ZvDayView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Format.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/toolkit/animation/ScrollAnimation.h"
#include "platform/toolkit/input/TapGestureRecognizer.h"
#include "vesprane/core/InterfaceState.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/timeline/grid/ZvDayGridView.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

// Members are initialised in the order of their declaration, so _scrollerRect() runs when only the
// base view and _scrollbarShowsInside are set. It must not read a member that is declared later.
ZvDayView::ZvDayView(const Rect& frame, InterfaceOrientation orientation, const DateComponents& displayDate,
                     const Color& backgroundColor, bool opaque, bool scrollbarShowsInside)
    : View(frame),
      _scrollbarShowsInside(scrollbarShowsInside),
      _scroller(make<ScrollView>(_scrollerRect())),
      _displayDate(displayDate),
      _orientation(orientation)
{
    setAutoresizingMask(Autoresizing::FlexibleSize);
    setOpaque(opaque);

    const float height = ZvDayTimeView::defaultHeightForOrientation(orientation);
    const float gutter = ZvDayTimeView::timeWidthForOrientation(orientation);
    _scroller->setBackgroundColor(backgroundColor);
    _scroller->setOpaque(opaque);
    _scroller->setAutoresizingMask(Autoresizing::FlexibleSize);
    _scroller->setScrollsToTop(!isTablet());
    _scroller->setContentSize({frame.width, height});
    addSubview(_scroller);
    // A launch picture gets no gutter, so _timeView stays null and every later use has to check
    // it.
    if (!YqShouldMakeVwForDefaultPNG())
        _createTimeView(backgroundColor);

    // The width is held at zero or more, for a frame that is narrower than the gutter.
    _dayContent = make<ZvDayViewContent>(Rect(gutter, 0, std::max(frame.width - gutter, 0.f), height), orientation,
                                         backgroundColor, opaque);
    _dayContent->setDelegate(this);
    _scroller->addSubview(_dayContent);
    _createAllDayView();
    // Set only now, so that scroll callbacks find both the content and the strip in place.
    _scroller->setDelegate(this);

    // Needs _dayContent, because calendar() reads the content's copy.
    _adjustForDateOrCalendarChange();
    _localeObservation = NotificationCenter::defaultCenter().addObserver(CalLocaleChangedNotification,
                                                                         weakly(this, &ZvDayView::_localeChanged));
    // At 00:30 the current second is 1800, and an hour earlier would be -1800, so the view opens
    // at 0.
    setFirstVisibleSecond(std::max(ZvCurrentTimeMarkerView::currentSecond() - kSecondsPerHour, 0));
}

ZvDayView::~ZvDayView()
{
    if (_scrollAnimation)
        _scrollAnimation->stop();
}

void ZvDayView::reloadData()
{
    // Keeps the view alive while the data source and the delegate run code of their own.
    const Ref self(this);
    Ref<CalendarOccurrencesCollection> day;
    // With no data source, or a null answer, both parts are given an empty list, which clears what
    // they showed.
    if (const auto source = _dataSource.lock()) {
        const TimeZone zone = calendar().timeZone();
        day = source->dayViewEventsForStartDateEndDate(self, {_dayStart, zone}, {_dayEnd, zone});
    }
    const CalendarOccurrencesCollection::Occurrences none;
    _allDayView->setOccurrences(day ? day->allDayOccurrences() : none);
    _dayContent->setOccurrences(day ? day->timedOccurrences() : none);
    setNeedsLayout();

    if (_scrollToOccurrencesOnNextReload) {
        scrollEventsIntoViewAnimated(true);
        _scrollToOccurrencesOnNextReload = false;
    }
}

void ZvDayView::relayoutExistingTimedOccurrences()
{
    // setNeedsLayout() marks the content's columns as not laid out; without it layoutIfNeeded()
    // would have nothing to do. The boxes keep their events.
    _dayContent->setNeedsLayout();
    _dayContent->layoutIfNeeded();
}

void ZvDayView::setDisplayDate(const DateComponents& date)
{
    // The time of day is dropped first, so another time on the same day counts as no change.
    const DateComponents day = dateComponentsForDateOnly(date);
    if (std::exchange(_displayDate, day) != day)
        _adjustForDateOrCalendarChange();
}

void ZvDayView::setCalendar(const Calendar& newCalendar)
{
    // The comparison has to come before the content is given the new calendar, since calendar()
    // returns the content's own.
    if (newCalendar == calendar())
        return;
    _dayContent->setCalendar(newCalendar);
    _adjustForDateOrCalendarChange();
}

void ZvDayView::setTimeZone(const TimeZone& zone)
{
    if (zone == calendar().timeZone())
        return;
    _dayContent->setTimeZone(zone);
    _adjustForDateOrCalendarChange();
}

void ZvDayView::adjustForSignificantTimeChange()
{
    // The minutes may now begin at another moment.
    _timeMarkerTimer.cancel();
    // Starts the timer again by way of setShowsTimeLine(). _updateMarkerTimer() leaves a running
    // timer alone, which is why the old one had to be cancelled first.
    _adjustForDateOrCalendarChange();
}

void ZvDayView::setOrientation(InterfaceOrientation orientation)
{
    if (std::exchange(_orientation, orientation) == orientation)
        return;
    _dayContent->setOrientation(orientation);
    _allDayView->setOrientation(orientation);
    if (_timeView)
        _timeView->setOrientation(orientation);
    setNeedsLayout();
}

void ZvDayView::setShouldEverShowTimeIndicators(bool should)
{
    // Switching this on shows nothing at once. The line and the marker return with the next change
    // of date or calendar, or when they are set directly.
    _shouldEverShowTimeIndicators = should;
    if (!should) {
        setShowsTimeLine(false);
        setShowsTimeMarker(false);
    }
}

bool ZvDayView::showsTimeLine() const
{
    return _dayContent->grid()->showsTimeLine();
}

void ZvDayView::setShowsTimeLine(bool shows)
{
    _dayContent->grid()->setShowsTimeLine(shows);
    // The timer depends on the line and the marker together, so both setters have it looked at
    // again.
    _updateMarkerTimer();
}

bool ZvDayView::showsTimeMarker() const
{
    return _dayContent->grid()->showsTimeMarker();
}

void ZvDayView::setShowsTimeMarker(bool shows)
{
    if (_timeView)
        _timeView->setShowsTimeMarker(shows);
    // showsTimeMarker() reads the grid's flag, so the answer is right also without a gutter.
    _dayContent->grid()->setShowsTimeMarker(shows);
    _updateMarkerTimer();
}

void ZvDayView::updateMarkerPosition()
{
    _dayContent->grid()->updateMarkerPosition();
    if (_timeView)
        _timeView->updateMarkerPosition();
}

Ref<ZvEvent> ZvDayView::selectedEvent() const
{
    // selectEvent() clears one part whenever it selects in the other, so the order matters little;
    // the timed part is asked first.
    return _dayContent->selectedEvent() ? _dayContent->selectedEvent() : _allDayView->selectedEvent();
}

void ZvDayView::selectEvent(const Ref<ZvEvent>& event)
{
    // A copy of its own, because the reference may name a Ref that the calls below replace.
    const Ref<ZvEvent> selection = event;
    if (selection == selectedEvent())
        return;
    // An event that is being edited may still show in the part that it is about to leave.
    const bool isInStrip = selection && selection->isAllDay() && _allDayView->containsEvent(selection);
    // Both parts are always told. The one that does not hold the event gets null, and a null event
    // clears both.
    _allDayView->selectEvent(isInStrip ? selection : nullptr);
    _dayContent->selectEvent(isInStrip ? nullptr : selection);
}

void ZvDayView::setAllowsOccurrenceSelection(bool allows)
{
    _allDayView->setAllowsOccurrenceSelection(allows);
    _dayContent->setAllowsOccurrenceSelection(allows);
}

void ZvDayView::setDimmedOccurrence(const Ref<ZvEvent>& event)
{
    _allDayView->setDimmedOccurrence(event);
    _dayContent->setDimmedOccurrence(event);
}

void ZvDayView::bringEventToFront(const Ref<ZvEvent>& event)
{
    // Adding it again leaves the current-time line in front of it.
    if (const auto box = _viewInEitherPart(event); box && box->superview())
        box->superview()->addSubview(box);
}

void ZvDayView::insertViewForEventBelowViewForOtherEvent(const Ref<ZvEvent>& event, const Ref<ZvEvent>& other)
{
    const auto box = _viewInEitherPart(event);
    const auto otherBox = _viewInEitherPart(other);
    // A box cannot be placed relative to itself, and without a box for the event there is nothing
    // to move.
    if (!box || box == otherBox)
        return;
    // Boxes can be ordered only among the subviews of one parent. If one lies in the strip and the
    // other in the grid, the event's box just goes to the front of its own parent.
    if (otherBox && box->superview() && otherBox->superview() == box->superview())
        box->superview()->insertSubviewAboveSubview(box, otherBox);
    else
        bringEventToFront(event);
}

void ZvDayView::setAlignsMidnightToTop(bool aligns)
{
    if (std::exchange(_alignsMidnightToTop, aligns) != aligns)
        setNeedsLayout();
}

void ZvDayView::setOutlineStyle(DayViewOutlineStyle style)
{
    // Besides saving work, this guard makes sure that a change to None comes from an outlined
    // style, for which _bottomLine exists. The removal below relies on that, as it does not check
    // for null.
    if (std::exchange(_outlineStyle, style) == style)
        return;
    const bool isOutlined = style != DayViewOutlineStyle::None;
    _dayContent->grid()->setShowsRightBorder(isOutlined);
    _dayContent->setShowsLeftBorder(isOutlined);
    if (_timeView)
        _timeView->setShowsLeftBorder(style == DayViewOutlineStyle::Full);

    if (!isOutlined) {
        std::exchange(_bottomLine, nullptr)->removeFromSuperview();
    } else if (!_bottomLine) {
        // Made once and kept when the style changes between Full and ContentOnly; layoutSubviews()
        // then moves its left end.
        _bottomLine = make<View>();
        _bottomLine->setBackgroundColor(defaultLineColorWithOpaque(isOpaque()));
        addSubview(_bottomLine);
    }
    setNeedsLayout();
}

bool ZvDayView::usesVibrantGridDrawing() const
{
    return _dayContent->grid()->usesVibrantGridDrawing();
}

void ZvDayView::setUsesVibrantGridDrawing(bool vibrant)
{
    _dayContent->grid()->setUsesVibrantGridDrawing(vibrant);
    _dayContent->layer()->setAllowsGroupOpacity(!vibrant);
}

Color ZvDayView::gridLineColor() const
{
    return _dayContent->grid()->lineColor();
}

void ZvDayView::setGridLineColor(const std::optional<Color>& color)
{
    _dayContent->grid()->setLineColor(color);
}

std::optional<Color> ZvDayView::timeViewTextColor() const
{
    return _timeView ? std::optional(_timeView->timeColor()) : std::nullopt;
}

void ZvDayView::setTimeViewTextColor(const Color& color)
{
    if (_timeView)
        _timeView->setTimeColor(color);
}

void ZvDayView::setHoursToRender(HourRange hours)
{
    // Without a gutter the range is not kept, and hoursToRender() goes on returning a default
    // HourRange.
    if (_timeView)
        _timeView->setHoursToRender(hours);
}

void ZvDayView::setOccurrenceTextBackgroundColor(const std::optional<Color>& color)
{
    _dayContent->setOccurrenceTextBackgroundColor(color);
}

void ZvDayView::layoutSubviews()
{
    const Rect area = bounds();
    // The strip is measured before the scroller, which takes what the strip's natural height
    // leaves.
    _allDayView->setFrame(
        {{_allDayView->frame().x, _scroller->contentInset().top}, _allDayView->sizeThatFits(area.size())});

    const float height = ZvDayTimeView::defaultHeightForOrientation(_orientation);
    const float gutter = ZvDayTimeView::timeWidthForOrientation(_orientation);
    // The content moves up by this much and the scrollable height loses it twice, which cuts the
    // same amount off the top and the bottom. With a height of 1000 and a lift of 10, the content
    // starts at -10 and 980 can be scrolled.
    const float lift = _verticalOffset();
    _allDayView->setOccurrenceInsetLabelInset(gutter, gutter - ZvDayTimeView::timeInsetForOrientation(_orientation));
    _dayContent->setFrame({gutter, -lift, std::max(area.width - gutter, 0.f), height});
    if (_timeView)
        _timeView->setFrame({0, -lift, gutter, height});

    // allDayRegionHeight() reads the top of this frame back as the height of the all-day region.
    const Rect scrollerFrame = _scrollerRect().insetBy({.top = _allDayView->naturalHeight()});
    if (scrollerFrame != _scroller->frame())
        _scroller->setFrame(scrollerFrame);
    _scroller->setContentSize({scrollerFrame.width, height - 2 * lift});

    if (_bottomLine) {
        // Full draws the line under the gutter too; ContentOnly starts it at the gutter's right
        // edge.
        const float x = _outlineStyle == DayViewOutlineStyle::Full ? 0 : gutter;
        _bottomLine->setFrame({x, scrollerFrame.maxY(), area.width - x, 1});
    }
    // Stays behind the steps above, since what is visible follows from the new frames.
    _reportVisibleRect();
    _dayContent->grid()->updateMarkerPosition();
}

void ZvDayView::didMoveToSuperview()
{
    // Runs both when the view is added and when it is removed, so a view without a parent keeps no
    // timer.
    _updateMarkerTimer();
}

std::string ZvDayView::description() const
{
    return format("%@; _displayDate: [%@]", View::description(), _displayDate);
}

void ZvDayView::allDayViewDidSelectEvent(const Ref<ZvDayAllDayView>&, const Ref<ZvEvent>& event)
{
    // For a null event this clears the selection in both parts. Unlike a tap on a timed box, it
    // selects on a tablet too.
    selectEvent(event);
    if (const auto delegate = _delegate.lock())
        delegate->dayViewDidSelectEvent(this, event);
}

void ZvDayView::allDayViewDidLayoutSubviews(const Ref<ZvDayAllDayView>&)
{
    // Laying out the strip reaches the delegate by the same path as new timed boxes, with an empty
    // list.
    dayViewContentDidCreateOccurrenceViews(_dayContent, {});
}

void ZvDayView::dayViewContentDidTapInEmptySpaceOnDay(const Ref<ZvDayViewContent>&, AbsoluteTime)
{
    // The tapped time is not passed on; a tap on the grid is reported just like one on the gutter.
    _timeViewTapped();
}

void ZvDayView::dayViewContentDidSelectEvent(const Ref<ZvDayViewContent>&, const Ref<ZvEvent>& event)
{
    // On a tablet the tap leaves the selection as it is, and the delegate is told in either case.
    if (!isTablet())
        selectEvent(event);
    if (const auto delegate = _delegate.lock())
        delegate->dayViewDidSelectEvent(this, event);
}

void ZvDayView::dayViewContentDidTapPinnedOccurrence(const Ref<ZvDayViewContent>&, const Ref<ZvEvent>& event)
{
    // Only scrolls. The selection stays, and dayViewDidSelectEvent() is not sent.
    scrollToEventAnimated(event, true);
}

void ZvDayView::dayViewContentDidCreateOccurrenceViews(const Ref<ZvDayViewContent>&,
                                                       const std::vector<Ref<ZvDayOccurrenceView>>& views)
{
    if (const auto delegate = _delegate.lock())
        delegate->dayViewDidCreateOccurrenceViews(this, views);
}

Rect ZvDayView::currentTimeRectInView(const Ref<View>& view)
{
    const auto& grid = _dayContent->grid();
    // The null rectangle stands for a marker that is not shown.
    return showsTimeMarker() ? grid->convertRectToView(grid->timeMarker()->currentTimeFrame(), view) : Rect::null();
}

void ZvDayView::_createTimeView(const Color& backgroundColor)
{
    _timeView = make<ZvDayTimeView>(Rect());
    // Comes before sizeToFit(), because the gutter's width depends on the orientation.
    _timeView->setOrientation(_orientation);
    _timeView->sizeToFit();
    _timeView->setOpaque(isOpaque());
    _timeView->setBackgroundColor(backgroundColor);
    _timeView->setUsesLightText(false);
    _timeView->setDelegate(this);
    _timeView->addGestureRecognizer(make<TapGestureRecognizer>(weakly(this, &ZvDayView::_timeViewTapped)));
    _scroller->addSubview(_timeView);
}

void ZvDayView::_createAllDayView()
{
    _allDayView = make<ZvDayAllDayView>(Rect(0, 0, bounds().width, 0));
    _allDayView->setDelegate(this);
    _allDayView->setOrientation(_orientation);
    _allDayView->setShowsBorderLines(true);
    // Added to this view and not to the scroller, so the strip stays in place while the hours
    // scroll. Its height is zero until the first layout.
    addSubview(_allDayView);
}

void ZvDayView::_adjustForDateOrCalendarChange()
{
    // Stays set for the whole change and is cleared on the last line, so a return added in between
    // would leave it set.
    _settingDate = true;
    _stopScrolling();

    const DateComponents day = dateComponentsForDateOnly(_displayDate);
    const ZvCalendarDate start(calendar().dateFromComponents(day), calendar().timeZone());
    _dayStart = start.absoluteTime();
    _dayEnd = start.calendarDateForEndOfDay().absoluteTime();
    // The search begins one second early so that a change of the clocks at the day's very first
    // moment is found as well. Where the clocks go from 00:00 to 01:00, that change is the start
    // itself.
    const auto transition = calendar().timeZone().nextDaylightSavingTimeTransitionAfter(start.date() - 1);
    _nextDSTTransition.reset();
    // The search may give a change months ahead; only one before the day's last second is kept.
    if (transition && transition->absoluteTime() < _dayEnd)
        _nextDSTTransition = transition->absoluteTime();
    if (start != _dayContent->startDate())
        _dayContent->setStartDateWithDateComponents(day);

    const DateComponents today = CalTodayComponents();
    // Only year, month and day are compared, so other fields that may differ do not matter.
    const bool showsNow =
        _shouldEverShowTimeIndicators && day.year == today.year && day.month == today.month && day.day == today.day;
    // This overrides what was set directly through the two setters, at every change of date or
    // calendar.
    setShowsTimeLine(showsNow);
    setShowsTimeMarker(showsNow);
    if (_timeView)
        _timeView->setNeedsDisplay();
    _settingDate = false;
}

void ZvDayView::_localeChanged()
{
    // Replaces a calendar or zone that was set on this view with the shared one.
    _dayContent->setCalendar(CalCalendar());
    _adjustForDateOrCalendarChange();
    setNeedsLayout();
}

void ZvDayView::_updateMarkerTimer()
{
    if (!superview() || !(showsTimeMarker() || showsTimeLine())) {
        // Ticks are needed only while the view has a parent and shows the line or the marker.
        _timeMarkerTimer.cancel();
    } else if (!_timeMarkerTimer) {
        const AbsoluteTime now = Date::now().absoluteTime();
        // The first tick falls on the next full minute: at 130 seconds it is 180 - 130 = 50 away.
        // On a full minute, such as 120, it is 60 and not 0.
        const TimeInterval untilNextMinute = (std::floor(now / kSecondsPerMinute) + 1) * kSecondsPerMinute - now;
        _timeMarkerTimer =
            RunLoop::main().every(kSecondsPerMinute, untilNextMinute, weakly(this, &ZvDayView::updateMarkerPosition));
    }
}

void ZvDayView::_timeViewTapped()
{
    if (const auto delegate = _delegate.lock())
        delegate->dayViewDidTapEmptySpace(this);
}

Ref<ZvDayOccurrenceView> ZvDayView::_viewInEitherPart(const Ref<ZvEvent>& event) const
{
    const auto box = occurrenceViewForEvent(event);
    // The timed boxes are searched only if the first lookup finds none.
    return box ? box : _dayContent->occurrenceViewForEvent(event);
}

} // namespace vesprane
