/*
 * Runs work on the main run loop, on a pool of workers or in serial order, and counts groups of
 * work until they are finished. A `Queue` is a handle to a shared implementation, which decides
 * where work runs. While work runs, an `Activity` on the thread's stack notes its queue and
 * whether it counts as background work; `isMainThread` and `isCurrent` read these notes. A
 * `CompletionGroup` adds a shared count that `enter` raises and `leave` lowers.
 */
#include "platform/foundation/loop/Queue.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Precondition.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WorkerPool.h"

#include <future>

namespace foundation {

class Queue::Implementation {
public:
    virtual ~Implementation() = default;

    virtual void async(Work work) = 0;
    virtual void sync(const Work& work) = 0;
    virtual bool isCurrent() const;
};

namespace {

using Work = Queue::Work;

/// Notes, for as long as it lives, whose work this thread is running.
class Activity {
public:
    Activity(const Queue::Implementation* queue, bool isBackground) : _queue(queue), _isBackground(isBackground)
    {
        // Activities form a chain through the thread's stack and end in reverse order. The chain
        // holds their addresses, so they cannot be copied.
        _outer = std::exchange(_innermost, this);
    }
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;
    ~Activity() { _innermost = _outer; }

    static bool isInBackground() { return _innermost && _innermost->_isBackground; }

    static bool isWithin(const Queue::Implementation* queue)
    {
        // Searches the outer activities too: a queue is still current while its work runs another
        // queue's work through `sync`.
        for (const Activity* activity = _innermost; activity; activity = activity->_outer) {
            if (activity->_queue == queue)
                return true;
        }
        return false;
    }

private:
    static constinit inline thread_local const Activity* _innermost = nullptr;

    const Queue::Implementation* const _queue;
    const bool _isBackground;
    const Activity* _outer;
};

class MainQueue final : public Queue::Implementation {
public:
    void async(Work work) override { RunLoop::main().post(std::move(work)); }

    void sync(const Work& work) override
    {
        if (RunLoop::main().isOnOwnThread()) {
            // Marks the work as not in background, so `isMainThread` holds inside it even if
            // background work on this thread made the call.
            const Activity activity(this, false);
            work();
            return;
        }
        // The task only refers to `work`, which stays alive because the caller waits below.
        // `outcome.get()` also rethrows what the work threw.
        auto task = std::make_shared<std::packaged_task<void()>>(std::cref(work));
        auto outcome = task->get_future();
        async([task = std::move(task)] { (*task)(); });
        outcome.get();
    }

    bool isCurrent() const override { return isMainThread(); }
};

class GlobalQueue final : public Queue::Implementation {
public:
    explicit GlobalQueue(QueuePriority priority) : _priority(priority) {}

    void async(Work work) override
    {
        // The bare `this` will do, since `Queue::global` keeps its two queues in static variables.
        WorkerPool::shared().submit(_priority, [this, work = std::move(work)] {
            const Activity activity(this, true);
            work();
        });
    }

    void sync(const Work& work) override
    {
        // A global queue keeps no order, so the work runs at once on the caller's thread and
        // inherits its background mark.
        const Activity activity(this, Activity::isInBackground());
        work();
    }

private:
    const QueuePriority _priority;
};

/// A caller of `sync` runs what is ahead of it itself, so it never depends on a free worker.
class SerialQueue final : public Queue::Implementation, public std::enable_shared_from_this<SerialQueue> {
public:
    explicit SerialQueue(std::string label) : _label(std::move(label)) {}

    void async(Work work) override
    {
        // An entry without work stands for a caller of `sync`. Empty work would be taken for one
        // that does not exist and would block the line.
        require(static_cast<bool>(work), "The queue " + _label + " was given no work");
        const std::lock_guard lock(_mutex);
        _line.push_back({std::move(work), nullptr});
        _callWorkerIfNeeded();
    }

    void sync(const Work& work) override
    {
        // This thread already runs the queue's work, so waiting for a turn would mean waiting for
        // itself.
        if (isCurrent()) {
            work();
            return;
        }

        std::unique_lock lock(_mutex);
        // The lock's address marks this caller's place; it is unique for as long as the caller
        // waits.
        _line.push_back({nullptr, &lock});
        while (true) {
            // Wakes for work at the front, which this thread then runs itself, or for its own
            // place. The line is not empty here, because that place stays in it until the turn is
            // taken.
            _becameFree.wait(lock, [&] { return !_isBusy && (_line.front().work || _line.front().waiter == &lock); });
            if (!_line.front().work)
                break;
            _runNext(lock);
            lock.lock();
        }
        // Declared before the activity, so the queue becomes free only after the activity has
        // ended.
        const Subscription turn = _takeTurn(lock);
        const Activity activity(this, Activity::isInBackground());
        work();
    }

private:
    /// Either work to run, or the place of a caller of `sync`.
    struct Entry {
        Work work;
        const void* waiter;
    };

    bool _canRunNext() const { return !_isBusy && !_line.empty() && _line.front().work; }

    // The flag is set only when a worker is really called, so one call at most is pending. A
    // caller of `sync` at the front needs none, as it runs its own work.
    void _callWorkerIfNeeded()
    {
        if (!_canRunNext() || std::exchange(_isWorkerCalled, true))
            return;
        WorkerPool::shared().submit(QueuePriority::Default, [self = shared_from_this()] {
            std::unique_lock lock(self->_mutex);
            // Cleared before the work runs, so that the end of this turn can call a worker for the
            // next entry. A caller of `sync` may have emptied the line meanwhile, hence the second
            // check.
            self->_isWorkerCalled = false;
            if (self->_canRunNext())
                self->_runNext(lock);
        });
    }

