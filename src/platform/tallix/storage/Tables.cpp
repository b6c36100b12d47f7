#include "platform/tallix/storage/Tables.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/tallix/storage/RecordCoding.h"

#include <algorithm>
#include <map>

namespace tallix {

namespace {

constexpr std::int64_t kApplicationID = 0x546C6C78;
/// Files are made at version 1, and become version 2 with the columns of claims and stand-ins, which earlier versions
/// could not write into.
constexpr std::int64_t kSchemaVersion = 2;

// Rows are never reused, so an object that was deleted can never be taken for a new one.
constexpr const char* kSchema = R"(
    PRAGMA application_id = 0x546C6C78;
    PRAGMA user_version = 1;
    CREATE TABLE store (
        identifier TEXT NOT NULL,
        revision INTEGER NOT NULL DEFAULT 0,
        default_event_calendar INTEGER NOT NULL DEFAULT 0,
        default_reminder_calendar INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE sources (id INTEGER PRIMARY KEY AUTOINCREMENT, details TEXT NOT NULL);
    CREATE TABLE calendars (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        source INTEGER NOT NULL REFERENCES sources ON DELETE CASCADE,
        details TEXT NOT NULL
    );
    CREATE TABLE items (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        reach INTEGER NOT NULL,
        calendar INTEGER NOT NULL REFERENCES calendars ON DELETE CASCADE,
        uid TEXT NOT NULL,
        lineage INTEGER NOT NULL,
        parent INTEGER REFERENCES items ON DELETE CASCADE,
        recurrence_key INTEGER,
        created INTEGER,
        modified INTEGER,
        starts INTEGER NOT NULL,
        ends INTEGER NOT NULL,
        all_day INTEGER NOT NULL,
        zone TEXT,
        zone_details TEXT NOT NULL,
        title TEXT NOT NULL,
        location TEXT NOT NULL,
        notes TEXT NOT NULL,
        details TEXT NOT NULL,
        revision INTEGER NOT NULL,
        is_invitation INTEGER NOT NULL,
        attachment_ids TEXT
    );
    CREATE INDEX items_by_time ON items (reach, starts, ends);
    CREATE INDEX items_by_uid ON items (uid);
    CREATE INDEX items_by_parent ON items (parent, recurrence_key) WHERE parent IS NOT NULL;
    CREATE INDEX invitations ON items (id) WHERE is_invitation;
    CREATE INDEX attachments ON items (attachment_ids) WHERE attachment_ids IS NOT NULL;
    CREATE TABLE notifications (id INTEGER PRIMARY KEY, details TEXT NOT NULL);
)";

enum ItemColumn {
    kID,
    kReach,
    kCalendar,
    kUID,
    kLineage,
    kParent,
    kRecurrenceKey,
    kCreated,
    kModified,
    kStarts,
    kEnds,
    kAllDay,
    kZone,
    kZoneDetails,
    kTitle,
    kLocation,
    kNotes,
    kDetails,
    kRevision,
    kIsInvitation,
    kAttachmentIDs,
    kStandsFor,
    kClaimedBy,
};

/// The columns that an item's record fills, which a stand-in hands on to the row that it stands for.
constexpr const char* kItemFields = "reach, calendar, uid, lineage, parent, recurrence_key, created, modified, starts, "
                                    "ends, all_day, zone, zone_details, title, location, notes, details, revision, "
                                    "is_invitation, attachment_ids";

/// A statement with the fields where it says FIELDS.
std::string withItemFields(std::string_view sql)
{
    constexpr std::string_view kPlace = "FIELDS";
    std::string made(sql);
    for (auto at = made.find(kPlace); at != std::string::npos; at = made.find(kPlace, at + 1))
        made.replace(at, kPlace.size(), kItemFields);
    return made;
}

/// Made by the first write that spans transactions, so that a file that never had one keeps the schema it was made
/// with.
/// The lowest number that was given stays, with its write marked finished, so that no number is given twice. An
/// identifier that another write wanted to store while the claimant stored it stays until the claimant finishes.
constexpr const char* kUnseenSchema = R"(
    CREATE TABLE IF NOT EXISTS unseen_writes
        (revision INTEGER PRIMARY KEY CHECK (revision < 0), is_finished INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS contested_uids
        (uid TEXT NOT NULL, claimant INTEGER NOT NULL, PRIMARY KEY (claimant, uid)) WITHOUT ROWID;
)";

/// A write that spans transactions changes a stored row by claiming it and writing a stand-in for it, which shows in
/// the row's place, under its number, once the write finishes; a claim without a stand-in removes the row. The stand-in
/// is then folded into the row, so that all that hangs from the row stays as it is. Made before a file's first write
/// that spans transactions, or else by the first such write that changes a stored row.
constexpr const char* kStandInSchema = R"(
    PRAGMA user_version = 2;
    ALTER TABLE items ADD COLUMN stands_for INTEGER REFERENCES items ON DELETE CASCADE;
    ALTER TABLE items ADD COLUMN claimed_by INTEGER;
    CREATE INDEX stand_ins ON items (stands_for) WHERE stands_for IS NOT NULL;
    CREATE INDEX claimed_rows ON items (claimed_by) WHERE claimed_by IS NOT NULL;
    CREATE INDEX series_list ON items (reach, revision, stands_for, claimed_by) WHERE reach = -1;
)";

using Unseen = std::unordered_set<std::int64_t>;

// An event's "reach" is its class of length. Within one class, all that overlap a range start at most that class's
// length before it, so a fetch reads a short run of the index however large the store is and whatever else it holds.
constexpr std::int64_t kReminderReach = -2;
/// Found only with its series.
constexpr std::int64_t kOutdatedReach = -3;
constexpr std::int64_t kSeriesReach = -1;
constexpr std::int64_t kLongestReach = 6;

/// A reader lists the series and their revisions after every change, and would otherwise read the row of each. Made
/// with a new file, and in an older one before its first write that spans transactions, the write that makes many
/// series at once. Its condition is a literal, which the query repeats so that the index answers it alone.
constexpr const char* kSeriesListSchema =
    "CREATE INDEX IF NOT EXISTS series_by_revision ON items (reach, revision) WHERE reach = -1";
constexpr const char* kSeriesListQuery = "SELECT id, revision FROM items WHERE reach = -1";
static_assert(kSeriesReach == -1, "The series' list names their reach");

Seconds lengthOfReach(std::int64_t reach)
{
    constexpr int kDoublingsPerClass = 4;
    return Seconds{kSecondsPerDay} << (kDoublingsPerClass * reach);
}

std::int64_t reachOf(const ItemRecord& item)
{
    if (item.type == EntityType::Reminder)
        return kReminderReach;
    if (item.isOutdated)
        return kOutdatedReach;
    if (item.isSeries())
        return kSeriesReach;
    std::int64_t reach = 0;
    while (reach < kLongestReach && item.timing.end - item.timing.start > lengthOfReach(reach))
        ++reach;
    return reach;
}

template <class T>
std::optional<T> unlessZero(T value)
{
    return value == T() ? std::nullopt : std::optional(std::move(value));
}

std::optional<Seconds> secondsOf(const std::optional<Date>& date)
{
    return date ? std::optional(wholeSeconds(date->absoluteTime())) : std::nullopt;
}

std::optional<Date> dateIn(const Statement& row, int column)
{
    return row.isNull(column) ? std::nullopt : std::optional(Date(static_cast<double>(row.integer(column))));
}

/// Whether the row shows: it is of no write that is under way, and no finished write has claimed it.
bool isShown(const Statement& row, int revisionColumn, int claimColumn, const Unseen& unseen)
{
    if (!unseen.empty() && unseen.contains(row.integer(revisionColumn)))
        return false;
    return row.columnCount() <= claimColumn || row.isNull(claimColumn) ||
           (!unseen.empty() && unseen.contains(row.integer(claimColumn)));
}

/// The row that the row stands for, or itself.
std::int32_t rowIn(const Statement& row, int idColumn, int standsForColumn)
{
    const bool isStandIn = row.columnCount() > standsForColumn && !row.isNull(standsForColumn);
    return static_cast<std::int32_t>(row.integer(isStandIn ? standsForColumn : idColumn));
}

std::optional<ItemRecord> itemIn(const Statement& row, const Unseen& unseen)
{
    if (!isShown(row, kRevision, kClaimedBy, unseen))
        return std::nullopt;
    ItemRecord item;
    item.rowID = rowIn(row, kID, kStandsFor);
    item.type = row.integer(kReach) == kReminderReach ? EntityType::Reminder : EntityType::Event;
    item.isOutdated = row.integer(kReach) == kOutdatedReach;
    item.calendarID = static_cast<std::int32_t>(row.integer(kCalendar));
    item.uid = row.text(kUID);
    item.lineage = row.integer(kLineage);
    item.parentID = static_cast<std::int32_t>(row.integer(kParent));
    if (!row.isNull(kRecurrenceKey))
        item.recurrenceKey = row.integer(kRecurrenceKey);
    item.creationDate = dateIn(row, kCreated);
    item.modificationDate = dateIn(row, kModified);
    item.timing.start = row.integer(kStarts);
    item.timing.end = row.integer(kEnds);
    item.timing.allDay = row.integer(kAllDay) != 0;
    if (!row.isNull(kZone))
        item.timing.zone = TimeZone::named(row.text(kZone)).value_or(TimeZone::gmt());
    item.title = row.text(kTitle);
    item.location = row.text(kLocation);
    item.notes = row.text(kNotes);
    if (decode(row.text(kZoneDetails), item.timing) && decode(row.text(kDetails), item))
        return item;

    // One damaged row must not hide the others, and must not be saved over with its details missing.
    logToConsole("The event store skips its damaged item %d.", item.rowID);
    return std::nullopt;
}

void appendItems(Statement rows, std::vector<ItemRecord>& items, const Unseen& unseen)
{
    while (rows.next()) {
        if (auto item = itemIn(rows, unseen))
            items.push_back(std::move(*item));
    }
}

std::vector<ItemRecord> itemsIn(Statement rows, const Unseen& unseen)
{
    std::vector<ItemRecord> items;
    appendItems(std::move(rows), items, unseen);
    return items;
}

/// Of a row and its stand-ins, the one that shows.
std::optional<ItemRecord> firstItemIn(Statement rows, const Unseen& unseen)
{
    while (rows.next()) {
        if (isShown(rows, kRevision, kClaimedBy, unseen))
            return itemIn(rows, unseen);
    }
    return std::nullopt;
}

/// Every calendar and every event hangs from these records, so one that cannot be read is damage to the whole file.
template <class Record>
Record recordIn(const Statement& row, int column)
{
    Record record;
    if (!decode(row.text(column), record))
        throw StoreFailure(ZvErrorCode::DatabaseDamaged, "a source or calendar record is damaged");
    return record;
}

} // namespace

