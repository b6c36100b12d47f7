#pragma once

#include "platform/tallix/notifications/ZvCalendarNotification.h"
#include "platform/tallix/recurrence/Family.h"
#include "platform/tallix/storage/Catalog.h"
#include "platform/tallix/storage/Database.h"

#include <set>
#include <unordered_set>

namespace tallix {

/// The schema, and records to and from its rows. All of the layer's SQL is here; callers provide the transaction.
class Tables {
public:
    /// Opens the database, and fills a new one. One of another program or a newer version is refused untouched, as is
    /// one whose header or schema is damaged; damage further in is for the store's check of the whole file. A
    /// read-only connection leaves these checks to the writing connection, which the store opens first. The caller
    /// may already hold the path's `FileLock`, which filling takes.
    explicit Tables(const std::string& path, Database::Access access = Database::Access::ReadWrite,
                    bool holdsFileLock = false);

    Database& database() { return _database; }

    /// Counts the transactions that changed anything.
    std::int64_t revision();

    /// At the start of each transaction: learns which rows belong to writes that are not finished, which no read sees.
    void beginTransaction();
    /// A number that no write that spans transactions was given, below `below` unless that is 0.
    std::int64_t nextUnseenNumber(std::int64_t below = 0);
    /// Starts a write that spans transactions under such a number. The rows that are written from now on carry it, and
    /// stay unseen by every connection until `finishUnseen` with that number commits; a write that never finishes is
    /// rolled back, whole, by `removeUnseen`.
    std::int64_t beginUnseen(std::int64_t unseen);
    /// Goes on with a write that `beginUnseen` started, in a later transaction.
    void continueUnseen(std::int64_t unseen) { _writtenRevision = unseen; }
    void finishUnseen(std::int64_t unseen);
    /// Whether the file has the indexes and columns that writes that span transactions use, which a file of an older
    /// version, or one that never had such a write, lacks: the index from which readers list the series, and the
    /// columns of claims and stand-ins.
    bool hasSchemaOfWritesInParts();
    /// Adds them, which reads every row; false when `giveWay` answered true meanwhile, and the transaction must then be
    /// rolled back. A write that spans transactions adds what it needs itself if they are missing.
    bool addSchemaOfWritesInParts(const std::function<bool()>& giveWay);
    /// The numbers of the unfinished writes.
    std::vector<std::int64_t> unseenWrites();
    /// Removes the rows of an unfinished write among the next `rowCount` rows of the table after the row `after`, which
    /// it moves on, and the write itself once it has looked at every row; false when it is gone. Only a write whose
    /// writer has gone may be removed, as it adds no rows.
    bool removeUnseen(std::int64_t unseen, std::int64_t& after, int rowCount);
    /// Whether the rows that carry the revision belong to a write that is not finished.
    bool isUnseen(std::int64_t revision) const { return !_isSeen(revision); }
    /// The revisions that the rows of the events with the identifier carry, seen or not.
    std::vector<std::int64_t> revisionsOfEventsWithUID(const std::string& uid);
    /// Tells the unfinished write `claimant`, which stores an event with the identifier, that another write wants to
    /// store one too and leaves it to the one of them that finishes first.
    void contest(const std::string& uid, std::int64_t claimant);
    /// The identifiers of the events of the unfinished write that others contested.
    std::unordered_set<std::string> contestedUIDs(std::int64_t claimant);
    /// Removes the rows that the unfinished write stored for the events with the identifier, and its claims on theirs.
    void removeUnseenEventsWithUID(const std::string& uid, std::int64_t unseen);
    /// Folds what writes that finished wrote for stored rows into about `rowCount` of those rows, which reads then show
    /// as before; false once none is left. Until then, every write to such a row folds it first.
    bool foldClaims(int rowCount);
    /// Whether any stored row is claimed, by a write that finished or not.
    bool hasClaims();
    /// Whether a write that finished left a claim to fold.
    bool hasFinishedClaims();

