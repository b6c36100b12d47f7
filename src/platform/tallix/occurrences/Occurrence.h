#pragma once

#include "platform/tallix/storage/ItemRecord.h"

namespace tallix {

class Series;
class Tables;

/// One occurrence as it is stored; a reminder is its own only occurrence. It is known by its series and its `offset`,
/// so it is still found after it was detached or its whole series was moved.
struct Occurrence {
    /// Shared by all occurrences of a series that are not detached.
    std::shared_ptr<const ItemRecord> record;
    Timing timing;
    /// The distance of its key from the start of its series.
    Seconds offset = 0;
    std::int64_t lineage = 0;
    ParticipantStatus seriesParticipation = ParticipantStatus::Unknown;

    static Occurrence ofSingle(ItemRecord record);
    static Occurrence ofSeries(const Series& series, Seconds key);
    static Occurrence ofDetached(ItemRecord record, const ItemRecord& master);
    /// The row itself, or the first occurrence that is left of its series. A detached row's series is read from the
    /// tables unless it is given.
    static std::optional<Occurrence> firstOf(Tables& tables, ItemRecord record, const ItemRecord* master = nullptr);

    /// The same occurrence as the database has it now; nothing when it is gone.
    std::optional<Occurrence> located(Tables& tables) const;
    /// The same, where the row of `seriesID()` was already read as the database has it now.
    std::optional<Occurrence> locatedIn(Tables& tables, const std::optional<ItemRecord>& row) const;

    std::int32_t seriesID() const { return record->parentID != 0 ? record->parentID : record->rowID; }
    /// The record with this occurrence's own times.
    ItemRecord values() const;
};

} // namespace tallix
