#pragma once

#include "demo/Options.h"
#include "platform/foundation/Environment.h"

#include <atomic>

namespace demo {

/// The world that the options describe, with its files beneath a folder of the demo's own. It is current while it
/// lives.
class DemoEnvironment final : public Environment {
public:
    /// Without a window, time passes only in `settle` and background work runs there too, so every picture is the same.
    DemoEnvironment(const Options& options, const std::string& folder, bool hasWindow);

    /// Runs what is pending, and lets the clock leap until nothing moves.
    void settle();

    Date now() const override { return _dateAtZeroUptime + uptime(); }
    TimeInterval uptime() const override;
    bool usesThreads() const override { return _hasWindow; }

private:
    const bool _hasWindow;
    std::atomic<TimeInterval> _leaps = 0;
    Date _dateAtZeroUptime;
    Subscription _installation;
};

} // namespace demo
