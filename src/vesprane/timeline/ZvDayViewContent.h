#pragma once

#include "platform/foundation/dates/Calendar.h"
#include "platform/toolkit/input/GestureRecognizer.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"
#include "vesprane/timeline/layout/ZvDayViewContentItem.h"

namespace vesprane {

class ZvDayGridView;
class ZvDayViewContent;

/// Hears taps on a canvas.
class ZvDayViewContentDelegate {
public:
    virtual void dayViewContentDidTapInEmptySpaceOnDay(const Ref<ZvDayViewContent>& content, AbsoluteTime time) = 0;
    virtual void dayViewContentDidSelectEvent(const Ref<ZvDayViewContent>&, const Ref<ZvEvent>&) {}

    // The canvas neither pins boxes nor reports these; a host that builds on it may.
    virtual void dayViewContentDidTapPinnedOccurrence(const Ref<ZvDayViewContent>& content,
                                                      const Ref<ZvEvent>& event) = 0;
    virtual void dayViewContentDidCreateOccurrenceViews(const Ref<ZvDayViewContent>&,
                                                        const std::vector<Ref<ZvDayOccurrenceView>>&)
    {
    }
    virtual void occurrencePressedOnDay(const Ref<ZvEvent>&, AbsoluteTime /*day*/) {}

protected:
    ~ZvDayViewContentDelegate() = default;
};

/// The canvas of a timeline: the timed occurrences of one or several days in equal columns over the hour grid. A column
/// is laid out, and a box shown, only once the owner reports that it has come into sight.
class ZvDayViewContent final : public View, public GestureRecognizerDelegate, public ZvDayOccurrenceViewDelegate {
public:
    /// It is as tall as the orientation asks, whatever the frame says.
    ZvDayViewContent(const Rect& frame, InterfaceOrientation orientation, const Color& backgroundColor = Color::white(),
                     bool opaque = true, unsigned numberOfDaysToDisplay = 1);

    Ref<ZvDayViewContentDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvDayViewContentDelegate> delegate) { _delegate = std::move(delegate); }
    const Ref<ZvDayGridView>& grid() const { return _grid; }

    // Days

    /// The canvas's own copy, at first of the shared calendar.
    const Calendar& calendar() const { return _calendar; }
    void setCalendar(const Calendar& calendar);
    const TimeZone& timeZone() const { return _calendar.timeZone(); }
    void setTimeZone(const TimeZone& zone);
    void setStartDateWithDateComponents(const DateComponents& components);
    /// The starts of the first and of the last day; at first, of today.
    const ZvCalendarDate& startDate() const { return _startDate; }
    void setStartDate(const ZvCalendarDate& date) { _startDate = date; }
    ZvCalendarDate endDate() const { return _startOfDay(_columns.size() - 1); }
    ZvCalendarDate lastDisplayedSecond() const { return endDate().calendarDateForEndOfDay(); }

    // Occurrences

    void setOccurrences(std::vector<Ref<ZvEvent>> occurrences);
    std::vector<Ref<ZvDayOccurrenceView>> occurrenceViews() const;
    Ref<ZvDayOccurrenceView> occurrenceViewForEvent(const Ref<ZvEvent>& event) const;
    /// Of an event's boxes the one at a time; the first when the time is 0 or in none of them.
    Ref<ZvDayOccurrenceView> occurrenceViewForEventOnDate(const Ref<ZvEvent>& event, AbsoluteTime time) const;
    bool containsEvent(const Ref<ZvEvent>& event) const { return occurrenceViewForEvent(event) != nullptr; }
    /// Whether a box lies almost wholly inside the rectangle.
    bool eventsIntersectRect(const Rect& rect) const;
    /// The grid second at which the first box of a single day begins; -1 without boxes or with several days.
    double firstEventSecond() const;

    /// Only remembered, for as long as a box shows it.
    const Ref<ZvEvent>& selectedEvent() const { return _selectedEvent; }
    void selectEvent(const Ref<ZvEvent>& event) { _selectedEvent = event; }
    const Ref<ZvEvent>& dimmedOccurrence() const { return _dimmedOccurrence; }
    void setDimmedOccurrence(const Ref<ZvEvent>& event);
    void setViewsDimmedForEvent(bool dimmed, const Ref<ZvEvent>& event);
    bool allowsOccurrenceSelection() const { return _allowsOccurrenceSelection; }
    void setAllowsOccurrenceSelection(bool allows);

