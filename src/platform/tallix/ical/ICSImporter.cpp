/*
 * Merges parsed events into the tables one group at a time, a group being the events that share an
 * identifier. The constructor builds the groups. Calls of `importSome` then take them in order and
 * note for each whether it was new, stored or left. `importLeft` runs last, redoes the contested
 * groups and merges the left ones. Both begin with `_begin`, which sets the tables, the catalog
 * and the calendar row that the merging methods read. Merging moves records out of what it is
 * given, so `importSome` works on copies and `importLeft` on the originals.
 */
#include "platform/tallix/ical/ICSImporter.h"

#include "platform/tallix/recurrence/Series.h"

#include <algorithm>
#include <unordered_map>

namespace tallix {

namespace {

/// A stored event that the user has changed since is newer than the file that it came from.
bool supersedes(const ItemRecord& incoming, const ItemRecord& stored)
{
    if (incoming.sequence != stored.sequence)
        return incoming.sequence > stored.sequence;
    // With equal sequences a tie in dates goes to the incoming record, so the same file imported
    // again is written again. A missing date orders before any other, so an undated record loses
    // to a dated one. Sequence 3 beats 2 whatever the dates say.
    return incoming.modificationDate >= stored.modificationDate;
}

/// The incoming values in the stored row, which keeps its downloads and the dates that the file lacks.
ItemRecord replacing(const ItemRecord& stored, ItemRecord incoming)
{
    // The record must go on naming the stored row, its parent and its lineage, as the file knows
    // none of them.
    incoming.rowID = stored.rowID;
    incoming.parentID = stored.parentID;
    incoming.lineage = stored.lineage;
    if (!incoming.creationDate)
        incoming.creationDate = stored.creationDate;
    // A stored attachment takes the place of an incoming one only when both name and address
    // agree. One that the file no longer lists is not carried over.
    for (AttachmentRecord& attachment : incoming.attachments) {
        for (const AttachmentRecord& known : stored.attachments) {
            if (known.fileName == attachment.fileName && known.remoteURL == attachment.remoteURL)
                attachment = known;
        }
    }
    return incoming;
}

/// The overrides by their keys on a series' clock, or on their own without one. Of two for one key the newer counts.
std::map<Seconds, ItemRecord> byKey(const std::vector<ParsedEvent*>& overrides, const Timing* series)
{
    std::map<Seconds, ItemRecord> records;
    for (ParsedEvent* const override : overrides) {
        auto& [record, recurrenceID] = *override;
        // The key is worked out before the record is moved into the map, and depends on the clock:
        // without a series, each override is measured on its own timing.
        const Seconds key = recurrenceID.value_or(Moment()).keyIn(series ? *series : record.timing);
        record.recurrenceKey = key;
        if (const auto known = records.find(key); known == records.end() || supersedes(record, known->second))
            records.insert_or_assign(key, std::move(record));
    }
    return records;
}

/// The series as though none of its occurrences were detached, with only the exclusions that delete occurrences.
ItemRecord withoutDetachedKeys(const Family& family)
{
    ItemRecord master = family.master;
    std::vector<Seconds>& excluded = master.excludedKeys;
    for (const ItemRecord& detached : family.detached) {
        // The search needs the excluded keys in ascending order, and erasing one keeps them so.
        // The key of an outdated occurrence stays excluded.
        const auto key = std::ranges::lower_bound(excluded, detached.recurrenceKey.value_or(0));
        if (!detached.isOutdated && key != excluded.end() && *key == detached.recurrenceKey)
            excluded.erase(key);
    }
    return master;
}

} // namespace

ICSImporter::ICSImporter(std::vector<ParsedEvent> events, std::string calendarIdentifier)
    : _events(std::move(events)), _calendarIdentifier(std::move(calendarIdentifier))
{
    // The groups are places in the file's events, so that a large file is not held twice.
    _nextOverrides.assign(_events.size(), kNone);
    // The chain must have its full size by now, since `_grouped` writes into it by the place of an
    // event.
    _groups = _grouped(_events, _nextOverrides);
    // Row 0 means that nothing was stored for the group, and `rows` leaves it out.
    _rows.assign(_groups.size(), 0);
}

// Must run first in each transaction: the merging methods use `_tables` and `_catalog` without a
// check, and those of the last transaction may be out of date.
void ICSImporter::_begin(const StoreCore& core, Tables& tables)
{
    _tables = &tables;
    core.requireAccess(EntityType::Event);
    // The calendar as it is now, which the user may have changed or deleted since the last transaction.
    _catalog = std::make_shared<const Catalog>(tables.catalog());
    const auto calendar = std::ranges::find(_catalog->calendars, _calendarIdentifier, &CalendarRecord::identifier);
    if (calendar == _catalog->calendars.end())
        throw StoreFailure(ZvErrorCode::NoCalendar);
    // A calendar that can be written but does not take events fails in the same way as one that is
    // read-only.
    if (!_catalog->isWritable(*calendar) || !includes(calendar->allowedEntityTypes, EntityType::Event))
        throw StoreFailure(ZvErrorCode::CalendarReadOnly);
    _calendarID = calendar->rowID;
}

ICSImporter::Claim ICSImporter::_claimOn(const StoreCore& core, const std::string& uid)
{
    std::vector<std::int64_t> underWay;
    // One visible revision settles the answer at once, even if unseen ones came before it in the
    // list.
    for (const std::int64_t revision : _tables->revisionsOfEventsWithUID(uid)) {
        if (!_tables->isUnseen(revision))
            return Claim::Stored;
        // What a writer that has gone left is removed, unseen.
        if (core.isUnseenWriteUnderWay(revision))
            underWay.push_back(revision);
    }
    // Claimants are told only after the loop has found no visible event, so a group answered as
    // stored contests nothing here.
    for (const std::int64_t claimant : underWay)
        _tables->contest(uid, claimant);
    return underWay.empty() ? Claim::None : Claim::UnderWay;
}

bool ICSImporter::importSome(const StoreCore& core, Tables& tables, std::size_t count,
                             const std::function<bool()>& isWaitedFor)
{
    _begin(core, tables);
    // Unseen writes have negative revisions: -7 is kept as -7, while an ordinary revision such as
    // 12 becomes 0.
    _unseen = std::min<std::int64_t>(tables.writtenRevision(), 0);
    // Each identifier is looked up where it is stored, as another import may store it at any time.
    for (const std::size_t first = _next; _next < _groups.size() && count > 0 && (_next == first || !isWaitedFor());
         ++_next, --count) {
        switch (_claimOn(core, _uidOf(_next))) {
        case Claim::None:
            // Nothing is stored under this identifier, so the merge is told to skip looking for
            // rows.
            _mergeGroup(_next, true, true);
            _new.push_back(_next);
            break;
        case Claim::Stored:
            _mergeGroup(_next, false, true);
            _stored.push_back(_next);
            break;
        case Claim::UnderWay: _left.push_back(_next); break;
        }
    }
    return _next < _groups.size();
}

// Call it once, after `importSome` has answered false. Each group stands in just one of the three
// lists, so the originals that are moved out here are needed no second time.
void ICSImporter::importLeft(const StoreCore& core, Tables& tables)
{
    _begin(core, tables);
    if (_unseen != 0) {
        if (const auto contested = tables.contestedUIDs(_unseen); !contested.empty()) {
            // Of an event that two imports stored, the one that finished first stays.
            for (const std::size_t index : _new) {
                const std::string& uid = _uidOf(index);
                // A contest alone changes nothing for a new group. Its own rows are withdrawn only
                // if the tables now show events with the identifier, and the withdrawal comes
                // first so that the group is merged with the other write's rows.
                if (contested.contains(uid) && !tables.eventsWithUID(uid).empty()) {
                    tables.removeUnseenEventsWithUID(uid, _unseen);
                    _mergeGroup(index, false, false);
                }
            }
            // A stored event that another write changed meanwhile is merged with what it is now.
            for (const std::size_t index : _stored) {
                // Unlike for a new group, it does not matter whether an event is still there: if
                // it was deleted meanwhile, the merge finds no rows and starts afresh.
                if (const std::string& uid = _uidOf(index); contested.contains(uid)) {
                    tables.removeUnseenEventsWithUID(uid, _unseen);
                    _mergeGroup(index, false, false);
                }
            }
        }
    }
    for (const std::size_t index : _left)
        _mergeGroup(index, false, false);
}

std::vector<std::int32_t> ICSImporter::rows() const
{
    std::vector<std::int32_t> rows;
    rows.reserve(_rows.size());
    for (const std::int32_t row : _rows) {
        // Leaving out the zeros means that a place in the result need not be the place of the
        // group.
        if (row != 0)
            rows.push_back(row);
    }
    return rows;
}

const std::string& ICSImporter::_uidOf(std::size_t index) const
{
    // `first` is set for each group, with or without a master. The reference points into the event
    // itself, so it must be read before a merge without copies moves that record out.
    return _events[_groups[index].first].record.uid;
}

void ICSImporter::_mergeGroup(std::size_t index, bool isNew, bool copies)
{
    const Group& group = _groups[index];
    std::vector<std::uint32_t> places;
    // The master, if there is one, takes place 0, and the loop over the overrides below counts on
    // it.
    if (group.master != kNone)
        places.push_back(group.master);
    for (auto place = group.firstOverride; place != kNone; place = _nextOverrides[place])
        places.push_back(place);
    std::vector<ParsedEvent> copied;
    if (copies) {
        copied.reserve(places.size());
        for (const std::uint32_t place : places)
            copied.push_back(_events[place]);
    }
    // The pointers lead into `copied` or `_events`, neither of which grows any more before the
    // merge returns.
    const auto eventAt = [&](std::size_t at) { return copies ? &copied[at] : &_events[places[at]]; };

    ItemRecord* const master = group.master == kNone ? nullptr : &eventAt(0)->record;
    std::vector<ParsedEvent*> overrides;
    for (std::size_t at = master ? 1 : 0; at < places.size(); ++at)
        overrides.push_back(eventAt(at));
    _rows[index] = _merge(_uidOf(index), master, overrides, isNew);
}

std::vector<ICSImporter::Group> ICSImporter::_grouped(const std::vector<ParsedEvent>& events,
                                                      std::vector<std::uint32_t>& nextOverrides)
{
    std::vector<Group> groups;
    // The keys are views of the identifiers in `events`, which must stay unchanged while the map
    // is in use.
    std::unordered_map<std::string_view, std::uint32_t> indexes;
    indexes.reserve(events.size());
    for (std::uint32_t index = 0; index < events.size(); ++index) {
        const ParsedEvent& event = events[index];
        const auto [entry, isNew] = indexes.try_emplace(event.record.uid, static_cast<std::uint32_t>(groups.size()));
        if (isNew)
            groups.push_back({index});
        Group& group = groups[entry->second];
        if (!event.recurrenceID) {
            // Of several masters one stays. On a tie it is the later in the file, as `supersedes`
            // favours the incoming one.
            if (group.master == kNone || supersedes(event.record, events[group.master].record))
                group.master = index;
        } else if (group.firstOverride == kNone) {
            group.firstOverride = group.lastOverride = index;
        } else {
            // The right side runs first, with the old last place. Overrides at 2, 5 and 9 give
            // next[2] = 5 and next[5] = 9, while next[9] stays `kNone` and ends the chain.
            group.lastOverride = nextOverrides[group.lastOverride] = index;
        }
    }
    return groups;
}

std::int32_t ICSImporter::_merge(const std::string& uid, ItemRecord* master, const std::vector<ParsedEvent*>& overrides,
                                 bool isNew)
{
    std::vector<ItemRecord> stored = isNew ? std::vector<ItemRecord>() : _tables->eventsWithUID(uid);
    // An event that is already stored stays in its own calendar, whichever one the import is meant
    // for.
    const CalendarRecord* home = _catalog->calendar(stored.empty() ? _calendarID : stored.front().calendarID);
    if (!home || !_catalog->isWritable(*home))
        return stored.empty() ? 0 : stored.front().rowID;

    // Relies on the stored master, the row without a recurrence key, being first in the list.
    const bool hasStoredMaster = !stored.empty() && !stored.front().recurrenceKey;
    if (master || hasStoredMaster)
        return _mergeWithMaster(master, overrides, std::move(stored), home->rowID);
    return _mergeWithoutMaster(overrides, stored, home->rowID);
}

std::int32_t ICSImporter::_mergeWithMaster(ItemRecord* master, const std::vector<ParsedEvent*>& overrides,
                                           std::vector<ItemRecord> stored, std::int32_t calendarID)
{
    std::optional<ItemRecord> storedMaster;
    if (!stored.empty() && !stored.front().recurrenceKey) {
        storedMaster = std::move(stored.front());
        stored.erase(stored.begin());
    }

    // If the file has no master, or an older one, the stored master stays and only the overrides
    // can bring changes.
    const bool takesFile = master && (!storedMaster || supersedes(*master, *storedMaster));
    Family family{takesFile ? std::move(*master) : storedMaster.value_or(ItemRecord())};
    if (takesFile && storedMaster)
        family.master = replacing(*storedMaster, std::move(family.master));
    family.master.calendarID = calendarID;

    // An override makes a series even of an event that does not repeat.
    if (!family.master.isSeries() && !overrides.empty())
        family.master.addedKeys = {family.master.timing.wallStart()};
    // The stored occurrences go in before the file's, so that `findDetached` below can compare
    // each override with the one it would replace.
    _keepDetached(family, std::move(stored), storedMaster, takesFile);
    const Series generated(withoutDetachedKeys(family));

    for (auto& [key, incoming] : byKey(overrides, &family.master.timing)) {
        const ItemRecord* known = family.findDetached(key);
        // The key is excluded but has no detached record, so the occurrence was deleted in the
        // stored series. An override brings it back only if it is newer than that series.
        const bool wasDeletedSince = !known && !takesFile &&
                                     std::ranges::binary_search(family.master.excludedKeys, key) &&
                                     !supersedes(incoming, family.master);
        // A team calendar deletes a moved occurrence by a new version of its series alone.
        incoming.isOutdated = incoming.sequence < family.master.sequence && !generated.contains(key);
        if (known ? supersedes(incoming, *known) : !wasDeletedSince)
            family.detach(key, known ? replacing(*known, std::move(incoming)) : std::move(incoming));
    }
    // The row number and the revision are read only after the family has been put.
    _tables->put(family);
    if (family.master.isSeries())
        _series.emplace(std::pair(family.master.rowID, _tables->writtenRevision()),
                        std::make_shared<const Series>(family.master));
    return family.master.rowID;
}

/// A stored detached occurrence outlasts a new version of its series as long as that still has the occurrence.
void ICSImporter::_keepDetached(Family& family, std::vector<ItemRecord> stored,
                                const std::optional<ItemRecord>& storedMaster, bool masterIsNew)
{
    if (stored.empty())
        return;
    const Series series(family.master);
    for (ItemRecord& detached : stored) {
        // A row with a parent counts its key on the stored master's clock, one without on its own.
        // Either way the key is then moved to the clock of the family as it is now.
        Moment named{detached.recurrenceKey.value_or(0),
                     detached.parentID != 0 && storedMaster ? storedMaster->timing : detached.timing};
        const Seconds key = named.keyIn(family.master.timing);
        // If a new version moves a daily series from 9:00 to 10:00, a key at 9:00 is no longer in
        // it and that row is removed. Under an unchanged master all rows stay.
        if (!masterIsNew || (family.master.isSeries() && series.contains(key))) {
            detached.isOutdated = detached.isOutdated && !masterIsNew;
            family.detach(key, std::move(detached));
        } else {
            _tables->remove(detached.objectID());
        }
    }
}

std::int32_t ICSImporter::_mergeWithoutMaster(const std::vector<ParsedEvent*>& overrides,
                                              const std::vector<ItemRecord>& stored, std::int32_t calendarID)
{
    auto records = byKey(overrides, nullptr);
    for (auto& [key, record] : records) {
        // The search needs the stored rows in ascending order of their keys.
        const auto known = std::ranges::lower_bound(stored, std::optional(key), {}, &ItemRecord::recurrenceKey);
        // If the stored row is newer, it is put again unchanged, so that the answer below still
        // has a row to name.
        if (known != stored.end() && known->recurrenceKey == key)
            record = supersedes(record, *known) ? replacing(*known, std::move(record)) : *known;
        record.calendarID = calendarID;
        _tables->put(record);
    }
    // There must be at least one override. That holds because a group is opened by an event, which
    // is an override where there is no master.
    return records.begin()->second.rowID;
}

} // namespace tallix
