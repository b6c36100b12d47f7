#pragma once

#include "platform/tallix/dates/ZvCalendarDate.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/input/LongPressGestureRecognizer.h"
#include "vesprane/interaction/drag/ZvEventGestureControllerDelegate.h"
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"

namespace vesprane {

/// Turns a long press into a drag that creates, moves or resizes an event. It shows a box of its own under the finger,
/// leaves days and pixels to its delegate, and writes to the event only when the finger lifts. Between drags it can
/// hold a box ready (a "forced start"), which the next touch takes at once.
class ZvEventGestureController final : public Object, public GestureRecognizerDelegate, public AlertViewDelegate {
public:
    using RecurrenceCompletion = std::function<void(bool cancelled, Span span)>;

    explicit ZvEventGestureController(const Ref<View>& view);
    ~ZvEventGestureController() override;
    /// Cancels what is under way and leaves the view for good.
    void invalidate();

    Ref<ZvEventGestureControllerDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvEventGestureControllerDelegate> delegate) { _delegate = std::move(delegate); }
    /// Takes precedence over the delegate.
    Ref<ZvEventGestureControllerUntimedDelegate> untimedDelegate() const { return _untimedDelegate.lock(); }
    void setUntimedDelegate(Weak<ZvEventGestureControllerUntimedDelegate> delegate)
    {
        _untimedDelegate = std::move(delegate);
    }

    /// Below the tracking view the box then follows the finger sideways, whatever offset the delegate computes.
    bool usesXDragOffsetInCancelRegion() const { return _usesXDragOffsetInCancelRegion; }
    void setUsesXDragOffsetInCancelRegion(bool uses) { _usesXDragOffsetInCancelRegion = uses; }
    /// A drag that runs nearly level then keeps the time of day.
    bool usesHorizontalDragLocking() const { return _usesHorizontalDragLocking; }
    void setUsesHorizontalDragLocking(bool uses) { _usesHorizontalDragLocking = uses; }
    /// A finger that lifts meanwhile takes effect afterwards. A box that is still appearing blocks too.
    bool commitBlocked() const { return _commitBlocked || _isBoxAppearing; }
    void setCommitBlocked(bool blocked);

    const Ref<ZvEvent>& event() const { return _event; }
    void setEvent(const Ref<ZvEvent>& event);
    const Ref<ZvDayOccurrenceView>& draggingView() const { return _draggingView; }
    bool isDraggingOccurrence() const { return _draggingView && _isPressing(); }
    /// From the press until its outcome is reported, which may be well after the finger has lifted.
    bool isBusy() const { return isDraggingOccurrence() || _isEnding; }
    Point firstTouchPoint() const { return _firstTouchPoint; }
    Point latestTouchPoint() const { return _latestTouchPoint; }
    /// Where in the box the finger holds it.
    Point touchOffset() const { return _touchOffset; }

    void forceStartWithOccurrence(const Ref<ZvEvent>& occurrence);
    /// Lets go of the held box. It does nothing while the controller is busy.
    void endForcedStart();
    /// Drops the box and the event, and with them any drag and its unsaved dates. The delegate is not told.
    void removeDraggedOccurrence();

    /// Brings the box under the finger up to date after the timeline has moved.
    void updateDraggingOccurrence() { updateDraggingOccurrenceForcedAnimated(false, true); }
    /// Forced, it also puts a box that no finger holds where its event is, and reports that as a commit.
    void updateDraggingOccurrenceForcedAnimated(bool forced, bool animated);
    /// Puts a box that no finger holds where its event is, and reports nothing.
    void layOutHeldOccurrence();

    /// Asks whether a change is for this occurrence or for the future ones too.
    void promptUserForRecurrenceActionOnOccurrenceWhenFinished(const Ref<ZvEvent>& occurrence,
                                                               RecurrenceCompletion completion);

private:
    /// What the event would be if the finger lifted now.
    struct Proposal {
        bool allDay = false;
        AbsoluteTime start = 0;
        TimeInterval duration = 0;
        /// The time at the top of the box, which is not the start on a later day of the event.
        AbsoluteTime anchor = 0;
    };

    enum class Snapping { Off, QuarterHours };

    struct Placing {
        bool allowXOffset = false;
        bool allowFloorAtRegionBottom = false;
    };

    bool gestureRecognizerShouldReceiveTouch(const Ref<GestureRecognizer>&, const Ref<Touch>& touch) override;
    bool gestureRecognizerShouldBegin(const Ref<GestureRecognizer>&) override { return _allowsLongPress(); }
    void alertViewDidDismissWithButtonIndex(const Ref<AlertView>& alert, int buttonIndex) override;

    // The press
    bool _isPressing() const;
    bool _allowsLongPress();
    Ref<View> _trackingView();
    void _longPress();
    void _pressBegan(Point location);
    void _pressMoved(Point location);
    void _pressEnded(Point location);
    void _pressCancelled();
    float _latestSpeed() const;
    void _updateHorizontalDragLockForPoint(Point point);

