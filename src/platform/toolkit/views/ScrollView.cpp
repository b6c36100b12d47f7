/*
 * Scrolls by moving the origin of the view's bounds; `boundsDidChange` then requests layout,
 * places the indicators and tells the delegate. Insets, content size and keyboard overlap set the
 * range of offsets. When one of them changes, the offset is pulled back into range only while no
 * drag, deceleration or scroll animation is in charge of it.
 */
#include "platform/toolkit/views/ScrollView.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/animation/ScrollAnimation.h"
#include "platform/toolkit/input/PanGestureRecognizer.h"
#include "platform/toolkit/views/private/Deceleration.h"

#include <algorithm>

namespace toolkit {
namespace {

constexpr double kScrollDuration = 0.3;

constexpr float kIndicatorThickness = 3;
constexpr float kIndicatorMargin = 3;
constexpr float kIndicatorLeastLength = 36;
constexpr float kIndicatorSqueezedLength = 7;
constexpr float kIndicatorAlpha = 0.35f;
constexpr double kIndicatorFadeDuration = 0.25;

struct Thumb {
    float start;
    float length;
};

/// The indicator's place along its track. Beyond the edges it is squeezed against the end.
Thumb thumbFor(float offset, float minimum, float maximum, float viewport)
{
    const float track = viewport - 2 * kIndicatorMargin;
    const float inRange = std::clamp(offset, minimum, maximum);
    // The thumb takes the share of the track that the viewport has of the whole content. For a
    // viewport of 500 and offsets from 0 to 1500, the track is 494 and the thumb 494 * 500 / 2000
    // = 123.5.
    const float natural = std::max(track * viewport / (viewport + maximum - minimum), kIndicatorLeastLength);
    // With that thumb, an offset of -100 leaves 23.5. The track is the upper limit, even below the
    // least lengths.
    const float length = std::min(track, std::max(natural - std::abs(offset - inRange), kIndicatorSqueezedLength));
    // Divides by the range, so the maximum must exceed the minimum; `_layOutIndicators` hides the
    // indicator otherwise and does not call this.
    return {kIndicatorMargin + (track - length) * (inRange - minimum) / (maximum - minimum), length};
}

/// The nearest offset at which the span shows; of a span that is too long, its start.
float offsetShowing(float start, float end, float offset, float leadingInset, float trailingEdge)
{
    // A span that already fills the visible part stays where it is.
    if (start <= offset + leadingInset && end >= offset + trailingEdge)
        return offset;
    // The start is applied last, so it wins over the end. From offset 100 with a trailing edge of
    // 400 and no inset, a span of 450 to 550 gives 150, while 450 to 950 would need 550 and is
    // held at its start, 450.
    return std::min(std::max(offset, end - trailingEdge), start - leadingInset);
}

} // namespace

ScrollView::ScrollView(const Rect& frame)
    : View(frame), _pan(make<PanGestureRecognizer>(weakly(this, &ScrollView::_panChanged)))
{
    setClipsToBounds(true);
    addGestureRecognizer(_pan);
}

ScrollView::~ScrollView() = default;

// Does not clamp, so an offset beyond the edges is kept. Setting the current offset again does
// nothing, and the delegate hears nothing.
void ScrollView::setContentOffset(Point offset)
{
    if (offset != contentOffset())
        setBounds({offset, bounds().size()});
}

void ScrollView::setContentOffsetAnimated(Point offset, bool animated)
{
    // Delegate calls made on the way may drop the last other reference to the view. Earlier motion
    // is stopped even for a jump, or it would go on moving the offset.
    const Ref<ScrollView> self(this);
    _stopAnimating();
    stopDecelerating();
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    // When already there, no animation starts, so the delegate gets no end call.
    if (offset == contentOffset())
        return;

    const auto animation = make<ScrollAnimation>(self, offset, kScrollDuration);
    // The field is cleared before the delegate is called, so the view counts as resting by then
    // and an animation that the delegate starts is not forgotten. An animation that did not finish
    // is not reported.
    animation->setCompletion(weakly(this, [this](bool finished) {
        _scrollAnimation = nullptr;
        if (const auto listener = finished ? delegate() : nullptr)
            listener->scrollViewDidEndScrollingAnimation(this);
    }));
    _scrollAnimation = animation;
    animation->start();
}

void ScrollView::_stopAnimating()
{
    // The local reference keeps the animation alive should the field be cleared while it stops.
    if (const auto animation = _scrollAnimation)
        animation->stop();
}

void ScrollView::scrollRectToVisibleAnimated(const Rect& rect, bool animated)
{
    const Point target = _offsetShowing(rect);
    if (target != contentOffset())
        setContentOffsetAnimated(target, animated);
}

Point ScrollView::_offsetShowing(const Rect& rect) const
{
    const Rect viewport = bounds();
    if (rect.isNull() || viewport.isEmpty())
        return contentOffset();
    const EdgeInsets inset = _effectiveInset();
    const Point offset{offsetShowing(rect.minX(), rect.maxX(), viewport.x, inset.left, viewport.width - inset.right),
                       offsetShowing(rect.minY(), rect.maxY(), viewport.y, inset.top, viewport.height - inset.bottom)};
    // An offset that needs no change is returned unclamped, so a rectangle already showing does
    // not pull back a view that is beyond its edge.
    return offset == contentOffset() ? offset : clampedContentOffset(offset);
}

void ScrollView::setContentSize(Size size)
{
    if (std::exchange(_contentSize, size) != size)
        _keepOffsetInRange();
}

void ScrollView::setContentInset(const EdgeInsets& inset)
{
    // The new inset is stored first, so `minimumContentOffset` below already uses it. When the top
    // grows from 20 to 64, a resting offset of -20 becomes -64; clamping alone would leave it at
    // -20, which is still in range.
    const EdgeInsets old = std::exchange(_contentInset, inset);
    if (old == inset)
        return;
    // Content that rests at the top stays at the top.
    if (_isResting() && contentOffset().y == -old.top)
        setContentOffset({contentOffset().x, minimumContentOffset().y});
    setNeedsLayout();
    _keepOffsetInRange();
}

EdgeInsets ScrollView::_effectiveInset() const
{
    EdgeInsets inset = _contentInset;
    // The larger of the two counts, not their sum: an inset of 50 under an overlap of 300 gives
    // 300.
    if (_keyboardOverlap > 0)
        inset.bottom = std::max(inset.bottom, _keyboardOverlap);
    return inset;
}

void ScrollView::_setKeyboardOverlap(float overlap)
{
    if (std::exchange(_keyboardOverlap, overlap) != overlap)
        _keepOffsetInRange();
}

Point ScrollView::minimumContentOffset() const
{
    return Point() - Point{_contentInset.left, _contentInset.top};
}

// Never less than the minimum, as `std::clamp` needs. Content of 300 in a height of 500 without
// insets would give -200, so the maximum becomes 0 and the content cannot rest anywhere else.
Point ScrollView::maximumContentOffset() const
{
    const Point minimum = minimumContentOffset();
    const EdgeInsets inset = _effectiveInset();
    return {std::max(minimum.x, _contentSize.width + inset.right - bounds().width),
            std::max(minimum.y, _contentSize.height + inset.bottom - bounds().height)};
}

Point ScrollView::clampedContentOffset(Point offset) const
{
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    return {std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y)};
}

