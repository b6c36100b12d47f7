/*
 * Slides between days on a row of pages under a horizontal scroller, moved by a finger, a new
 * display date or an outside controller. Once a neighbouring page passes halfway it is rotated
 * into the middle and the offset shifted back by one page, so there is again a page on either
 * side. A spring raises a flag first, and the rotation then waits until the spring ends, or until
 * a drag or a new date settles it early. The parallax state keeps external control apart from the
 * view's own scrolling.
 */
#include "vesprane/interaction/ZvDayViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/interaction/animation/SpringFactory.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

using Host = ZvDayViewControllerDelegate;

constexpr TimeInterval kPauseBeforeScrollingToEvents = 0.15;
constexpr float kMillisecondsPerSecond = 1000;

/// Lets a spring that is still on screen carry on among pages that have been moved.
void shiftRunningSpring(const View& scroller, float distance)
{
    const auto spring = scroller.layer()->animationForKey("bounds");
    if (!spring || !spring->fromValue() || !spring->toValue())
        return;
    spring->setFromValue(std::get<Rect>(*spring->fromValue()).offsetBy(distance, 0));
    spring->setToValue(std::get<Rect>(*spring->toValue()).offsetBy(distance, 0));
}

} // namespace

void ZvDayViewController::setDisplayDate(const DateComponents& date)
{
    if (!_needToCompleteScrollingAnimation)
        _letGo();
    _setDisplayDateAnimate(date, true);
}

void ZvDayViewController::beginExternallyControlledScrolling()
{
    if (_parallaxState == ParallaxState::Idle)
        _parallaxState = ParallaxState::ExternallyControlled;
}

void ZvDayViewController::setToDayNormalizedOffset(Date day, float offset)
{
    if (_parallaxState != ParallaxState::ExternallyControlled)
        return;
    const Ref self(this);
    const auto startsPage = [&](int role) { return day.absoluteTime() == _pages[role].day()->dayStart(); };
    // An offset measured from a neighbouring day is restated from the middle one, which avoids
    // changing the display date in mid-swipe: 0.25 from the previous day becomes -0.75. A
    // neighbour whose offset does not point toward the middle, or a day on none of the pages, is
    // made the middle page first.
    if (startsPage(kPrevious) && offset > 0)
        offset -= 1;
    else if (startsPage(kNext) && offset < 0)
        offset += 1;
    else if (!startsPage(kCurrent))
        _setDisplayDateAnimate(_calendar.componentsFromDate(kEraToDayUnits, day), false);
    _horizontalScrollingView->setContentOffset({(kCurrent + offset) * _pageWidth(), 0});
}

void ZvDayViewController::endExternallyControlledScrolling()
{
    if (_parallaxState == ParallaxState::ExternallyControlled)
        _parallaxState = ParallaxState::Idle;
}

bool ZvDayViewController::blockableScrollViewShouldAllowScrolling()
{
    const auto delegate = _delegate.lock();
    return !_eventGestureController->isBusy() &&
           (!delegate || delegate->dayviewControllerShouldAllowSwipeToChangeDays(this));
}

void ZvDayViewController::scrollViewDidScroll(const Ref<ScrollView>& scroller)
{
    // _rotatePagesToward shifts the offset before it places the pages; reacting to that shift
    // could start a second rotation on old frames.
    if (_adjusting)
        return;
    if (_needToCompleteScrollingAnimation || _needToCompleteDeceleration)
        _beginParallaxStateIfPossible();
    else
        _relayoutDaysDuringScrolling();

    for (const int role : {kPrevious, kNext}) {
        if (_isViewInVisibleRect(*_pages[role].view))
            _showPage(role);
    }
    _updateAllDayAreaHeight();
    if (_parallaxState == ParallaxState::Scrolling && _pageWidth() > 0) {
        // Date and offset are read after the rotation above, so they belong together: 0.6 pages
        // toward the next day is reported as -0.4 from that day.
        _tell(&Host::dayViewControllerDidScrollToDateNormalizedOffset, Date(_currentDay()->dayStart()),
              scroller->contentOffset().x / _pageWidth() - kCurrent);
    }
}

void ZvDayViewController::scrollViewWillBeginDragging(const Ref<ScrollView>&)
{
    // Springs are settled while _fingerDown is still false, so waiting dates are filled in and
    // _disableNotifyDateChangeDuringTracking does not hold back the date message.
    _completeScrollingAnimationIfNeeded();
    _completeDecelerationIfNeeded();
    _letGo();
    _fingerDown = true;
    _setNextAndPreviousFirstVisibleSecondToCurrent();
    _beginParallaxStateIfPossible();
}

void ZvDayViewController::scrollViewDidEndDraggingWillDecelerate(const Ref<ScrollView>&, bool decelerate)
{
    _fingerDown = false;
    if (decelerate)
        return;
    _applyPendingDates();
    _notifyDelegateOfSelectedDateChange();
    _endParallaxStateIfNeeded();
}