    // Geometry

    void setOrientation(InterfaceOrientation orientation);
    /// In the middle of the time's column.
    Point pointForDate(AbsoluteTime time) const;
    AbsoluteTime dateForPoint(Point point) const;
    void rectBecameVisible(const Rect& rect);
    /// With 0 the columns share the canvas's width.
    float fixedDayWidth() const;
    void setFixedDayWidth(float width);
    /// Lets the boxes of a single column reach one point further.
    bool eventsFillGrid() const { return _eventsFillGrid; }
    void setEventsFillGrid(bool fill) { _eventsFillGrid = fill; }
    void setHoursToPadTop(float hours);

    // Look

    bool usesSmallText() const { return _usesSmallText; }
    void setUsesSmallText(bool small);
    bool showsLeftBorder() const;
    void setShowsLeftBorder(bool shows);
    /// Shades the last Saturday and the last Sunday.
    bool darkensWeekends() const { return _saturdayDarkeningView != nullptr; }
    void setDarkensWeekends(bool darkens);

    // Boxes take these when the occurrences are next set.
    const std::optional<Color>& occurrenceTitleColor() const { return _occurrenceTitleColor; }
    void setOccurrenceTitleColor(const std::optional<Color>& color) { _occurrenceTitleColor = color; }
    const std::optional<Color>& occurrenceLocationColor() const { return _occurrenceLocationColor; }
    void setOccurrenceLocationColor(const std::optional<Color>& color) { _occurrenceLocationColor = color; }
    const std::optional<Color>& occurrenceTextBackgroundColor() const { return _occurrenceTextBackgroundColor; }
    void setOccurrenceTextBackgroundColor(const std::optional<Color>& color) { _occurrenceTextBackgroundColor = color; }
    OccurrenceBackgroundStyle occurrenceBackgroundStyle() const { return _occurrenceBackgroundStyle; }
    void setOccurrenceBackgroundStyle(OccurrenceBackgroundStyle style) { _occurrenceBackgroundStyle = style; }

    Size sizeThatFits(Size size) const override;
    /// Also has every column laid out again.
    void setNeedsLayout() override;
    void layoutSubviews() override;
    bool gestureRecognizerShouldReceiveTouch(const Ref<GestureRecognizer>& recognizer,
                                             const Ref<Touch>& touch) override;
    void dayOccurrenceViewClickedAtPoint(const Ref<ZvDayOccurrenceView>& view, Point point) override;

private:
    struct Column {
        /// In the order of their starts.
        ContentItems items;
        bool wasLaidOut = false;
    };

    struct DayRange {
        int first = 0;
        int last = -1;
    };

    void boundsDidChange(const Rect& oldBounds) override;
    ZvCalendarDate _startOfDay(std::size_t day) const;
    DayRange _dayRangeForEventWithStartDateEndDate(const ZvCalendarDate& start, const ZvCalendarDate& end) const;
    void _bind(ZvDayOccurrenceView& box, const Ref<ZvEvent>& event);
    void _applyTextSize(ZvDayOccurrenceView& box) const;
    float _dayWidth() const;
    Rect _rectOfColumn(std::size_t day) const;
    void _layoutDaysIfVisible();
    void _layoutDay(std::size_t day);
    void _layOutWeekendShading();
    void _tapRecognized(const Ref<GestureRecognizer>& recognizer);

    Ref<ZvDayGridView> _grid;
    Ref<View> _saturdayDarkeningView;
    Ref<View> _sundayDarkeningView;
    Weak<ZvDayViewContentDelegate> _delegate;

    Calendar _calendar;
    ZvCalendarDate _startDate;
    std::vector<Column> _columns;
    Rect _latestVisibleRect = Rect::null();
    Ref<ZvEvent> _selectedEvent;
    Ref<ZvEvent> _dimmedOccurrence;

    std::optional<Color> _occurrenceTitleColor;
    std::optional<Color> _occurrenceLocationColor;
    std::optional<Color> _occurrenceTextBackgroundColor;
    OccurrenceBackgroundStyle _occurrenceBackgroundStyle = OccurrenceBackgroundStyle::Standard;
    bool _allowsOccurrenceSelection = true;
    bool _eventsFillGrid = false;
    bool _usesSmallText = false;
};

} // namespace vesprane
