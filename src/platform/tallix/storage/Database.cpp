#include "platform/tallix/storage/Database.h"

#include "platform/foundation/Files.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

namespace tallix {

namespace {

/// Another process's import writes all of its events in one transaction, about 10 µs for each: this lets one of a
/// million end rather than refuse a write off the main thread that waits for it.
constexpr int kBusyTimeoutMilliseconds = 10'000;
/// What a writer on the main thread may wait, which with the sleeping around it keeps a screen from missing more than
/// two frames. A short write of another process ends within it.
constexpr int kBriefBusyTimeoutMilliseconds = 20;

[[noreturn]] void fail(sqlite3* connection)
{
    const int status = sqlite3_errcode(connection) & 0xff;
    const bool isDamaged = status == SQLITE_CORRUPT || status == SQLITE_NOTADB;
    const ZvErrorCode code = isDamaged               ? ZvErrorCode::DatabaseDamaged
                             : status == SQLITE_BUSY ? ZvErrorCode::DatabaseBusy
                                                     : ZvErrorCode::StorageFailure;
    throw StoreFailure(code, sqlite3_errmsg(connection), status == SQLITE_FULL);
}

/// SQLite gives its journal files the mode of the database. The file is made without being opened, as closing a
/// descriptor would drop the locks that other connections of this process hold on it.
std::string createdPrivately(const std::string& path)
{
    std::error_code ignored;
    const auto file = std::filesystem::absolute(path, ignored);
    if (const auto error = createDirectories(file.parent_path()))
        throw StoreFailure(ZvErrorCode::StorageFailure, error->localizedDescription);
    ::mknod(file.c_str(), S_IFREG | S_IRUSR | S_IWUSR, 0);
    return file;
}

} // namespace

void Statement::Reset::operator()(sqlite3_stmt* statement) const
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void Statement::_check(int status) const
{
    if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE)
        fail(sqlite3_db_handle(_statement.get()));
}

void Statement::bind(int index, std::int64_t value)
{
    _check(sqlite3_bind_int64(_statement.get(), index, value));
}

void Statement::bind(int index, std::string_view text)
{
    _check(sqlite3_bind_text64(_statement.get(), index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8));
}

bool Statement::next()
{
    const int status = sqlite3_step(_statement.get());
    _check(status);
    return status == SQLITE_ROW;
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(_statement.get(), column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(_statement.get(), column);
}

std::string_view Statement::text(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement.get(), column));
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(_statement.get(), column))};
}

void Database::Close::operator()(sqlite3* connection) const
{
    sqlite3_close_v2(connection);
}

void Database::Close::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Database::Database(const std::string& path, Access access)
{
    const bool isReadOnly = access == Access::ReadOnly;
    const std::string file = path == kInMemoryPath || isReadOnly ? path : createdPrivately(path);
    sqlite3* connection = nullptr;
    const int status =
        sqlite3_open_v2(file.c_str(), &connection,
                        (isReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX, nullptr);
    _connection.reset(connection);
    if (status != SQLITE_OK)
        fail(connection);
    sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
}

void Database::abandon()
{
    sqlite3_db_config(_connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void Database::executeScript(const char* sql)
{
    if (sqlite3_exec(_connection.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(_connection.get());
}

void Database::executeWaiting(const char* sql, int milliseconds)
{
    sqlite3* const connection = _connection.get();
    sqlite3_busy_timeout(connection, milliseconds);
    const int status = sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
    if (status != SQLITE_OK)
        fail(connection);
}

bool Database::checkpointUnlessBusy()
{
    sqlite3* const connection = _connection.get();
    sqlite3_busy_timeout(connection, 0);
    const int status = sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
    if (status == SQLITE_BUSY)
        return false;
    if (status != SQLITE_OK)
        fail(connection);
    return true;
}

std::int32_t Database::lastInsertedRowID() const
{
    return static_cast<std::int32_t>(sqlite3_last_insert_rowid(_connection.get()));
}

sqlite3_stmt* Database::_prepared(const char* sql)
{
    auto& statement = _statements[sql];
    if (!statement) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v3(_connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK)
            fail(_connection.get());
        statement.reset(prepared);
    }
    return statement.get();
}

Transaction::Transaction(Database& database, Kind kind, LockWait wait) : _database(database)
{
    if (kind == Kind::Reading)
        _database.execute("BEGIN");
    else if (wait == LockWait::Long)
        _database.execute("BEGIN IMMEDIATE");
    else
        _database.executeWaiting("BEGIN IMMEDIATE", kBriefBusyTimeoutMilliseconds);
}

Transaction::~Transaction()
{
    sqlite3* const connection = _database._connection.get();
    if (!sqlite3_get_autocommit(connection))
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    _database.execute("COMMIT");
}

} // namespace tallix
