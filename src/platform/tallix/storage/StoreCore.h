#pragma once

#include "platform/foundation/Files.h"
#include "platform/foundation/Subscription.h"
#include "platform/tallix/ZvEventStore.h"
#include "platform/tallix/occurrences/OccurrenceCache.h"
#include "platform/tallix/storage/Tables.h"
#include "platform/tallix/storage/WriteTurns.h"

#include <atomic>
#include <condition_variable>
#include <utility>

namespace tallix {

/// Who asks for a change. A provider speaks for the server, so rights and constraints do not bind it.
enum class Author { User, Provider };

/// Whether a write may take the room that is kept for it on a full disk, as one that deletes may: the user must be able
/// to make room.
enum class Reserve { Keep, MayUse };

/// What a store and its objects share: the connection, what is cached of the database, and the news of its changes.
/// Usable from any thread. Work on the tables holds the connection's lock, so it must not call the store's objects.
class StoreCore {
public:
    using Work = std::function<void(Tables&)>;
    /// A file's device and node, which stay with it when it is renamed.
    using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

    StoreCore(ZvEventStore& store, std::string path);
    ~StoreCore();

    /// Opens the database and begins to listen for the changes of others. The whole file is checked for damage in the
    /// background, which takes as long as reading all of it; damage found ends the store's use of the file.
    void start();

    ZvEventStore& store() const { return _store; }
    /// Once the file was found damaged, or set aside by another store, it is `ZvErrorCode::DatabaseDamaged` for good;
    /// once someone else moved, replaced or removed it, `ZvErrorCode::DatabaseReplaced`. A store that works answers
    /// what the user must hear of its opening: the file before it that was set aside, or a full disk until a save fits.
    /// Off the main thread it waits for the check of the whole file; the main thread hears its verdict when it comes.
    [[nodiscard]] std::optional<Error> openingError();

    /// Runs the work in one transaction. What it throws as a `StoreFailure` is the answer, and nothing is written.
    /// It waits for the check of the whole file, so that a save is never made to a file that is then set aside.
    /// On the main thread it waits only briefly for another connection's lock, and answers `ZvErrorCode::DatabaseBusy`
    /// after that.
    [[nodiscard]] std::optional<Error> write(const Work& work, Reserve reserve = Reserve::Keep);
    /// Writes what `slice` writes, in transaction after transaction until it answers false, and then what `finish`
    /// writes, as one change: until `finish` commits, no read of any store sees any of it, and a write that fails or
    /// is killed before then leaves none of it. Between the transactions a write of the main thread may pass.
    /// A slice writes a part, and ends it early when `isWaitedFor` answers true: a write of the main thread waits.
    using Slice = std::function<bool(Tables&, const std::function<bool()>& isWaitedFor)>;
    [[nodiscard]] std::optional<Error> writeInSlices(const Slice& slice, const Work& finish);
    /// Whether the writer of the unfinished write with that number, of any process, is still at work.
    bool isUnseenWriteUnderWay(std::int64_t unseen) const;
    /// Runs the work on one state of the database; false when that cannot be read. The main thread and the others
    /// each read through a connection of their own, so that no read waits for a writer or for a read of another
    /// thread.
    bool read(const Work& work);

    /// Looks for the changes of others, and answers the database's revision.
    std::int64_t currentRevision();

    /// As of the latest read or write. It never waits for the database.
    std::shared_ptr<const Catalog> catalog() const;
    std::shared_ptr<const Catalog> currentCatalog();

    /// A private database is nobody's personal data, so it needs no permission.
    bool hasAccess(EntityType type) const;
    void requireAccess(EntityType type) const;

    TimeZone timeZone() const;
    void setTimeZone(const TimeZone& zone);

    /// Empty without access to events.
    OccurrenceRange range(Date from, Date to, const TimeZone& zone);
    OccurrenceCache& occurrenceCache() { return _occurrenceCache; }
    /// Where a large write leaves the series that it made.
    SeriesShelf& seriesShelf() { return _seriesShelf; }

    /// The one object of a row, or null when there is no such row.
    Ref<ZvSource> source(std::int32_t rowID);
    Ref<ZvCalendar> calendar(std::int32_t rowID);
    void adoptCalendar(std::int32_t rowID, const Ref<ZvCalendar>& calendar);
    Ref<ZvEvent> event(Occurrence occurrence);

