#include "platform/tallix/storage/StoreCore.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/dates/CalendarTimeZone.h"
#include "platform/tallix/objects/ItemState.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/tallix/storage/Settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace tallix {

namespace {

/// Posted system-wide after any store committed. It only makes the others look at their own database's revision.
constexpr const char* kDatabaseChangedNotification = "com.norvale.tallix.notification.databaseChanged";

/// Beside the database, the room that a delete may take on a full disk. A delete of one event writes some ten pages
/// to the log; this is room for a few hundred.
constexpr const char* kReserveSuffix = "-reserve";
constexpr std::int64_t kReserveBytes = std::int64_t{1} << 20;

/// Beside the database, the name of the file that a store set aside, until the next store to open tells of it.
constexpr const char* kSetAsideNoticeSuffix = "-set-aside";

/// How many rows the removal of an unseen write looks at in one transaction, so that a write of the main thread waits
/// for a few milliseconds at most.
constexpr int kRowsRemovedAtATime = 500;
/// How many numbers a write that spans transactions tries to take before it finds the lock file unusable.
constexpr int kNumbersTried = 8;
/// How many stored rows the folding of finished writes into them changes in one transaction.
constexpr int kRowsFoldedAtATime = 100;

/// While an unseen write is under way, its writer holds the byte of the path's lock file that its number names.
std::int64_t lockedByteOf(std::int64_t unseen)
{
    return -unseen;
}

/// Removes a private copy of a file that cannot be written, in its folder of its own, and the lock file of its hold.
void removeCopy(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    unlink((folder + std::string(kLockFileSuffix)).c_str());
}

/// Removes the private copies in the folder that no live store reads, such as those of a process that was killed.
void removeCopiesLeftBehind(const std::string& folder)
{
    std::set<std::string> copies;
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::directory_iterator(folder, unreadable)) {
        std::string name = entry.path().string();
        if (name.ends_with(kLockFileSuffix))
            name.resize(name.size() - kLockFileSuffix.size());
        copies.insert(std::move(name));
    }
    for (const std::string& copy : copies) {
        if (const FileByteLock unused(copy, 0); unused.isHeld())
            removeCopy(copy);
    }
}

/// The file that the path names now.
std::optional<StoreCore::FileIdentity> identityOf(const std::string& path)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return StoreCore::FileIdentity(status.st_dev, status.st_ino);
}

Error errorOf(const StoreFailure& failure)
{
    return failure.textKey ? ZvError(failure.code, failure.textKey) : ZvError(failure.code);
}

/// What the notice of a file set aside tells: the name that it takes, and, if it was at the path, the file's device
/// and node, by which a set-aside that was stopped is told from a file that came to the path since.
struct SetAsideNotice {
    std::string aside;
    std::optional<StoreCore::FileIdentity> file;

    std::string text() const
    {
        return file ? format("%@\n%llu %llu\n", aside, static_cast<unsigned long long>(file->first),
                             static_cast<unsigned long long>(file->second))
                    : aside + "\n";
    }

    /// Nothing for a text that names no file set aside from the path. An older store wrote the name alone.
    static std::optional<SetAsideNotice> read(const std::string& path, std::string_view text)
    {
        const auto lineEnd = text.find('\n');
        SetAsideNotice notice{std::string(text.substr(0, lineEnd))};
        if (!isNameSetAsideFrom(path, notice.aside))
            return std::nullopt;
        unsigned long long device = 0;
        unsigned long long node = 0;
        if (lineEnd != std::string_view::npos &&
            std::sscanf(std::string(text.substr(lineEnd + 1)).c_str(), "%llu %llu", &device, &node) == 2)
            notice.file.emplace(device, node);
        return notice;
    }
};

/// Whether a store found the file damaged and set it aside, rather than someone else moving or replacing it.
bool isSetAsideAsDamaged(const std::string& path, const StoreCore::FileIdentity& file)
{
    return std::ranges::any_of(namesSetAsideFrom(path, Database::kJournalSuffixes),
                               [&](const std::string& aside) { return identityOf(aside) == file; });
}

} // namespace

StoreCore::StoreCore(ZvEventStore& store, std::string path)
    : _store(store),
      _path(std::move(path)),
      _isPrivate(_path == Database::kInMemoryPath),
      _catalog(std::make_shared<const Catalog>()),
      _occurrenceCache(*this)
{
}

StoreCore::~StoreCore()
{
    if (_hasLostFile) {
        for (Connection* connection : {&_writer, &_backgroundWriter, &_mainReader, &_backgroundReader})
            _close(*connection);
    }
    // Its connections read it without locks, and it goes once they close.
    if (_readCopy)
        removeCopy(std::filesystem::path(*_readCopy).parent_path());
}

