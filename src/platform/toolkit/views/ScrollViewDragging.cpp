/*
 * Turns finger drags and wheel events into content offsets, and on release hands the content to a
 * deceleration. The pan's states arrive in _panChanged, which begins, continues and ends a drag;
 * _endDrag works out where the content would rest, and _release lets the delegate move that point
 * before a Deceleration starts. Wheel events leave _drag unset but pass through the same
 * _announceDrag and _release, so the delegate gets the same sequence of messages. A _deceleration
 * whose _decelerationFrames are cancelled has been caught by a touch and waits to be settled or
 * replaced by a drag.
 */
#include "platform/toolkit/views/ScrollView.h"

#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/input/PanGestureRecognizer.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/private/Deceleration.h"

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

constexpr float kMillisecond = 0.001f;
/// The share of the finger's way that content follows just beyond an edge; further out it follows less and less.
constexpr float kEdgeGive = 0.55f;
/// How much faster than the finger the content moves until it has caught up.
constexpr float kCatchUpShare = 0.5f;
/// A range smaller than this comes from rounding.
constexpr float kLeastRange = 0.01f;

// In points per second.
constexpr float kSlowestFling = 80;
constexpr float kSlowestPageTurn = 250;
/// Content that is slower than this looks at rest, so a touch on it is meant for what it shows.
constexpr float kSlowestCatch = 60;

/// Wheel events closer together than this are one gesture, which turns one page.
constexpr double kWheelGestureGap = 0.25;

/// Moves an offset with the finger, against a resistance that grows beyond the edges.
float dragged(float offset, float delta, float minimum, float maximum, float viewport)
{
    const auto beyond = [&](float position) { return position - std::clamp(position, minimum, maximum); };
    // At least one point, so that a view without size cannot lead to zero divided by zero below.
    const float reach = std::max(viewport, 1.f);

    const float stretch = beyond(offset);
    // The inverse of the last line: it turns the stretch on screen back into the finger's way, so
    // that many small movements add up to the same offset as one large one. The lower limit of 1
    // keeps the divisor positive once the stretch reaches the viewport.
    const float pull = stretch * reach / (kEdgeGive * std::max(reach - std::abs(stretch), 1.f));
    const float free = offset - stretch + pull + delta;
    const float excess = beyond(free);
    // With a viewport of 500 and an edge at 0, a pull of 100 beyond the edge shows as 100 * 0.55 *
    // 500 / (500 + 55), about 49.5. However far the finger goes, the result stays within one
    // viewport of the edge.
    return free - excess + excess * kEdgeGive * reach / (reach + kEdgeGive * std::abs(excess));
}

float pageBoundary(float offset, float velocity, float page)
{
    if (page <= 0)
        return offset;
    const float pages = offset / page;
    if (std::abs(velocity) < kSlowestPageTurn)
        return std::round(pages) * page;
    return (velocity > 0 ? std::ceil(pages) : std::floor(pages)) * page;
}

// An exact diagonal counts as vertical.
bool isSideways(Point movement)
{
    return std::abs(movement.x) > std::abs(movement.y);
}

} // namespace

bool ScrollView::_canScrollX() const
{
    return _scrollEnabled && maximumContentOffset().x - minimumContentOffset().x > kLeastRange;
}

// Unlike sideways, content that fits can still be dragged here, provided that both bouncing flags
// are on.
bool ScrollView::_canScrollY() const
{
    const bool overflows = maximumContentOffset().y - minimumContentOffset().y > kLeastRange;
    return _scrollEnabled && (overflows || (_bounces && _alwaysBounceVertical));
}

bool ScrollView::gestureRecognizerShouldBegin(const Ref<GestureRecognizer>& recognizer)
{
    if (recognizer != _pan)
        return true;

    const bool sideways = isSideways(_pan->translationInView(this));
    const auto follows = [sideways](const ScrollView& view) {
        return sideways ? view._canScrollX() : view._canScrollY();
    };
    if (follows(*this))
        return true;
    // A drag that starts askew is still taken, unless a scroll view further out is made for it.
    for (auto outer = enclosing<ScrollView>(); outer; outer = outer->enclosing<ScrollView>()) {
        // Refusing leaves the drag to the outer view, even if this one could move along the other
        // axis.
        if (follows(*outer))
            return false;
    }
    return _canScrollX() || _canScrollY();
}

void ScrollView::_panChanged()
{
    switch (_pan->state()) {
    case GestureState::Began: _beginDrag(); break;
    case GestureState::Changed: _continueDrag(); break;
    // The last movement is applied before the resting place is computed from the offset. Any state
    // not named here, such as a cancelled pan, ends without velocity, so the content merely
    // settles.
    case GestureState::Ended:
        _continueDrag();
        _endDrag(_pan->velocityInView(this));
        break;
    default: _endDrag({}); break;
    }
}