// The library's spring takes the place of the scroll view's own deceleration.
void ZvDayViewController::scrollViewWillBeginDecelerating(const Ref<ScrollView>& scroller)
{
    const float target = scroller->decelerationTargetOffset().x;
    const float distance = std::abs(CalRoundToScreenScale(target) - CalRoundToScreenScale(scroller->contentOffset().x));
    const float speed = std::abs(scroller->currentVelocity().x) * kMillisecondsPerSecond;
    scroller->stopDecelerating();

    const int role = std::clamp(static_cast<int>(std::lround(target / _pageWidth())), kPrevious, kNext);
    _showPage(role);
    // The speed is expressed relative to the distance left; 500 points per second over 250 points
    // at a screen scale of 2 gives 4. With no distance left it starts at 0 rather than dividing by
    // zero.
    _decelerationSpringFactory->setInitialVelocity(
        distance > 0 ? speed / distance * Environment::current().screenScale() : 0);
    // Raised before the spring starts, because setting its offset can call scrollViewDidScroll,
    // which would otherwise rotate the pages at once.
    _needToCompleteDeceleration = true;
    _startSpring(target, _decelerationSpringFactory);
    _tell(&Host::dayViewControllerDidStartDeceleratingTargettingDate, _pages[role].day()->displayDate());
}

void ZvDayViewController::_setOffsetQuietly(float x)
{
    const bool wasAdjusting = std::exchange(_adjusting, true);
    _horizontalScrollingView->setContentOffset({x, 0});
    _adjusting = wasAdjusting;
}

// The page that fills more than half of the pager becomes the middle one.
void ZvDayViewController::_relayoutDaysDuringScrolling()
{
    const float offset = _horizontalScrollingView->contentOffset().x - kCurrent * _pageWidth();
    if (std::abs(offset) <= _pageWidth() / 2)
        return;

    const int role = offset < 0 ? kPrevious : kNext;
    // Fills in a waiting date first; otherwise the next line would read the day the page showed
    // before.
    _showPage(role);
    const DateComponents date = _pages[role].day()->displayDate();
    // A programmed change has already stored its day in _displayDate, so arriving at that page
    // counts as no change and sends no message.
    const bool isNewDate = std::exchange(_displayDate, date) != date;
    if (isNewDate)
        _letGo();
    performWithoutAnimation([&] { _rotatePagesToward(role); });
    if (!_eventGestureController->draggingView())
        _scheduleScrollAfterAppearance(kPauseBeforeScrollingToEvents);
    if (isNewDate)
        _notifyDelegateOfSelectedDateChange();
}

// The page that falls off one end comes back at the other.
void ZvDayViewController::_rotatePagesToward(int role)
{
    const int direction = role - kCurrent;
    // Turning toward the next page makes an order of 9, 10, 11 into 10, 11, 9. The offset drops by
    // one width, for example from 640 to 240 at a width of 400, so the same page stays in view.
    std::ranges::rotate(_pages, role == kNext ? _pages.begin() + 1 : _pages.end() - 1);
    const float shift = -direction * _pageWidth();
    _setOffsetQuietly(_horizontalScrollingView->contentOffset().x + shift);
    shiftRunningSpring(*_horizontalScrollingView, shift);
    _placePages();

    // A page that was still waiting for its date is back where the one it shows is right.
    if (std::exchange(_pages[role].pendingDate, std::nullopt))
        return;
    // In the example of 9, 10, 11, the page showing 9 now waits for 12. If the finger turns back
    // before 12 is filled in, that page returns to the front still showing 9, and the waiting date
    // is dropped above.
    _pages[role].pendingDate = _dayAfter(_displayDate, direction);
    // While a finger is down the page keeps its old day until it comes into view in
    // scrollViewDidScroll or the drag is over.
    if (!_fingerDown)
        _applyPendingDates();
}

bool ZvDayViewController::_isViewInVisibleRect(const View& view) const
{
    return view.frame().intersects(_horizontalScrollingView->bounds());
}

void ZvDayViewController::_showPage(int role)
{
    if (const auto date = _pages[role].pendingDate)
        _setDayViewToDate(role, *date);
    if (!_pages[role].view->superview())
        _horizontalScrollingView->addSubview(_pages[role].view);
}

void ZvDayViewController::_applyPendingDates()
{
    for (const int role : {kPrevious, kNext}) {
        if (const auto date = _pages[role].pendingDate)
            _setDayViewToDate(role, *date);
    }
}

void ZvDayViewController::_notifyDelegateOfSelectedDateChange()
{
    if (!(_disableNotifyDateChangeDuringTracking && _fingerDown))
        _tell(&Host::dayViewControllerDidChangeDisplayDate, _displayDate);
}

