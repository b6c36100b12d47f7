#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"

#include <cstdint>
#include <cstdlib>

using namespace tallix;

/// Imports any bytes into a private store, and then does to the events what the screens would.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Nothing is written beneath this home: the store is in memory, and no setting is changed.
    Environment environment(HomeFolders::beneath("/nonexistent"));
    const Subscription installation = Environment::install(environment);

    const auto store = make<ZvEventStore>(StoreOptions::InMemory);
    const auto calendar = store->defaultCalendarForNewEvents();
    const auto events =
        store->importICSDataIntoCalendarOptions({reinterpret_cast<const char*>(bytes), size}, calendar).events();
    if (events.empty())
        return 0;

    const Date start = events.front()->startDate();
    const auto nearby = store->eventsMatchingPredicate({start, start + 2 * kSecondsPerWeek});
    for (const auto& event : events) {
        if (event->endDate() < event->startDate() && !event->isFloating())
            std::abort();
        if (store->importICSDataIntoCalendarOptions(event->exportToICS(), calendar).error())
            std::abort();
    }
    if (!nearby.empty()) {
        const auto& last = nearby.back();
        last->setEndDate(last->endDate() + kSecondsPerDay);
        last->setStartDate(last->startDate() + kSecondsPerDay);
        // A file of noise may well be refused these; only a crash or a broken store is a fault.
        [[maybe_unused]] const auto moved = store->saveEventSpanError(last, Span::ThisAndFuture);
        [[maybe_unused]] const auto removed = store->removeEventSpanError(last, Span::ThisOccurrence);
    }
    return 0;
}
