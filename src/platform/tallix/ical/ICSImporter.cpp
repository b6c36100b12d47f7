#include "platform/tallix/ical/ICSImporter.h"

#include <algorithm>
#include <unordered_map>

namespace tallix {

namespace {

/// A stored event that the user has changed since is newer than the file that it came from.
bool supersedes(const ItemRecord& incoming, const ItemRecord& stored)
{
    if (incoming.sequence != stored.sequence)
        return incoming.sequence > stored.sequence;
    return incoming.modificationDate >= stored.modificationDate;
}

/// The incoming values in the stored row, which keeps its downloads and the dates that the file lacks.
ItemRecord replacing(const ItemRecord& stored, ItemRecord incoming)
{
    incoming.rowID = stored.rowID;
    incoming.parentID = stored.parentID;
    incoming.lineage = stored.lineage;
    if (!incoming.creationDate)
        incoming.creationDate = stored.creationDate;
    for (AttachmentRecord& attachment : incoming.attachments) {
        for (const AttachmentRecord& known : stored.attachments) {
            if (known.fileName == attachment.fileName && known.remoteURL == attachment.remoteURL)
                attachment = known;
        }
    }
    return incoming;
}

/// The overrides by their keys on a series' clock, or on their own without one. Of two for one key the newer counts.
std::map<Seconds, ItemRecord> byKey(std::vector<ParsedEvent> overrides, const Timing* series)
{
    std::map<Seconds, ItemRecord> records;
    for (auto& [record, recurrenceID] : overrides) {
        const Seconds key = recurrenceID.value_or(Moment()).keyIn(series ? *series : record.timing);
        record.recurrenceKey = key;
        if (const auto known = records.find(key); known == records.end() || supersedes(record, known->second))
            records.insert_or_assign(key, std::move(record));
    }
    return records;
}

} // namespace

ICSImporter::ICSImporter(const StoreCore& core, Tables& tables, const std::string& calendarIdentifier)
    : _tables(tables), _catalog(core.catalog())
{
    core.requireAccess(EntityType::Event);
    const auto calendar = std::ranges::find(_catalog->calendars, calendarIdentifier, &CalendarRecord::identifier);
    if (calendar == _catalog->calendars.end())
        throw StoreFailure(ZvErrorCode::NoCalendar);
    if (!_catalog->isWritable(*calendar) || !includes(calendar->allowedEntityTypes, EntityType::Event))
        throw StoreFailure(ZvErrorCode::CalendarReadOnly);
    _calendarID = calendar->rowID;
    _knownUIDs = _tables.eventUIDs();
}

std::vector<std::int32_t> ICSImporter::import(std::vector<ParsedEvent> events)
{
    std::vector<Group> groups = _grouped(std::move(events));
    std::vector<std::int32_t> imported;
    imported.reserve(groups.size());
    for (Group& group : groups) {
        if (const std::int32_t rowID = _merge(std::move(group)))
            imported.push_back(rowID);
    }
    return imported;
}

std::vector<ICSImporter::Group> ICSImporter::_grouped(std::vector<ParsedEvent> events)
{
    std::vector<Group> groups;
    groups.reserve(events.size());
    std::unordered_map<std::string, std::size_t> indexes;
    for (ParsedEvent& event : events) {
        const auto [entry, isNew] = indexes.try_emplace(event.record.uid, groups.size());
        if (isNew)
            groups.push_back({event.record.uid});
        Group& group = groups[entry->second];
        if (event.recurrenceID)
            group.overrides.push_back(std::move(event));
        else if (!group.master || supersedes(event.record, *group.master))
            group.master = std::move(event.record);
    }
    return groups;
}

std::int32_t ICSImporter::_merge(Group group)
{
    std::vector<ItemRecord> stored =
        _knownUIDs.contains(group.uid) ? _tables.eventsWithUID(group.uid) : std::vector<ItemRecord>();
    const CalendarRecord* home = _catalog->calendar(stored.empty() ? _calendarID : stored.front().calendarID);
    if (!home || !_catalog->isWritable(*home))
        return stored.empty() ? 0 : stored.front().rowID;

    const bool hasStoredMaster = !stored.empty() && !stored.front().recurrenceKey;
    if (group.master || hasStoredMaster)
        return _mergeWithMaster(std::move(group), std::move(stored), home->rowID);
    return _mergeWithoutMaster(std::move(group), stored, home->rowID);
}

std::int32_t ICSImporter::_mergeWithMaster(Group group, std::vector<ItemRecord> stored, std::int32_t calendarID)
{
    std::optional<ItemRecord> storedMaster;
    if (!stored.empty() && !stored.front().recurrenceKey) {
        storedMaster = std::move(stored.front());
        stored.erase(stored.begin());
    }

    const bool takesFile = group.master && (!storedMaster || supersedes(*group.master, *storedMaster));
    Family family{takesFile ? std::move(*group.master) : storedMaster.value_or(ItemRecord())};
    if (takesFile && storedMaster)
        family.master = replacing(*storedMaster, std::move(family.master));
    family.master.calendarID = calendarID;

    // An override makes a series even of an event that does not repeat.
    if (!family.master.isSeries() && !group.overrides.empty())
        family.master.addedKeys = {family.master.timing.wallStart()};
    _keepDetached(family, std::move(stored), storedMaster, takesFile);

    for (auto& [key, incoming] : byKey(std::move(group.overrides), &family.master.timing)) {
        const ItemRecord* known = family.findDetached(key);
        const bool wasDeletedSince = !known && !takesFile &&
                                     std::ranges::binary_search(family.master.excludedKeys, key) &&
                                     !supersedes(incoming, family.master);
        if (known ? supersedes(incoming, *known) : !wasDeletedSince)
            family.detach(key, known ? replacing(*known, std::move(incoming)) : std::move(incoming));
    }
    _tables.put(family);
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
        Moment named{detached.recurrenceKey.value_or(0),
                     detached.parentID != 0 && storedMaster ? storedMaster->timing : detached.timing};
        const Seconds key = named.keyIn(family.master.timing);
        if (!masterIsNew || (family.master.isSeries() && series.contains(key)))
            family.detach(key, std::move(detached));
        else
            _tables.remove(detached.objectID());
    }
}

std::int32_t ICSImporter::_mergeWithoutMaster(Group group, const std::vector<ItemRecord>& stored,
                                              std::int32_t calendarID)
{
    auto records = byKey(std::move(group.overrides), nullptr);
    for (auto& [key, record] : records) {
        const auto known = std::ranges::lower_bound(stored, std::optional(key), {}, &ItemRecord::recurrenceKey);
        if (known != stored.end() && known->recurrenceKey == key)
            record = supersedes(record, *known) ? replacing(*known, std::move(record)) : *known;
        record.calendarID = calendarID;
        _tables.put(record);
    }
    return records.begin()->second.rowID;
}

} // namespace tallix