    /// What was written since the last call.
    std::set<ZvObjectID> takeChangedObjects() { return std::exchange(_changedObjects, {}); }
    /// Counts what other transactions wrote as written in this one.
    void noteChanged(std::set<ZvObjectID> objects)
    {
        if (_changedObjects.empty())
            _changedObjects = std::move(objects);
        else
            _changedObjects.merge(objects);
    }
    /// Starts a revision; the rows that are written from now on carry its number.
    std::int64_t beginRevision();
    /// Whether anything was written since then.
    bool hasWritten() const { return _hasWritten; }
    /// What the rows written now carry.
    std::int64_t writtenRevision() const { return _writtenRevision; }

    Catalog catalog();
    /// Each `put` inserts a record whose row is 0, filling in its row and its identifier, and updates any other. In a
    /// write that spans transactions, an item that is stored is changed or removed by a stand-in or a claim, which show
    /// when the write finishes.
    void put(SourceRecord& source);
    void put(CalendarRecord& calendar);
    void put(ItemRecord& item);
    /// Writes the series and those of the family's detached occurrences that differ from what is stored. Of a family
    /// with all of them, it also removes those that the family no longer has.
    void put(Family& family);
    /// With all that belongs to it.
    void remove(ZvObjectID object);
    void removeItemsOfCalendar(std::int32_t calendarID, EntityType type);
    void setDefaultCalendar(EntityType type, std::int32_t calendarID);
    /// Makes a calendar for new items in the local source, and that too if it is missing.
    void addLocalCalendar(EntityType type);

    std::optional<ItemRecord> item(std::int32_t rowID);
    std::optional<ItemRecord> detachedOccurrence(std::int32_t seriesID, Seconds key);
    Family family(ItemRecord master);
    /// The series with only its detached occurrence at `key`, if it has one there.
    Family familyAt(ItemRecord master, Seconds key);
    /// The series or single event comes before its detached occurrences.
    std::vector<ItemRecord> eventsWithUID(const std::string& uid);
    /// The events that do not repeat and whose stored times overlap the range.
    std::vector<ItemRecord> singleEventsBetween(Seconds from, Seconds to);
    /// The row of every series, and the revision that last wrote it.
    std::vector<std::pair<std::int32_t, std::int64_t>> seriesRevisions();
    std::vector<ItemRecord> reminders();
    std::vector<ItemRecord> itemsWithAttachment(const std::string& uuid);
    std::vector<ItemRecord> invitations();

    std::vector<CalendarNotificationRecord> notifications();
    void setNotifications(const std::vector<CalendarNotificationRecord>& notifications);

private:
    void _check();
    void _create();
    void _didWrite(ZvObjectID object);
    bool _isSeen(std::int64_t revision) const;
    /// Makes ready to write the stored item row: the row itself to write, the stand-in that this write wrote for it,
    /// or 0 when this write is to make a stand-in. A row that a finished write claimed is folded first, and the claim
    /// of a write under way is taken over.
    std::int32_t _rowWrittenFor(std::int32_t rowID);
    /// Up to so many claimed rows whose writes have finished, with the claim of each.
    std::vector<std::pair<std::int32_t, std::int64_t>> _finishedClaims(int rowCount);
    /// Gives the row what the finished write's stand-in holds, or removes it if the claim has none; false then.
    bool _fold(std::int32_t rowID, std::int64_t claim);

    Database _database;
    /// The numbers of the unfinished writes as of the transaction's start; they are below 0, as no revision is.
    std::unordered_set<std::int64_t> _unseen;
    /// Whether the items have the columns of claims and stand-ins, which the first write that spans transactions adds.
    bool _hasStandIns = false;
    std::int64_t _writtenRevision = 0;
    std::set<ZvObjectID> _changedObjects;
    bool _hasWritten = false;
};

} // namespace tallix