void StoreCore::start()
{
    if (!_isPrivate) {
        auto& center = SystemNotificationCenter::shared();
        _observations.push_back(
            center.addObserver(kDatabaseChangedNotification, weakly(&_store, [this] { _checkRevisionSoon(); })));
        _observations.push_back(center.addObserver(kSettingsChangedNotification, weakly(&_store, [this] {
                                                       settings().synchronize();
                                                       _didChange(std::nullopt);
                                                   })));
    }
    // The writer opens first, as only it checks and makes the file. Its failure is `openingError()`. On a full disk
    // it takes the reserve to make the shared memory beside the log, without which nothing could be deleted.
    bool hasUnseenWrites = false;
    const auto opening = [&](Tables& tables) {
        hasUnseenWrites = !tables.unseenWrites().empty() || tables.hasClaims();
    };
    if (_read(_writer, opening, Reserve::MayUse))
        return;
    // What writes that were killed left is unseen, but takes room until it is removed, and what a finished write left
    // to fold makes reads longer.
    if (hasUnseenWrites && !_isUnchanging)
        _tidyWritesInParts(Tidying::InTheBackground);
    // Whatever fits in the reserve's room, as long as it is not made again, was written on a full disk.
    const bool hasTakenReserve = _hasUsedReserve;
    if (_keepReserve() == Room::Lacking || hasTakenReserve) {
        const std::scoped_lock guard(_mutex);
        _notice = ZvError(ZvErrorCode::StorageFailure);
    }
}

StoreCore::Connection& StoreCore::_connectionOfThisThread(Connection& mainThreads, Connection& others)
{
    // A private database is one per connection, so it has one alone.
    if (_isPrivate)
        return _writer;
    return isMainThread() ? mainThreads : others;
}

std::shared_ptr<WriteTurns> StoreCore::_writeTurns()
{
    if (_isPrivate)
        return nullptr;
    const auto file = _openedFile();
    const std::scoped_lock guard(_mutex);
    if (!_turns && file)
        _turns = WriteTurns::of(file->first, file->second);
    return _turns;
}

std::optional<Error> StoreCore::_attempt(Connection& connection, const Work& work, Reserve reserve)
{
    // Last of all, with every lock let go.
    const struct Announcing {
        StoreCore& core;
        ~Announcing() { core._announceIfDue(); }
    } announcing{*this};
    std::optional<StoreFailure> failure;
    bool hasLostFile = false;
    {
        // What the console is told under the lock, it hears once the lock is let go.
        const DeferredConsoleLines deferred;
        const std::scoped_lock lock(connection.mutex);
        for (bool mayFreeReserve = reserve == Reserve::MayUse && !_isPrivate;; mayFreeReserve = false) {
            if (_hasLostFile) {
                _close(connection);
                const std::scoped_lock guard(_mutex);
                return ZvError(_ending);
            }
            try {
                _requireFile();
                // A database that was locked or could not be made is tried again by every operation.
                if (!connection.tables)
                    _open(connection);
                work(*connection.tables);
            } catch (const StoreFailure& caught) {
                if (caught.isDiskFull)
                    _isReserveMissing = true;
                // The reserve is shared by every store on the file, so only one of them frees it.
                if (caught.isDiskFull && mayFreeReserve && unlink((_path + kReserveSuffix).c_str()) == 0) {
                    _hasUsedReserve = true;
                    continue;
                }
                failure.emplace(caught);
            }
            break;
        }
        // Before the lock is let go, so that no other operation writes to a file that must no longer be written.
        if (failure && failure->endsUse()) {
            hasLostFile = _markFileLost(failure->code);
            _close(connection);
        }
    }

    if (!failure)
        return std::nullopt;
    if (const std::string detail = failure->what(); !detail.empty()) {
        bool isNew = false;
        {
            const std::scoped_lock guard(_mutex);
            isNew = std::exchange(_lastLoggedFailure, detail) != detail;
        }
        if (isNew)
            logToConsole("The event store at %@ failed: %@", _path, detail);
    }
    if (hasLostFile)
        _didLoseFile(failure->setsFileAside);
    return errorOf(*failure);
}

std::optional<Error> StoreCore::_read(Connection& connection, const Work& work, Reserve reserve)
{
    // Only the writer checks the file, which the other connection must then not read behind its back.
    if (&connection != &_writer && !_hasAcceptedFile) {
        if (auto refusal = openingError())
            return refusal;
    }
    return _attempt(
        connection,
        [&](Tables& tables) {
            const Transaction transaction(tables.database(), Transaction::Kind::Reading);
            tables.beginTransaction();
            _catchUp(tables);
            work(tables);
        },
        reserve);
}

