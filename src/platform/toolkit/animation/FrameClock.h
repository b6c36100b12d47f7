#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/Prelude.h"

namespace toolkit {

constexpr double kFrameInterval = 1.0 / 60;

/// Seconds on the run loop's clock, which never jumps.
double frameTime();

/// Calls `step` with `frameTime()` before each frame until the handle is dropped. This is for motion that ends: the
/// application counts as animating meanwhile. What goes on for ever (a caret, a spinner) uses a timer instead.
Subscription onEveryFrame(std::function<void(double now)> step);

/// Whether any step waits for frames.
bool isFrameClockRunning();

} // namespace toolkit