Tables::Tables(const std::string& path, Database::Access access, bool holdsFileLock) : _database(path, access)
{
    if (access == Database::Access::ReadOnly)
        return;
    try {
        _check();
    } catch (const StoreFailure& failure) {
        if (failure.code == ZvErrorCode::DatabaseDamaged)
            _database.abandon();
        throw;
    }
    _database.executeScript("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL");
    if (_database.integer("PRAGMA user_version") != 0)
        return;

    // SQLite does not wait for its lock when two processes change the journal mode at once.
    std::optional<FileLock> lock;
    if (path != Database::kInMemoryPath && !holdsFileLock)
        lock.emplace(path);
    _database.executeScript("PRAGMA journal_mode = WAL");
    _create();
}

void Tables::_check()
{
    const Transaction transaction(_database, Transaction::Kind::Reading);
    const bool isEmpty = _database.integer("SELECT count(*) FROM sqlite_schema") == 0;
    if (!isEmpty && _database.integer("PRAGMA application_id") != kApplicationID)
        throw StoreFailure::foreignFile();
    if (_database.integer("PRAGMA user_version") > kSchemaVersion)
        throw StoreFailure(ZvErrorCode::DatabaseIsNewer, "the file is of a newer version");
}

void Tables::_create()
{
    Transaction transaction(_database, Transaction::Kind::Writing);
    if (_database.integer("PRAGMA user_version") != 0)
        return;
    _database.executeScript(kSchema);
    _database.executeScript(kSeriesListSchema);
    _database.execute("INSERT INTO store (identifier) VALUES (?)", makeUuid());
    addLocalCalendar(EntityType::Event);
    addLocalCalendar(EntityType::Reminder);
    transaction.commit();
}