void StoreCore::_open(Connection& connection)
{
    if (&connection != &_writer || _isPrivate) {
        // Only the writer ends what a set-aside left, and may make a new file: one made meanwhile would throw away
        // a log that it had not yet set aside.
        if (!_isPrivate && !_hasAcceptedFile)
            throw StoreFailure::diskUnusable("the file has not been opened");
        // The writer opens first, and finds whether the file can change at all.
        connection.tables.emplace(_readablePath(), _isUnchanging ? Database::Access::Unchanging : connection.access);
        return;
    }
    // No other store opens the path or sets its file aside meanwhile, so that what a set-aside that was stopped left
    // is seen whole. Held until a new file is filled, so that no other store takes it for one that was emptied.
    const FileLock lock(_path);
    _endSettingAside();
    _requireNotEmptied();
    if (Database::cannotBeWrittenBesideLog(_path)) {
        connection.tables.emplace(_copyToRead(), Database::Access::Unchanging);
        _isUnchanging = true;
    } else {
        connection.tables.emplace(_path, connection.access, lock.isHeld());
        _isUnchanging = connection.tables->database().isUnchanging();
    }
    const auto file = identityOf(_path);
    {
        const std::scoped_lock guard(_mutex);
        _file = file;
    }
    _hasAcceptedFile = true;
    _takeSetAsideNotice();
    _checkWholeFileSoon();
}

std::string StoreCore::_copyToRead()
{
    if (const std::scoped_lock guard(_mutex); _readCopy)
        return *_readCopy;
    // The saves of the log are read without the shared memory that cannot be made beside the file: from a copy of both
    // that nobody else knows of, into which the log is copied. On a read-only disk the two stay as they are.
    // Each copy is held by its store for as long as it reads it, so that one that a killed process left is removed by
    // the next store to make one, rather than every kill leaving a whole calendar in the cache.
    const std::string copies = Environment::current().folders().cache + "/tallix";
    if (const auto error = createDirectories(copies))
        throw StoreFailure::logUnreadable(error->description());
    removeCopiesLeftBehind(copies);
    const std::string folder = copies + "/" + makeUuid();
    _readCopyHold.emplace(folder, 0);
    if (!_readCopyHold->isHeld())
        throw StoreFailure::logUnreadable(folder + ".lock: the copy cannot be held");
    const std::string copy = folder + "/" + std::filesystem::path(_path).filename().string();
    try {
        if (const auto error = createDirectories(folder))
            throw StoreFailure::logUnreadable(error->description());
        Database::copyWithItsLog(_path, copy);
    } catch (const StoreFailure&) {
        removeCopy(folder);
        _readCopyHold.reset();
        throw;
    }
    const std::scoped_lock guard(_mutex);
    _readCopy = copy;
    return copy;
}

std::string StoreCore::_readablePath() const
{
    const std::scoped_lock guard(_mutex);
    return _readCopy.value_or(_path);
}

void StoreCore::_checkWholeFileSoon()
{
    // Reading every page takes as long as reading the whole file, which the thread that opens it should not wait for:
    // it reads what it needs meanwhile, while changes wait for the verdict. Through a connection of its own, the check
    // holds up no read of the store.
    {
        const std::scoped_lock lock(_wholeFileCheckMutex);
        _wholeFileCheck = WholeFileCheck::Pending;
    }
    Queue::global().async(weakly(&_store, [this] { _checkWholeFile(); }));
}

void StoreCore::_checkWholeFile()
{
    {
        std::unique_lock lock(_wholeFileCheckMutex);
        _wholeFileCheckEnded.wait(lock, [this] { return _wholeFileCheck != WholeFileCheck::Running; });
        if (_wholeFileCheck == WholeFileCheck::Done)
            return;
        _wholeFileCheck = WholeFileCheck::Running;
    }
    std::optional<std::string> verdict;
    try {
        verdict = _wholeFileVerdict();
    } catch (...) {
        _endWholeFileCheck();
        throw;
    }
    // Before the check ends, so that no change that waits for it goes to the file.
    const bool hasLostFile = verdict && _markFileLost(ZvErrorCode::DatabaseDamaged);
    // The others that wait for the check may be the ones that the console, the host's loop or setting the file aside
    // keep waiting in their turn.
    _endWholeFileCheck();
    if (verdict)
        logToConsole("The event store at %@ failed: %@", _path, *verdict);
    if (hasLostFile)
        _didLoseFile(true);
}

void StoreCore::_endWholeFileCheck()
{
    {
        const std::scoped_lock lock(_wholeFileCheckMutex);
        _wholeFileCheck = WholeFileCheck::Done;
    }
    _wholeFileCheckEnded.notify_all();
}

std::optional<Error> StoreCore::_openCheckedWriter()
{
    // Once the file was accepted, a failure here is met again, and answered, by the caller's own attempt.
    auto error = _attempt(_writer, [](Tables&) {});
    _checkWholeFile();
    return _hasAcceptedFile ? std::nullopt : error;
}