bool ScrollView::_isResting() const
{
    return !_drag && !_deceleration && !_scrollAnimation;
}

void ScrollView::_keepOffsetInRange()
{
    // A drag, deceleration or animation may hold the offset outside the range, so it is left alone
    // then; the indicators still follow the new range.
    if (_isResting())
        setContentOffset(clampedContentOffset(contentOffset()));
    _layOutIndicators();
}

// Only the pan recognizer is switched; offsets set from code still apply.
void ScrollView::setScrollEnabled(bool enabled)
{
    _scrollEnabled = enabled;
    _pan->setEnabled(enabled);
}

void ScrollView::setDecelerationRate(float rate)
{
    require(rate > 0 && rate < 1, "A deceleration rate lies between 0 and 1");
    _decelerationRate = rate;
}

void ScrollView::boundsDidChange(const Rect& oldBounds)
{
    // Keeps the view alive should the delegate release it, since the size is still checked
    // afterwards.
    const Ref<ScrollView> self(this);
    if (oldBounds.origin() != contentOffset()) {
        setNeedsLayout();
        _layOutIndicators();
        if (const auto listener = delegate())
            listener->scrollViewDidScroll(self);
    }
    // A correction here sets the bounds again and so reports a scroll of its own.
    if (oldBounds.size() != bounds().size())
        _keepOffsetInRange();
}

