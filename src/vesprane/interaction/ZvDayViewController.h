#pragma once

#include "platform/toolkit/navigation/ViewController.h"
#include "vesprane/interaction/ZvDayViewControllerDelegate.h"
#include "vesprane/interaction/drag/ZvEventGestureController.h"
#include "vesprane/interaction/pager/BlockableScrollView.h"
#include "vesprane/interaction/pager/ZvDayViewWithGutters.h"
#include "vesprane/interaction/pager/ZvLayoutContainerView.h"

#include <array>

namespace vesprane {

class ScrollSpringFactory;
class SpringFactory;
class ZvEventEditViewController;

/// Posted by a pager when it has arrived at a day that it was sent to.
inline constexpr const char* ZvDayViewController_ScrollDidEndAnimationNotification =
    "ZvDayViewController_ScrollDidEndAnimationNotification";

/// Shows one day, lets the user swipe to the next, and create, move and resize events by dragging. Three day views
/// serve all days. It does not watch the store or the clock: the host reloads it.
class ZvDayViewController : public ViewController,
                            public BlockableScrollViewDelegate,
                            public ScrollViewDelegate,
                            public ZvDayViewDataSource,
                            public ZvDayViewDelegate,
                            public ZvEventGestureControllerDelegate,
                            public ZvLayoutContainerViewDelegate {
public:
    ZvDayViewController();
    ~ZvDayViewController() override;

    Ref<ZvDayViewControllerDataSource> dataSource() const { return _dataSource.lock(); }
    void setDataSource(Weak<ZvDayViewControllerDataSource> dataSource) { _dataSource = std::move(dataSource); }
    Ref<ZvDayViewControllerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvDayViewControllerDelegate> delegate) { _delegate = std::move(delegate); }

    // The day

    /// Today at first.
    const DateComponents& displayDate() const { return _displayDate; }
    /// Slides to a neighbouring day, and to any other with `alwaysAnimate`.
    void setDisplayDate(const DateComponents& date);
    const Calendar& calendar() const { return _calendar; }
    /// The pager keeps its zone.
    void setCalendar(const Calendar& calendar);
    void setTimeZone(const TimeZone& zone);
    /// What a page out of sight is to show. While the finger is down, it is loaded only once it comes into sight.
    const std::optional<DateComponents>& pendingNextDate() const { return _pages[kNext].pendingDate; }
    void setPendingNextDate(const std::optional<DateComponents>& date) { _pages[kNext].pendingDate = date; }
    const std::optional<DateComponents>& pendingPreviousDate() const { return _pages[kPrevious].pendingDate; }
    void setPendingPreviousDate(const std::optional<DateComponents>& date) { _pages[kPrevious].pendingDate = date; }

    // What the host must pass on

    void reloadData();
    void reloadDataBetweenStartEnd(Date start, Date end);
    void significantTimeChangeOccurred();
    void applicationDidBecomeActive();
    void applicationWillResignActive() { _shouldAutoscrollOnNextActivation = true; }
    void editorDidSaveEvent(const Ref<ZvEvent>& event);
    void editorDidDeleteEvent(const Ref<ZvEvent>& event);
    void editorDidCancelEditingEvent(const Ref<ZvEvent>& event);
    /// For a host that has ended a drag through the gesture controller.
    void externallyEndedGestureDragging();

    // Settings