    /// Removes the first entry and unlocks; the queue is busy for as long as the handle lives.
    Subscription _takeTurn(std::unique_lock<std::mutex>& lock)
    {
        _line.pop_front();
        _isBusy = true;
        lock.unlock();
        return Subscription([self = shared_from_this()] {
            const std::lock_guard freeing(self->_mutex);
            self->_isBusy = false;
            // Wakes every waiter, because only the one at the front may go on if the line holds no
            // work before it.
            self->_becameFree.notify_all();
            self->_callWorkerIfNeeded();
        });
    }

    void _runNext(std::unique_lock<std::mutex>& lock)
    {
        const Work work = std::move(_line.front().work);
        const Subscription turn = _takeTurn(lock);
        // Counts as background even when a caller of `sync` on the main thread runs it.
        const Activity activity(this, true);
        work();
    }

    const std::string _label;
    // Guards the line and both flags, and is not held while work runs.
    std::mutex _mutex;
    std::condition_variable _becameFree;
    std::deque<Entry> _line;
    bool _isBusy = false;
    bool _isWorkerCalled = false;
};

} // namespace

bool isMainThread()
{
    // Background work may run on the main thread, as in `CompletionGroup::wait` without threads,
    // and is then not taken for main-thread work.
    return !Activity::isInBackground() && RunLoop::main().isOnOwnThread();
}

bool Queue::Implementation::isCurrent() const
{
    return Activity::isWithin(this);
}

Queue::Queue(std::shared_ptr<Implementation> implementation) : _implementation(std::move(implementation)) {}

Queue Queue::main()
{
    static const Queue queue(std::make_shared<MainQueue>());
    return queue;
}

Queue Queue::global(QueuePriority priority)
{
    static const Queue standard(std::make_shared<GlobalQueue>(QueuePriority::Default));
    static const Queue low(std::make_shared<GlobalQueue>(QueuePriority::Low));
    return priority == QueuePriority::Low ? low : standard;
}

Queue Queue::serial(std::string label)
{
    return Queue(std::make_shared<SerialQueue>(std::move(label)));
}

void Queue::async(Work work) const
{
    _implementation->async(std::move(work));
}

void Queue::sync(const Work& work) const
{
    _implementation->sync(work);
}

Subscription Queue::after(TimeInterval delay, Work work) const
{
    // Straight from the timer, so that cancelling holds up to the moment the work runs.
    if (_implementation == main()._implementation)
        return RunLoop::main().after(delay, std::move(work));
    // For other queues, cancelling works only until the timer fires and hands the work over.
    return RunLoop::main().after(delay, [queue = *this, work = std::move(work)] { queue.async(work); });
}

bool Queue::isCurrent() const
{
    return _implementation->isCurrent();
}

struct CompletionGroup::State {
    std::mutex mutex;
    std::condition_variable emptied;
    int unfinishedCount = 0;
    std::vector<std::pair<Queue, Work>> followers;
};

CompletionGroup::CompletionGroup() : _state(std::make_shared<State>()) {}

void CompletionGroup::async(const Queue& queue, Work work) const
{
    // Entered before the work is handed over, so `wait` cannot find the group empty in between.
    enter();
    queue.async([group = *this, work = std::move(work)] {
        // Leaves the group when the work returns, and also if it throws.
        const Subscription leaving([&group] { group.leave(); });
        work();
    });
}

void CompletionGroup::enter() const
{
    const std::lock_guard lock(_state->mutex);
    ++_state->unfinishedCount;
}

void CompletionGroup::leave() const
{
    // Keeps the state, and with it the locked mutex, until the end of the call even if the group
    // itself is destroyed meanwhile.
    const std::shared_ptr<State> state = _state;
    const std::lock_guard lock(state->mutex);
    require(state->unfinishedCount > 0, "A group was left more often than it was entered");
    if (--state->unfinishedCount > 0)
        return;

    // Taking the list out leaves it empty, so followers run once even if the group is entered
    // again.
    for (auto& [queue, work] : std::exchange(state->followers, {}))
        queue.async(std::move(work));
    state->emptied.notify_all();
}

bool CompletionGroup::wait(std::optional<TimeInterval> timeout) const
{
    std::unique_lock lock(_state->mutex);
    const auto isFinished = [this] { return _state->unfinishedCount == 0; };

    if (!Environment::current().usesThreads()) {
        // Without threads the caller runs the pool's work itself, until the group is finished or
        // nothing is left to run. A timeout of 0 or less runs nothing. The mutex is released
        // meanwhile, because the work locks it in `leave`.
        for (bool hasRun = !timeout || *timeout > 0; hasRun && !isFinished(); lock.lock()) {
            lock.unlock();
            hasRun = WorkerPool::shared().runNext();
        }
        return isFinished();
    }
    if (timeout)
        return _state->emptied.wait_for(lock, std::chrono::duration<double>(*timeout), isFinished);
    _state->emptied.wait(lock, isFinished);
    return true;
}

void CompletionGroup::notify(const Queue& queue, Work work) const
{
    // Count and list share the mutex with `leave`, so a follower is either queued at once or found
    // by the last `leave`.
    const std::lock_guard lock(_state->mutex);
    if (_state->unfinishedCount > 0)
        _state->followers.emplace_back(queue, std::move(work));
    else
        queue.async(std::move(work));
}

} // namespace foundation