    // The box
    void _setUpAtPoint(Point point);
    void _setUpAfterForcedStartAtPoint(Point point);
    Ref<ZvEvent> _createEventAtPoint(Point point);
    void _createTemporaryView();
    void _setTouchOffsetsFromPoint(Point point);
    void _update();
    void _placeAtEvent(bool animated);
    void _setBoxFrame(const Rect& frame);
    void _showResizeHandles();
    /// Lets the next touch on the box or its handles drag at once.
    void _holdBox();
    void _returnBoxToScroller();
    /// Where the event is, without reporting a commit.
    void _putBoxBackAtEvent();
    void _removeBox();

    // Geometry. All of it needs the delegate, the event and the box.
    AbsoluteTime _dateAtPoint(Point point);
    ZvCalendarDate _dayOf(AbsoluteTime time) const;
    bool _isAllDayAtPoint(Point point);
    bool _isHeldOnLaterDay() const;
    AbsoluteTime _anchorOfEvent() const;
    Proposal _proposal(Snapping snapping);
    TimeInterval _shownDuration(TimeInterval duration) const;
    float _heightOfDuration(TimeInterval duration, bool allDay);
    Size _boxSize(TimeInterval duration, bool allDay);
    Rect _frameOfEvent(bool allowFloorAtRegionBottom);
    Point _computeOriginAtTouchPoint(Point touch, AbsoluteTime time, bool allDay, Placing placing);
    float _columnXAtTouchPoint(Point touch, float x, bool allDay, Placing placing);
    float _hangingOffset(bool allDay);
    float _alignedYOriginForAllDayOccurrenceAtPoint(Point point, bool floorAtAllDayRegionBottom);
    float _capOccurrenceViewYOrigin(float y);
    bool _isPointInCancelRegion(Point point);

    // Turning pages and scrolling
    void _installScrollTimer();
    void _removeScrollTimer();
    void _scrollTimerFired();
    int _pageTurnDirection();
    bool _wantsVerticalScroll();
    Point _scrollTarget();

    // The outcome
    void _commit();
    void _resumeCommitIfNeeded();
    void _settle();
    void _didSettle();
    void _save(Span span, bool showsHandles);
    void _rollBackAndCancel();
    void _withdrawRecurrenceQuestion();
    bool _flingOrCancelDraggingViewIfNeeded();
    bool _shouldFadeAfterFling();
    void _bounceBack(const Rect& thrown, const Rect& home);
    void _animateBoxHome(const Rect& home);
    void _cancel();
    /// A completion that is skipped once the box or the delegate has gone.
    auto _whileSameBox(std::function<void()> step)
    {
        return weakly(this, [this, box = Weak(_draggingView), step = std::move(step)] {
            if (const auto delegate = _delegate.lock(); delegate && _draggingView && _draggingView == box.lock())
                step();
        });
    }

    const Ref<LongPressGestureRecognizer> _recognizer;
    Weak<ZvEventGestureControllerDelegate> _delegate;
    Weak<ZvEventGestureControllerUntimedDelegate> _untimedDelegate;
    bool _usesXDragOffsetInCancelRegion = false;
    bool _usesHorizontalDragLocking = false;

    Ref<ZvDayOccurrenceView> _draggingView;
    Ref<ZvEvent> _event;
    DragType _currentDragType = DragType::Move;
    bool _isNewEvent = false;
    bool _forcedStart = false;
    ZvCalendarDate _currentDay;
    /// From the event's first day to the one on which it was touched.
    int _touchOffsetDays = 0;
    AbsoluteTime _dateAtFirstTouchPoint = 0;

    Point _firstTouchPoint;
    Point _previousTouchPoint;
    Point _latestTouchPoint;
    Point _touchOffset;
    double _firstTouchTime = 0;
    double _previousTouchTime = 0;
    float _previousTouchVelocity = 0;
    /// The finger has been further from where it landed than a resting one trembles.
    bool _hasTravelled = false;
    bool _horizontalDragLocked = false;
    bool _dragLockDisabled = false;

    Subscription _scrollTimer;
    /// Nothing while the finger is not where it turns pages.
    std::optional<int> _ticksUntilPageTurn;
    int _consecutivePageTurnCount = 0;
    std::optional<float> _firstContactOfDraggingViewTop;
    bool _hasStartedScrolling = false;

    bool _commitBlocked = false;
    bool _isBoxAppearing = false;
    bool _needsCommit = false;
    bool _isEnding = false;
    /// The event has been given its new dates, and the delegate has not had them yet.
    bool _hasUnreportedDates = false;
    Ref<AlertView> _recurrenceAlert;
    RecurrenceCompletion _recurrenceSheetCompletionHandler;
};

} // namespace vesprane
