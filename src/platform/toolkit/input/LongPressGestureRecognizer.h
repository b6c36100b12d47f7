#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/input/GestureRecognizer.h"

namespace toolkit {

/// Begins once a finger has rested long enough, and then follows it until it lifts.
class LongPressGestureRecognizer final : public GestureRecognizer {
public:
    explicit LongPressGestureRecognizer(Action action) : GestureRecognizer(std::move(action)) {}

    /// Seconds. With 0 the gesture begins as the finger lands.
    double minimumPressDuration() const { return _minimumPressDuration; }
    void setMinimumPressDuration(double seconds) { _minimumPressDuration = seconds; }

private:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void reset() override { _timer.cancel(); }

    double _minimumPressDuration = 0.5;
    Subscription _timer;
};

} // namespace toolkit