std::int64_t Tables::revision()
{
    return _database.integer("SELECT revision FROM store");
}

void Tables::beginTransaction()
{
    _unseen.clear();
    _hasStandIns = false;
    // The columns of claims come with their index, in one transaction.
    const std::int64_t found = _database.integer(
        "SELECT count(*) FROM sqlite_schema WHERE name = 'unseen_writes' OR name = 'claimed_rows' AND type = 'index'");
    if (found == 0)
        return;
    _hasStandIns = found == 2;
    for (auto row = _database.query("SELECT revision FROM unseen_writes WHERE NOT is_finished"); row.next();)
        _unseen.insert(row.integer(0));
}

bool Tables::_isSeen(std::int64_t revision) const
{
    return _unseen.empty() || !_unseen.contains(revision);
}

std::int64_t Tables::nextUnseenNumber(std::int64_t below)
{
    _database.executeScript(kUnseenSchema);
    const std::int64_t next = _database.integer("SELECT min(revision) FROM unseen_writes") - 1;
    return below == 0 ? next : std::min(next, below - 1);
}

std::int64_t Tables::beginUnseen(std::int64_t unseen)
{
    _database.execute("INSERT INTO unseen_writes VALUES (?, 0)", unseen);
    _unseen.insert(unseen);
    _hasWritten = true;
    return _writtenRevision = unseen;
}