void ZvDayViewController::_setDisplayDateAnimate(const DateComponents& date, bool animate)
{
    const Ref self(this);
    // Through the calendar, so that a date without an era equals the same day with one.
    const DateComponents day = _dayAfter(dateComponentsForDateOnly(date), 0);
    // Settling a spring can write _displayDate, so it has to happen before the new day is stored.
    _completeScrollingAnimationIfNeeded();
    _completeDecelerationIfNeeded();

    if (std::exchange(_displayDate, day) != day && _currentDay()) {
        if (animate && _viewAppeared && _springToDisplayDate())
            return;
        _relayoutDays();
        _setDayViewsAroundDate(day);
        _tell(&Host::dayViewControllerDidReloadData);
    }
    if (!_fingerDown)
        _endParallaxStateIfNeeded();
}

bool ZvDayViewController::_springToDisplayDate()
{
    _applyPendingDates();
    for (const int role : {kPrevious, kNext}) {
        if (_pages[role].day()->displayDate() == _displayDate) {
            _springToPage(role);
            return true;
        }
    }
    if (!_alwaysAnimate)
        return false;

    const bool isLater = _calendar.dateFromComponents(_displayDate).absoluteTime() > _currentDay()->dayStart();
    const int role = isLater ? kNext : kPrevious;
    // Lends the neighbouring page to a distant day. Going from 10 to 20, the rotation would leave
    // 10 as the page before 20, so _correctAfterScroll has the pages set around 20 at the end.
    _pages[role].pendingDate = _displayDate;
    _correctAfterScroll = true;
    _springToPage(role);
    return true;
}

void ZvDayViewController::_springToPage(int role)
{
    _needToCompleteScrollingAnimation = true;
    // Paired with the call in _completeScrollingAnimationIfNeeded, which lifts the block when it
    // takes the flag down.
    _eventGestureController->setCommitBlocked(true);
    _showPage(role);
    _setNextAndPreviousFirstVisibleSecondToCurrent();
    _startSpring(role * _pageWidth(), SpringFactory::sharedFactory());
}

void ZvDayViewController::_startSpring(float x, const Ref<SpringFactory>& factory)
{
    const unsigned spring = ++_springCount;
    animate(
        {.duration = springAnimationDuration(),
         .beginFromCurrentState = true,
         .allowUserInteraction = true,
         .factory = factory},
        [&] {
            _horizontalScrollingView->setContentOffset({x, 0});
        },
        weakly(this, [this, spring] {
            // Only the latest spring may finish: if 4 replaces 3, the completion of 3 sees a count
            // of 4 and does nothing.
            if (spring == _springCount)
                _finishSprings();
        }));
}

// Both bring the pages to where the spring leads, and leave the screen to catch up.
void ZvDayViewController::_completeScrollingAnimationIfNeeded()
{
    if (!std::exchange(_needToCompleteScrollingAnimation, false))
        return;
    _eventGestureController->setCommitBlocked(false);
    _relayoutDaysDuringScrolling();
    if (std::exchange(_correctAfterScroll, false))
        _setDayViewsAroundDate(_displayDate);
    _setNextAndPreviousFirstVisibleSecondToCurrent();
    _eventGestureController->updateDraggingOccurrence();
}

void ZvDayViewController::_completeDecelerationIfNeeded()
{
    if (!std::exchange(_needToCompleteDeceleration, false))
        return;
    const DateComponents before = _displayDate;
    _relayoutDaysDuringScrolling();
    _applyPendingDates();
    // The relayout has already reported the day if it changed, so this covers the case where the
    // page springs back to the same one.
    if (_displayDate == before)
        _notifyDelegateOfSelectedDateChange();
}

void ZvDayViewController::_finishSprings()
{
    // Read before the flag is cleared, since only a spring toward a set date posts the
    // notification.
    const bool wasSent = _needToCompleteScrollingAnimation;
    if (!wasSent && !_needToCompleteDeceleration)
        return;
    const Ref self(this);
    _completeScrollingAnimationIfNeeded();
    _completeDecelerationIfNeeded();
    _endParallaxStateIfNeeded();
    if (wasSent)
        NotificationCenter::defaultCenter().post(ZvDayViewController_ScrollDidEndAnimationNotification, self);
}

void ZvDayViewController::_beginParallaxStateIfPossible()
{
    if (_parallaxState != ParallaxState::Idle)
        return;
    _parallaxState = ParallaxState::Scrolling;
    _tell(&Host::dayViewControllerDidBeginScrolling);
}

void ZvDayViewController::_endParallaxStateIfNeeded()
{
    if (_parallaxState != ParallaxState::Scrolling)
        return;
    _parallaxState = ParallaxState::Idle;
    _tell(&Host::dayViewControllerDidEndScrolling);
}

} // namespace vesprane