    /// The calendars that were saved without being committed.
    void deferCalendar(const Ref<ZvCalendar>& calendar);
    std::vector<Ref<ZvCalendar>> takeDeferredCalendars();

    EmailValidationStatus validationStatus(const std::string& address) const;
    void setValidationStatus(const std::string& address, EmailValidationStatus status);

private:
    /// A connection to the database, and what is read through it.
    struct Connection {
        explicit Connection(Database::Access access) : access(access) {}

        const Database::Access access;
        std::mutex mutex;
        std::optional<Tables> tables;
        SeriesIndex series;
    };

    /// Of a connection of the main thread and its like for the others, the one of this thread. The main thread reads
    /// and writes through connections that no other thread holds for long.
    Connection& _connectionOfThisThread(Connection& mainThreads, Connection& others);
    /// The turns of the file that the writer opened; none for a private database.
    std::shared_ptr<WriteTurns> _writeTurns();
    /// Commits what the work writes without a new revision, which no read will see until an unseen write finishes.
    [[nodiscard]] std::optional<Error> _writeUnseenPart(const Work& work);
    [[nodiscard]] std::optional<Error>
    _writeUnseenPart(const std::function<void(Tables&, const WritingTransaction&)>& work);
    using Transacting = std::function<void(Tables&, WritingTransaction&)>;
    /// Runs the body in a writing transaction of this thread's writer, once the writer has accepted the file and its
    /// check has ended. What the body does not commit is rolled back.
    [[nodiscard]] std::optional<Error> _writeTransaction(const Transacting& body, Reserve reserve = Reserve::Keep);
    /// Gives a file the schema of writes that span transactions, which reads every row, unless a save of the main
    /// thread keeps coming first.
    void _addSchemaOfWritesInParts();
    enum class Tidying { Now, InTheBackground };
    /// Removes what writes that span transactions and were killed or failed left, and folds what finished ones left,
    /// which may take as long as reading the whole table.
    void _tidyWritesInParts(Tidying when);
    /// Removes the unseen rows of writes whose writers have gone, a part at a time.
    void _removeAbandonedWrites();
    /// Whether an unseen write's writer has gone; it reads, and takes no lock that a writer waits for.
    bool _hasAbandonedWrites();
    /// Folds what finished writes wrote for stored rows into those rows, a part at a time.
    void _foldClaims();
    /// With `Reserve::MayUse`, work that finds the disk full is tried once more after the reserve was freed.
    [[nodiscard]] std::optional<Error> _attempt(Connection& connection, const Work& work,
                                                Reserve reserve = Reserve::Keep);
    /// What the upkeep of the reserve found of the disk.
    enum class Room {
        /// The reserve is in place, so the disk has had room beside it.
        Kept,
        /// The reserve is missing and cannot be made for want of room: the disk is full.
        Lacking,
        /// The reserve is missing for another reason, which says nothing of the room.
        Unknown,
    };
    /// Makes the reserve again where it may be missing and the disk has room. It tries to make it only at opening and
    /// after a write once the reserve was taken or the disk found full, so that other writes pay only a look for it.
    Room _keepReserve();
    [[nodiscard]] std::optional<Error> _read(Connection& connection, const Work& work, Reserve reserve = Reserve::Keep);
    void _open(Connection& connection);
    /// Throws for an empty file where a store has been, which is no new calendar.
    void _requireNotEmptied() const;
    /// Ends, with the path's `FileLock` held, what a set-aside that was stopped left undone, and sets aside a log whose
    /// file is gone. Throws when that cannot be done, as a new file would then lose what it keeps.
    void _endSettingAside() const;
    /// Sets the path's file aside with its companions, with the path's `FileLock` held. The store that opens the path
    /// next tells of it, as this one may have no screen to tell the user with.
    [[nodiscard]] std::optional<Error> _setAside(const std::optional<FileIdentity>& file) const;
    void _takeSetAsideNotice();
    /// Where a file that cannot be written is read, with the saves of the log beside it; made once.
    std::string _copyToRead();
    /// The file, or that copy of it.
    std::string _readablePath() const;
    /// Checks all of the file once, in the background, and ends its use if it is damaged.
    void _checkWholeFileSoon();
    /// Runs that check unless it has run; while another thread runs it, waits for the end of it.
    void _checkWholeFile();
    void _endWholeFileCheck();
    /// Before a change: what the writer's opening failed with, while it has not yet accepted the file.
    [[nodiscard]] std::optional<Error> _openCheckedWriter();
    /// What is damaged, if anything.
    std::optional<std::string> _wholeFileVerdict() const;
    std::optional<FileIdentity> _openedFile() const;
    /// Throws once the path no longer names the file that the store opened.
    void _requireFile();
    void _close(Connection& connection);
    ZvErrorCode _endingReason() const;
    /// Ends the store's use of its file, for the reason given; false when it had already ended.
    bool _markFileLost(ZvErrorCode ending);
    /// Tells the others, once the locks are let go, and sets a damaged file aside.
    void _didLoseFile(bool setsFileAside);
    /// One check however many changes of others are announced before it runs.
    void _checkRevisionSoon();
    void _catchUp(Tables& tables);
    /// Answers the revision before; a revision older than that one is not taken.
    std::int64_t _didReach(std::int64_t revision, Catalog catalog);
    /// With a connection's lock held: the change is announced once the lock is let go, by `_announceIfDue`.
    void _noteChange(std::optional<std::set<ZvObjectID>> objects);
    void _didChange(std::optional<std::set<ZvObjectID>> objects);
    /// Posting to the main loop may call the host, which must find none of the store's locks held.
    void _announceIfDue();
    void _announceChanges();
    template <class T, class Record>
    Ref<T> _objectFor(std::map<std::int32_t, Weak<T>>& objects, const Record* record);

