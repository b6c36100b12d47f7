#pragma once

#include "platform/toolkit/views/ScrollView.h"
#include "vesprane/model/CalendarOccurrencesCollection.h"
#include "vesprane/timeline/ZvDayAllDayView.h"
#include "vesprane/timeline/ZvDayViewContent.h"
#include "vesprane/timeline/grid/ZvDayTimeView.h"

namespace toolkit {
class ScrollAnimation;
}

namespace vesprane {

class ZvDayView;

/// Gives a day view its occurrences.
class ZvDayViewDataSource {
public:
    /// From the day's first second to its last; null is no occurrences.
    virtual Ref<CalendarOccurrencesCollection> dayViewEventsForStartDateEndDate(const Ref<ZvDayView>& dayView,
                                                                                const ZvCalendarDate& start,
                                                                                const ZvCalendarDate& end) = 0;

protected:
    ~ZvDayViewDataSource() = default;
};

/// Hears taps on a day view, and how it scrolls.
class ZvDayViewDelegate {
public:
    /// On the grid or on the gutter.
    virtual void dayViewDidTapEmptySpace(const Ref<ZvDayView>&) {}
    /// Null for a tap on the all-day strip.
    virtual void dayViewDidSelectEvent(const Ref<ZvDayView>&, const Ref<ZvEvent>&) {}
    virtual void dayViewFirstVisibleSecondChanged(const Ref<ZvDayView>&, int /*second*/) {}
    virtual void dayViewDidFinishScrollingToOccurrence(const Ref<ZvDayView>&) {}
    /// With no views when the all-day strip has laid out its boxes.
    virtual void dayViewDidCreateOccurrenceViews(const Ref<ZvDayView>&, const std::vector<Ref<ZvDayOccurrenceView>>&) {}

protected:
    ~ZvDayViewDelegate() = default;
};

enum class DayViewOutlineStyle { None = 0, Full = 1, ContentOnly = 2 };

/// The scrolling timeline of one day: hour gutter, timed occurrences, all-day strip and, on today, the current time.
/// It never reloads by itself. "Seconds" are those of the grid's 24 equal hours, which is to say of the wall clock.
class ZvDayView final : public View,
                        public ScrollViewDelegate,
                        public ZvDayAllDayViewDelegate,
                        public ZvDayViewContentDelegate,
                        public ZvDayTimeViewDelegate {
public:
    /// It opens one hour before the current time.
    ZvDayView(const Rect& frame, InterfaceOrientation orientation, const DateComponents& displayDate,
              const Color& backgroundColor = Color::white(), bool opaque = true, bool scrollbarShowsInside = true);
    ~ZvDayView() override;

    // Data

    Ref<ZvDayViewDataSource> dataSource() const { return _dataSource.lock(); }
    void setDataSource(Weak<ZvDayViewDataSource> dataSource) { _dataSource = std::move(dataSource); }
    Ref<ZvDayViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvDayViewDelegate> delegate) { _delegate = std::move(delegate); }
    void reloadData();
    void relayoutExistingTimedOccurrences();

    // The day

    const DateComponents& displayDate() const { return _displayDate; }
    void setDisplayDate(const DateComponents& date);
    /// The view's own copy. It is the shared calendar at first, and again after a change of locale.
    const Calendar& calendar() const { return _dayContent->calendar(); }
    void setCalendar(const Calendar& calendar);
    void setTimeZone(const TimeZone& zone);
    void adjustForSignificantTimeChange();
    /// The day's first and last second.
    AbsoluteTime dayStart() const { return _dayStart; }
    AbsoluteTime dayEnd() const { return _dayEnd; }
    void setOrientation(InterfaceOrientation orientation);

    // The current time

    bool shouldEverShowTimeIndicators() const { return _shouldEverShowTimeIndicators; }
    void setShouldEverShowTimeIndicators(bool should);
    bool showsTimeLine() const;
    void setShowsTimeLine(bool shows);
    bool showsTimeMarker() const;
    void setShowsTimeMarker(bool shows);
    void updateMarkerPosition();

    // Scrolling

    int firstVisibleSecond() const { return _secondAtPosition(_scroller->contentOffset().y); }
    void setFirstVisibleSecond(int second);
    /// Only for a timed event that has a box.
    void scrollToEventAnimated(const Ref<ZvEvent>& event, bool animated);
    /// For a date outside the day nothing happens, and `completion` is not called.
    void scrollToDateAnimatedWhenFinished(Date date, bool animated, std::function<void()> completion = nullptr);
    /// Scrolls to the first event unless one shows. Without events, it does so after the next reload.
    void scrollEventsIntoViewAnimated(bool animated);
    void setScrollerYInsetKeepingYPointVisible(float inset, float y);
    /// Makes the view just tall enough for the rest of the day from the date's hour.
    void adjustFrameToSpanToMidnightFromStartDate(Date date);
    /// The y of the timeline at the view's top edge.
    float scrollOffset() const;
    /// Its y is a fraction of the timeline's height.
    Point normalizedContentOffset() const;
    void setNormalizedContentOffset(Point offset);
    bool allowsScrolling() const { return _scroller->isScrollEnabled(); }
    void setAllowsScrolling(bool allows) { _scroller->setScrollEnabled(allows); }
    /// How far the scroll indicator lies beyond the view's right edge.
    float scrollBarOffset() const;