std::optional<std::string> StoreCore::_wholeFileVerdict() const
{
    try {
        Database database(_readablePath(), _isUnchanging ? Database::Access::Unchanging : Database::Access::ReadOnly);
        const Transaction transaction(database, Transaction::Kind::Reading);
        auto verdict = database.query("PRAGMA integrity_check(1)");
        // What is at the path now may be another file than the store's.
        if (!verdict.next() || verdict.text(0) == "ok" || identityOf(_path) != _openedFile())
            return std::nullopt;
        return std::string(verdict.text(0));
    } catch (const StoreFailure& failure) {
        // Only damage is an answer: a file that is busy or gone now is for the store's own operations to meet.
        if (failure.code != ZvErrorCode::DatabaseDamaged || identityOf(_path) != _openedFile())
            return std::nullopt;
        return failure.what();
    }
}

void StoreCore::_requireNotEmptied() const
{
    // SQLite would start an empty file afresh and throw away the saves in the log beside it. Nor does a file that a
    // store lived in, which its reserve shows, become empty by itself.
    if (fileSize(_path) == 0u && (Database::hasLog(_path) || fileExists(_path + kReserveSuffix)))
        throw StoreFailure(ZvErrorCode::DatabaseDamaged, "the file is empty, but a store has used it");
}

void StoreCore::_endSettingAside() const
{
    const std::string noticeFile = _path + kSetAsideNoticeSuffix;
    // The renames that a notice tells of come after it, so a draft that was written whole is as good as the notice.
    for (const std::string& draft : draftsLeftOf(noticeFile)) {
        const auto text = readFile(draft);
        if (fileExists(noticeFile) || !text || !SetAsideNotice::read(_path, *text) ||
            rename(draft.c_str(), noticeFile.c_str()) != 0)
            unlink(draft.c_str());
        else
            std::ignore = syncFolderOf(noticeFile);
    }
    if (const auto text = readFile(noticeFile)) {
        const auto notice = SetAsideNotice::read(_path, *text);
        // A file that came to the path since is another, which keeps its own companions.
        if (const auto present = identityOf(_path); notice && (!present || present == notice->file)) {
            // What is left at the path is what a store found damaged, which is not shown meanwhile.
            const auto error = moveAside(_path, notice->aside, Database::kJournalSuffixes);
            std::ignore = syncFolderOf(_path);
            if (error)
                throw StoreFailure::leftToBeSetAside(error->description());
        }
        return;
    }
    // A log without its file holds the saves that it has not copied there yet, which a new file would throw away.
    if (!fileExists(_path) && Database::hasLog(_path)) {
        logToConsole("The event store at %@ is missing beside its log, which is set aside", _path);
        if (const auto error = _setAside(std::nullopt))
            throw StoreFailure::diskUnusable(error->description());
    }
}

std::optional<Error> StoreCore::_setAside(const std::optional<FileIdentity>& file) const
{
    const SetAsideNotice notice{nextNameSetAsideFrom(_path, Database::kJournalSuffixes), file};
    // The notice comes first, so that the store that opens the path after a stop at any later step ends the move and
    // tells of it. The file is kept from being written to again even where no notice can be left.
    // The folder is synced after each step, so that a loss of power keeps no later step without the earlier ones.
    const std::string noticeFile = _path + kSetAsideNoticeSuffix;
    if (const auto error = writeFileAtomically(noticeFile, notice.text()))
        logToConsole("The event store at %@ cannot leave word of the file set aside: %@", _path, error->description());
    std::ignore = syncFolderOf(noticeFile);
    auto error = moveAside(_path, notice.aside, Database::kJournalSuffixes);
    std::ignore = syncFolderOf(_path);
    return error;
}

void StoreCore::_takeSetAsideNotice()
{
    const std::string noticeFile = _path + kSetAsideNoticeSuffix;
    const auto text = readFile(noticeFile);
    // Of all the stores that open the path next, in whichever process, the one that removes it tells.
    if (!text || unlink(noticeFile.c_str()) != 0)
        return;
    const auto notice = SetAsideNotice::read(_path, *text);
    if (!notice)
        return;
    // Where the file was gone, what was kept is its log.
    const std::string log = notice->aside + "-wal";
    const bool isLogAlone = !fileExists(notice->aside) && fileExists(log);
    const std::string& kept = isLogAlone ? log : notice->aside;
    if (isLogAlone)
        logToConsole("The event store at %@ was missing beside its log, which was set aside as %@", _path, kept);
    else
        logToConsole("The event store at %@ was found damaged and was set aside as %@", _path, kept);
    const std::scoped_lock guard(_mutex);
    _notice = Error{
        ZvErrorDomain, static_cast<int>(ZvErrorCode::DatabaseDamaged),
        localized(isLogAlone ? "ERROR_DATABASE_LOG_SET_ASIDE" : "ERROR_DATABASE_SET_ASIDE", kTallixStringTable, kept)};
}

