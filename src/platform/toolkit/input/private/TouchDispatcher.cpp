/*
 * Routes pointer events to one contest per pointer. A start hit-tests the tree and may open a
 * contest in _contests; a move updates it, and an end or a cancellation takes it out of the map
 * before the last update. _lastTap carries a finished tap over to the next start, so that repeated
 * taps can be counted.
 */
#include "platform/toolkit/input/private/TouchDispatcher.h"

#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/animation/private/Animator.h"
#include "platform/toolkit/input/private/TouchContest.h"
#include "platform/toolkit/views/View.h"

#include <algorithm>

namespace toolkit {
namespace {

constexpr double kDoubleTapInterval = 0.3;
constexpr float kDoubleTapDistance = 30;

bool isRunning(const Ref<GestureRecognizer>& recognizer)
{
    return recognizer->state() == GestureState::Began || recognizer->state() == GestureState::Changed;
}

} // namespace

TouchDispatcher::~TouchDispatcher()
{
    // A recognizer and the view of its touch own each other until the touch ends.
    for (const auto& [pointer, contest] : _contests)
        contest->abandon();
}

// A start on a pointer that still has a contest cancels that one first, so a pointer never has
// two. Later events of a pointer that _begin() refused find no contest and are dropped.
void TouchDispatcher::handle(View& root, PointerId pointer, TouchPhase phase, Point location)
{
    if (phase == TouchPhase::Began) {
        _cancel(pointer);
        _begin(root, pointer, location);
    } else if (phase != TouchPhase::Moved) {
        _end(pointer, phase, location);
    } else if (const auto found = _contests.find(pointer); found != _contests.end()) {
        found->second->update(phase, location, frameTime());
    }
}

void TouchDispatcher::cancelAll()
{
    // Looks up the first entry afresh each time, as a cancellation may remove others too and leave
    // an iterator dangling.
    while (!_contests.empty())
        _cancel(_contests.begin()->first);
}

void TouchDispatcher::cancelUndecidedTouchesIn(const Ref<View>& view)
{
    // Walks a copy, since _cancel() changes the map; a pointer that has left it meanwhile is
    // passed over there.
    for (const auto contests = _contests; const auto& [pointer, contest] : contests) {
        if (!contest->isDecided() && contest->touch()->view()->isDescendantOfView(view))
            _cancel(pointer);
    }
}

Touches TouchDispatcher::allTouches() const
{
    Touches touches;
    for (const auto& [pointer, contest] : _contests)
        touches.push_back(contest->touch());
    return touches;
}

void TouchDispatcher::_begin(View& root, PointerId pointer, Point location)
{
    const double now = frameTime();
    const auto view = root.hitTestWithEvent(location, {allTouches(), now});
    // A new start uses up the last tap, even if it hits no view.
    const auto lastTap = std::exchange(_lastTap, std::nullopt);
    if (!view || _isBusy(view))
        return;

    // Time runs from the lift of the last tap to this start: lifted at 10.0 and down at 10.25
    // nearby gives count 2, down at 10.4 gives 1.
    const bool repeats = lastTap && now - lastTap->time <= kDoubleTapInterval &&
                         (location - lastTap->location).length() <= kDoubleTapDistance;
    const auto contest = make<TouchContest>(*this, make<Touch>(view, location, now, repeats ? lastTap->count + 1 : 1));
    // Stored before begin(), so that a cancellation set off by it finds the contest.
    _contests[pointer] = contest;
    contest->begin();
}

void TouchDispatcher::_end(PointerId pointer, TouchPhase phase, Point location)
{
    // Taken out first: what the touch sets off may cancel all touches.
    const auto entry = _contests.extract(pointer);
    if (!entry)
        return;

    const Ref<TouchContest>& contest = entry.mapped();
    contest->update(phase, location, frameTime());
    if (phase == TouchPhase::Ended && contest->touch()->travel().length() < kTouchSlop)
        _lastTap = Tap{location, frameTime(), contest->touch()->tapCount()};
}

void TouchDispatcher::_cancel(PointerId pointer)
{
    if (const auto found = _contests.find(pointer); found != _contests.end())
        _end(pointer, TouchPhase::Cancelled, found->second->touch()->locationInView(nullptr));
}

bool TouchDispatcher::_isBusy(const Ref<View>& touched) const
{
    // Refuses a second finger on the very same view; the loop below also looks at the views around
    // it.
    if (std::ranges::any_of(allTouches(), [&](const auto& touch) { return touch->view() == touched; }))
        return true;
    for (auto view = touched; view; view = view->superview()) {
        if (Animator::blocksTouches(*view->layer()) || std::ranges::any_of(view->gestureRecognizers(), isRunning))
            return true;
    }
    return false;
}

} // namespace toolkit
