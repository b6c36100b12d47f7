/*
 * Places the boxes of timed events on a grid of one or more day columns. setOccurrences() sorts
 * the events, deals them out to the columns and binds each to a box, reusing old boxes where it
 * can. Layout is lazy: rectBecameVisible() stores the visible rectangle, lays out the columns it
 * touches that are not yet done, and then unhides the boxes inside it. setNeedsLayout() marks all
 * columns as not done, so a change that affects positions has to go through it. Points and dates
 * are converted through the grid, counting days from _startDate.
 */
#include "vesprane/timeline/ZvDayViewContent.h"

#include "platform/tallix/objects/ZvEvent.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/input/TapGestureRecognizer.h"
#include "vesprane/core/InterfaceState.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/YqLog.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/timeline/grid/SecondOfDay.h"
#include "vesprane/timeline/grid/ZvDayGridView.h"
#include "vesprane/timeline/grid/ZvDayTimeView.h"
#include "vesprane/timeline/layout/YqSingleDayTimelineLayout.h"

#include <algorithm>

namespace vesprane {

namespace {

/// Hosts tell the boxes from the grid's other subviews by it.
constexpr int kOccurrenceViewTag = 2423;
// Used when several days are shown; a single day takes the gap from ZvDayOccurrenceView instead.
constexpr float kGapBetweenColumns = 0.5f;
/// This much of a box counts as the whole.
constexpr float kTallestVisiblePart = 1800;
constexpr int kSunday = 1;
constexpr int kSaturday = 7;

} // namespace

// The height of `frame` is ignored; it follows from the orientation.
ZvDayViewContent::ZvDayViewContent(const Rect& frame, InterfaceOrientation orientation, const Color& backgroundColor,
                                   bool opaque, unsigned numberOfDaysToDisplay)
    : View({frame.origin(), {frame.width, ZvDayTimeView::defaultHeightForOrientation(orientation)}}),
      _grid(make<ZvDayGridView>(bounds(), backgroundColor, opaque, numberOfDaysToDisplay)),
      _calendar(CalCalendar()),
      _startDate(CalTodayDate(), _calendar.timeZone()),
      _columns(numberOfDaysToDisplay)
{
    // Only logged. Construction goes on, and no column is laid out while the day width is not
    // positive.
    if (frame.width < 0)
        YqLog(LogLevel::Warning, "ZvDayContentView initialized with negative width");
    setOpaque(opaque);
    _grid->setAutoresizingMask(Autoresizing::FlexibleSize);
    addSubview(_grid);
    setOrientation(orientation);

    const auto tap = make<TapGestureRecognizer>(weakly(this, &ZvDayViewContent::_tapRecognized));
    // This view screens the touches for its own recognizer in
    // gestureRecognizerShouldReceiveTouch().
    tap->setDelegate(this);
    addGestureRecognizer(tap);
}

void ZvDayViewContent::setCalendar(const Calendar& calendar)
{
    _calendar = calendar;
    // The start date goes over to the new zone but is not set to a day's beginning again, and no
    // layout is asked for. setStartDateWithDateComponents() does both, so callers follow up with
    // it if the day's start has changed.
    _startDate = _startDate.calendarDateInTimeZone(timeZone());
}

void ZvDayViewContent::setTimeZone(const TimeZone& zone)
{
    _calendar.setTimeZone(zone);
    _startDate = _startDate.calendarDateInTimeZone(zone);
}

void ZvDayViewContent::setStartDateWithDateComponents(const DateComponents& components)
{
    // Set to the beginning of the day, because columns and the days of events are counted from it.
    _startDate = ZvCalendarDate::calendarDateWithDateComponentsTimeZone(components, timeZone()).calendarDateForDay();
    setNeedsLayout();
}

void ZvDayViewContent::setOccurrences(std::vector<Ref<ZvEvent>> occurrences)
{
    // A snapshot, so adding new boxes to the grid below does not disturb the iterator into it.
    const auto previousBoxes = occurrenceViews();
    auto spare = previousBoxes.begin();
    const auto takeBox = [&] {
        if (spare != previousBoxes.end()) {
            (*spare)->prepareForReuse();
            return *spare++;
        }
        const auto box = ZvDayOccurrenceView::occurrenceViewWithFrame({});
        // A new box has no frame yet. It stays hidden until rectBecameVisible() finds it placed
        // and in sight.
        box->setHidden(true);
        _grid->addSubview(box);
        return box;
    };

    // Drops the old items together with their claim on the boxes, which are now dealt out again.
    std::ranges::fill(_columns, Column{});
    if (YqShouldMakeVwForDefaultPNG())
        occurrences.clear();
    // Events with the same start keep the order in which they were given. firstEventSecond()
    // relies on the first item of a column being the earliest.
    std::ranges::stable_sort(occurrences, {}, [](const auto& event) { return event->startDate().absoluteTime(); });
    for (std::size_t index = 0; index < occurrences.size(); ++index) {
        const Ref<ZvEvent>& event = occurrences[index];
        const ZvCalendarDate start(event->startDate(), timeZone());
        const ZvCalendarDate end(event->endDate(), timeZone());
        const DayRange days = _dayRangeForEventWithStartDateEndDate(start, end);
        // An event that spans several days gets an item and a box in each shown column it reaches.
        // For one outside the shown days, first is greater than last and the loop does not run.
        for (int day = days.first; day <= days.last; ++day) {
            const auto item = make<ZvDayViewContentItem>(index);
            item->setView(takeBox());
            // The item keeps the event's full times, not those cut to the column's day.
            item->setStartDate(start);
            item->setEndDate(end);
            _bind(*item->view(), event);
            _columns[day].items.push_back(item);
        }
    }

    // Boxes left over when there are fewer items than before are taken off the grid.
    for (; spare != previousBoxes.end(); ++spare)
        (*spare)->removeFromSuperview();
    // A selected event that is not among the new ones would otherwise stay selected without a box.
    if (!containsEvent(_selectedEvent))
        _selectedEvent = nullptr;
    setNeedsLayout();
}

std::vector<Ref<ZvDayOccurrenceView>> ZvDayViewContent::occurrenceViews() const
{
    std::vector<Ref<ZvDayOccurrenceView>> boxes;
    for (const auto& subview : _grid->subviews()) {
        // Another subview could carry the same tag; the cast then gives null, which is erased
        // below.
        if (subview->tag() == kOccurrenceViewTag)
            boxes.push_back(as<ZvDayOccurrenceView>(subview));
    }
    std::erase(boxes, nullptr);
    return boxes;
}

Ref<ZvDayOccurrenceView> ZvDayViewContent::occurrenceViewForEvent(const Ref<ZvEvent>& event) const
{
    // Zero stands for no particular date, so the first box that shows the event is returned.
    return occurrenceViewForEventOnDate(event, 0);
}

Ref<ZvDayOccurrenceView> ZvDayViewContent::occurrenceViewForEventOnDate(const Ref<ZvEvent>& event,
                                                                        AbsoluteTime time) const
{
    if (!event)
        return nullptr;
    Ref<ZvDayOccurrenceView> first;
    for (const auto& box : occurrenceViews()) {
        if (!box->showsOccurrence(event))
            continue;
        // pointForDate() gives the middle of the day's column. A box that shares its column with
        // others may not reach the middle, in which case the first box found is the answer.
        if (time == 0 || box->frame().contains(pointForDate(time)))
            return box;
        if (!first)
            first = box;
    }
    return first;
}

bool ZvDayViewContent::eventsIntersectRect(const Rect& rect) const
{
    return std::ranges::any_of(occurrenceViews(), [&](const auto& box) {
        const Rect common = box->frame().intersection(rect);
        // A box 100 high needs more than 99 in common with the rectangle, and one 3000 high needs
        // more than 1800. A box that is not laid out has an empty frame and does not count.
        return !common.isEmpty() && common.height > std::min(box->frame().height - 1, kTallestVisiblePart);
    });
}

double ZvDayViewContent::firstEventSecond() const
{
    // -1 means that there is no event, or more than one column, where a single first second has no
    // meaning.
    if (_columns.size() != 1 || _columns[0].items.empty())
        return -1;
    // An event that began the evening before counts from the start of this day.
    return secondOfDay(std::max(_columns[0].items.front()->startDate().date(), _startDate.date()), timeZone());
}

void ZvDayViewContent::setDimmedOccurrence(const Ref<ZvEvent>& event)
{
    if (event == _dimmedOccurrence)
        return;
    // The old event's boxes are restored before the new one's are dimmed. Boxes that are bound
    // later take their state from _dimmedOccurrence in _bind().
    setViewsDimmedForEvent(false, std::exchange(_dimmedOccurrence, event));
    setViewsDimmedForEvent(true, event);
}

void ZvDayViewContent::setViewsDimmedForEvent(bool dimmed, const Ref<ZvEvent>& event)
{
    for (const auto& box : occurrenceViews()) {
        if (box->showsOccurrence(event))
            box->setDimmed(dimmed);
    }
}

void ZvDayViewContent::setAllowsOccurrenceSelection(bool allows)
{
    // Kept as well as applied, since _bind() reads it for boxes that are filled later.
    _allowsOccurrenceSelection = allows;
    for (const auto& box : occurrenceViews())
        box->setEnabled(allows);
}

void ZvDayViewContent::setOrientation(InterfaceOrientation orientation)
{
    _grid->setOrientation(orientation);
    // Landscape uses the small text.
    setUsesSmallText(isLandscape(orientation));
    setNeedsLayout();
}

Point ZvDayViewContent::pointForDate(AbsoluteTime time) const
{
    const int day = ZvCalendarDate(time, timeZone()).differenceInDays(_startDate);
    // The x is the middle of the column: with columns 100 wide, day 2 gives 250.
    return {(day + 0.5f) * _dayWidth(), _grid->positionOfSecond(secondOfDay(Date(time), timeZone()))};
}

AbsoluteTime ZvDayViewContent::dateForPoint(Point point) const
{
    constexpr float kFarthestDay = 1e6f;
    // With columns 100 wide, an x of 250 gives 2.5, which the cast below cuts to day 2. While
    // there is no width, the first day is taken.
    const float column = _dayWidth() > 0 ? std::trunc(point.x) / _dayWidth() : 0;
    // The clamp keeps the number within the range of int; converting a float beyond it is
    // undefined.
    const CalGregorianUnits distance{.days = static_cast<int>(std::clamp(column, -kFarthestDay, kFarthestDay)),
                                     .seconds = static_cast<double>(_grid->secondAtPosition(point.y))};
    // From midnight on the wall clock, also where the clocks skip it.
    const CalGregorianDate midnight = CalGregorianDateGetGregorianDateForDay(_startDate.gregorianDate());
    // Days and seconds are added on the wall clock, and the zone comes in only here. The row for
    // 10:00 therefore gives 10:00 also on a day when the clocks changed earlier.
    return CalGregorianDateGetAbsoluteTime(CalGregorianDateAddUnits(midnight, distance), timeZone());
}

void ZvDayViewContent::rectBecameVisible(const Rect& rect)
{
    // Kept for layoutSubviews(), which has no rectangle of its own.
    _latestVisibleRect = rect;
    // Has to come before the loop, which unhides only boxes whose frames have been set.
    _layoutDaysIfVisible();
    for (const Column& column : _columns) {
        for (const auto& item : column.items) {
            ZvDayOccurrenceView& box = *item->view();
            // Boxes that leave the rectangle are not hidden again here; _bind() does that when a
            // box gets an event.
            if (box.isHidden() && !box.frame().isEmpty() && box.frame().intersects(rect))
                box.setHidden(false);
        }
    }
}

float ZvDayViewContent::fixedDayWidth() const
{
    return _grid->fixedDayWidth();
}

void ZvDayViewContent::setFixedDayWidth(float width)
{
    if (width == fixedDayWidth())
        return;
    _grid->setFixedDayWidth(width);
    setNeedsLayout();
}

void ZvDayViewContent::setHoursToPadTop(float hours)
{
    _grid->setHoursToPadTop(hours);
}

void ZvDayViewContent::setUsesSmallText(bool small)
{
    if (std::exchange(_usesSmallText, small) == small)
        return;
    for (const auto& box : occurrenceViews())
        _applyTextSize(*box);
}

bool ZvDayViewContent::showsLeftBorder() const
{
    return _grid->showsLeftBorder();
}

void ZvDayViewContent::setShowsLeftBorder(bool shows)
{
    _grid->setShowsLeftBorder(shows);
}

void ZvDayViewContent::setDarkensWeekends(bool darkens)
{
    if (darkens == darkensWeekends())
        return;
    // Both shadings are made and removed together. layoutSubviews() relies on this when it sets
    // the frames of both.
    for (Ref<View>* shading : {&_saturdayDarkeningView, &_sundayDarkeningView}) {
        if (!darkens) {
            // The check above makes sure that there is a shading to remove.
            std::exchange(*shading, nullptr)->removeFromSuperview();
            continue;
        }
        *shading = make<View>();
        (*shading)->setBackgroundColor(Color::gray(0, 0.05f));
        _grid->insertSubviewAboveHourLines(*shading);
    }
    setNeedsLayout();
}

Size ZvDayViewContent::sizeThatFits(Size size) const
{
    return _grid->sizeThatFits(size);
}

void ZvDayViewContent::setNeedsLayout()
{
    View::setNeedsLayout();
    // Without this _layoutDaysIfVisible() would pass over columns that it has already done, and
    // their boxes would keep their old frames.
    for (Column& column : _columns)
        column.wasLaidOut = false;
}

void ZvDayViewContent::layoutSubviews()
{
    // Repeats the last rectangle, so a layout that was not caused by scrolling also reaches the
    // visible columns.
    rectBecameVisible(_latestVisibleRect);
    if (darkensWeekends())
        _layOutWeekendShading();
}

bool ZvDayViewContent::gestureRecognizerShouldReceiveTouch(const Ref<GestureRecognizer>&, const Ref<Touch>& touch)
{
    // A touch on a box is left to the box, which reports it through
    // dayOccurrenceViewClickedAtPoint(). The selection is not changed there; that is up to the
    // delegate.
    return !as<ZvDayOccurrenceView>(touch->view());
}

void ZvDayViewContent::dayOccurrenceViewClickedAtPoint(const Ref<ZvDayOccurrenceView>& view, Point)
{
    // The delegate may reload, which gives the box another event.
    if (const auto delegate = _delegate.lock())
        delegate->dayViewContentDidSelectEvent(this, Ref(view->occurrence()));
}

void ZvDayViewContent::boundsDidChange(const Rect& oldBounds)
{
    // A change of origin alone leaves the columns as they are.
    if (oldBounds.size() != bounds().size())
        setNeedsLayout();
}

ZvCalendarDate ZvDayViewContent::_startOfDay(std::size_t day) const
{
    // Later days are set to their own beginning after the addition, as not every day has to begin
    // at the same time on the clock.
    return day == 0 ? _startDate : _startDate.calendarDateByAddingDays(static_cast<int>(day)).calendarDateForDay();
}

ZvDayViewContent::DayRange ZvDayViewContent::_dayRangeForEventWithStartDateEndDate(const ZvCalendarDate& start,
                                                                                   const ZvCalendarDate& end) const
{
    // An event that ends at midnight does not reach into that day, unless it also starts there.
    const ZvCalendarDate lastInstant(std::max(start.absoluteTime(), end.absoluteTime() - 1), timeZone());
    // The result is cut to the shown columns. With one column, an event on the next day gives
    // first 1 and last 0, which is an empty range; one on the day before gives 0 and -1.
    return {std::max(start.differenceInDays(_startDate), 0),
            std::min(lastInstant.differenceInDays(_startDate), static_cast<int>(_columns.size()) - 1)};
}

void ZvDayViewContent::_bind(ZvDayOccurrenceView& box, const Ref<ZvEvent>& event)
{
    // The box may have shown another event at another place, so it is hidden and each property
    // below is set again.
    box.setHidden(true);
    box.setOccurrence(event);
    box.setDelegate(this);
    // occurrenceViews() finds boxes by this tag, so a new box is not among them until it is bound.
    box.setTag(kOccurrenceViewTag);
    box.setEnabled(_allowsOccurrenceSelection);
    _applyTextSize(box);
    box.setTitleTextColor(_occurrenceTitleColor);
    box.setSecondaryTextColor(_occurrenceLocationColor);
    box.setTextBackgroundColor(_occurrenceTextBackgroundColor);
    box.setOccurrenceBackgroundStyle(_occurrenceBackgroundStyle);
    box.setDimmed(event->isEqual(_dimmedOccurrence));
}

void ZvDayViewContent::_applyTextSize(ZvDayOccurrenceView& box) const
{
    const EdgeInsets standard = ZvDayOccurrenceView::defaultPadding();
    box.setUsesSmallText(_usesSmallText);
    // Small text comes with tighter padding; only the bottom stays as in the standard.
    box.setPadding(_usesSmallText ? EdgeInsets{CalRoundToScreenScale(0.5f), 2, standard.bottom, 0} : standard);
}

float ZvDayViewContent::_dayWidth() const
{
    // Widths are cut to whole points: 1000 for 7 days gives 142, and the remaining 6 stay free on
    // the right. A fixed width is used as it is.
    const float width =
        fixedDayWidth() > 0 ? fixedDayWidth() : std::trunc(std::trunc(_grid->widthForOccurrences()) / _columns.size());
    // A single day whose events fill the grid is made one point wider.
    return _columns.size() == 1 && _eventsFillGrid ? width + 1 : width;
}

Rect ZvDayViewContent::_rectOfColumn(std::size_t day) const
{
    return {day * _dayWidth(), 0, _dayWidth(), bounds().height};
}

void ZvDayViewContent::_layoutDaysIfVisible()
{
    for (std::size_t day = 0; day < _columns.size(); ++day) {
        // A column out of sight, or without width, stays unmarked and is tried again with the next
        // rectangle.
        if (!_columns[day].wasLaidOut && _dayWidth() > 0 && _rectOfColumn(day).intersects(_latestVisibleRect)) {
            _layoutDay(day);
            _columns[day].wasLaidOut = true;
        }
    }
}

void ZvDayViewContent::_layoutDay(std::size_t day)
{
    if (_columns[day].items.empty())
        return;
    const float gap = _columns.size() == 1 ? ZvDayOccurrenceView::barToBarGapWidth() : kGapBetweenColumns;
    // Column rectangles start at zero, so the origin of the bounds is added. The gap is taken from
    // the left side only.
    const Rect frame = _rectOfColumn(day).offsetBy(bounds().origin()).insetBy({.left = gap});
    const ZvCalendarDate start = _startOfDay(day);
    // Boxes take their places at once, also when a page that is sliding in brings them into sight.
    performWithoutAnimation([&] {
        YqSingleDayTimelineLayout(_columns[day].items, start, start.calendarDateForEndOfDay(), frame, this)
            .applyLayoutToOccurrences();
    });
}

void ZvDayViewContent::_layOutWeekendShading()
{
    // Both start out empty, so a shading whose weekday is not among the columns gets an empty
    // frame and does not show.
    Rect saturday, sunday;
    for (std::size_t day = 0; day < _columns.size(); ++day) {
        if (const int weekday = _startOfDay(day).dayOfWeek(); weekday == kSaturday || weekday == kSunday)
            (weekday == kSaturday ? saturday : sunday) = _rectOfColumn(day);
    }
    _saturdayDarkeningView->setFrame(saturday);
    _sundayDarkeningView->setFrame(sunday);
}

void ZvDayViewContent::_tapRecognized(const Ref<GestureRecognizer>& recognizer)
{
    // The touch was screened by the view it began on; the hit test below looks at the point that
    // the recognizer reports. A tap that falls on a box there is not passed on as empty space.
    const Point point = recognizer->locationInView(this);
    if (const auto delegate = _delegate.lock();
        delegate && !as<ZvDayOccurrenceView>(_grid->hitTestWithEvent(point, {})))
        delegate->dayViewContentDidTapInEmptySpaceOnDay(this, dateForPoint(point));
}

} // namespace vesprane