    bool allowsDaySwitching() const { return _allowsDaySwitching; }
    void setAllowsDaySwitching(bool allows);
    bool allowsSelection() const { return _allowsSelection; }
    void setAllowsSelection(bool allows);
    bool shouldAutoscrollOnNextActivation() const { return _shouldAutoscrollOnNextActivation; }
    void setShouldAutoscrollOnNextActivation(bool should) { _shouldAutoscrollOnNextActivation = should; }
    bool alwaysAnimate() const { return _alwaysAnimate; }
    void setAlwaysAnimate(bool always) { _alwaysAnimate = always; }
    /// Keeps a dragged event from turning pages.
    bool disableGestureDayChange() const { return _disableGestureDayChange; }
    void setDisableGestureDayChange(bool disable) { _disableGestureDayChange = disable; }
    bool disableNotifyDateChangeDuringTracking() const { return _disableNotifyDateChangeDuringTracking; }
    void setDisableNotifyDateChangeDuringTracking(bool disable) { _disableNotifyDateChangeDuringTracking = disable; }
    /// Joins the all-day strips of the pages into one band, whose height follows the swipe.
    bool animateAllDayAreaHeight() const { return _animateAllDayAreaHeight; }
    void setAnimateAllDayAreaHeight(bool animates);
    /// A tap that lets go of a held event is then reported as the selection of nothing.
    bool notifyWhenTapOtherEventDuringDragging() const { return _notifyWhenTapOtherEventDuringDragging; }
    void setNotifyWhenTapOtherEventDuringDragging(bool notifies) { _notifyWhenTapOtherEventDuringDragging = notifies; }
    /// On either side of each day.
    float gutterWidth() const { return _gutterWidth; }
    void setGutterWidth(float width);
    void setFrameGutterWidth(const Rect& frame, float gutterWidth);
    /// A view over the pager, with the same origin, for the dragged box to move in.
    const Ref<View>& gestureOccurrenceSuperview() const { return _gestureOccurrenceSuperview; }
    void setGestureOccurrenceSuperview(const Ref<View>& view);
    /// While the host has an editor open beside the pager, a drag updates that editor and saves nothing.
    const Ref<ZvEventEditViewController>& currentEditor() const { return _currentEditor; }
    void setCurrentEditor(const Ref<ZvEventEditViewController>& editor) { _currentEditor = editor; }
    /// These two are kept for the host.
    bool showsBanner() const { return _showsBanner; }
    void setShowsBanner(bool shows) { _showsBanner = shows; }
    Point normalizedContentOffset() const { return _normalizedContentOffset; }
    void setNormalizedContentOffset(Point offset) { _normalizedContentOffset = offset; }

    // The current day's view. Until the view is loaded these do nothing, or answer nothing.

    void scrollToNow(bool animated);
    void scrollEventIntoViewAnimated(const Ref<ZvEvent>& event, bool animated);
    void scrollEventsIntoViewAnimated(bool animated);
    void bringEventToFront(const Ref<ZvEvent>& event);
    void insertViewForEventBelowViewForOtherEvent(const Ref<ZvEvent>& event, const Ref<ZvEvent>& other);
    Ref<ZvDayOccurrenceView> occurrenceViewForEvent(const Ref<ZvEvent>& event) const;
    Ref<ZvDayOccurrenceView> occurrenceViewForEventIncludeNextAndPreviousDays(const Ref<ZvEvent>& event,
                                                                              bool includeNeighbours) const;
    Ref<ZvDayAllDayView> currentAllDayView() const;
    unsigned firstVisibleSecond() const;
    /// The next event that is not over, or else the day's first; null for a day that no page shows.
    Ref<ZvEvent> preferredEventToSelectOnDate(const ZvCalendarDate& date) const;
    const Ref<ZvEventGestureController>& gestureController() const { return _eventGestureController; }

    // Following another scroll view

    /// Refused while the pager is hidden or moving.
    void beginExternallyControlledScrolling();
    /// The offset is in pages from the day that starts at the date.
    void setToDayNormalizedOffset(Date day, float offset);
    void endExternallyControlledScrolling();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation orientation, double duration) override;

