/*
 * Steps a scroll view's offset from a per-frame callback. Starting records the origin and
 * subscribes, each frame sets an eased offset, and arrival, a stop or the loss of the scroll view
 * all lead to one ending, which cancels the frames before it calls out.
 */
#include "platform/toolkit/animation/ScrollAnimation.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/views/ScrollView.h"

namespace toolkit {

ScrollAnimation::ScrollAnimation(const Ref<ScrollView>& scrollView, Point target, double duration)
    : _scrollView(scrollView), _target(target), _duration(duration)
{
}

void ScrollAnimation::start()
{
    if (const auto scrollView = _scrollView.lock())
        _origin = scrollView->contentOffset();

    const Ref<ScrollAnimation> self(this);
    const double duration = areAnimationsEnabled() ? _duration * slowAnimationCoefficient() : 0;
    _frames =
        onEveryFrame([self, duration, start = frameTime()](double now) { self->_step((now - start) / duration); });
    // This comes after the subscription, because _end does nothing unless the animation is
    // running.
    if (duration <= 0)
        _step(1);
}

void ScrollAnimation::stop()
{
    _end(false);
}

void ScrollAnimation::_step(double progress)
{
    const auto scrollView = _scrollView.lock();
    if (!scrollView) {
        _end(false);
        return;
    }

    const auto share = static_cast<float>(TimingFunction::easeInOut().progressAt(progress));
    scrollView->setContentOffset(share < 1 ? _origin + (_target - _origin) * share : _target);
    if (share >= 1)
        _end(true);
}

void ScrollAnimation::_end(bool finished)
{
    if (!isRunning())
        return;

    // Cancelling may drop the last other reference, the one in the frame callback, so this one
    // keeps the members valid until both callbacks have run.
    const Ref<ScrollAnimation> self(this);
    _frames.cancel();
    if (const auto action = std::exchange(_action, nullptr))
        action();
    if (const auto completion = std::exchange(_completion, nullptr))
        completion(finished);
}

} // namespace toolkit
