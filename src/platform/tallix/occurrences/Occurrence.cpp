/*
 * Makes occurrences from stored rows and finds them again later. A single item, a day of a series
 * and a detached occurrence each have their own maker, and `firstOf` and `locatedIn` choose among
 * them. An occurrence is known by its series and its offset in wall-clock seconds from the start
 * of that series, which is what allows it to be located after the series has moved.
 */
#include "platform/tallix/occurrences/Occurrence.h"

#include "platform/tallix/recurrence/Series.h"
#include "platform/tallix/storage/Tables.h"

#include <algorithm>

namespace tallix {

Occurrence Occurrence::ofSingle(ItemRecord record)
{
    const auto shared = std::make_shared<const ItemRecord>(std::move(record));
    return {shared, shared->timing, shared->recurrenceKey.value_or(0), shared->lineage, shared->participation};
}

Occurrence Occurrence::ofSeries(const Series& series, Seconds key)
{
    const auto& record = series.record();
    const Seconds offset = key - series.startKey();
    return {record, record->timing.startingAt(key), offset, record->lineage + offset, record->participation};
}

Occurrence Occurrence::ofDetached(ItemRecord record, const ItemRecord& master)
{
    Occurrence occurrence = ofSingle(std::move(record));
    // Until here the offset holds the recurrence key itself. With a key of 90,000 and a master
    // that starts at 3,600 it becomes 86,400, one day into the series.
    occurrence.offset -= master.timing.wallStart();
    occurrence.lineage = master.lineage + occurrence.offset;
    occurrence.seriesParticipation = master.participation;
    return occurrence;
}

std::optional<Occurrence> Occurrence::firstOf(Tables& tables, ItemRecord record, const ItemRecord* master)
{
    if (!record.isSeries()) {
        // A master given by the caller saves reading the parent, but only if it is the parent.
        if (master && master->rowID == record.parentID)
            return ofDetached(std::move(record), *master);
        const auto stored = record.parentID != 0 ? tables.item(record.parentID) : std::nullopt;
        return stored ? ofDetached(std::move(record), *stored) : ofSingle(std::move(record));
    }

    const Series series(record);
    const auto key = series.firstKey();
    // If the series still has its first occurrence, nothing detached is looked up. Otherwise a
    // detached one may come before the first remaining key, or be all that is left.
    if (key != series.startKey()) {
        const auto detached = tables.family(record).detached;
        const auto first = std::ranges::find(detached, false, &ItemRecord::isOutdated);
        if (first != detached.end() && (!key || first->recurrenceKey < key))
            return ofDetached(*first, record);
    }
    return key ? std::optional(ofSeries(series, *key)) : std::nullopt;
}

std::optional<Occurrence> Occurrence::located(Tables& tables) const
{
    return locatedIn(tables, tables.item(seriesID()));
}

std::optional<Occurrence> Occurrence::locatedIn(Tables& tables, const std::optional<ItemRecord>& row) const
{
    if (!row)
        return std::nullopt;
    // A row that no longer repeats has only its occurrence at offset 0; a detached row carries its
    // own key and is accepted at any offset.
    if (!row->isSeries())
        return offset == 0 || row->recurrenceKey ? firstOf(tables, *row) : std::nullopt;

    // The key is rebuilt from the present start: if the series moves from 3,600 to 7,200, offset
    // 86,400 leads to 93,600.
    const Seconds key = row->timing.wallStart() + offset;
    // An outdated one stands for an occurrence that the series has deleted, and is kept only for the file's sake.
    if (auto detached = tables.detachedOccurrence(row->rowID, key))
        return detached->isOutdated ? std::nullopt : std::optional(ofDetached(std::move(*detached), *row));
    const Series series(*row);
    return series.contains(key) ? std::optional(ofSeries(series, key)) : std::nullopt;
}

ItemRecord Occurrence::values() const
{
    // The record of a series carries the timing of its start, so a copy gets the timing of this
    // occurrence.
    ItemRecord values = *record;
    values.timing = timing;
    return values;
}

} // namespace tallix
