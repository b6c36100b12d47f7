/*
 * Runs a text search over a store's whole cache range and hands the matching days to a callback in
 * batches. `run` folds and splits the term, reads the range once, and lets `DayIndex` keep the
 * records that pass the filter; the days are then filled with their occurrences one after another.
 * Cancelling is checked for each record and each day.
 */
#include "platform/tallix/occurrences/ZvOccurrenceCacheSearch.h"

#include "platform/foundation/text/Strings.h"
#include "platform/tallix/storage/StoreCore.h"

#include <algorithm>

namespace tallix {

namespace {

constexpr int kOccurrencesPerBatch = 500;

std::string searchableText(const ItemRecord& record)
{
    // The line breaks keep a word from matching across the end of one field and the beginning of
    // the next.
    std::string text = record.title + '\n' + record.location + '\n' + record.notes;
    const auto add = [&](const ParticipantRecord& person) {
        text += '\n' + person.name.value_or("") + '\n' + person.emailAddress;
    };
    if (record.organizer)
        add(*record.organizer);
    std::ranges::for_each(record.attendees, add);
    // Folded in the same way as the term, or the two could not be compared as plain text.
    return foldedForSearch(text);
}

} // namespace

Ref<ZvOccurrenceCacheSearch>
ZvOccurrenceCacheSearch::searchWithCalendarsSearchTermStoreCallback(ZvCalendarSet calendars, std::string term,
                                                                    const Ref<ZvEventStore>& store, Callback callback)
{
    return make<ZvOccurrenceCacheSearch>(std::move(calendars), std::move(term), store, std::move(callback));
}

ZvOccurrenceCacheSearch::ZvOccurrenceCacheSearch(ZvCalendarSet calendars, std::string term,
                                                 const Ref<ZvEventStore>& store, Callback callback)
    : _calendars(std::move(calendars)), _term(std::move(term)), _store(store), _callback(std::move(callback))
{
}

void ZvOccurrenceCacheSearch::run()
{
    // Keeps the search alive to the end of `run`, even if the callback lets go of the last other
    // reference.
    const Ref<ZvOccurrenceCacheSearch> self(this);
    if (isCancelled())
        return;

    const auto words = splitAtWhitespace(foldedForSearch(_term));
    const VisibleEvents visible(_calendars);
    const auto matches = [&](const ItemRecord& record) {
        // `all_of` is true for an empty list, so without the check a blank term would match every
        // visible record.
        if (isCancelled() || words.empty() || !visible(record))
            return false;
        const std::string text = searchableText(record);
        return std::ranges::all_of(words, [&](const std::string& word) { return containsText(text, word); });
    };

    const TimeZone zone = _store->timeZone();
    const auto bounds = CalEventOccurrenceCacheCopyBoundsForTimeZone(zone);
    const DayIndex found(_store->core().range(bounds.start, bounds.end, zone), matches);

    std::vector<ZvCachedDay> batch;
    int count = 0;
    for (ZvCachedDay& day : found.days(visible)) {
        if (isCancelled())
            return;
        // Tested before a day is added, so a batch may exceed the limit: days of 300, 300 and 10
        // occurrences make one batch of 600 and one of 10.
        if (count >= kOccurrencesPerBatch) {
            _callback(std::exchange(batch, {}));
            count = 0;
        }
        count += day.occurrenceCount;
        day.occurrences = found.occurrencesOn(day.day, visible);
        batch.push_back(std::move(day));
    }
    if (!isCancelled())
        _callback(std::move(batch));
}

} // namespace tallix