void Tables::finishUnseen(std::int64_t unseen)
{
    // A write that an earlier version began has no contested identifiers.
    _database.executeScript(kUnseenSchema);
    _database.execute("DELETE FROM contested_uids WHERE claimant = ?", unseen);
    _database.execute("UPDATE unseen_writes SET is_finished = 1 WHERE revision = ?", unseen);
    _database.execute("DELETE FROM unseen_writes WHERE is_finished AND revision > ?", unseen);
    _unseen.erase(unseen);
    _hasWritten = true;
}

bool Tables::hasSchemaOfWritesInParts()
{
    return _hasStandIns &&
           _database.integer("SELECT count(*) FROM sqlite_schema WHERE name = 'series_by_revision'") != 0;
}

bool Tables::addSchemaOfWritesInParts(const std::function<bool()>& giveWay)
{
    _hasWritten = true;
    if (!_database.executeUnless(kSeriesListSchema, giveWay) || !_database.executeUnless(kUnseenSchema, giveWay))
        return false;
    if (!_hasStandIns && !_database.executeUnless(kStandInSchema, giveWay))
        return false;
    _hasStandIns = true;
    return true;
}

std::vector<std::int64_t> Tables::unseenWrites()
{
    return {_unseen.begin(), _unseen.end()};
}

bool Tables::removeUnseen(std::int64_t unseen, std::int64_t& after, int rowCount)
{
    // Along the rows rather than by their revision, which has no index, so that each part reads as much however large
    // the table is. Detached occurrences go with their series, whose rows carry the same number.
    const std::int64_t last =
        _database.integer("SELECT ifnull(max(id), 0) FROM (SELECT id FROM items WHERE id > ? ORDER BY id LIMIT ?)",
                          after, std::int64_t{rowCount});
    _hasWritten = true;
    if (last == 0) {
        finishUnseen(unseen);
        return false;
    }
    _database.execute("DELETE FROM items WHERE id > ? AND id <= ? AND revision = ?", after, last, unseen);
    if (_hasStandIns)
        _database.execute("UPDATE items SET claimed_by = NULL WHERE id > ? AND id <= ? AND claimed_by = ?", after, last,
                          unseen);
    after = last;
    return true;
}

std::vector<std::int64_t> Tables::revisionsOfEventsWithUID(const std::string& uid)
{
    std::vector<std::int64_t> revisions;
    for (auto row =
             _database.query("SELECT DISTINCT revision FROM items WHERE uid = ? AND reach != ?", uid, kReminderReach);
         row.next();)
        revisions.push_back(row.integer(0));
    return revisions;
}

