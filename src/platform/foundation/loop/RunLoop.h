#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/foundation/dates/Date.h"

#include <functional>
#include <memory>
#include <optional>

namespace foundation {

/// The main thread's work: posted calls and timers. It owns no thread. Whoever owns the process's loop calls
/// `runDue()`, sleeps for `timeUntilNextWork()`, and is woken early by the wake-up handler. Work may be added from any
/// thread.
class RunLoop {
public:
    using Work = std::function<void()>;

    /// The loop of the current environment.
    static RunLoop& main();

    RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    ~RunLoop();

    /// The clock of timers and animations, in seconds. It never jumps when the date is set.
    TimeInterval now() const;

    /// Runs the work on the next turn, in the order of posting.
    void post(Work work);

    /// Runs the work once; a delay of 0 means the next turn.
    Subscription after(TimeInterval delay, Work work);

    /// Runs the work every `interval`, first after `firstDelay` or one interval. Missed beats are not made up for.
    Subscription every(TimeInterval interval, Work work);
    Subscription every(TimeInterval interval, TimeInterval firstDelay, Work work);

    /// Runs the work at the end of every turn, without keeping the loop awake.
    Subscription atEndOfEachTurn(Work work);

    /// One turn: runs what was posted or due when it began, and says whether there was any. Main thread only.
    bool runDue();

    /// 0 when a turn has something to do now; nothing when there is nothing to wait for.
    std::optional<TimeInterval> timeUntilNextWork() const;

    /// The handler is called, on any thread, when new work may end a sleep early. It must only signal the main thread.
    void setWakeUpHandler(std::function<void()> handler);

    /// Sleeps in real time until there is work or the time-out has passed, for a host that has nothing else to wait on.
    void waitForWork(TimeInterval timeout);

    /// Whether the caller's thread is the one that runs this loop.
    bool isOnOwnThread() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

/// The main thread is the one that runs the loop, and before the first turn the process's first thread. The work of a
/// background queue never counts as on it, wherever that runs.
bool isMainThread();

} // namespace foundation