    // Selection, dimming and ordering

    Ref<ZvEvent> selectedEvent() const;
    void selectEvent(const Ref<ZvEvent>& event);
    bool allowsOccurrenceSelection() const { return _dayContent->allowsOccurrenceSelection(); }
    void setAllowsOccurrenceSelection(bool allows);
    Ref<ZvEvent> dimmedOccurrence() const { return _allDayView->dimmedOccurrence(); }
    void setDimmedOccurrence(const Ref<ZvEvent>& event);
    void bringEventToFront(const Ref<ZvEvent>& event);
    /// Despite its name this puts the box directly above the other's, or without that one, above all.
    void insertViewForEventBelowViewForOtherEvent(const Ref<ZvEvent>& event, const Ref<ZvEvent>& other);
    /// The timed boxes.
    std::vector<Ref<ZvDayOccurrenceView>> occurrenceViews() const { return _dayContent->occurrenceViews(); }
    const Ref<ZvDayAllDayView>& allDayView() const { return _allDayView; }

    // Points, dates and boxes, in the view's own coordinates

    /// The time follows from y also in the all-day region. With insistence that region ends a little above its edge.
    AbsoluteTime dateAtPointIsAllDayRequireAllDayRegionInsistence(Point point, bool* isAllDay, bool insistence) const;
    AbsoluteTime dateAtPointIsAllDay(Point point, bool* isAllDay = nullptr) const;
    Point pointAtDateIsAllDay(AbsoluteTime time, bool allDay) const;
    /// A resize handle counts as its box.
    Ref<ZvDayOccurrenceView> occurrenceViewAtPoint(Point point);
    Ref<ZvDayOccurrenceView> occurrenceViewForEvent(const Ref<ZvEvent>& event) const;
    /// The zero rectangle for an event without a box.
    Rect rectForEvent(const Ref<ZvEvent>& event);
    /// The y of the event's all-day box, or of the next free row.
    float yPositionPerhapsMatchingAllDayOccurrence(const Ref<ZvEvent>& event);
    float allDayRegionHeight() const { return _scroller->frame().y; }
    float leftContentInset() const;

    // While a box is dragged

    /// Scrolls one step when the point is near the top or the bottom, and says whether it did.
    bool scrollTowardPoint(Point point);
    /// `hours` have passed since the day began; a negative number clears the highlight.
    void highlightHour(double hours);
    double highlightedHour() const;
    bool isAllDayLabelHighlighted() const { return _allDayView->isAllDayLabelHighlighted(); }
    void setAllDayLabelHighlighted(bool highlighted) { _allDayView->setAllDayLabelHighlighted(highlighted); }
    /// Lets a view scroll with the boxes, without moving it.
    void addViewToScrollerIsAllDay(const Ref<View>& view, bool allDay);
    /// Lets a view that stands for a timed event scroll with the boxes directly above the event's own box, without
    /// moving it, so that the boxes that the day lays over the event's are drawn over it too. False when the event
    /// shows no timed box here; the view is then left where it is.
    bool addViewToScrollerAboveViewForEvent(const Ref<View>& view, const Ref<ZvEvent>& event);

    // Look