void ScrollView::_announceDrag()
{
    _stopAnimating();
    _decelerationFrames.cancel();
    // Dropped directly and not through stopDecelerating, so the delegate is not told that the
    // deceleration ended.
    _deceleration = nullptr;
    _showIndicators();
    if (const auto listener = delegate())
        listener->scrollViewWillBeginDragging(this);

    // The finger takes over from what it sees, not from where a view animation was heading.
    if (layer()->animationForKey("bounds")) {
        // The shown origin has to be read while the animation is still attached; afterwards the
        // model value would be all that is left.
        const Point shown = layer()->presentation().bounds.origin();
        layer()->removeAnimationForKey("bounds");
        setContentOffset(shown);
    }
}

void ScrollView::_beginDrag()
{
    // The lag is the way gone so far, cut to the length of kTouchSlop. A zero translation gives a
    // zero lag.
    const Point translation = _pan->translationInView(this);
    Drag drag{.lag = translation * std::min(1.f, kTouchSlop / translation.length()),
              .movesX = _canScrollX(),
              .movesY = _canScrollY()};
    if (_directionalLockEnabled && drag.movesX && drag.movesY)
        (isSideways(translation) ? drag.movesY : drag.movesX) = false;
    // Set before _announceDrag, so isDragging is already true when the delegate hears of the drag.
    _drag = drag;

    if (_keyboardDismissMode == KeyboardDismissMode::OnDrag)
        Application::shared().endEditing();
    _announceDrag();
    _continueDrag();
}

void ScrollView::_continueDrag()
{
    if (!_drag)
        return;

    const Point pending = _pan->translationInView(this);
    // Reset after each reading, so the next call sees only what was added since.
    _pan->setTranslationInView({}, nullptr);
    Point movement = pending;
    if (_pan->state() == GestureState::Began)
        movement = pending - _drag->lag;
    if (const float lag = _drag->lag.length(); lag > 0) {
        // Half of each movement's length is added until the lag is used up. With a lag of 10 and a
        // movement of 8 in the same direction, 4 is made up: the content moves 12 and a lag of 6
        // remains.
        const Point madeUp = _drag->lag * std::min(1.f, movement.length() * kCatchUpShare / lag);
        _drag->lag = _drag->lag - madeUp;
        movement = movement + madeUp;
    }
    if (movement == Point())
        return;

    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    Point offset = contentOffset();
    // The offset runs against the finger: pulling the content to the right lowers x.
    if (_drag->movesX)
        offset.x = dragged(offset.x, -movement.x, minimum.x, maximum.x, bounds().width);
    if (_drag->movesY)
        offset.y = dragged(offset.y, -movement.y, minimum.y, maximum.y, bounds().height);
    setContentOffset(_bounces ? offset : clampedContentOffset(offset));
}

void ScrollView::_endDrag(Point fingerVelocity)
{
    if (!_drag)
        return;

    Point velocity{_drag->movesX ? -fingerVelocity.x : 0, _drag->movesY ? -fingerVelocity.y : 0};
    if (velocity.length() < kSlowestFling)
        velocity = {};
    // The hook runs while _drag is still set and before the resting place is computed, so an
    // offset that it changes is taken into account.
    draggingWillEnd();
    _release(velocity, _restingOffset(velocity), _pagingEnabled);
}

Point ScrollView::_restingOffset(Point velocity) const
{
    const Point offset = contentOffset();
    if (!_pagingEnabled)
        return clampedContentOffset(offset + Deceleration::coastingDistance(velocity, _decelerationRate));
    // Clamping comes after the choice of page, so a last page that is only partly filled rests at
    // the maximum: a boundary of 640 with a maximum of 500 gives 500.
    return clampedContentOffset(
        {pageBoundary(offset.x, velocity.x, bounds().width), pageBoundary(offset.y, velocity.y, bounds().height)});
}

void ScrollView::_release(Point velocity, Point target, bool mustReachTarget)
{
    // Keeps the view alive while the delegate runs, which may let go of the last other reference.
    const Ref<ScrollView> self(this);
    Point wanted = target;
    if (const auto listener = delegate())
        listener->scrollViewWillEndDraggingWithVelocityTargetContentOffset(self, velocity * kMillisecond, wanted);

    // Cleared only after the delegate has chosen the target: isDragging is true during that call
    // and false in the ones that follow.
    _drag.reset();
    // A target that the delegate moved must be aimed at; an untouched one is left to the natural
    // course of the velocity. That is why a fling at the very edge still decelerates although its
    // clamped target equals the offset.
    const bool isAimed = mustReachTarget || wanted != target;
    // An offset that a client began to animate as the finger lifted is left to that animation.
    const bool decelerates = !_scrollAnimation && (wanted != contentOffset() || (!isAimed && velocity != Point()));
    if (decelerates) {
        _deceleration = std::make_unique<Deceleration>(contentOffset(), velocity, _decelerationRate, frameTime());
        if (isAimed)
            _deceleration->aimAt(wanted, mustReachTarget);
        _decelerate();
    } else {
        _hideIndicators();
    }

    if (const auto listener = delegate())
        listener->scrollViewDidEndDraggingWillDecelerate(self, decelerates);
    // Asked again, because the delegate may have stopped the deceleration in the call just before.
    if (const auto listener = _deceleration ? delegate() : nullptr)
        listener->scrollViewWillBeginDecelerating(self);
}

