#include "platform/tallix/storage/Database.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/text/Format.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <filesystem>

namespace tallix {

namespace {

/// Another process's import writes all of its events in one transaction, about 10 µs for each: this lets one of a
/// million end rather than refuse a write off the main thread that waits for it.
constexpr int kBusyTimeoutMilliseconds = 10'000;
/// What a writer on the main thread may wait, which with the sleeping around it keeps a screen from missing more than
/// two frames. A short write of another process ends within it.
constexpr int kBriefBusyTimeoutMilliseconds = 20;

/// SQLite names no full disk when it cannot grow the shared memory beside the log; the system's error number does.
bool isDiskFull(sqlite3* connection, int status)
{
    return status == SQLITE_FULL || (status == SQLITE_IOERR && sqlite3_system_errno(connection) == ENOSPC);
}

[[noreturn]] void fail(sqlite3* connection)
{
    const int status = sqlite3_errcode(connection) & 0xff;
    const char* const detail = sqlite3_errmsg(connection);
    switch (status) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: throw StoreFailure(ZvErrorCode::DatabaseDamaged, detail);
    case SQLITE_READONLY:
        // A file renamed under the connection is for the store to tell apart from one that cannot be written.
        if (sqlite3_extended_errcode(connection) == SQLITE_READONLY_DBMOVED)
            throw StoreFailure(ZvErrorCode::StorageFailure, detail);
        throw StoreFailure::cannotBeWritten(detail);
    case SQLITE_BUSY: throw StoreFailure(ZvErrorCode::DatabaseBusy, detail);
    default:
        if (isDiskFull(connection, status))
            throw StoreFailure(ZvErrorCode::StorageFailure, detail, true);
        throw StoreFailure::diskUnusable(detail);
    }
}

/// SQLite gives its journal files the mode of the database. The file is made without being opened, as closing a
/// descriptor would drop the locks that other connections of this process hold on it.
std::string createdPrivately(const std::string& path)
{
    std::error_code ignored;
    const auto file = std::filesystem::absolute(path, ignored);
    if (const auto error = createDirectories(file.parent_path()))
        throw StoreFailure::diskUnusable(error->localizedDescription);
    ::mknod(file.c_str(), S_IFREG | S_IRUSR | S_IWUSR, 0);
    return file;
}

/// The file as a URI that tells SQLite that it does not change.
std::string unchangingURI(const std::string& file)
{
    constexpr std::string_view kKept = "/-._~";
    std::string uri = "file:";
    for (const char character : file) {
        if (std::isalnum(static_cast<unsigned char>(character)) || kKept.find(character) != std::string_view::npos)
            uri += character;
        else
            uri += format("%%%02x", static_cast<unsigned char>(character));
    }
    return uri + "?immutable=1";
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

int Statement::columnCount() const
{
    return sqlite3_column_count(_statement.get());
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
    const bool isReadOnly = access != Access::ReadWrite;
    const std::string file = path == kInMemoryPath || isReadOnly ? path : createdPrivately(path);
    _open(file, access);
    // SQLite opens a file that it may not write for reading instead. On a read-only disk it could neither make the
    // log nor the shared memory that reading in the log's mode needs, and nobody can change the file there.
    if (access == Access::ReadWrite && path != kInMemoryPath && sqlite3_db_readonly(_connection.get(), "main") == 1 &&
        !hasLog(file))
        _open(file, Access::Unchanging);
}

bool Database::hasLog(const std::string& path)
{
    return fileSize(path + "-wal").value_or(0) > 0;
}

bool Database::cannotBeWrittenBesideLog(const std::string& path)
{
    if (path == kInMemoryPath || !hasLog(path))
        return false;
    sqlite3* connection = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const bool cannotBeWritten = status == SQLITE_OK && sqlite3_db_readonly(connection, "main") == 1;
    sqlite3_close_v2(connection);
    return cannotBeWritten;
}

void Database::copyWithItsLog(const std::string& path, const std::string& copy)
{
    std::error_code error;
    for (const char* suffix : {"", "-wal"}) {
        if (!std::filesystem::copy_file(path + suffix, copy + suffix, std::filesystem::copy_options::overwrite_existing,
                                        error))
            throw StoreFailure::logUnreadable(copy + suffix + ": " + error.message());
    }
    // The last connection to close copies the rest of the log into the file, and removes the files beside it.
    Database(copy).executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
    if (hasLog(copy))
        throw StoreFailure::logUnreadable(copy + ": the log could not be copied into the file");
}

void Database::_open(const std::string& file, Access access)
{
    _statements.clear();
    _isUnchanging = access == Access::Unchanging;
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE
                      : _isUnchanging             ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                                  : SQLITE_OPEN_READONLY;
    sqlite3* connection = nullptr;
    const int status = sqlite3_open_v2(_isUnchanging ? unchangingURI(file).c_str() : file.c_str(), &connection,
                                       flags | SQLITE_OPEN_NOMUTEX, nullptr);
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

bool Database::executeUnless(const char* sql, const std::function<bool()>& stop)
{
    // Asked between so many steps of SQLite's program, a few microseconds apart.
    constexpr int kStepsBetweenQuestions = 1000;
    sqlite3* const connection = _connection.get();
    sqlite3_progress_handler(
        connection, kStepsBetweenQuestions,
        [](void* asked) { return (*static_cast<const std::function<bool()>*>(asked))() ? 1 : 0; },
        const_cast<std::function<bool()>*>(&stop));
    const int status = sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
    sqlite3_progress_handler(connection, 0, nullptr, nullptr);
    if (status == SQLITE_INTERRUPT)
        return false;
    if (status != SQLITE_OK)
        fail(connection);
    return true;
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
        const int status =
            sqlite3_prepare_v3(_connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        // The SQL is the layer's own and known to be good, so it is the file that is not what the store made: a
        // schema that SQLite cannot read ("unsupported file format"), or one that lacks a table.
        if (status == SQLITE_ERROR)
            throw StoreFailure(ZvErrorCode::DatabaseDamaged, sqlite3_errmsg(_connection.get()));
        if (status != SQLITE_OK)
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
