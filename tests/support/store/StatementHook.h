#pragma once

#include "platform/foundation/loop/RunLoop.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tallix {

/// Runs an action at the start of a statement that SQLite runs off the main thread, with all that the statement's
/// operation holds still held: a way to put other work between two steps of a background read. It keeps the SQL of
/// every such statement, in order, and apart from them that of the main thread's. It reaches the connections opened
/// while it lives.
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
        _statements.clear();
        _mainThreadStatements.clear();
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

    /// How many statements ran in the transaction that ran the last statement beginning with `sqlStart`, counted from
    /// its "BEGIN" to its "COMMIT" on the thread that ran it; 0 if none ran.
    static std::size_t statementsInTransactionWith(std::string_view sqlStart)
    {
        const std::scoped_lock lock(_mutex);
        auto at = std::ssize(_statements) - 1;
        while (at >= 0 && !_statements[at].sql.starts_with(sqlStart))
            --at;
        if (at < 0)
            return 0;
        const std::thread::id thread = _statements[at].thread;
        std::size_t count = 1;
        const auto counts = [&](std::ptrdiff_t place, const char* end) {
            if (_statements[place].thread != thread)
                return true;
            ++count;
            return !_statements[place].sql.starts_with(end);
        };
        for (auto before = at - 1; before >= 0 && counts(before, "BEGIN"); --before) {
        }
        for (auto after = at + 1; after < std::ssize(_statements) && counts(after, "COMMIT"); ++after) {
        }
        return count;
    }

    /// How many statements whose SQL begins so the main thread has run.
    static std::size_t mainThreadStatementsWith(std::string_view sqlStart)
    {
        const std::scoped_lock lock(_mutex);
        return std::ranges::count_if(_mainThreadStatements,
                                     [&](const std::string& sql) { return sql.starts_with(sqlStart); });
    }

private:
    static int _install(sqlite3* connection, const char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, &StatementHook::_traced, nullptr);
        return SQLITE_OK;
    }

    static int _traced(unsigned, void*, void* statement, void*)
    {
        std::function<void()> action;
        {
            const std::scoped_lock lock(_mutex);
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
            if (!sql)
                return 0;
            if (foundation::isMainThread()) {
                _mainThreadStatements.emplace_back(std::string_view(sql).substr(0, kKeptLength));
                return 0;
            }
            _statements.push_back(
                {std::this_thread::get_id(), std::string(std::string_view(sql).substr(0, kKeptLength))});
            if (_action && std::string_view(sql).starts_with(_sqlStart))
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
    static constexpr std::size_t kKeptLength = 64;
    struct Ran {
        std::thread::id thread;
        std::string sql;
    };
    static inline std::vector<Ran> _statements;
    static inline std::vector<std::string> _mainThreadStatements;
};

} // namespace tallix
