#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

struct sqlite3_vfs;

namespace tallix {

/// Another process that holds the write lock of a database, as a program does in the middle of a long write. It has
/// the lock once it is made, and keeps it until `release()` or its end.
class LockingProcess {
public:
    explicit LockingProcess(const std::string& path);
    LockingProcess(const LockingProcess&) = delete;
    LockingProcess& operator=(const LockingProcess&) = delete;
    ~LockingProcess();

    /// Commits, and returns once the process has ended.
    void release();
    bool isHolding() const { return _pid > 0; }

private:
    pid_t _pid = -1;
    int _commands = -1;
};

/// What SQLite would wait for the locks of other connections while this lives, and on which thread. Nobody sleeps: a
/// wait counts its full length and returns at once, so a test sees a time-out of seconds run its course in no time.
/// Only the connections opened from now on are watched.
class LockWaits {
public:
    using Hook = std::function<void()>;

    LockWaits();
    LockWaits(const LockWaits&) = delete;
    LockWaits& operator=(const LockWaits&) = delete;
    ~LockWaits();

    /// In milliseconds, in all.
    double onMainThread() const { return _mainThreadMicroseconds / 1000.0; }
    double offMainThread() const { return _otherMicroseconds / 1000.0; }

    /// Called on the waiting thread after each wait; it may release the lock that is waited for.
    void setHook(Hook hook) { _hook = std::move(hook); }

private:
    static int _sleep(sqlite3_vfs* vfs, int microseconds);

    sqlite3_vfs* _real;
    std::unique_ptr<sqlite3_vfs> _vfs;
    std::atomic<long long> _mainThreadMicroseconds = 0;
    std::atomic<long long> _otherMicroseconds = 0;
    Hook _hook;
};

} // namespace tallix
