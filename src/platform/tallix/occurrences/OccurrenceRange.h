#pragma once

#include "platform/tallix/occurrences/Occurrence.h"
#include "platform/tallix/recurrence/Series.h"

#include <map>
#include <mutex>

namespace tallix {

/// All that is stored for a range of time. It is read in one transaction, and then expanded without the database.
struct OccurrenceRange {
    /// Gets an occurrence with its start and end in the range's zone.
    using Visitor = std::function<void(Occurrence occurrence, Date start, Date end)>;
    using Filter = std::function<bool(const ItemRecord&)>;

    Date from;
    Date to;
    TimeZone zone;
    std::int64_t revision = -1;
    std::vector<Occurrence> singles;
    std::vector<std::shared_ptr<const Series>> series;

    /// Visits the occurrences that overlap the range, of the rows that pass the filter, row by row.
    void forEach(const Filter& filter, const Visitor& visit) const;
};

/// Series by row and by the revision that wrote it.
using SeriesByRow = std::map<std::pair<std::int32_t, std::int64_t>, std::shared_ptr<const Series>>;

/// The series that a large write made, for the indexes of every connection to take rather than read them again, as
/// the first read after the write would otherwise read them all on its thread. Usable from any thread.
class SeriesShelf {
public:
    void replace(SeriesByRow series);
    /// Those of the rows that it has, in their order, under one lock.
    std::vector<std::shared_ptr<const Series>>
    find(const std::vector<std::pair<std::int32_t, std::int64_t>>& rows) const;

private:
    mutable std::mutex _mutex;
    SeriesByRow _series;
};

/// Every series of a database, ready for expansion. A series is read again only when its row was written.
class SeriesIndex {
public:
    const std::vector<std::shared_ptr<const Series>>& at(std::int64_t revision, Tables& tables,
                                                         const SeriesShelf& shelf);

private:
    using Row = std::pair<std::int32_t, std::int64_t>;

    std::int64_t _revision = -1;
    /// By row and revision; the same series as `_all`.
    std::vector<Row> _rows;
    std::vector<std::shared_ptr<const Series>> _all;
};

} // namespace tallix