void ScrollView::_decelerate()
{
    _decelerationFrames = onEveryFrame(weakly(this, &ScrollView::_stepDeceleration));
}

void ScrollView::_stepDeceleration(double now)
{
    // Offset and range are read afresh for each frame, so changes made from outside in the
    // meantime count.
    setContentOffset(
        _deceleration->step(contentOffset(), {minimumContentOffset(), maximumContentOffset(), _bounces}, now));
    // The new offset was reported synchronously, and a listener may have ended the deceleration,
    // hence the null check.
    if (_deceleration && _deceleration->hasEnded())
        stopDecelerating();
}

void ScrollView::stopDecelerating()
{
    if (!_deceleration)
        return;

    const Ref<ScrollView> self(this);
    // All state is cleared before the delegate hears of it, so a listener finds the view at rest
    // and may start a new movement.
    _decelerationFrames.cancel();
    _deceleration = nullptr;
    _hideIndicators();
    if (const auto listener = delegate())
        listener->scrollViewDidEndDecelerating(self);
}

Point ScrollView::currentVelocity() const
{
    return _deceleration ? _deceleration->velocity() * kMillisecond : Point();
}

Point ScrollView::decelerationTargetOffset() const
{
    return _deceleration ? clampedContentOffset(_deceleration->target()) : contentOffset();
}

// Needs a deceleration to be present. Only the frames are cancelled; the object stays, so
// isDecelerating remains true until _settleAfterCatch or a drag takes over.
bool ScrollView::_catch()
{
    _decelerationFrames.cancel();
    return _deceleration->velocity().length() >= kSlowestCatch;
}

void ScrollView::_settleAfterCatch()
{
    // Running frames mean that nothing was caught, and a missing deceleration that a drag has
    // already replaced it.
    if (!_deceleration || _decelerationFrames)
        return;

    const Ref<ScrollView> self(this);
    Point target = _restingOffset({});
    if (const auto listener = delegate())
        listener->scrollViewWillEndDraggingWithVelocityTargetContentOffset(self, {}, target);
    if (target == contentOffset()) {
        stopDecelerating();
        return;
    }
    // Starts from zero velocity and must arrive, so content caught between pages or beyond an edge
    // does not stay there.
    _deceleration = std::make_unique<Deceleration>(contentOffset(), Point(), _decelerationRate, frameTime());
    _deceleration->aimAt(target, true);
    _decelerate();
}

bool ScrollView::_scrollByWheel(Point delta)
{
    const bool sideways = isSideways(delta);
    if (_drag || !(sideways ? _canScrollX() : _canScrollY()) || !gestureRecognizerShouldBegin(_pan))
        return false;

    // Each event that gets here renews the time, so the gap is measured from the previous event.
    // Events 0.1 seconds apart for a whole second are one gesture.
    const auto previous = std::exchange(_lastWheelTime, frameTime());
    const bool continues = previous && frameTime() - *previous < kWheelGestureGap;
    if (_pagingEnabled && continues)
        return true;

    // Steps build on where the content is heading: at offset 100 with a target of 160, a step of
    // 50 leads to 210.
    const Point start = continues ? decelerationTargetOffset() : contentOffset();
    Point step = sideways ? Point{delta.x, 0} : Point{0, delta.y};
    // Keeps only the sign of the step and makes it one page long: -30 becomes -600 in a view 600
    // high.
    if (_pagingEnabled)
        step = step * ((sideways ? bounds().width : bounds().height) / step.length());
    if (clampedContentOffset(start + step) == start)
        return continues;

    // To the delegate this is a drag like any other, with the direction in the pan's velocity.
    const Ref<ScrollView> self(this);
    // Velocity and remaining way must be taken before _announceDrag, which drops the deceleration
    // and may move the offset.
    const Point velocity = currentVelocity() * (1 / kMillisecond);
    const Point ahead = start - contentOffset();
    // Stays set until _release returns, so the delegate can read it in every call between; the
    // sign is that of a finger, opposite to the offset.
    _pan->_velocity = -step;
    _announceDrag();
    Point target = contentOffset() + ahead + step;
    if (_pagingEnabled)
        target = {pageBoundary(target.x, 0, bounds().width), pageBoundary(target.y, 0, bounds().height)};
    _release(velocity, clampedContentOffset(target), true);
    _pan->_velocity = {};
    return true;
}

} // namespace toolkit