void Tables::contest(const std::string& uid, std::int64_t claimant)
{
    _database.execute("INSERT OR IGNORE INTO contested_uids VALUES (?, ?)", uid, claimant);
    _hasWritten = true;
}

std::unordered_set<std::string> Tables::contestedUIDs(std::int64_t claimant)
{
    std::unordered_set<std::string> uids;
    for (auto row = _database.query("SELECT uid FROM contested_uids WHERE claimant = ?", claimant); row.next();)
        uids.emplace(row.text(0));
    return uids;
}

void Tables::removeUnseenEventsWithUID(const std::string& uid, std::int64_t unseen)
{
    _database.execute("DELETE FROM items WHERE uid = ? AND revision = ? AND reach != ?", uid, unseen, kReminderReach);
    if (_hasStandIns)
        _database.execute("UPDATE items SET claimed_by = NULL WHERE uid = ? AND claimed_by = ?", uid, unseen);
    _hasWritten = true;
}

std::int32_t Tables::_rowWrittenFor(std::int32_t rowID)
{
    if (!_hasStandIns) {
        if (_writtenRevision >= 0)
            return rowID;
        _database.executeScript(kStandInSchema);
        _hasStandIns = true;
    }
    std::int64_t revision = 0;
    std::optional<std::int64_t> claim;
    std::string uid;
    {
        auto row = _database.query("SELECT revision, claimed_by, uid FROM items WHERE id = ?", rowID);
        if (!row.next())
            return rowID;
        revision = row.integer(0);
        if (!row.isNull(1))
            claim = row.integer(1);
        uid = row.text(2);
    }
    // A row that this write made, or claimed before.
    if (revision == _writtenRevision)
        return rowID;
    if (claim == _writtenRevision)
        return static_cast<std::int32_t>(
            _database.integer("SELECT id FROM items WHERE stands_for = ? AND revision = ?", rowID, *claim));

    if (claim && _isSeen(*claim)) {
        // The write that claimed the row has finished: what shows is made the row's own first.
        if (!_fold(rowID, *claim))
            return rowID;
    } else if (claim) {
        // Another write that is under way claimed it, and hears that it must write the event again at its end.
        contest(uid, *claim);
        _database.execute("UPDATE items SET claimed_by = NULL WHERE id = ?", rowID);
    }
    if (_writtenRevision >= 0)
        return rowID;
    _database.execute("UPDATE items SET claimed_by = ? WHERE id = ?", _writtenRevision, rowID);
    _hasWritten = true;
    return 0;
}

bool Tables::_fold(std::int32_t rowID, std::int64_t claim)
{
    static const std::string kFold = withItemFields(
        "UPDATE items SET (FIELDS, claimed_by) = (SELECT FIELDS, NULL FROM items WHERE id = ?2) WHERE id = ?1");
    _hasWritten = true;
    const std::int64_t standIn =
        _database.integer("SELECT id FROM items WHERE stands_for = ? AND revision = ?", rowID, claim);
    if (standIn == 0) {
        _database.execute("DELETE FROM items WHERE id = ?", rowID);
        return false;
    }
    _database.execute(kFold.c_str(), rowID, standIn);
    _database.execute("DELETE FROM items WHERE id = ?", standIn);
    return true;
}

bool Tables::hasClaims()
{
    return _hasStandIns && _database.integer("SELECT EXISTS (SELECT 1 FROM items WHERE claimed_by IS NOT NULL)") != 0;
}

std::vector<std::pair<std::int32_t, std::int64_t>> Tables::_finishedClaims(int rowCount)
{
    std::vector<std::pair<std::int32_t, std::int64_t>> finished;
    if (!_hasStandIns)
        return finished;
    // Those of writes under way are passed over in the index, whose entries are small.
    for (auto row = _database.query("SELECT id, claimed_by FROM items WHERE claimed_by IS NOT NULL");
         std::ssize(finished) < rowCount && row.next();) {
        if (_isSeen(row.integer(1)))
            finished.emplace_back(static_cast<std::int32_t>(row.integer(0)), row.integer(1));
    }
    return finished;
}

