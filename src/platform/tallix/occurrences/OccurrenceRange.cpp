#include "platform/tallix/occurrences/OccurrenceRange.h"

#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/loop/RunLoop.h"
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
        // Most series that begin later are passed over without their record being read.
        if (one->earliestKey() > lastKey)
            continue;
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

std::vector<std::shared_ptr<const Series>>
SeriesShelf::find(const std::vector<std::pair<std::int32_t, std::int64_t>>& rows) const
{
    std::vector<std::shared_ptr<const Series>> found(rows.size());
    const std::scoped_lock lock(_mutex);
    if (_series.empty())
        return found;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (const auto shelved = _series.find(rows[index]); shelved != _series.end())
            found[index] = shelved->second;
    }
    return found;
}

const std::vector<std::shared_ptr<const Series>>& SeriesIndex::at(std::int64_t revision, Tables& tables,
                                                                  const SeriesShelf& shelf)
{
    if (revision == _revision)
        return _all;

    // After a large write nearly every row is new: the known ones are matched in one pass over both sorted lists,
    // and the shelf is asked for the rest at once.
    std::vector<Row> rows = tables.seriesRevisions();
    std::ranges::sort(rows);
    std::vector<std::shared_ptr<const Series>> all(rows.size());
    std::vector<Row> unknown;
    std::vector<std::size_t> unknownAt;
    auto known = _rows.begin();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        known = std::lower_bound(known, _rows.end(), rows[index]);
        if (known != _rows.end() && *known == rows[index]) {
            all[index] = std::move(_all[known - _rows.begin()]);
        } else {
            unknown.push_back(rows[index]);
            unknownAt.push_back(index);
        }
    }
    auto shelved = shelf.find(unknown);
    for (std::size_t missing = 0; missing < unknown.size(); ++missing) {
        auto& series = all[unknownAt[missing]];
        if (shelved[missing])
            series = std::move(shelved[missing]);
        else if (const auto record = tables.item(unknown[missing].first))
            series = std::make_shared<const Series>(*record);
    }

    // A row that cannot be read is left out. After a large write most of the series that were known are gone, and
    // letting go of thousands would hold the main thread.
    if (isMainThread() && !_all.empty())
        Queue::global().async([gone = std::exchange(_all, {})] {});
    _rows.clear();
    _all.clear();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (all[index]) {
            _rows.push_back(rows[index]);
            _all.push_back(std::move(all[index]));
        }
    }
    _revision = revision;
    return _all;
}

} // namespace tallix
