/*
 * Keeps posted calls and timers in one map sorted by deadline and runs them in turns on the thread
 * that calls `runDue()`. Adding work files a task under the lock and calls the wake-up handler if
 * the task became the earliest. A turn checks for time changes, takes due tasks one at a time,
 * then runs the end-of-turn tasks. Work is called without the lock, so it may add or cancel tasks.
 */
#include "platform/foundation/loop/RunLoop.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Precondition.h"
#include "platform/foundation/loop/TimeChangeMonitor.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace foundation {
namespace {

/// A deadline this near counts as reached, so that rounding never costs a turn.
constexpr TimeInterval kTolerance = 1e-9;

// On Linux the id of a process's first thread equals `getpid()`, so `thread` can start with that
// value before any turn.
pid_t currentThread()
{
    thread_local const pid_t thread = gettid();
    return thread;
}

} // namespace

/// Posted work is a timer without a delay. Work is always released outside the lock: its destructor may add more.
struct RunLoop::State : std::enable_shared_from_this<State> {
    // Compared by deadline, then by order, so tasks with equal deadlines run as they were added.
    struct Place {
        TimeInterval deadline = 0;
        std::uint64_t order = 0;

        auto operator<=>(const Place&) const = default;
    };

    struct Task {
        Work work;
        TimeInterval interval = 0;
        Place place;
        std::atomic<bool> isCancelled = false;
    };

    /// The loop alone owns the task, so its work is released on the main thread.
    std::weak_ptr<Task> schedule(TimeInterval delay, TimeInterval interval, Work work)
    {
        auto task = std::make_shared<Task>();
        task->work = std::move(work);
        task->interval = interval;

        std::unique_lock lock(mutex);
        task->place = {environment.uptime() + (delay > 0 ? delay : 0), nextOrder++};
        std::weak_ptr<Task> scheduled = task;
        const Place place = task->place;
        const auto entry = tasks.emplace(place, std::move(task)).first;
        const bool isFirst = entry == tasks.begin();
        // Only a new earliest deadline can cut a sleep short. The handler is copied here and
        // called after unlocking, so it may use the loop itself.
        const auto wakeUp = isFirst ? wakeUpHandler : nullptr;
        workArrived.notify_all();
        lock.unlock();

        if (wakeUp)
            wakeUp();
        return scheduled;
    }

    Subscription subscriptionTo(const std::weak_ptr<Task>& weakTask)
    {
        return Subscription([weakState = weak_from_this(), weakTask] {
            const auto state = weakState.lock();
            const auto cancelled = weakTask.lock();
            if (!state || !cancelled)
                return;
            // `cancelled` was obtained before the lock, so it is released after it. End-of-turn
            // tasks keep order 0, which no scheduled task has, so erasing their place leaves the
            // map as it is.
            const std::lock_guard lock(state->mutex);
            cancelled->isCancelled = true;
            state->tasks.erase(cancelled->place);
            std::erase(state->endOfTurnTasks, cancelled);
        });
    }

    /// The next task that was due at `time` and added before `order`; a repeating one is put back for its next beat.
    std::shared_ptr<Task> takeDue(TimeInterval time, std::uint64_t order)
    {
        const std::lock_guard lock(mutex);
        for (auto entry = tasks.begin(); entry != tasks.end() && entry->first.deadline <= time + kTolerance; ++entry) {
            // Skipped rather than ending the search: the map is sorted by deadline, so a task
            // added earlier may still follow.
            if (entry->first.order >= order)
                continue;

            std::shared_ptr<Task> task = std::move(tasks.extract(entry).mapped());
            if (task->interval > 0) {
                // Beats stay in step with the old deadline: due at 10 every 2 seconds and taken at
                // 15, floor(5 / 2) + 1 gives 3 beats, so the next is at 16. The new order keeps it
                // out of the current turn.
                const double beats = std::floor((time + kTolerance - task->place.deadline) / task->interval) + 1;
                task->place = {task->place.deadline + std::max(beats, 1.0) * task->interval, nextOrder++};
                // Put back before it runs, so the work can cancel its own timer.
                tasks.emplace(task->place, task);
            }
            return task;
        }
        return nullptr;
    }

    template <class T>
    T read(const T& member)
    {
        const std::lock_guard lock(mutex);
        return member;
    }