bool Tables::hasFinishedClaims()
{
    return !_finishedClaims(1).empty();
}

bool Tables::foldClaims(int rowCount)
{
    const auto finished = _finishedClaims(rowCount);
    for (const auto& [rowID, claim] : finished)
        _fold(rowID, claim);
    return std::ssize(finished) == rowCount;
}

std::int64_t Tables::beginRevision()
{
    _database.execute("UPDATE store SET revision = revision + 1");
    _changedObjects.clear();
    _hasWritten = false;
    return _writtenRevision = revision();
}

void Tables::_didWrite(ZvObjectID object)
{
    _changedObjects.insert(object);
    _hasWritten = true;
}

Catalog Tables::catalog()
{
    Catalog catalog;
    for (auto row = _database.query("SELECT identifier, default_event_calendar, default_reminder_calendar FROM store");
         row.next();) {
        catalog.identifier = row.text(0);
        catalog.defaultEventCalendarID = static_cast<std::int32_t>(row.integer(1));
        catalog.defaultReminderCalendarID = static_cast<std::int32_t>(row.integer(2));
    }
    for (auto row = _database.query("SELECT id, details FROM sources ORDER BY id"); row.next();)
        catalog.sources.emplace_back(recordIn<SourceRecord>(row, 1)).rowID = static_cast<std::int32_t>(row.integer(0));
    for (auto row = _database.query("SELECT id, source, details FROM calendars ORDER BY id"); row.next();) {
        CalendarRecord& calendar = catalog.calendars.emplace_back(recordIn<CalendarRecord>(row, 2));
        calendar.rowID = static_cast<std::int32_t>(row.integer(0));
        calendar.sourceID = static_cast<std::int32_t>(row.integer(1));
    }
    return catalog;
}

void Tables::put(SourceRecord& source)
{
    if (source.identifier.empty())
        source.identifier = makeUuid();
    _database.execute("INSERT INTO sources VALUES (?1, ?2) ON CONFLICT DO UPDATE SET details = ?2",
                      unlessZero(source.rowID), encoded(source));
    if (source.rowID == 0)
        source.rowID = _database.lastInsertedRowID();
    _didWrite({ObjectEntityType::Source, source.rowID});
}

void Tables::put(CalendarRecord& calendar)
{
    if (calendar.identifier.empty())
        calendar.identifier = makeUuid();
    _database.execute("INSERT INTO calendars VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET details = ?3",
                      unlessZero(calendar.rowID), calendar.sourceID, encoded(calendar));
    if (calendar.rowID == 0)
        calendar.rowID = _database.lastInsertedRowID();
    _didWrite({ObjectEntityType::Calendar, calendar.rowID});
}

void Tables::put(ItemRecord& item)
{
    static const std::string kInsert = withItemFields(
        "INSERT INTO items (id, FIELDS) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,"
        "?21)");
    static const std::string kInsertStandIn =
        withItemFields("INSERT INTO items (id, FIELDS, stands_for) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,"
                       "?14,?15,?16,?17,?18,?19,?20,?21,?22)");
    static const std::string kUpdate = withItemFields(
        "UPDATE items SET (FIELDS) = (?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21) "
        "WHERE id = ?1");

    std::string attachmentIDs;
    for (const AttachmentRecord& attachment : item.attachments)
        attachmentIDs += attachment.uuid + ' ';
    const Timing& timing = item.timing;
    const auto zone = timing.zone ? std::optional<std::string_view>(timing.zone->name()) : std::nullopt;

    const auto write = [&](const char* sql, std::int32_t rowID, const auto&... more) {
        _database.execute(sql, unlessZero(rowID), reachOf(item), item.calendarID, item.uid, item.lineage,
                          unlessZero(item.parentID), item.recurrenceKey, secondsOf(item.creationDate),
                          secondsOf(item.modificationDate), timing.start, timing.end, timing.allDay, zone,
                          encoded(timing), item.title, item.location, item.notes, encoded(item), _writtenRevision,
                          item.isInvitation(), unlessZero(attachmentIDs), more...);
    };
    // The row keeps its number when a stand-in is written for it.
    const std::int32_t written = item.rowID == 0 ? 0 : _rowWrittenFor(item.rowID);
    if (item.rowID != 0 && written == 0)
        write(kInsertStandIn.c_str(), 0, item.rowID);
    else
        write((item.rowID == 0 ? kInsert : kUpdate).c_str(), written);
    if (item.rowID == 0)
        item.rowID = _database.lastInsertedRowID();
    _didWrite(item.objectID());
}

