#include "platform/tallix/occurrences/OccurrenceRange.h"

#include "platform/tallix/storage/Tables.h"

#include <algorithm>

namespace tallix {

void OccurrenceRange::forEach(const Filter& filter, const Visitor& visit) const
{
    const auto visitIfInRange = [&](Occurrence occurrence) {
        const Timing& timing = occurrence.timing;
        const Date start = timing.dateOf(timing.start, zone);
        const Date end = std::max(start, timing.dateOf(timing.end, zone));
        // An all-day event's end is its last second, which is part of it.
        if (start <= to && (end > from || start >= from || (timing.allDay && end == from)))
            visit(std::move(occurrence), start, end);
    };

    for (const Occurrence& single : singles) {
        if (filter(*single.record))
            visitIfInRange(single);
    }

    // No wall clock is a whole day from GMT.
    const Seconds firstKey = wholeSeconds(from.absoluteTime()) - kSecondsPerDay;
    const Seconds lastKey = wholeSeconds(to.absoluteTime()) + kSecondsPerDay;
    for (const auto& one : series) {
        const ItemRecord& record = *one->record();
        if (!filter(record))
            continue;
        std::optional<Seconds> previousStart;
        for (const Seconds key : one->keysBetween(firstKey - (record.timing.end - record.timing.start), lastKey)) {
            // A time that the clock skips may be put off to the very time of the next occurrence.
            Occurrence occurrence = Occurrence::ofSeries(*one, key);
            if (std::exchange(previousStart, occurrence.timing.start) != occurrence.timing.start)
                visitIfInRange(std::move(occurrence));
        }
    }
}

void SeriesShelf::replace(SeriesByRow series)
{
    const std::scoped_lock lock(_mutex);
    _series = std::move(series);
}

std::shared_ptr<const Series> SeriesShelf::find(const std::pair<std::int32_t, std::int64_t>& row) const
{
    const std::scoped_lock lock(_mutex);
    const auto found = _series.find(row);
    return found == _series.end() ? nullptr : found->second;
}

const std::vector<std::shared_ptr<const Series>>& SeriesIndex::at(std::int64_t revision, Tables& tables,
                                                                  const SeriesShelf& shelf)
{
    if (revision == _revision)
        return _all;

    decltype(_byRowAndRevision) current;
    for (const auto& row : tables.seriesRevisions()) {
        if (auto known = _byRowAndRevision.extract(row))
            current.insert(std::move(known));
        else if (auto shelved = shelf.find(row))
            current.emplace(row, std::move(shelved));
        else if (const auto record = tables.item(row.first))
            current.emplace(row, std::make_shared<const Series>(*record));
    }
    _byRowAndRevision = std::move(current);
    _all.clear();
    for (const auto& [row, series] : _byRowAndRevision)
        _all.push_back(series);
    _revision = revision;
    return _all;
}

} // namespace tallix
