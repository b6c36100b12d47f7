/*
 * Takes one touch from landing to lift. begin collects recognizers from the touched view up to the
 * root and gives each a callback to claim the touch; update tells them of a change before the view
 * hears of it. The view's share is tracked by _delivery, which goes from Withheld to Begun to
 * Over, or straight to Over, and never back. Both the scroll grace and recognizers that delay
 * touches can keep it at Withheld.
 */
#include "platform/toolkit/input/private/TouchContest.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/toolkit/input/PanGestureRecognizer.h"
#include "platform/toolkit/input/private/TouchDispatcher.h"
#include "platform/toolkit/views/ScrollView.h"

#include <algorithm>

namespace toolkit {
namespace {

/// How long a touch in a scroll view has to turn into a drag before what lies under it reacts.
constexpr double kScrollGrace = 0.1;

bool liesInDelayingScrollView(const Ref<View>& touched)
{
    for (auto view = touched; view; view = view->superview()) {
        const auto scrollView = as<ScrollView>(view);
        // The nearest scroll view with scrolling enabled decides alone; those further out are not
        // asked.
        if (scrollView && scrollView->isScrollEnabled())
            return scrollView->delaysContentTouches();
    }
    return false;
}

} // namespace

TouchContest::TouchContest(TouchDispatcher& dispatcher, const Ref<Touch>& touch)
    : _dispatcher(dispatcher), _touch(touch)
{
}

void TouchContest::begin()
{
    // Has to come before _gatherRecognizers, which reads _stopsScrolling.
    _catchMovingScrollViews();
    _gatherRecognizers();
    if (_stopsScrolling) {
        _delivery = Delivery::Over;
    } else if (liesInDelayingScrollView(_touch->view())) {
        _scrollGrace = RunLoop::main().after(kScrollGrace, weakly(this, [this] {
                                                 // _beginDeliveryIfDue holds back while _scrollGrace
                                                 // is set, so it is cleared before the call.
                                                 _scrollGrace.cancel();
                                                 _beginDeliveryIfDue();
                                             }));
    }
    _informRecognizers();
    _beginDeliveryIfDue();
}

void TouchContest::update(TouchPhase phase, Point location, double timestamp)
{
    // Recognizers and views called from here may cause the contest to be dropped, so it holds on
    // to itself until the end.
    const Ref<TouchContest> self(this);
    _touch->_update(phase, location, timestamp);
    _informRecognizers();

    if (phase == TouchPhase::Moved) {
        _beginDeliveryIfDue();
        // If the wait ends with this very move, the view gets Began at the landing point and then
        // Moved.
        if (_delivery == Delivery::Begun)
            _send(phase, location);
        return;
    }

    // A view that has left the screen under the finger must not act on it.
    const bool completes = phase == TouchPhase::Ended && _touch->view()->window();
    _scrollGrace.cancel();
    // A tap shorter than kScrollGrace has not reached the view yet. With the timer cleared it gets
    // Began here and Ended right after, unless a recognizer has taken the touch or still withholds
    // it.
    if (completes)
        _beginDeliveryIfDue();
    _endDelivery(completes ? TouchPhase::Ended : TouchPhase::Cancelled);
    for (const auto& scrollView : std::exchange(_caughtScrollViews, {}))
        scrollView->_settleAfterCatch();
}

void TouchContest::abandon()
{
    // Set first, so that a callback from a failing recognizer cannot start delivery.
    _delivery = Delivery::Over;
    for (const auto& recognizer : _recognizers) {
        if (_follows(recognizer))
            recognizer->fail();
    }
}

void TouchContest::_catchMovingScrollViews()
{
    for (auto view = _touch->view(); view; view = view->superview()) {
        const auto scrollView = as<ScrollView>(view);
        if (!scrollView || !scrollView->isDecelerating())
            continue;
        // _catch stands on the left so that it runs for each decelerating scroll view; the other
        // way round, it would be skipped once one had answered true.
        _stopsScrolling = scrollView->_catch() || _stopsScrolling;
        _caughtScrollViews.push_back(scrollView);
    }
}

void TouchContest::_gatherRecognizers()
{
    for (auto view = _touch->view(); view; view = view->superview()) {
        for (const auto candidates = view->gestureRecognizers(); const auto& recognizer : candidates) {
            // A touch that stops a scroll may start the next one, but means nothing else.
            if ((_stopsScrolling && !as<PanGestureRecognizer>(recognizer)) || !recognizer->_accepts(_touch))
                continue;
            // The bare pointer is enough, because _recognizers holds a reference for the life of
            // the contest.
            recognizer->_follow(_touch, weakly(this, [this, winner = recognizer.get()] { _claim(winner); }),
                                weakly(this, &TouchContest::_beginDeliveryIfDue));
            _recognizers.push_back(recognizer);
        }
    }
}

bool TouchContest::_follows(const Ref<GestureRecognizer>& recognizer) const
{
    // A recognizer collected here may have let go of this touch since, and is then neither told of
    // it nor failed over it.
    return recognizer->_touch == _touch;
}

void TouchContest::_informRecognizers()
{
    const Subscription restore([this, was = std::exchange(_isInforming, true)] { _isInforming = was; });
    for (const auto& recognizer : _recognizers) {
        // Asked afresh at each step, because telling one recognizer may end the part of those
        // after it.
        if (_follows(recognizer))
            recognizer->_touchChanged();
    }
}

void TouchContest::_claim(const Ref<GestureRecognizer>& winner)
{
    // Marked before the dispatcher is asked to cancel undecided touches, so that this one no
    // longer counts among them.
    _isDecided = true;
    _scrollGrace.cancel();
    // A winner that does not cancel touches leaves _delivery alone, and the view goes on hearing
    // of the touch.
    if (winner->cancelsTouchesInView())
        _endDelivery(TouchPhase::Cancelled);
    for (const auto& recognizer : _recognizers) {
        if (recognizer != winner && _follows(recognizer))
            recognizer->fail();
    }
    _dispatcher.cancelUndecidedTouchesIn(winner->view());
}

void TouchContest::_beginDeliveryIfDue()
{
    // While the recognizers are being told, one that fails says nothing yet about those after it.
    if (_delivery != Delivery::Withheld || _isInforming || _scrollGrace)
        return;
    const auto withholds = [this](const auto& recognizer) {
        return recognizer->delaysTouchesBegan() && _follows(recognizer);
    };
    // A single delaying recognizer that still follows the touch is enough to hold it back.
    if (std::ranges::any_of(_recognizers, withholds))
        return;

    _delivery = Delivery::Begun;
    // A finger that landed at (10, 10) and is now at (14, 10) is still reported as beginning at
    // (10, 10).
    _send(TouchPhase::Began, _touch->_firstLocation);
}

void TouchContest::_endDelivery(TouchPhase phase)
{
    // The view hears of an end only if it heard of the beginning. Over is stored before sending,
    // so a call made from within the view's handler does not send a second end.
    if (std::exchange(_delivery, Delivery::Over) == Delivery::Begun)
        _send(phase, _touch->_location);
}

// Changes the touch itself for the length of the call and then puts it back, so that recognizers
// afterwards read the finger's real phase and place.
void TouchContest::_send(TouchPhase phase, Point location)
{
    // The view may hear of the touch late, or of a cancellation that the finger knows nothing about.
    const Subscription restore([touch = _touch, actualPhase = std::exchange(_touch->_phase, phase),
                                actualLocation = std::exchange(_touch->_location, location)] {
        touch->_phase = actualPhase;
        touch->_location = actualLocation;
    });

    const Ref<View> view = _touch->view();
    const Touches touches{_touch};
    const TouchEvent event{_dispatcher.allTouches(), _touch->timestamp()};
    switch (phase) {
    case TouchPhase::Began: view->touchesBeganWithEvent(touches, event); break;
    case TouchPhase::Moved: view->touchesMovedWithEvent(touches, event); break;
    case TouchPhase::Ended: view->touchesEndedWithEvent(touches, event); break;
    case TouchPhase::Cancelled: view->touchesCancelledWithEvent(touches, event); break;
    }
}

} // namespace toolkit
