#include "platform/foundation/text/Format.h"
#include "platform/tallix/Tallix.h"
#include "support/environment/TestEnvironment.h"
#include "vesprane/model/CalendarModel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tallix;

/// Events of an hour, ten a day from 1 January 2024 on.
std::string eventsFile(int eventCount)
{
    std::string file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vesprane//Benchmark//EN\r\n";
    for (int index = 0; index < eventCount; ++index) {
        const int days = index / 10;
        const CalGregorianDate day = CalGregorianDateAddUnits({2024, 1, 1}, {.days = days});
        file += format("BEGIN:VEVENT\r\nUID:event-%d@example.com\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Event %d\r\n"
                       "DTSTART:%04d%02d%02dT%02d0000Z\r\nDTEND:%04d%02d%02dT%02d0000Z\r\nEND:VEVENT\r\n",
                       index, index, day.year, day.month, day.day, 8 + index % 10, day.year, day.month, day.day,
                       9 + index % 10);
    }
    return file + "END:VCALENDAR\r\n";
}

/// Making a calendar application's model over a store of that many events, as the main thread does at start. What the
/// store reads in the background meanwhile, which the simulated threads here never run, is not counted.
void model_make(benchmark::State& state)
{
    const TestEnvironment environment;
    {
        const auto store = make<ZvEventStore>();
        const int count = static_cast<int>(state.range(0));
        if (store->importICSDataIntoCalendarOptions(eventsFile(count), store->defaultCalendarForNewEvents()).count() !=
            static_cast<std::size_t>(count))
            state.SkipWithError("Not all events were imported");
    }
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(make<vesprane::CalendarModel>());
}
BENCHMARK(model_make)->Arg(400)->Arg(40'000)->Unit(benchmark::kMillisecond);

} // namespace
