#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Subscription.h"
#include "platform/graphics/Geometry.h"
#include "platform/toolkit/Prelude.h"

namespace toolkit {

class ScrollView;

/// Moves a scroll view's offset frame by frame, so that its delegate hears every step. It keeps itself alive while
/// it runs.
class ScrollAnimation final : public Object {
public:
    ScrollAnimation(const Ref<ScrollView>& scrollView, Point target, double duration);

    /// Runs once when the animation arrives or is stopped, before the completion.
    void setAction(std::function<void()> action) { _action = std::move(action); }
    void setCompletion(std::function<void(bool finished)> completion) { _completion = std::move(completion); }

    /// Starts from the current offset. Without a duration it arrives before this returns.
    void start();
    /// Leaves the offset where it is and runs the action and the completion at once.
    void stop();
    bool isRunning() const { return static_cast<bool>(_frames); }

private:
    void _step(double progress);
    void _end(bool finished);

    Weak<ScrollView> _scrollView;
    Point _origin;
    Point _target;
    double _duration;
    std::function<void()> _action;
    std::function<void(bool)> _completion;
    Subscription _frames;
};

} // namespace toolkit