    bool dropTasks()
    {
        std::unique_lock lock(mutex);
        const auto dropped = std::pair(std::exchange(tasks, {}), std::exchange(endOfTurnTasks, {}));
        lock.unlock();
        return !dropped.first.empty() || !dropped.second.empty();
    }

    Environment& environment = Environment::current();
    TimeChangeMonitor timeChanges;
    std::atomic<pid_t> thread = getpid();

    std::mutex mutex;
    std::condition_variable workArrived;
    std::map<Place, std::shared_ptr<Task>> tasks;
    std::vector<std::shared_ptr<Task>> endOfTurnTasks;
    std::uint64_t nextOrder = 1;
    std::function<void()> wakeUpHandler;
};

RunLoop& RunLoop::main()
{
    return Environment::current().shared<RunLoop>();
}

RunLoop::RunLoop() : _state(std::make_shared<State>()) {}

RunLoop::~RunLoop()
{
    // Cleared first, so that work added by destructors during the dropping below does not call the
    // handler.
    setWakeUpHandler(nullptr);
    while (_state->dropTasks()) {
    }
}

TimeInterval RunLoop::now() const
{
    return _state->environment.uptime();
}

void RunLoop::post(Work work)
{
    _state->schedule(0, 0, std::move(work));
}

Subscription RunLoop::after(TimeInterval delay, Work work)
{
    return _state->subscriptionTo(_state->schedule(delay, 0, std::move(work)));
}

Subscription RunLoop::every(TimeInterval interval, Work work)
{
    return every(interval, interval, std::move(work));
}

Subscription RunLoop::every(TimeInterval interval, TimeInterval firstDelay, Work work)
{
    // An interval of 0 is how the state marks a task that runs once.
    require(interval > 0, "A repeating timer needs an interval above zero");
    return _state->subscriptionTo(_state->schedule(firstDelay, interval, std::move(work)));
}

Subscription RunLoop::atEndOfEachTurn(Work work)
{
    const auto task = std::make_shared<State::Task>();
    task->work = std::move(work);

    const std::lock_guard lock(_state->mutex);
    _state->endOfTurnTasks.push_back(task);
    return _state->subscriptionTo(task);
}

bool RunLoop::runDue()
{
    _state->thread = currentThread();
    // Checked before the limits below are read, so work that observers post can still run in this
    // turn.
    _state->timeChanges.check();

    bool hasRun = false;
    // With 7 as the next order, this turn takes tasks up to 6. Work that posts itself again gets 7
    // or more and waits for the next turn.
    const std::uint64_t order = _state->read(_state->nextOrder);
    const TimeInterval time = now();
    while (const auto task = _state->takeDue(time, order)) {
        task->work();
        hasRun = true;
    }

    // Loops over a copy, because the work may add or cancel end-of-turn tasks. One cancelled
    // meanwhile is still in the copy, hence the flag.
    for (const auto& task : _state->read(_state->endOfTurnTasks)) {
        if (!task->isCancelled)
            task->work();
    }
    return hasRun;
}

std::optional<TimeInterval> RunLoop::timeUntilNextWork() const
{
    const std::optional<TimeInterval> untilCheck = _state->timeChanges.timeUntilNextCheck();

    const std::lock_guard lock(_state->mutex);
    if (_state->tasks.empty())
        return untilCheck;
    const TimeInterval untilTask = _state->tasks.begin()->first.deadline - now();
    // A task 90 seconds away and a check in 60 give 60; an overdue task gives 0, not a negative
    // time.
    return untilTask <= kTolerance ? 0 : std::min(untilTask, untilCheck.value_or(untilTask));
}

void RunLoop::setWakeUpHandler(std::function<void()> handler)
{
    const std::lock_guard lock(_state->mutex);
    _state->wakeUpHandler.swap(handler);
}

void RunLoop::waitForWork(TimeInterval timeout)
{
    // Read before the sleep is computed: work added in between changes the order, so the wait ends
    // at once instead of missing it.
    const std::uint64_t order = _state->read(_state->nextOrder);
    const TimeInterval sleep = std::min({timeout, timeUntilNextWork().value_or(timeout), TimeInterval(kSecondsPerDay)});

    std::unique_lock lock(_state->mutex);
    _state->workArrived.wait_for(lock, std::chrono::duration<double>(sleep),
                                 [&] { return _state->nextOrder != order; });
}

bool RunLoop::isOnOwnThread() const
{
    return _state->thread == currentThread();
}

} // namespace foundation
