/*
 * Holds submitted work in two lines and runs it on worker threads or on the thread of whoever
 * calls `runNext()`. Workers use `runNext()` too, which moves a piece from waiting to running in
 * one locked step, so that idleness can be judged at any moment. Finishing stops the workers and
 * runs what is left on the caller's thread.
 */
#include "platform/foundation/loop/WorkerPool.h"

#include "platform/foundation/Environment.h"

namespace foundation {
namespace {

constexpr std::size_t kMostThreads = 8;

} // namespace

WorkerPool& WorkerPool::shared()
{
    return Environment::current().shared<WorkerPool>();
}

WorkerPool::WorkerPool() : _startsThreads(Environment::current().usesThreads()) {}

WorkerPool::~WorkerPool()
{
    finish();
}

void WorkerPool::submit(QueuePriority priority, Queue::Work work)
{
    const std::lock_guard lock(_mutex);
    (priority == QueuePriority::Low ? _lowPriorityWork : _work).push_back(std::move(work));

    // With 2 pieces running and 1 waiting, 3 threads are wanted, so one is started only if fewer
    // exist.
    const std::size_t threadsWanted = std::min(kMostThreads, _runningCount + _work.size() + _lowPriorityWork.size());
    if (_startsThreads && _threads.size() < threadsWanted)
        _threads.emplace_back([this] { _serve(); });
    _workArrived.notify_one();
}

bool WorkerPool::runNext()
{
    std::unique_lock lock(_mutex);
    if (!_hasWaitingWork())
        return false;

    // Declared first, so that the work and all it holds are gone before it counts as ended.
    const Subscription ending([this] {
        const std::lock_guard counting(_mutex);
        --_runningCount;
        _workEnded.notify_all();
    });
    auto& line = _work.empty() ? _lowPriorityWork : _work;
    const Queue::Work work = std::move(line.front());
    line.pop_front();
    ++_runningCount;
    // Unlocked before the work runs, since the work may submit more and `ending` takes the mutex
    // again.
    lock.unlock();

    work();
    return true;
}

bool WorkerPool::waitUntilIdle(TimeInterval timeout)
{
    std::unique_lock lock(_mutex);
    return _workEnded.wait_for(lock, std::chrono::duration<double>(timeout),
                               [this] { return _runningCount == 0 && !_hasWaitingWork(); });
}

void WorkerPool::finish()
{
    std::unique_lock lock(_mutex);
    _startsThreads = false;
    // Taken out so that the joins happen without the lock, which the workers need in order to end.
    std::vector<std::thread> threads = std::exchange(_threads, {});
    _workArrived.notify_all();
    lock.unlock();

    for (std::thread& thread : threads)
        thread.join();
    while (runNext()) {
    }
}

void WorkerPool::_serve()
{
    while (true) {
        std::unique_lock lock(_mutex);
        _workArrived.wait(lock, [this] { return _hasWaitingWork() || !_startsThreads; });
        // Waiting work comes before the request to stop, so a worker leaves only when both lines
        // are empty.
        if (!_hasWaitingWork())
            return;
        lock.unlock();
        runNext();
    }
}

} // namespace foundation