void ScrollView::didMoveToWindow()
{
    if (window() || !_deceleration)
        return;
    // A view that loses its window while decelerating goes straight to a resting place: the
    // deceleration's target when paging, otherwise the nearest offset in range.
    const Point target = _pagingEnabled ? decelerationTargetOffset() : clampedContentOffset(contentOffset());
    setContentOffset(target);
    stopDecelerating();
}

void ScrollView::_showIndicators()
{
    // Both indicators are made on first use. A fade left by `_hideIndicators` is removed, or it
    // would go on hiding an indicator that should show at full alpha.
    performWithoutAnimation([this] {
        for (Ref<View>* indicator : {&_verticalIndicator, &_horizontalIndicator}) {
            if (!*indicator) {
                *indicator = make<View>();
                (*indicator)->setBackgroundColor(Color::gray(0, kIndicatorAlpha));
                (*indicator)->layer()->setCornerRadius(kIndicatorThickness / 2);
                addOrnament(*indicator);
            }
            (*indicator)->layer()->removeAllAnimations();
            (*indicator)->setAlpha(1);
        }
    });
    _layOutIndicators();
}

void ScrollView::_hideIndicators()
{
    for (const auto& indicator : {_verticalIndicator, _horizontalIndicator}) {
        if (!indicator)
            continue;
        // A hidden indicator has nothing to fade, so its alpha changes at once.
        if (indicator->isHidden())
            performWithoutAnimation([&] { indicator->setAlpha(0); });
        else
            animate({.duration = kIndicatorFadeDuration}, [&] { indicator->setAlpha(0); });
    }
}

void ScrollView::_layOutIndicators()
{
    // `_showIndicators` makes both indicators in one pass, so checking one is enough.
    if (!_verticalIndicator)
        return;

    // Measured from zero rather than from the scrolled origin, and without the part under the
    // insets or the keyboard.
    const Rect area = Rect(Point(), bounds().size()).insetBy(_effectiveInset());
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    constexpr float kFromEdge = kIndicatorMargin + kIndicatorThickness;
    _verticalIndicator->setHidden(!_showsVerticalScrollIndicator || maximum.y <= minimum.y);
    _horizontalIndicator->setHidden(!_showsHorizontalScrollIndicator || maximum.x <= minimum.x);
    // Keeps the thumbs in step with the offset even when the change comes from within an animation
    // block.
    performWithoutAnimation([&] {
        if (!_verticalIndicator->isHidden()) {
            const Thumb thumb = thumbFor(contentOffset().y, minimum.y, maximum.y, area.height);
            _verticalIndicator->setFrame(
                {area.maxX() - kFromEdge, area.y + thumb.start, kIndicatorThickness, thumb.length});
        }
        if (!_horizontalIndicator->isHidden()) {
            const Thumb thumb = thumbFor(contentOffset().x, minimum.x, maximum.x, area.width);
            _horizontalIndicator->setFrame(
                {area.x + thumb.start, area.maxY() - kFromEdge, thumb.length, kIndicatorThickness});
        }
    });
}

} // namespace toolkit
