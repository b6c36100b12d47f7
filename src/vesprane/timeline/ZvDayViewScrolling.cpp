/*
 * Scrolls the day view to a second, date or event, reports which second is visible first, and
 * draws grid lines beyond the ends of the day while the scroller bounces. Scrolls to an event or
 * date go through _scrollToSecondAnimatedWhenFinished, which either jumps or starts
 * _scrollAnimation; _finishedScrollToSecond then gives touches back and tells the delegate.
 * Offsets are limited by the content size and insets, so layout has to be current before one is
 * computed. Each movement of the scroller also tells the canvas which part is in sight, and that
 * makes it lay out its columns.
 */
#include "vesprane/timeline/ZvDayView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/animation/ScrollAnimation.h"
#include "platform/toolkit/controls/ImageView.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/timeline/grid/SecondOfDay.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kOutsideScrollBarOffset = 10;
constexpr double kInsetDuration = 0.3;

constexpr float kShortestAnimatedScroll = 2;
// A scroll of 250 points takes 0.5 seconds, and from 500 points on the limit of one second holds.
constexpr double kScrollSecondsPerPoint = 0.002;
constexpr double kLongestScrollDuration = 1;

/// Room above the first hour line for the upper half of its label.
constexpr double kHoursAboveFirstLine = 0.15;

/// One row of what lies beyond the ends of the day. All day views share it for a moment.
struct GridExtension {
    // Everything the drawn row depends on. It is the key of the cached image, so a new influence
    // on the drawing must become a field here, or a view could get another view's row.
    struct Look {
        float width = 0;
        bool opaque = false;
        Color background;
        std::vector<float> lines;

        bool operator==(const Look&) const = default;
    };

    static constexpr TimeInterval kLifetime = 1;

    void _clearVerticalGridExtensionImageCache() { image = nullptr; }

    Look look;
    Ref<Image> image;
    Subscription expiry;
};

} // namespace

void ZvDayView::setFirstVisibleSecond(int second)
{
    // The second alone is not enough: after a change of size the same second may need another
    // offset, so the size of the last scroll is compared too.
    if (_scroller->bounds().size() == _scrolledToFirstVisibleSecondForSize && firstVisibleSecond() == second)
        return;
    // The limits of the offset depend on the orientation and on the all-day strip.
    if (needsLayout())
        performWithoutAnimation([this] { layoutSubviews(); });
    _scroller->setContentOffsetAnimated({0, _offsetForFirstVisibleSecond(second)}, false);
    _scrolledToFirstVisibleSecondForSize = _scroller->bounds().size();
    firstVisibleSecondChanged();
}

void ZvDayView::scrollToEventAnimated(const Ref<ZvEvent>& event, bool animated)
{
    if (!event || event->isAllDay() || !_dayContent->containsEvent(event))
        return;
    const Ref self(this);
    // An earlier scroll must be gone before the flag is set, or its end would be reported as the
    // arrival at this event.
    _stopScrolling();
    _scrollingToOccurrence = animated;
    // An event that began the evening before, say at 22:00, is sought at the start of this day and
    // not at 22:00.
    const Date start = std::max(event->startDate(), Date(_dayStart));
    _scrollToSecondAnimatedWhenFinished(secondOfDay(start, calendar().timeZone()), animated, nullptr);
    // An event that is in sight already has arrived too.
    if (!_scrollAnimation)
        _finishedScrollToSecond();
}

void ZvDayView::scrollToDateAnimatedWhenFinished(Date date, bool animated, std::function<void()> completion)
{
    // For a date outside the day nothing scrolls and the completion is not called.
    if (date.absoluteTime() >= _dayStart && date.absoluteTime() <= _dayEnd)
        _scrollToSecondAnimatedWhenFinished(secondOfDay(date, calendar().timeZone()), animated, std::move(completion));
}

void ZvDayView::scrollEventsIntoViewAnimated(bool animated)
{
    layoutIfNeeded();
    if (_dayContent->eventsIntersectRect(convertRectToView(bounds(), _dayContent)))
        return;
    // A negative second means there is no first box to aim for yet, so the wish is kept for the
    // next reload.
    if (const double second = _dayContent->firstEventSecond(); second < 0)
        _scrollToOccurrencesOnNextReload = true;
    else
        _scrollToSecondAnimatedWhenFinished(static_cast<int>(second), animated, nullptr);
}

void ZvDayView::setScrollerYInsetKeepingYPointVisible(float inset, float y)
{
    const EdgeInsets old = _scroller->contentInset();
    const float bottom = _scroller->frame().maxY();
    // Computed from the old inset, so it has to come before the change. With offset 100, no old
    // inset, a new one of 300, the bottom at 600 and y = 500, the result is 300: the point moves
    // up to 300, just above the inset.
    const float offset = _scroller->contentOffset().y - (old.bottom - inset) - bottom + y;
    animateWithDuration(kInsetDuration, [&] { _scroller->setContentInset({.top = old.top, .bottom = inset}); });
    if (inset + y > bottom)
        _scroller->setContentOffsetAnimated(_scroller->clampedContentOffset({0, offset}), true);
}

