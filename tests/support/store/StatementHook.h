#pragma once

#include "platform/foundation/loop/RunLoop.h"

#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <string>

namespace tallix {

/// Runs an action at the start of a statement that SQLite runs off the main thread, with all that the statement's
/// operation holds still held: a way to put other work between two steps of a background read. It reaches the
/// connections opened while it lives.
class StatementHook {
public:
    StatementHook() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StatementHook::_install)); }
    StatementHook(const StatementHook&) = delete;
    StatementHook& operator=(const StatementHook&) = delete;
    ~StatementHook()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&StatementHook::_install));
        const std::scoped_lock lock(_mutex);
        _action = nullptr;
    }

    /// For the next statement whose SQL begins so.
    void once(std::string sqlStart, std::function<void()> action)
    {
        const std::scoped_lock lock(_mutex);
        _sqlStart = std::move(sqlStart);
        _action = std::move(action);
    }
    /// Forgets an action that has not run.
    void cancel() { once({}, nullptr); }

private:
    static int _install(sqlite3* connection, const char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, &StatementHook::_traced, nullptr);
        return SQLITE_OK;
    }

    static int _traced(unsigned, void*, void* statement, void*)
    {
        if (foundation::isMainThread())
            return 0;
        std::function<void()> action;
        {
            const std::scoped_lock lock(_mutex);
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
            if (_action && sql && std::string_view(sql).starts_with(_sqlStart))
                action = std::exchange(_action, nullptr);
        }
        if (action)
            action();
        return 0;
    }

    // SQLite calls back without a context of the hook's own, and a connection may outlive it.
    static inline std::mutex _mutex;
    static inline std::string _sqlStart;
    static inline std::function<void()> _action;
};

} // namespace tallix