    ZvEventStore& _store;
    const std::string _path;
    const bool _isPrivate;

    /// Opens and checks the file, and takes the main thread's writes.
    Connection _writer{Database::Access::ReadWrite};
    Connection _backgroundWriter{Database::Access::ReadWrite};
    Connection _mainReader{Database::Access::ReadOnly};
    Connection _backgroundReader{Database::Access::ReadOnly};
    /// The file that the writer opened.
    std::optional<FileIdentity> _file;
    std::atomic<std::int64_t> _revision = -1;
    std::atomic<bool> _hasLostFile = false;
    std::atomic<bool> _isRevisionCheckPending = false;
    std::atomic<bool> _isAnnouncementDue = false;
    std::atomic<bool> _hasUsedReserve = false;
    std::atomic<bool> _isReserveMissing = true;
    /// Whether the writer opened the file and found it one that the store may read.
    std::atomic<bool> _hasAcceptedFile = false;

    enum class WholeFileCheck { Done, Pending, Running };
    /// Guards `_wholeFileCheck` alone, and is not held while the file is read.
    std::mutex _wholeFileCheckMutex;
    std::condition_variable _wholeFileCheckEnded;
    WholeFileCheck _wholeFileCheck = WholeFileCheck::Done;
    /// The writer found that nobody can write to the file, as on a read-only disk.
    std::atomic<bool> _isUnchanging = false;

    /// Guards the rest, and is never held for long.
    mutable std::mutex _mutex;
    std::shared_ptr<WriteTurns> _turns;
    std::shared_ptr<const Catalog> _catalog;
    std::optional<TimeZone> _timeZone;
    std::map<std::int32_t, Weak<ZvSource>> _sources;
    std::map<std::int32_t, Weak<ZvCalendar>> _calendars;
    std::vector<Ref<ZvCalendar>> _deferredCalendars;
    std::map<std::string, EmailValidationStatus> _validationStatuses;
    std::string _lastLoggedFailure;
    /// Why the store no longer uses its file, once `_hasLostFile`.
    ZvErrorCode _ending = ZvErrorCode::DatabaseDamaged;
    /// Once a file that cannot be written is read from a copy of it with its log.
    std::optional<std::string> _readCopy;
    /// Tells the other stores that the copy is in use; taken before it is made.
    std::optional<FileByteLock> _readCopyHold;
    /// What `openingError()` tells while the store works.
    std::optional<Error> _notice;
    bool _hasNews = false;
    /// Sorted; nothing when anything may have changed.
    std::optional<std::vector<ZvObjectID>> _changedObjects;

    OccurrenceCache _occurrenceCache;
    SeriesShelf _seriesShelf;
    std::vector<Subscription> _observations;
};

} // namespace tallix
