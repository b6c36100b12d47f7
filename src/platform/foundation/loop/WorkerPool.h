#pragma once

#include "platform/foundation/loop/Queue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace foundation {

/// The threads behind all background queues, started as they are needed. In an environment without threads it only
/// keeps the work until someone runs it.
class WorkerPool {
public:
    static WorkerPool& shared();

    WorkerPool();
    ~WorkerPool();

    void submit(QueuePriority priority, Queue::Work work);

    /// Runs the next piece on the caller's thread; false when none is waiting.
    bool runNext();

    /// Says whether all work ended in time.
    bool waitUntilIdle(TimeInterval timeout);

    /// Returns when all work has run and the threads have ended. No thread is started afterwards.
    void finish();

private:
    bool _hasWaitingWork() const { return !_work.empty() || !_lowPriorityWork.empty(); }
    void _serve();

    std::mutex _mutex;
    std::condition_variable _workArrived;
    std::condition_variable _workEnded;
    std::deque<Queue::Work> _work;
    std::deque<Queue::Work> _lowPriorityWork;
    std::vector<std::thread> _threads;
    std::size_t _runningCount = 0;
    bool _startsThreads;
};

} // namespace foundation