void StoreCore::_close(Connection& connection)
{
    if (!connection.tables)
        return;
    Database& database = connection.tables->database();
    if (connection.access == Database::Access::ReadWrite && _endingReason() == ZvErrorCode::DatabaseReplaced) {
        // The log beside the path would be applied to whatever file is there now, such as a copy put back: it goes
        // into the file that the store opened, wherever that is now. A reader that still needs it keeps it.
        try {
            std::ignore = database.checkpointUnlessBusy();
        } catch (const StoreFailure&) {
        }
    }
    // A damaged file is not written to again, and the log of a replaced one is copied already.
    database.abandon();
    connection.tables.reset();
}

ZvErrorCode StoreCore::_endingReason() const
{
    const std::scoped_lock guard(_mutex);
    return _ending;
}

bool StoreCore::_markFileLost(ZvErrorCode ending)
{
    // The first reason found is the one that every later operation gives.
    const std::scoped_lock guard(_mutex);
    if (_hasLostFile)
        return false;
    _ending = ending;
    _hasLostFile = true;
    return true;
}

void StoreCore::_didLoseFile(bool setsFileAside)
{
    if (setsFileAside) {
        // No store opens the path meanwhile, or sets its file aside too.
        const FileLock lock(_path);
        // What is there now may be a new file that another store made in its place.
        const auto opened = _openedFile();
        if (const auto present = identityOf(_path); present && (!opened || present == opened)) {
            logToConsole("The event store at %@ is damaged and is set aside", _path);
            if (const auto error = _setAside(present))
                logToConsole("The event store at %@ cannot be set aside: %@", _path, error->description());
        }
        // The other stores on the file hear that it has gone.
        SystemNotificationCenter::shared().post(kDatabaseChangedNotification);
    }
    if (_revision >= 0)
        _didChange(std::nullopt);
}

std::optional<Error> StoreCore::openingError()
{
    // The main thread hears the check's verdict when it comes, as it hears of damage found later, rather than wait
    // for a read of the whole file.
    if (isMainThread())
        std::ignore = _attempt(_writer, [](Tables&) {});
    else
        std::ignore = _openCheckedWriter();
    if (auto error = _attempt(_writer, [this](Tables& tables) { _catchUp(tables); }))
        return error;
    const std::scoped_lock guard(_mutex);
    return _notice;
}

bool StoreCore::read(const Work& work)
{
    return !_read(_connectionOfThisThread(_mainReader, _backgroundReader), work);
}

std::optional<Error> StoreCore::write(const Work& work, Reserve reserve)
{
    bool hasCommitted = false;
    std::set<ZvObjectID> changed;
    auto error = _writeTransaction(
        [&](Tables& tables, WritingTransaction& transaction) {
            _catchUp(tables);
            const auto revision = tables.beginRevision();
            work(tables);
            if (!tables.hasWritten())
                return;

            // Nothing that can fail may follow the commit, or a save that took place would be reported as failed.
            Catalog catalog = tables.catalog();
            transaction.commit();
            hasCommitted = true;
            _didReach(revision, std::move(catalog));
            changed = tables.takeChangedObjects();
        },
        reserve);
    // Once the turn is let go: listing what an import changed takes a while, and a write of the main thread waits for
    // the turn.
    if (hasCommitted)
        _didChange(std::move(changed));
    if (hasCommitted && !_isPrivate)
        SystemNotificationCenter::shared().post(kDatabaseChangedNotification);
    // A write with nothing to write shows no room.
    if (error || !hasCommitted)
        return error;
    if (_keepReserve() == Room::Kept) {
        // The disk had room for what was written besides the reserve, so whatever a full disk said no longer holds.
        const std::scoped_lock guard(_mutex);
        if (_notice && hasCode(*_notice, ZvErrorCode::StorageFailure))
            _notice.reset();
    }
    return error;
}