void ZvDayView::adjustFrameToSpanToMidnightFromStartDate(Date date)
{
    const int hour = secondOfDay(date, CalCalendar().timeZone()) / kSecondsPerHour;
    // From 20:00 on, 24 - 20 + 1 + 0.15 = 5.15 rows are needed, and the first visible second is
    // 19.85 * 3600 = 71460. Hours 0 and 1 already give 24 rows or more and show the whole day.
    const double rows = kHoursPerDay - hour + 1 + kHoursAboveFirstLine;
    const bool spansWholeDay = rows >= kHoursPerDay;
    const float height = spansWholeDay ? ZvDayTimeView::defaultHeightForOrientation(_orientation)
                                       : ZvDayTimeView::hourHeightForOrientation(_orientation) * rows;
    // The height goes first, because the limits of the offset depend on it.
    setFrameSize({frame().width, height});
    setFirstVisibleSecond(
        spansWholeDay ? 0 : static_cast<int>(std::lround((hour - kHoursAboveFirstLine) * kSecondsPerHour)));
}

float ZvDayView::scrollOffset() const
{
    return _scroller->contentOffset().y - _verticalOffset() - _scroller->frame().y;
}

Point ZvDayView::normalizedContentOffset() const
{
    return {_scroller->contentOffset().x, _scroller->contentOffset().y / _scroller->contentSize().height};
}

void ZvDayView::setNormalizedContentOffset(Point offset)
{
    const float y = _scroller->contentSize().height * offset.y + _verticalOffset() + _scroller->frame().y;
    _scroller->setContentOffsetAnimated({offset.x, y}, false);
}

float ZvDayView::scrollBarOffset() const
{
    return _scrollbarShowsInside ? 0 : kOutsideScrollBarOffset;
}

void ZvDayView::scrollViewDidScroll(const Ref<ScrollView>&)
{
    const float y = _scroller->contentOffset().y;
    const float lift = _verticalOffset();
    const float bottom = _scroller->contentSize().height - lift;
    const float beyondBottom = y + _scroller->bounds().height - bottom;
    const float width = bounds().width;
    // The lower edge of this rectangle stays at -lift, where the content begins: with lift 10 and
    // y = -30 it reaches from -40 to -10.
    _showGridExtension(_topVerticalGridExtension,
                       y < -lift ? std::optional(Rect(0, y - lift, width, -y)) : std::nullopt);
    _showGridExtension(_bottomVerticalGridExtension,
                       beyondBottom > 0 ? std::optional(Rect(0, bottom, width, beyondBottom)) : std::nullopt);
    if (superview())
        _reportVisibleRect();
}

void ZvDayView::scrollViewWillBeginDragging(const Ref<ScrollView>&)
{
    _userScrolling = true;
}

void ZvDayView::scrollViewDidEndDraggingWillDecelerate(const Ref<ScrollView>& scroller, bool decelerate)
{
    // Without deceleration no later callback ends the drag, so it is ended here.
    if (!decelerate)
        scrollViewDidEndDecelerating(scroller);
}

void ZvDayView::scrollViewDidEndDecelerating(const Ref<ScrollView>&)
{
    // Clearing the flag in the test reports each drag once and leaves out scrolls that the user
    // did not start.
    if (std::exchange(_userScrolling, false))
        firstVisibleSecondChanged();
}

Rect ZvDayView::_scrollerRect() const
{
    // The negative inset makes the scroller 10 points wider than the view, which puts its bar
    // outside the right edge.
    return bounds().insetBy({.right = -scrollBarOffset()});
}

float ZvDayView::_offsetForFirstVisibleSecond(int second) const
{
    const float bottom = _scroller->contentSize().height - _scroller->bounds().height;
    const float wanted = second == 0 ? 0 : second >= kLastSecondOfDay ? bottom : _positionOfSecond(second);
    // The upper limit is applied last, so content shorter than the scroller rests at its top and
    // not at a negative bottom offset.
    return std::max(std::min(wanted, bottom + _scroller->contentInset().bottom), -_scroller->contentInset().top);
}