void Tables::put(Family& family)
{
    const bool isNew = family.master.rowID == 0;
    put(family.master);

    // A long series has thousands of detached occurrences, and a change to all of them leaves most as they were.
    std::map<std::int32_t, ItemRecord> stored;
    if (!isNew && family.hasAllDetached) {
        for (ItemRecord& occurrence : this->family(family.master).detached)
            stored.emplace(occurrence.rowID, std::move(occurrence));
    }
    for (ItemRecord& occurrence : family.detached) {
        occurrence.parentID = family.master.rowID;
        occurrence.uid = family.master.uid;
        const auto known = stored.find(occurrence.rowID);
        if (known == stored.end() || known->second != occurrence)
            put(occurrence);
        if (known != stored.end())
            stored.erase(known);
    }
    for (const auto& [rowID, gone] : stored)
        remove(gone.objectID());
}

void Tables::remove(ZvObjectID object)
{
    switch (object.entityType) {
    case ObjectEntityType::Source:
        for (const CalendarRecord& calendar : catalog().calendars) {
            if (calendar.sourceID == object.rowID)
                remove({ObjectEntityType::Calendar, calendar.rowID});
        }
        _database.execute("DELETE FROM sources WHERE id = ?", object.rowID);
        break;
    case ObjectEntityType::Calendar: _database.execute("DELETE FROM calendars WHERE id = ?", object.rowID); break;
    default:
        // A claim removes the row once its write finishes, and a stand-in written for the row before goes now.
        if (const std::int32_t written = _rowWrittenFor(object.rowID); written != 0)
            _database.execute("DELETE FROM items WHERE id = ?", written);
    }
    _didWrite(object);
}

void Tables::removeItemsOfCalendar(std::int32_t calendarID, EntityType type)
{
    _database.execute("DELETE FROM items WHERE calendar = ? AND (reach = ?) = ?", calendarID, kReminderReach,
                      type == EntityType::Reminder);
    _didWrite({ObjectEntityType::Calendar, calendarID});
}

void Tables::setDefaultCalendar(EntityType type, std::int32_t calendarID)
{
    _database.execute(type == EntityType::Event ? "UPDATE store SET default_event_calendar = ?"
                                                : "UPDATE store SET default_reminder_calendar = ?",
                      calendarID);
    _didWrite({ObjectEntityType::Calendar, calendarID});
}

void Tables::addLocalCalendar(EntityType type)
{
    const Catalog existing = catalog();
    const auto local = std::ranges::find(existing.sources, SourceType::Local, &SourceRecord::type);
    SourceRecord source = local != existing.sources.end()
                              ? *local
                              : SourceRecord{.title = localized("LOCAL_SOURCE_NAME", kTallixStringTable)};
    if (!source.isEnabled ||
        !(type == EntityType::Event ? source.constraints.allowsEvents : source.constraints.allowsTasks))
        return;
    if (source.rowID == 0)
        put(source);

    CalendarRecord calendar{
        .title = localized(type == EntityType::Event ? "DEFAULT_CALENDAR_NAME" : "DEFAULT_REMINDER_LIST_NAME",
                           kTallixStringTable),
        .color = existing.leastUsedColorName(),
        .allowedEntityTypes = maskOf(type),
        .displayOrder = existing.displayOrderForNewCalendar(source.rowID),
        .isDefaultCalendarForSource = true,
        .sourceID = source.rowID,
    };
    put(calendar);
}

std::optional<ItemRecord> Tables::item(std::int32_t rowID)
{
    if (_hasStandIns)
        return firstItemIn(_database.query("SELECT * FROM items WHERE id = ?1 OR stands_for = ?1", rowID), _unseen);
    return firstItemIn(_database.query("SELECT * FROM items WHERE id = ?", rowID), _unseen);
}