std::optional<Error> StoreCore::writeInSlices(const Slice& slice, const Work& finish)
{
    // A private database has no other reader, and one connection.
    if (_isPrivate) {
        return write([&](Tables& tables) {
            while (slice(tables, [] { return false; })) {
            }
            finish(tables);
        });
    }
    // Before the write that makes many series at once.
    _addSchemaOfWritesInParts();
    std::int64_t unseen = 0;
    std::optional<FileByteLock> working;
    auto error = _writeUnseenPart([&](Tables& tables) {
        // Before the number is committed, so that nobody takes the write for one whose writer has gone. A writer whose
        // first transaction failed a moment ago may still hold the byte of the number that it was to take.
        std::int64_t number = 0;
        for (int tried = 0; !working || !working->isHeld(); ++tried) {
            if (tried == kNumbersTried)
                throw StoreFailure::diskUnusable("the lock file cannot be used");
            number = tables.nextUnseenNumber(number);
            working.emplace(_path, lockedByteOf(number));
        }
        unseen = tables.beginUnseen(number);
    });
    std::set<ZvObjectID> written;
    for (bool hasMore = !error; hasMore && !error;) {
        error = _writeUnseenPart([&](Tables& tables, const WritingTransaction& transaction) {
            tables.continueUnseen(unseen);
            hasMore = slice(tables, [&transaction] { return transaction.isMainThreadWaiting(); });
            const auto objects = tables.takeChangedObjects();
            written.insert(objects.begin(), objects.end());
        });
    }
    if (!error) {
        error = write([&](Tables& tables) {
            finish(tables);
            tables.finishUnseen(unseen);
            tables.noteChanged(std::move(written));
        });
    }
    // What a failed write left is unseen, and goes now, as does what writers that were killed left; what cannot go
    // now goes after the next write that spans transactions. That may be the whole table's worth of what an import of
    // another thread left, which a write of one event on the main thread must not take on.
    working.reset();
    _tidyWritesInParts(isMainThread() ? Tidying::InTheBackground : Tidying::Now);
    return error;
}

void StoreCore::_tidyWritesInParts(Tidying when)
{
    if (when == Tidying::InTheBackground) {
        Queue::global().async(weakly(&_store, [this] { _tidyWritesInParts(Tidying::Now); }));
        return;
    }
    _removeAbandonedWrites();
    _foldClaims();
}

bool StoreCore::isUnseenWriteUnderWay(std::int64_t unseen) const
{
    return !_isPrivate && !FileByteLock(_path, lockedByteOf(unseen)).isHeld();
}

std::optional<Error> StoreCore::_writeUnseenPart(const Work& work)
{
    return _writeUnseenPart([&](Tables& tables, const WritingTransaction&) { work(tables); });
}

std::optional<Error> StoreCore::_writeUnseenPart(const std::function<void(Tables&, const WritingTransaction&)>& work)
{
    return _writeTransaction([&](Tables& tables, WritingTransaction& transaction) {
        work(tables, transaction);
        transaction.commit();
    });
}

std::optional<Error> StoreCore::_writeTransaction(const Transacting& body, Reserve reserve)
{
    if (auto refusal = _openCheckedWriter())
        return refusal;
    const auto turns = _writeTurns();
    return _attempt(
        _connectionOfThisThread(_writer, _backgroundWriter),
        [&](Tables& tables) {
            WritingTransaction transaction(tables.database(), turns);
            tables.beginTransaction();
            body(tables, transaction);
        },
        reserve);
}

void StoreCore::_addSchemaOfWritesInParts()
{
    // Building its indexes reads every row of the file, for longer than a save of the main thread should wait: it gives
    // way to one, which then goes first, and is tried again after it.
    constexpr int kTries = 3;
    bool isMade = false;
    if (!read([&](Tables& tables) { isMade = tables.hasSchemaOfWritesInParts(); }))
        return;
    for (int attempt = 0; attempt < kTries && !isMade; ++attempt) {
        const auto error = _writeTransaction([&](Tables& tables, WritingTransaction& transaction) {
            isMade = tables.hasSchemaOfWritesInParts() ||
                     tables.addSchemaOfWritesInParts([&transaction] { return transaction.isMainThreadWaiting(); });
            if (isMade)
                transaction.commit();
        });
        if (error)
            return;
    }
}

void StoreCore::_removeAbandonedWrites()
{
    // Only what there is to remove takes the lock: a store that opens beside a live import, or an import that ends
    // beside another, would otherwise hold up the import's next part and a save of the main thread.
    if (!_hasAbandonedWrites())
        return;
    // How far along the table the removal of each write has come.
    std::map<std::int64_t, std::int64_t> removedUntil;
    for (bool hasMore = true; hasMore;) {
        hasMore = false;
        const auto error = _writeUnseenPart([&](Tables& tables) {
            for (const std::int64_t unseen : tables.unseenWrites()) {
                // Within the transaction, as a writer takes its byte before its number is committed.
                const FileByteLock abandoned(_path, lockedByteOf(unseen));
                if (abandoned.isHeld() && tables.removeUnseen(unseen, removedUntil[unseen], kRowsRemovedAtATime)) {
                    hasMore = true;
                    return;
                }
            }
        });
        if (error)
            return;
    }
}

bool StoreCore::_hasAbandonedWrites()
{
    std::vector<std::int64_t> unseen;
    if (!read([&](Tables& tables) { unseen = tables.unseenWrites(); }))
        return false;
    // A number that a read finds was committed after its writer took its byte, which is free once the writer has gone.
    return std::ranges::any_of(unseen, [this](std::int64_t write) { return !isUnseenWriteUnderWay(write); });
}

