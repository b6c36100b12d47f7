#include "platform/tallix/storage/WriteTurns.h"

#include "platform/foundation/loop/RunLoop.h"

#include <atomic>
#include <chrono>
#include <map>

namespace tallix {

namespace {

/// How long the main thread waits for a transaction of this process. The longest that a store writes in one is a slice
/// of an import, a few milliseconds; a longer one is told as this app's own work.
constexpr auto kMainThreadWaitForThisProcess = std::chrono::milliseconds(50);
/// How long another thread lets the main thread go first, which is never long as the main thread writes little.
constexpr auto kWaitForMainThread = std::chrono::milliseconds(100);

std::atomic<int> mainThreadWaitCount = 0;

StoreFailure busyInThisProcess()
{
    return StoreFailure::withText(ZvErrorCode::DatabaseBusy, "a long write of this app holds the database",
                                  "ERROR_DATABASE_BUSY_HERE");
}

} // namespace

std::shared_ptr<WriteTurns> WriteTurns::of(std::uint64_t device, std::uint64_t node)
{
    static std::mutex mutex;
    static std::map<std::pair<std::uint64_t, std::uint64_t>, std::weak_ptr<WriteTurns>> files;
    const std::scoped_lock lock(mutex);
    auto& known = files[{device, node}];
    auto turns = known.lock();
    if (!turns)
        known = turns = std::make_shared<WriteTurns>();
    return turns;
}

int WriteTurns::mainThreadWaits()
{
    return mainThreadWaitCount;
}

WritingTransaction::WritingTransaction(Database& database, std::shared_ptr<WriteTurns> turns) : _turns(std::move(turns))
{
    if (!_turns) {
        _transaction.emplace(database, Transaction::Kind::Writing);
        return;
    }
    if (isMainThread()) {
        _beginOnMainThread(database);
        return;
    }
    {
        std::unique_lock lock(_turns->_mutex);
        _turns->_changed.wait_for(lock, kWaitForMainThread, [&] { return _turns->_mainThreadWaiting == 0; });
    }
    _transaction.emplace(database, Transaction::Kind::Writing);
    _hold();
}

void WritingTransaction::_beginOnMainThread(Database& database)
{
    WriteTurns& turns = *_turns;
    {
        const std::scoped_lock lock(turns._mutex);
        ++turns._mainThreadWaiting;
    }
    const struct Done {
        WriteTurns& turns;
        ~Done()
        {
            {
                const std::scoped_lock lock(turns._mutex);
                --turns._mainThreadWaiting;
            }
            turns._changed.notify_all();
        }
    } done{turns};

    const auto deadline = std::chrono::steady_clock::now() + kMainThreadWaitForThisProcess;
    for (;;) {
        {
            std::unique_lock lock(turns._mutex);
            if (turns._holders > 0) {
                ++mainThreadWaitCount;
                if (!turns._changed.wait_until(lock, deadline, [&] { return turns._holders == 0; }))
                    throw busyInThisProcess();
            }
        }
        try {
            _transaction.emplace(database, Transaction::Kind::Writing, Transaction::LockWait::Brief);
            break;
        } catch (const StoreFailure& failure) {
            // A writer of this process may have taken the lock between the look and the try, and is waited for.
            const std::scoped_lock lock(turns._mutex);
            if (failure.code != ZvErrorCode::DatabaseBusy || turns._holders == 0)
                throw;
        }
    }
    _hold();
}

bool WritingTransaction::isMainThreadWaiting() const
{
    if (!_turns)
        return false;
    const std::scoped_lock lock(_turns->_mutex);
    return _turns->_mainThreadWaiting > 0;
}

void WritingTransaction::_hold()
{
    const std::scoped_lock lock(_turns->_mutex);
    ++_turns->_holders;
    _isHeld = true;
}

WritingTransaction::~WritingTransaction()
{
    // The lock is let go first, and only then is it said to be free.
    _transaction.reset();
    if (!_isHeld)
        return;
    {
        const std::scoped_lock lock(_turns->_mutex);
        --_turns->_holders;
    }
    _turns->_changed.notify_all();
}

} // namespace tallix