    /// Leaves out the padding above and below the day.
    bool alignsMidnightToTop() const { return _alignsMidnightToTop; }
    void setAlignsMidnightToTop(bool aligns);
    DayViewOutlineStyle outlineStyle() const { return _outlineStyle; }
    void setOutlineStyle(DayViewOutlineStyle style);
    bool usesVibrantGridDrawing() const;
    void setUsesVibrantGridDrawing(bool vibrant);
    Color gridLineColor() const;
    void setGridLineColor(const std::optional<Color>& color);
    std::optional<Color> timeViewTextColor() const;
    void setTimeViewTextColor(const Color& color);
    HourRange hoursToRender() const { return _timeView ? _timeView->hoursToRender() : HourRange{}; }
    void setHoursToRender(HourRange hours);
    bool eventsFillGrid() const { return _dayContent->eventsFillGrid(); }
    void setEventsFillGrid(bool fill) { _dayContent->setEventsFillGrid(fill); }
    bool showsLeftBorder() const { return _dayContent->showsLeftBorder(); }
    void setShowsLeftBorder(bool shows) { _dayContent->setShowsLeftBorder(shows); }
    std::optional<Color> occurrenceTitleColor() const { return _dayContent->occurrenceTitleColor(); }
    void setOccurrenceTitleColor(const std::optional<Color>& color) { _dayContent->setOccurrenceTitleColor(color); }
    std::optional<Color> occurrenceLocationColor() const { return _dayContent->occurrenceLocationColor(); }
    void setOccurrenceLocationColor(const std::optional<Color>& color)
    {
        _dayContent->setOccurrenceLocationColor(color);
    }
    std::optional<Color> occurrenceTextBackgroundColor() const { return _dayContent->occurrenceTextBackgroundColor(); }
    void setOccurrenceTextBackgroundColor(const std::optional<Color>& color);
    OccurrenceBackgroundStyle occurrenceBackgroundStyle() const { return _dayContent->occurrenceBackgroundStyle(); }
    void setOccurrenceBackgroundStyle(OccurrenceBackgroundStyle style)
    {
        _dayContent->setOccurrenceBackgroundStyle(style);
    }

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    std::string description() const override;

private:
    void scrollViewDidScroll(const Ref<ScrollView>& scroller) override;
    void scrollViewWillBeginDragging(const Ref<ScrollView>& scroller) override;
    void scrollViewDidEndDraggingWillDecelerate(const Ref<ScrollView>& scroller, bool decelerate) override;
    void scrollViewDidEndDecelerating(const Ref<ScrollView>& scroller) override;
    void allDayViewDidSelectEvent(const Ref<ZvDayAllDayView>& strip, const Ref<ZvEvent>& event) override;
    void allDayViewDidLayoutSubviews(const Ref<ZvDayAllDayView>& strip) override;
    void dayViewContentDidTapInEmptySpaceOnDay(const Ref<ZvDayViewContent>& content, AbsoluteTime time) override;
    void dayViewContentDidSelectEvent(const Ref<ZvDayViewContent>& content, const Ref<ZvEvent>& event) override;
    void dayViewContentDidTapPinnedOccurrence(const Ref<ZvDayViewContent>& content, const Ref<ZvEvent>& event) override;
    void dayViewContentDidCreateOccurrenceViews(const Ref<ZvDayViewContent>& content,
                                                const std::vector<Ref<ZvDayOccurrenceView>>& views) override;
    Rect currentTimeRectInView(const Ref<View>& view) override;

    void _createTimeView(const Color& backgroundColor);
    void _createAllDayView();
    void _adjustForDateOrCalendarChange();
    void _localeChanged();
    void _updateMarkerTimer();
    void _timeViewTapped();
    Ref<ZvDayOccurrenceView> _viewInEitherPart(const Ref<ZvEvent>& event) const;

    float _verticalOffset() const;
    Rect _scrollerRect() const;
    float _positionOfSecond(int second) const;
    int _secondAtPosition(float y) const;
    float _offsetForFirstVisibleSecond(int second) const;
    double _adjustSecondForwardForDSTHole(double gridSecond) const;
    double _adjustSecondBackwardForDSTHole(double elapsedSeconds) const;

    void _scrollToSecondAnimatedWhenFinished(int second, bool animated, std::function<void()> completion);
    void _finishedScrollToSecond();
    void _stopScrolling();
    void firstVisibleSecondChanged();
    void _reportVisibleRect();
    void _showGridExtension(Ref<ImageView>& extension, const std::optional<Rect>& frame);
    Ref<Image> _generateVerticalGridExtensionImage() const;

    const bool _scrollbarShowsInside;
    const Ref<ScrollView> _scroller;
    Ref<ZvDayViewContent> _dayContent;
    Ref<ZvDayAllDayView> _allDayView;
    /// Absent from a launch picture.
    Ref<ZvDayTimeView> _timeView;
    Ref<View> _bottomLine;
    Ref<ImageView> _topVerticalGridExtension;
    Ref<ImageView> _bottomVerticalGridExtension;
    Weak<ZvDayViewDataSource> _dataSource;
    Weak<ZvDayViewDelegate> _delegate;

    DateComponents _displayDate;
    AbsoluteTime _dayStart = 0;
    AbsoluteTime _dayEnd = 0;
    /// The change of the clocks on this day, if there is one.
    std::optional<AbsoluteTime> _nextDSTTransition;
    InterfaceOrientation _orientation;
    DayViewOutlineStyle _outlineStyle = DayViewOutlineStyle::None;
    bool _alignsMidnightToTop = false;
    bool _shouldEverShowTimeIndicators = true;

    Ref<ScrollAnimation> _scrollAnimation;
    Size _scrolledToFirstVisibleSecondForSize;
    bool _scrollingToOccurrence = false;
    bool _scrollToOccurrencesOnNextReload = false;
    bool _userScrolling = false;
    bool _settingDate = false;

    Subscription _timeMarkerTimer;
    Subscription _localeObservation;
};

} // namespace vesprane