void StoreCore::_foldClaims()
{
    // As for abandoned writes, only what there is to fold takes the lock.
    bool hasFinishedClaims = false;
    if (!read([&](Tables& tables) { hasFinishedClaims = tables.hasFinishedClaims(); }) || !hasFinishedClaims)
        return;
    for (bool hasMore = true; hasMore;) {
        if (_writeUnseenPart([&](Tables& tables) { hasMore = tables.foldClaims(kRowsFoldedAtATime); }))
            return;
    }
}

StoreCore::Room StoreCore::_keepReserve()
{
    if (_isPrivate)
        return Room::Kept;
    if (_hasUsedReserve.exchange(false)) {
        // The log took the reserve's room. Copied into the file, whose pages a delete only frees, it gives it back.
        // A reader that still needs the log would hold the caller up to the busy time-out: the next write tries again.
        bool isCopied = false;
        const auto error = _attempt(_connectionOfThisThread(_writer, _backgroundWriter),
                                    [&](Tables& tables) { isCopied = tables.database().checkpointUnlessBusy(); });
        if (error || !isCopied)
            _hasUsedReserve = true;
    }
    // Without room the store goes on without a reserve, and tries again after its next write.
    const std::string reserve = _path + kReserveSuffix;
    if (_isReserveMissing.exchange(false) && !fileExists(reserve)) {
        if (const auto error = reserveSpace(reserve, kReserveBytes)) {
            _isReserveMissing = true;
            return error->code == ENOSPC ? Room::Lacking : Room::Unknown;
        }
    }
    // Another store on the file may have taken it.
    return fileExists(reserve) ? Room::Kept : Room::Unknown;
}

void StoreCore::_checkRevisionSoon()
{
    if (_isRevisionCheckPending.exchange(true))
        return;
    Queue::global().async(weakly(&_store, [this] {
        _isRevisionCheckPending = false;
        currentRevision();
    }));
}

std::optional<StoreCore::FileIdentity> StoreCore::_openedFile() const
{
    const std::scoped_lock guard(_mutex);
    return _file;
}

void StoreCore::_requireFile()
{
    const auto opened = _openedFile();
    if (!opened || identityOf(_path) == opened)
        return;
    throw isSetAsideAsDamaged(_path, *opened) ? StoreFailure::fileSetAside() : StoreFailure::fileReplaced();
}

void StoreCore::_catchUp(Tables& tables)
{
    const auto revision = tables.revision();
    if (revision <= _revision)
        return;
    const auto before = _didReach(revision, tables.catalog());
    if (before >= 0 && before < revision)
        _noteChange(std::nullopt);
}

std::int64_t StoreCore::_didReach(std::int64_t revision, Catalog catalog)
{
    const std::scoped_lock lock(_mutex);
    const std::int64_t before = _revision;
    if (revision > before) {
        _catalog = std::make_shared<const Catalog>(std::move(catalog));
        _revision = revision;
    }
    return before;
}

void StoreCore::_didChange(std::optional<std::set<ZvObjectID>> objects)
{
    _noteChange(std::move(objects));
    _announceIfDue();
}

void StoreCore::_announceIfDue()
{
    if (_isAnnouncementDue.exchange(false))
        RunLoop::main().post(weakly(&_store, [this] { _announceChanges(); }));
}

void StoreCore::_noteChange(std::optional<std::set<ZvObjectID>> objects)
{
    _occurrenceCache.databaseDidChange();

    // Listed before the lock is taken, so that the main thread's announcement only hands the list on.
    std::optional<std::vector<ZvObjectID>> listed;
    if (objects)
        listed.emplace(objects->begin(), objects->end());
    objects.reset();

    const std::scoped_lock lock(_mutex);
    if (!std::exchange(_hasNews, true)) {
        _changedObjects = std::move(listed);
        _isAnnouncementDue = true;
    } else if (_changedObjects && listed) {
        std::vector<ZvObjectID> merged;
        merged.reserve(_changedObjects->size() + listed->size());
        std::ranges::set_union(*_changedObjects, *listed, std::back_inserter(merged));
        _changedObjects = std::move(merged);
    } else {
        _changedObjects.reset();
    }
}

void StoreCore::_announceChanges()
{
    std::optional<std::vector<ZvObjectID>> changed;
    {
        const std::scoped_lock lock(_mutex);
        _hasNews = false;
        changed = std::exchange(_changedObjects, std::nullopt);
    }
    UserInfo userInfo;
    if (changed && !changed->empty())
        userInfo[ZvEventStoreChangedObjectIDsUserInfoKey] = std::move(*changed);
    NotificationCenter::defaultCenter().post(ZvEventStoreChangedNotification, &_store, std::move(userInfo));
}

