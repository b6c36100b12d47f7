#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/foundation/dates/Date.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace foundation {

enum class QueuePriority { Default, Low };

/// A handle to a line of work; copies name the same queue, and work that was added runs even when no handle is left.
/// In an environment without threads, background work runs when it is waited for or drained.
class Queue {
public:
    using Work = std::function<void()>;

    /// The main run loop.
    static Queue main();
    /// Runs its work in the background, several pieces at once.
    static Queue global(QueuePriority priority = QueuePriority::Default);
    /// A new background queue that runs one piece at a time, in order.
    static Queue serial(std::string label);

    void async(Work work) const;

    /// Runs the work after what the queue already holds and waits for it; what it throws reaches the caller.
    /// Called from the queue's own work, or for the main queue on the main thread, it runs at once.
    void sync(const Work& work) const;

    /// Adds the work once the delay has passed on the run loop's clock.
    Subscription after(TimeInterval delay, Work work) const;

    /// Whether the caller is running as this queue's work.
    bool isCurrent() const;

    class Implementation;

private:
    explicit Queue(std::shared_ptr<Implementation> implementation);

    std::shared_ptr<Implementation> _implementation;
};

/// Counts unfinished work, so that its end can be waited for or followed. Copies name the same group.
class CompletionGroup {
public:
    CompletionGroup();

    /// Adds the work to the queue, and counts it until it has run.
    void async(const Queue& queue, Queue::Work work) const;
    void enter() const;
    void leave() const;

    /// Says whether all work finished in time.
    bool wait(std::optional<TimeInterval> timeout = std::nullopt) const;

    /// Adds the work to the queue as soon as nothing is unfinished.
    void notify(const Queue& queue, Queue::Work work) const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace foundation