std::optional<ItemRecord> Tables::detachedOccurrence(std::int32_t seriesID, Seconds key)
{
    return firstItemIn(_database.query("SELECT * FROM items WHERE parent = ? AND recurrence_key = ?", seriesID, key),
                       _unseen);
}

Family Tables::family(ItemRecord master)
{
    auto detached =
        itemsIn(_database.query("SELECT * FROM items WHERE parent = ? ORDER BY recurrence_key", master.rowID), _unseen);
    return {std::move(master), std::move(detached)};
}

Family Tables::familyAt(ItemRecord master, Seconds key)
{
    auto detached = detachedOccurrence(master.rowID, key);
    Family family{std::move(master), {}};
    if (detached)
        family.detached.push_back(std::move(*detached));
    family.hasAllDetached = false;
    return family;
}

std::vector<ItemRecord> Tables::eventsWithUID(const std::string& uid)
{
    auto events =
        itemsIn(_database.query("SELECT * FROM items WHERE uid = ? AND reach != ?", uid, kReminderReach), _unseen);
    std::ranges::sort(events, {}, &ItemRecord::recurrenceKey);
    return events;
}

std::vector<ItemRecord> Tables::singleEventsBetween(Seconds from, Seconds to)
{
    std::vector<ItemRecord> events;
    for (std::int64_t reach = 0; reach <= kLongestReach; ++reach) {
        appendItems(_database.query("SELECT * FROM items WHERE reach = ? AND starts BETWEEN ? AND ? AND ends >= ?",
                                    reach, from - lengthOfReach(reach), to, from),
                    events, _unseen);
    }
    return events;
}

std::vector<std::pair<std::int32_t, std::int64_t>> Tables::seriesRevisions()
{
    std::vector<std::pair<std::int32_t, std::int64_t>> revisions;
    if (!_hasStandIns) {
        for (auto row = _database.query(kSeriesListQuery); row.next();) {
            if (_isSeen(row.integer(1)))
                revisions.emplace_back(static_cast<std::int32_t>(row.integer(0)), row.integer(1));
        }
        return revisions;
    }
    // The list's index tells claims and stand-ins too.
    for (auto row = _database.query(
             "SELECT id, revision, stands_for, claimed_by FROM items INDEXED BY series_list WHERE reach = -1");
         row.next();) {
        if (isShown(row, 1, 3, _unseen))
            revisions.emplace_back(rowIn(row, 0, 2), row.integer(1));
    }
    return revisions;
}

std::vector<ItemRecord> Tables::reminders()
{
    return itemsIn(_database.query("SELECT * FROM items WHERE reach = ? ORDER BY id", kReminderReach), _unseen);
}

std::vector<ItemRecord> Tables::itemsWithAttachment(const std::string& uuid)
{
    return itemsIn(
        _database.query("SELECT * FROM items WHERE attachment_ids IS NOT NULL AND instr(attachment_ids, ?)", uuid),
        _unseen);
}

std::vector<ItemRecord> Tables::invitations()
{
    return itemsIn(_database.query("SELECT * FROM items WHERE is_invitation AND reach NOT IN (?, ?)", kReminderReach,
                                   kOutdatedReach),
                   _unseen);
}

std::vector<CalendarNotificationRecord> Tables::notifications()
{
    std::vector<CalendarNotificationRecord> notifications;
    for (auto row = _database.query("SELECT id, details FROM notifications ORDER BY id"); row.next();) {
        // The account provider hands over the whole list each time, so one that is damaged is only missed until then.
        if (CalendarNotificationRecord notification; decode(row.text(1), notification))
            notifications.push_back(std::move(notification));
        else
            logToConsole("The event store skips its damaged notification %d.", row.integer(0));
    }
    return notifications;
}

void Tables::setNotifications(const std::vector<CalendarNotificationRecord>& notifications)
{
    _database.execute("DELETE FROM notifications");
    for (const CalendarNotificationRecord& notification : notifications)
        _database.execute("INSERT INTO notifications (details) VALUES (?)", encoded(notification));
    _hasWritten = true;
}

} // namespace tallix