std::int64_t StoreCore::currentRevision()
{
    read([](Tables&) {});
    return _revision;
}

std::shared_ptr<const Catalog> StoreCore::catalog() const
{
    const std::scoped_lock lock(_mutex);
    return _catalog;
}

std::shared_ptr<const Catalog> StoreCore::currentCatalog()
{
    currentRevision();
    return catalog();
}

bool StoreCore::hasAccess(EntityType type) const
{
    return _isPrivate || ZvEventStore::authorizationStatusForEntityType(type) == AuthorizationStatus::Authorized;
}

void StoreCore::requireAccess(EntityType type) const
{
    if (!hasAccess(type))
        throw StoreFailure(ZvErrorCode::AccessDenied);
}

TimeZone StoreCore::timeZone() const
{
    if (const std::scoped_lock lock(_mutex); _timeZone)
        return *_timeZone;
    return CalCopyTimeZone();
}

void StoreCore::setTimeZone(const TimeZone& zone)
{
    const std::scoped_lock lock(_mutex);
    _timeZone = zone;
}

OccurrenceRange StoreCore::range(Date from, Date to, const TimeZone& zone)
{
    OccurrenceRange range{from, to, zone};
    if (!hasAccess(EntityType::Event))
        return range;
    // A range that could not be read keeps the revision -1, by which its readers know it.
    Connection& connection = _connectionOfThisThread(_mainReader, _backgroundReader);
    std::ignore = _read(connection, [&](Tables& tables) {
        // The revision of this state of the database, which the other connection may have passed.
        range.revision = tables.revision();
        range.series = connection.series.at(range.revision, tables, _seriesShelf);
        // A detached occurrence takes its series from those already read, which may be large and have many of them.
        std::unordered_map<std::int32_t, const ItemRecord*> masters;
        const auto masterOf = [&](std::int32_t parentID) -> const ItemRecord* {
            if (masters.empty()) {
                for (const auto& series : range.series)
                    masters.emplace(series->record()->rowID, series->record().get());
            }
            const auto found = masters.find(parentID);
            return found == masters.end() ? nullptr : found->second;
        };
        // Floating events are stored by their wall clock, which is less than a day from GMT.
        for (ItemRecord& single : tables.singleEventsBetween(wholeSeconds(from.absoluteTime()) - kSecondsPerDay,
                                                             wholeSeconds(to.absoluteTime()) + kSecondsPerDay)) {
            const ItemRecord* master = single.parentID != 0 ? masterOf(single.parentID) : nullptr;
            if (auto occurrence = Occurrence::firstOf(tables, std::move(single), master))
                range.singles.push_back(std::move(*occurrence));
        }
    });
    return range;
}

template <class T, class Record>
Ref<T> StoreCore::_objectFor(std::map<std::int32_t, Weak<T>>& objects, const Record* record)
{
    if (!record)
        return nullptr;
    Ref<T> object = objects[record->rowID].lock();
    if (!object)
        objects[record->rowID] = object = make<T>(&_store, *record);
    return object;
}

Ref<ZvSource> StoreCore::source(std::int32_t rowID)
{
    const std::scoped_lock lock(_mutex);
    return _objectFor(_sources, _catalog->source(rowID));
}

Ref<ZvCalendar> StoreCore::calendar(std::int32_t rowID)
{
    const std::scoped_lock lock(_mutex);
    return _objectFor(_calendars, _catalog->calendar(rowID));
}

void StoreCore::adoptCalendar(std::int32_t rowID, const Ref<ZvCalendar>& calendar)
{
    const std::scoped_lock lock(_mutex);
    _calendars[rowID] = calendar;
}

Ref<ZvEvent> StoreCore::event(Occurrence occurrence)
{
    return make<ZvEvent>(std::make_unique<ItemState>(&_store, std::move(occurrence)));
}

void StoreCore::deferCalendar(const Ref<ZvCalendar>& calendar)
{
    const std::scoped_lock lock(_mutex);
    if (std::ranges::find(_deferredCalendars, calendar) == _deferredCalendars.end())
        _deferredCalendars.push_back(calendar);
}

std::vector<Ref<ZvCalendar>> StoreCore::takeDeferredCalendars()
{
    const std::scoped_lock lock(_mutex);
    return std::exchange(_deferredCalendars, {});
}

EmailValidationStatus StoreCore::validationStatus(const std::string& address) const
{
    const std::scoped_lock lock(_mutex);
    const auto known = _validationStatuses.find(lowercased(address));
    return known == _validationStatuses.end() ? EmailValidationStatus::Unknown : known->second;
}

void StoreCore::setValidationStatus(const std::string& address, EmailValidationStatus status)
{
    const std::scoped_lock lock(_mutex);
    _validationStatuses[lowercased(address)] = status;
}

} // namespace tallix