private:
    /// A day view with what it shows. The pages change roles as the user swipes.
    struct Page {
        Ref<ZvDayViewWithGutters> view;
        Ref<CalendarOccurrencesCollection> occurrences;
        std::optional<DateComponents> pendingDate;

        const Ref<ZvDayView>& day() const { return view->dayView(); }
    };

    static constexpr int kPrevious = 0;
    static constexpr int kCurrent = 1;
    static constexpr int kNext = 2;

    enum class ParallaxState { Hidden = 0, Idle = 1, Scrolling = 2, ExternallyControlled = 3 };

    // Views and data
    void layoutContainerView(const Ref<ZvLayoutContainerView>& view) override;
    Ref<CalendarOccurrencesCollection> dayViewEventsForStartDateEndDate(const Ref<ZvDayView>& dayView,
                                                                        const ZvCalendarDate& start,
                                                                        const ZvCalendarDate& end) override;
    void _createScrollView();
    Ref<ZvDayViewWithGutters> _createPageView(const DateComponents& date);
    Ref<ZvDayView> _currentDay() const { return _pages[kCurrent].view ? _pages[kCurrent].day() : nullptr; }
    /// None before the view is loaded.
    std::vector<Ref<ZvDayView>> _dayViews() const;
    Rect _scrollViewFrame() const;
    void _relayoutDays();
    void _placePages();
    void _updateAllDayAreaHeight();
    void _localeChanged();
    DateComponents _dayAfter(const DateComponents& date, int days) const;
    Ref<CalendarOccurrencesCollection> _eventsForDay(const Ref<ZvDayView>& day);
    void _reloadPage(int role);
    void _setDayViewToDate(int role, const DateComponents& date);
    void _setDayViewsAroundDate(DateComponents date);
    void _setNextAndPreviousFirstVisibleSecondToCurrent();
    void _scheduleScrollAfterAppearance(TimeInterval delay);
    void _scrollDayViewAfterAppearence(bool animated);

    /// Calls an operation of the delegate, if there is one, with this pager and the arguments.
    template <class Result, class... Parameters, class... Arguments>
    Result _tell(Result (ZvDayViewControllerDelegate::*operation)(const Ref<ZvDayViewController>&, Parameters...),
                 Arguments... arguments)
    {
        const auto delegate = _delegate.lock();
        return delegate ? (delegate.get()->*operation)(Ref(this), arguments...) : Result();
    }

    // Paging
    bool blockableScrollViewShouldAllowScrolling() override;
    void scrollViewDidScroll(const Ref<ScrollView>&) override;
    void scrollViewWillBeginDragging(const Ref<ScrollView>&) override;
    void scrollViewDidEndDraggingWillDecelerate(const Ref<ScrollView>&, bool decelerate) override;
    void scrollViewWillBeginDecelerating(const Ref<ScrollView>&) override;
    float _pageWidth() const { return _horizontalScrollingView->bounds().width; }
    void _setOffsetQuietly(float x);
    void _relayoutDaysDuringScrolling();
    void _rotatePagesToward(int role);
    bool _isViewInVisibleRect(const View& view) const;
    void _showPage(int role);
    void _applyPendingDates();
    void _notifyDelegateOfSelectedDateChange();
    void _setDisplayDateAnimate(const DateComponents& date, bool animate);
    bool _springToDisplayDate();
    void _springToPage(int role);
    void _startSpring(float x, const Ref<SpringFactory>& factory);
    void _completeScrollingAnimationIfNeeded();
    void _completeDecelerationIfNeeded();
    void _finishSprings();
    void _beginParallaxStateIfPossible();
    void _endParallaxStateIfNeeded();

    // Taps and drags
    void dayViewDidSelectEvent(const Ref<ZvDayView>&, const Ref<ZvEvent>& event) override;
    void dayViewDidTapEmptySpace(const Ref<ZvDayView>& dayView) override;
    void dayViewDidCreateOccurrenceViews(const Ref<ZvDayView>&, const std::vector<Ref<ZvDayOccurrenceView>>&) override;
    Ref<View> touchTrackingViewForEventGestureController(const Controller&) override { return _gestureSuperview(); }
    Ref<View> occurrenceViewSuperviewForEventGestureController(const Controller&) override
    {
        return _gestureSuperview();
    }
    Ref<ZvDayOccurrenceView> createOccurrenceViewForEventGestureController(const Controller&) override;
    Ref<ZvDayOccurrenceView> eventGestureControllerOccurrenceViewAtPoint(const Controller&, Point point) override;
    void eventGestureControllerAddViewToScrollerIsAllDay(const Controller&, const Ref<View>& view,
                                                         bool allDay) override;
    float timedRegionOriginForEventGestureController(const Controller&) override;
    float eventGestureControllerYPositionPerhapsMatchingAllDayOccurrenceAtPoint(const Controller&,
                                                                                const Ref<ZvEvent>& event,
                                                                                Point) override;
    bool eventGestureControllerIsAllDayAtPointRequireInsistence(const Controller&, Point point,
                                                                bool insistence) override;
    AbsoluteTime eventGestureControllerDateAtPoint(const Controller&, Point point) override;
    Point eventGestureControllerPointAtDateIsAllDay(const Controller&, AbsoluteTime time, bool allDay) override;
    float eventGestureControllerWidthForOccurrenceViewOfDays(const Controller&, unsigned) override;
    float eventGestureControllerHeightForOccurrenceViewOfDurationAllDay(const Controller&, TimeInterval duration,
                                                                        bool allDay) override;
    Ref<ZvEvent> createEventForEventGestureController(const Controller&) override;
    void eventGestureControllerDidSetUpAtDateIsAllDay(const Controller&, AbsoluteTime time, bool allDay) override;
    void eventGestureControllerDidMoveToDateIsAllDay(const Controller&, AbsoluteTime time, bool allDay) override;
    bool eventGestureControllerDidCommitOccurrenceToDateIsAllDaySpan(const Controller&, const Ref<ZvEvent>& event,
                                                                     AbsoluteTime, bool, Span span) override;
    void eventGestureControllerDidCancelEditingOccurrenceFadedOut(const Controller&, const Ref<ZvEvent>& event,
                                                                  bool fadedOut) override;
    void eventGestureControllerDidSingleTapOccurrence(const Controller&, const Ref<ZvEvent>& event) override;
    bool didScrollWhenEventGestureControllerScrollTimerFiredToMoveLeftRightVerticallyTowardPoint(const Controller&,
                                                                                                 bool left, bool right,
                                                                                                 bool vertically,
                                                                                                 Point point) override;
    std::optional<float> horizontalOffsetForPagingForEventGestureController(const Controller&) override;
    std::optional<bool> eventGestureControllerShouldAllowLongPress(const Controller&) override;
    Ref<View> _gestureSuperview() const
    {
        return _gestureOccurrenceSuperview ? _gestureOccurrenceSuperview : _clipView;
    }
    void _highlightDayViewDateIsAllDay(std::optional<AbsoluteTime> time, bool allDay);
    void _dim(const Ref<ZvEvent>& event);
    bool _isOnCurrentDay(const ZvEvent& event) const;
    void _hold(const Ref<ZvEvent>& event);
    void _letGo();
    /// Tells the host that the user chose the occurrence, unless it is no longer stored.
    void _select(const Ref<ZvEvent>& event);
    void _followHeldEvent();
    void _fitHeldBoxToDay();
    void _dragDidEnd();
    bool _saveDraggedEvent(const Ref<ZvEvent>& event, Span span);

    Weak<ZvDayViewControllerDataSource> _dataSource;
    Weak<ZvDayViewControllerDelegate> _delegate;
    Calendar _calendar;
    DateComponents _displayDate;

    Ref<View> _clipView;
    Ref<BlockableScrollView> _horizontalScrollingView;
    std::array<Page, 3> _pages;
    Ref<ZvEventGestureController> _eventGestureController;
    const Ref<ScrollSpringFactory> _decelerationSpringFactory;
    Subscription _localeObservation;
    Subscription _delayedScroll;

    ParallaxState _parallaxState = ParallaxState::Hidden;
    bool _initialLoad = true;
    bool _viewAppeared = false;
    bool _fingerDown = false;
    /// The pager itself is moving the offset or the pages, which is not to be taken for scrolling.
    bool _adjusting = false;
    // A spring sets the offset at once, and the pages change roles only when it is completed.
    bool _needToCompleteScrollingAnimation = false;
    bool _needToCompleteDeceleration = false;
    /// Tells the end of the latest spring from that of one it has taken over from.
    unsigned _springCount = 0;
    /// The spring leads to a day that is no neighbour, so the pages around it are not the right ones.
    bool _correctAfterScroll = false;
    /// The day on which the present drag began.
    std::optional<DateComponents> _originalDisplayDate;

    Ref<View> _gestureOccurrenceSuperview;
    Ref<ZvEventEditViewController> _currentEditor;
    Point _normalizedContentOffset;
    float _gutterWidth = 0;
    bool _showsBanner = false;
    bool _allowsDaySwitching = true;
    bool _allowsSelection = true;
    bool _shouldAutoscrollOnNextActivation = true;
    bool _alwaysAnimate = false;
    bool _disableGestureDayChange = false;
    bool _disableNotifyDateChangeDuringTracking = false;
    bool _animateAllDayAreaHeight = false;
    bool _notifyWhenTapOtherEventDuringDragging = false;
};

} // namespace vesprane