void ZvDayView::_scrollToSecondAnimatedWhenFinished(int second, bool animated, std::function<void()> completion)
{
    const Ref self(this);
    // The defaulted parameter lets one lambda serve both as the animation's completion and as a
    // plain call.
    const auto complete = [completion = std::move(completion)](bool = true) {
        if (completion)
            completion();
    };

    layoutIfNeeded();
    const float offset = _scroller->contentOffset().y;
    const float position = _positionOfSecond(std::min(second, kLastSecondOfDay));
    // A second already in the upper half of the scroller counts as reached, and the completion
    // runs at once without a scroll.
    if (position >= offset && position <= offset + _scroller->bounds().height / 2) {
        complete();
        return;
    }

    _stopScrolling();
    // Aims one hour early to leave room above: for 10:00, second 36000, the target is 32400.
    // Within the first hour it is 0.
    const Point target{0, _offsetForFirstVisibleSecond(std::max(second - kSecondsPerHour, 0))};
    if (animated) {
        const float distance = std::abs(target.y - offset);
        const double duration = distance < kShortestAnimatedScroll
                                    ? 0
                                    : std::min(distance * kScrollSecondsPerPoint, kLongestScrollDuration);
        const auto animation = _scrollAnimation = make<ScrollAnimation>(_scroller, target, duration);
        // The view holds the animation, so a strong reference back would keep both alive.
        animation->setAction(weakly(this, &ZvDayView::_finishedScrollToSecond));
        animation->setCompletion(complete);
        // Touches stay off until _finishedScrollToSecond, so every way in which the animation ends
        // has to lead there. Switching them off after start() could undo that.
        _scroller->setUserInteractionEnabled(false);
        animation->start();
    } else {
        _scroller->setContentOffsetAnimated(target, false);
        complete();
    }
    firstVisibleSecondChanged();
}

void ZvDayView::_finishedScrollToSecond()
{
    _scroller->setUserInteractionEnabled(true);
    if (std::exchange(_scrollAnimation, nullptr))
        firstVisibleSecondChanged();
    // The exchange stands before the delegate test so that the flag is cleared even when nobody
    // listens. A second call then reports nothing.
    if (const auto delegate = _delegate.lock(); std::exchange(_scrollingToOccurrence, false) && delegate)
        delegate->dayViewDidFinishScrollingToOccurrence(this);
}

void ZvDayView::_stopScrolling()
{
    // The local reference keeps the animation alive even if stopping it clears the member.
    if (const auto animation = _scrollAnimation)
        animation->stop();
    // A bounce that is stopped half-way must not stay there.
    const Point offset = _scroller->contentOffset();
    _scroller->setContentOffsetAnimated(_scroller->isDecelerating() ? _scroller->clampedContentOffset(offset) : offset,
                                        false);
}

void ZvDayView::firstVisibleSecondChanged()
{
    // Silent while the date is being set, when the offset may still be in flux.
    if (const auto delegate = _delegate.lock(); delegate && !_settingDate)
        delegate->dayViewFirstVisibleSecondChanged(this, firstVisibleSecond());
}

void ZvDayView::_reportVisibleRect()
{
    // The scroller's bounds begin at its content offset; subtracting the canvas's y turns them
    // into canvas coordinates.
    _dayContent->rectBecameVisible(_scroller->bounds().offsetBy(0, -_dayContent->frame().y));
}

void ZvDayView::_showGridExtension(Ref<ImageView>& extension, const std::optional<Rect>& frame)
{
    if (!frame) {
        if (extension)
            std::exchange(extension, nullptr)->removeFromSuperview();
        return;
    }
    if (!extension) {
        extension = make<ImageView>(*frame);
        extension->setImage(_generateVerticalGridExtensionImage());
        // At index 0 it lies behind the scroller's other subviews. It is made once per bounce and
        // afterwards only gets a new frame.
        _scroller->insertSubviewAtIndex(extension, 0);
    }
    extension->setFrame(*frame);
}

Ref<Image> ZvDayView::_generateVerticalGridExtensionImage() const
{
    GridExtension::Look look{bounds().width, isOpaque(), _scroller->backgroundColor()};
    // Lines are one point wide, so the right one starts one point inside the canvas's edge.
    if (_outlineStyle != DayViewOutlineStyle::None)
        look.lines = {_dayContent->frame().minX(), _dayContent->frame().maxX() - 1};
    if (_outlineStyle == DayViewOutlineStyle::Full)
        look.lines.push_back(0);

    GridExtension& shared = Environment::current().shared<GridExtension>();
    if (shared.image && shared.look == look)
        return shared.image;

    const auto draw = [&look](Context& context) {
        context.setFillColor(look.opaque ? look.background : Color::clear());
        context.fillRect({0, 0, look.width, 1});
        context.setAntialiasing(false);
        context.setFillColor(defaultLineColorWithOpaque(look.opaque));
        for (const float x : look.lines)
            context.fillRect({x, 0, 1, 1});
    };
    // One row is enough, because the lines are vertical and stretching it changes nothing.
    shared.image = Image::createByDrawing({look.width, 1}, draw, look.opaque)->resizable({});
    shared.look = look;
    // Expiry only empties the cache; whoever received the image has a reference of its own. The
    // timer refers to the shared entry, which therefore has to outlive it.
    shared.expiry =
        RunLoop::main().after(GridExtension::kLifetime, [&shared] { shared._clearVerticalGridExtensionImageCache(); });
    return shared.image;
}

} // namespace vesprane
