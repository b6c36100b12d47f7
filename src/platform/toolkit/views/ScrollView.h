#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

class Deceleration;
class PanGestureRecognizer;
class ScrollAnimation;
class ScrollView;

/// The share of its speed that a coasting scroll view keeps after each millisecond.
constexpr float kDecelerationRateNormal = 0.998f;
constexpr float kDecelerationRateFast = 0.99f;

enum class KeyboardDismissMode { None = 0, OnDrag = 1 };

/// Follows the movements of a scroll view.
class ScrollViewDelegate {
public:
    /// Sent synchronously for every change of the offset.
    virtual void scrollViewDidScroll(const Ref<ScrollView>&) {}
    virtual void scrollViewWillBeginDragging(const Ref<ScrollView>&) {}
    /// The finger has lifted with `velocity` (of the offset, in points per millisecond); `target` may be moved.
    virtual void scrollViewWillEndDraggingWithVelocityTargetContentOffset(const Ref<ScrollView>&, Point /*velocity*/,
                                                                          Point& /*target*/)
    {
    }
    virtual void scrollViewDidEndDraggingWillDecelerate(const Ref<ScrollView>&, bool /*decelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(const Ref<ScrollView>&) {}
    virtual void scrollViewDidEndDecelerating(const Ref<ScrollView>&) {}
    /// An animated `setContentOffsetAnimated` has arrived.
    virtual void scrollViewDidEndScrollingAnimation(const Ref<ScrollView>&) {}

protected:
    ~ScrollViewDelegate() = default;
};

/// Shows part of a larger content and moves it with the finger, with momentum, bounce and paging. The offset is the
/// origin of the bounds, and every change of it asks for layout. Of nested scroll views, a drag goes to the innermost
/// that can scroll in its direction.
class ScrollView : public View {
public:
    explicit ScrollView(const Rect& frame = {});
    ~ScrollView() override;

    Ref<ScrollViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ScrollViewDelegate> delegate) { _delegate = std::move(delegate); }

    Point contentOffset() const { return bounds().origin(); }
    /// A drag or a deceleration carries on from the new offset.
    virtual void setContentOffset(Point offset);
    /// Stops whatever moves the content first, except the finger.
    void setContentOffsetAnimated(Point offset, bool animated);
    /// Scrolls as little as possible to bring the rectangle inside the insets.
    void scrollRectToVisibleAnimated(const Rect& rect, bool animated);
    Size contentSize() const { return _contentSize; }
    /// A resting offset that falls out of range is pulled back, here and when the insets or the size change.
    virtual void setContentSize(Size size);
    EdgeInsets contentInset() const { return _contentInset; }
    virtual void setContentInset(const EdgeInsets& inset);
    /// The range of the offset at rest. Around the first responder it allows for the keyboard, whatever the inset.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    Point clampedContentOffset(Point offset) const;

    bool isScrollEnabled() const { return _scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool bounces() const { return _bounces; }
    void setBounces(bool bounces) { _bounces = bounces; }
    /// Lets content that fits be dragged all the same.
    void setAlwaysBounceVertical(bool always) { _alwaysBounceVertical = always; }
    bool isPagingEnabled() const { return _pagingEnabled; }
    void setPagingEnabled(bool enabled) { _pagingEnabled = enabled; }
    bool isDirectionalLockEnabled() const { return _directionalLockEnabled; }
    void setDirectionalLockEnabled(bool enabled) { _directionalLockEnabled = enabled; }
    float decelerationRate() const { return _decelerationRate; }
    void setDecelerationRate(float rate);
    /// Whether a tap on the status bar scrolls this view to its top.
    bool scrollsToTop() const { return _scrollsToTop; }
    void setScrollsToTop(bool scrolls) { _scrollsToTop = scrolls; }
    /// While on, the default, subviews hear of a touch only once it has had a moment to turn into a drag.
    bool delaysContentTouches() const { return _delaysContentTouches; }
    void setDelaysContentTouches(bool delays) { _delaysContentTouches = delays; }
    KeyboardDismissMode keyboardDismissMode() const { return _keyboardDismissMode; }
    void setKeyboardDismissMode(KeyboardDismissMode mode) { _keyboardDismissMode = mode; }

    /// The indicators are not among the subviews. They keep inside the content inset.
    bool showsVerticalScrollIndicator() const { return _showsVerticalScrollIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { _showsVerticalScrollIndicator = shows; }
    bool showsHorizontalScrollIndicator() const { return _showsHorizontalScrollIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { _showsHorizontalScrollIndicator = shows; }

    bool isDragging() const { return _drag.has_value(); }
    bool isDecelerating() const { return _deceleration != nullptr; }
    const Ref<PanGestureRecognizer>& panGestureRecognizer() const { return _pan; }
    /// Of the offset while it decelerates, in points per millisecond.
    Point currentVelocity() const;
    /// Where the deceleration will come to rest: on a page boundary when paging. Without one, the offset.
    Point decelerationTargetOffset() const;
    /// Ends a deceleration where it is, and tells the delegate that it has ended.
    void stopDecelerating();

    bool gestureRecognizerShouldBegin(const Ref<GestureRecognizer>& recognizer) override;
    void didMoveToWindow() override;

protected:
    /// A subclass that overrides this to follow the offset calls it too.
    void boundsDidChange(const Rect& oldBounds) override;
    /// For subclasses: sent before the delegate hears that the finger has lifted.
    virtual void draggingWillEnd() {}

private:
    friend class Application;
    friend class Focus;
    friend class TouchContest;
    friend class View;

    struct Drag {
        /// How far the finger went before the drag began. It is made up gradually, so the content never jumps.
        Point lag;
        bool movesX = false;
        bool movesY = false;
    };

    bool _canScrollX() const;
    bool _canScrollY() const;
    void _panChanged();
    void _beginDrag();
    void _continueDrag();
    void _endDrag(Point fingerVelocity);
    Point _restingOffset(Point velocity) const;
    Point _offsetShowing(const Rect& rect) const;
    void _release(Point velocity, Point target, bool mustReachTarget);
    void _decelerate();
    void _stopAnimating();
    void _setKeyboardOverlap(float overlap);
    EdgeInsets _effectiveInset() const;
    void _stepDeceleration(double now);
    bool _isResting() const;
    void _keepOffsetInRange();
    bool _catch();
    void _settleAfterCatch();
    bool _scrollByWheel(Point delta);
    void _showIndicators();
    void _hideIndicators();
    void _layOutIndicators();
    void _announceDrag();

    Weak<ScrollViewDelegate> _delegate;
    Ref<PanGestureRecognizer> _pan;
    Ref<View> _verticalIndicator;
    Ref<View> _horizontalIndicator;
    Size _contentSize;
    EdgeInsets _contentInset;
    std::optional<Drag> _drag;
    std::unique_ptr<Deceleration> _deceleration;
    Subscription _decelerationFrames;
    Ref<ScrollAnimation> _scrollAnimation;
    std::optional<double> _lastWheelTime;
    float _keyboardOverlap = 0;
    float _decelerationRate = kDecelerationRateNormal;
    KeyboardDismissMode _keyboardDismissMode = KeyboardDismissMode::None;
    bool _scrollEnabled = true;
    bool _bounces = true;
    bool _alwaysBounceVertical = false;
    bool _pagingEnabled = false;
    bool _directionalLockEnabled = false;
    bool _scrollsToTop = true;
    bool _delaysContentTouches = true;
    bool _showsVerticalScrollIndicator = true;
    bool _showsHorizontalScrollIndicator = true;
};

} // namespace toolkit
