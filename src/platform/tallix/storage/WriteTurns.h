#pragma once

#include "platform/tallix/storage/Database.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace tallix {

/// The writers of this process on one file, so that a writer on the main thread knows whether the lock that it waits
/// for is held by this process or by another, and gets its turn between the transactions of a long write.
class WriteTurns {
public:
    /// Shared by every store of the process on the file with that device and node.
    static std::shared_ptr<WriteTurns> of(std::uint64_t device, std::uint64_t node);

    /// Counted for tests: the times that a writer on the main thread waited for a writer of this process.
    static int mainThreadWaits();

private:
    friend class WritingTransaction;

    std::mutex _mutex;
    std::condition_variable _changed;
    int _holders = 0;
    int _mainThreadWaiting = 0;
};

/// A transaction that writes. On the main thread it waits for a writer of this process for as long as one of its
/// transactions takes, which is short, and only briefly for one of another process; it then fails as busy, saying who
/// holds the lock. Off the main thread it first lets the main thread's writer pass, and waits as long as an import
/// may take for the lock.
class WritingTransaction {
public:
    /// Without turns, as for a private database, only SQLite's lock is waited for.
    WritingTransaction(Database& database, std::shared_ptr<WriteTurns> turns);
    WritingTransaction(const WritingTransaction&) = delete;
    WritingTransaction& operator=(const WritingTransaction&) = delete;
    ~WritingTransaction();

    void commit() { _transaction->commit(); }
    /// Whether a writer of the main thread waits for this one, which then ends soon.
    bool isMainThreadWaiting() const;

private:
    void _beginOnMainThread(Database& database);
    void _hold();

    const std::shared_ptr<WriteTurns> _turns;
    bool _isHeld = false;
    std::optional<Transaction> _transaction;
};

} // namespace tallix
