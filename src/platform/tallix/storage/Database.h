#pragma once

#include "platform/tallix/Errors.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace tallix {

/// Ends a transaction, which is rolled back. It never leaves this layer: the store turns it into an `Error`.
class StoreFailure : public std::runtime_error {
public:
    explicit StoreFailure(ZvErrorCode code, const std::string& detail = {}, bool isDiskFull = false)
        : std::runtime_error(detail),
          code(code),
          setsFileAside(code == ZvErrorCode::DatabaseDamaged),
          isDiskFull(isDiskFull)
    {
    }

    /// With the text of the string table's key for the user, where the code's own would not say what happened.
    static StoreFailure withText(ZvErrorCode code, const std::string& detail, const char* textKey)
    {
        StoreFailure failure(code, detail);
        failure.textKey = textKey;
        return failure;
    }
    /// The file can be read but not written, as on a read-only disk: nothing in it can be changed.
    static StoreFailure cannotBeWritten(const std::string& detail)
    {
        return withText(ZvErrorCode::CalendarReadOnly, detail, "ERROR_DATABASE_READ_ONLY");
    }
    /// The file cannot be written, and the saves of the log beside it could not be read another way.
    static StoreFailure logUnreadable(const std::string& detail)
    {
        return withText(ZvErrorCode::StorageFailure, detail, "ERROR_DATABASE_LOG_UNREADABLE");
    }
    /// The disk failed otherwise than by being full or in use, which the code's own text says.
    static StoreFailure diskUnusable(const std::string& detail)
    {
        return withText(ZvErrorCode::StorageFailure, detail, "ERROR_STORAGE_UNAVAILABLE");
    }

    /// A file that is not an event store at all reads as damaged, but it is another program's to mend.
    static StoreFailure foreignFile()
    {
        return StoreFailure(LeftInPlace(), ZvErrorCode::DatabaseDamaged, "the file is not an event store");
    }
    /// Another store found the file damaged and moved it.
    static StoreFailure fileSetAside()
    {
        return StoreFailure(LeftInPlace(), ZvErrorCode::DatabaseDamaged, "the file was set aside");
    }
    /// A store found the file damaged and began to set it aside, which cannot be ended now, as on a read-only disk.
    static StoreFailure leftToBeSetAside(const std::string& detail)
    {
        return StoreFailure(LeftInPlace(), ZvErrorCode::DatabaseDamaged, detail);
    }
    /// Someone else moved, replaced or removed the file, which is then nobody's to set aside.
    static StoreFailure fileReplaced()
    {
        return StoreFailure(LeftInPlace(), ZvErrorCode::DatabaseReplaced, "the file was moved, replaced or removed");
    }

    /// Whether it ends the store's use of its file for good.
    bool endsUse() const { return code == ZvErrorCode::DatabaseDamaged || code == ZvErrorCode::DatabaseReplaced; }

    const ZvErrorCode code;
    /// The file is damaged where it is, and is renamed so that it is never written to again.
    const bool setsFileAside;
    const bool isDiskFull;
    /// The text that the user reads, where the code's own would not say what happened.
    const char* textKey = nullptr;

private:
    struct LeftInPlace {};
    StoreFailure(LeftInPlace, ZvErrorCode code, const std::string& detail)
        : std::runtime_error(detail), code(code), setsFileAside(false), isDiskFull(false)
    {
    }
};

/// One run of a prepared statement. Texts that are bound must outlive it.
class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : _statement(statement) {}

    void bind(int index, std::int64_t value);
    void bind(int index, std::string_view text);
    template <class T>
    void bind(int index, const std::optional<T>& value)
    {
        if (value)
            bind(index, *value);
    }

    /// Moves to the next row; false when there is none.
    bool next();

    /// How many columns its rows have.
    int columnCount() const;
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    std::string_view text(int column) const;

private:
    struct Reset {
        void operator()(sqlite3_stmt* statement) const;
    };
    void _check(int status) const;

    std::unique_ptr<sqlite3_stmt, Reset> _statement;
};

/// A connection to an SQLite database, for one thread at a time. Every failure throws `StoreFailure`.
/// SQL is always a literal; values reach it as bound parameters only.
class Database {
public:
    static constexpr const char* kInMemoryPath = ":memory:";
    /// What SQLite keeps beside a database, and what goes with it wherever it is moved.
    static constexpr std::array<std::string_view, 3> kJournalSuffixes = {"-wal", "-shm", "-journal"};

    enum class Access {
        ReadWrite,
        ReadOnly,
        /// For a file that nobody can write to, read without locks and without the files beside it.
        Unchanging,
    };

    /// A missing file is made, open to its owner alone, unless the access is read-only. A file that cannot be written
    /// is read as unchanging, unless a log beside it holds some of it.
    explicit Database(const std::string& path, Access access = Access::ReadWrite);

    bool isUnchanging() const { return _isUnchanging; }

    /// Whether the log beside the file holds anything, such as saves that the file does not have yet.
    static bool hasLog(const std::string& path);
    /// Whether nobody can write to the file while a log beside it holds some of it. Reading in the log's mode needs
    /// shared memory beside the file, which may then not be there and cannot be made.
    static bool cannotBeWrittenBesideLog(const std::string& path);
    /// Copies the file and its log to a new file, and the log into the copy, which then needs nothing beside it.
    static void copyWithItsLog(const std::string& path, const std::string& copy);

    /// Closing will leave the file and its log as they are, where SQLite would otherwise copy the log into the file.
    void abandon();

    /// Runs statements that take no parameters.
    void executeScript(const char* sql);

    /// Copies the log into the file and empties it; false, at once and with nothing lost, while a reader needs it.
    bool checkpointUnlessBusy();
    /// Runs SQL that takes no parameters with another wait for the locks of other connections.
    void executeWaiting(const char* sql, int milliseconds);
    /// Runs SQL that takes no parameters and asks `stop` every so often whether to go on; false when it stopped, after
    /// which the transaction that it ran in must be rolled back.
    [[nodiscard]] bool executeUnless(const char* sql, const std::function<bool()>& stop);

    template <class... Values>
    Statement query(const char* sql, const Values&... values)
    {
        Statement statement(_prepared(sql));
        [[maybe_unused]] int index = 0;
        (statement.bind(++index, values), ...);
        return statement;
    }

    template <class... Values>
    void execute(const char* sql, const Values&... values)
    {
        query(sql, values...).next();
    }

    /// The first column of the first row, or 0.
    template <class... Values>
    std::int64_t integer(const char* sql, const Values&... values)
    {
        Statement statement = query(sql, values...);
        return statement.next() ? statement.integer(0) : 0;
    }

    std::int32_t lastInsertedRowID() const;

private:
    friend class Transaction;

    struct Close {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    sqlite3_stmt* _prepared(const char* sql);
    void _open(const std::string& file, Access access);

    std::unique_ptr<sqlite3, Close> _connection;
    bool _isUnchanging = false;
    std::unordered_map<std::string_view, std::unique_ptr<sqlite3_stmt, Close>> _statements;
};

/// Rolls back unless it is committed. A writing one takes the lock at once, so what it reads cannot go stale.
class Transaction {
public:
    enum class Kind { Reading, Writing };
    /// How long a writing one waits for the lock that another connection holds before it fails as busy: long enough
    /// for a large import of another process, or only a frame or two, for a caller that must not stop for longer.
    enum class LockWait { Long, Brief };

    Transaction(Database& database, Kind kind, LockWait wait = LockWait::Long);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& _database;
};

} // namespace tallix
