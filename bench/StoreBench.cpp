#include "Process.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Format.h"
#include "platform/tallix/Tallix.h"
#include "support/environment/TestEnvironment.h"
#include "support/store/OtherProcess.h"

#include <benchmark/benchmark.h>
#include <libical/ical.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

namespace {

using namespace tallix;

constexpr int kSampleEvents = 10'000;
constexpr int kDaysFrom2024To2028 = 1827;
constexpr int kDaysPerYear = 365;
constexpr int kMonthsPerYear = 12;

/// Events of an hour, spread evenly over some days from 1 January 2024 on; every `repeatEvery`th repeats weekly.
std::string calendarFile(int eventCount, int dayCount, int repeatEvery)
{
    std::string file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vesprane//Benchmark//EN\r\n";
    for (int index = 0; index < eventCount; ++index) {
        const int days = static_cast<int>(std::int64_t{index} * dayCount / eventCount);
        const CalGregorianDate day = CalGregorianDateAddUnits({2024, 1, 1}, {.days = days});
        const auto timeAt = [&](int hour) {
            return format("TZID=America/New_York:%04d%02d%02dT%02d0000", day.year, day.month, day.day, hour);
        };
        const int hour = 8 + index % 11;
        file += format("BEGIN:VEVENT\r\nUID:event-%d@example.com\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Event %d\r\n"
                       "DTSTART;%@\r\nDTEND;%@\r\n%@END:VEVENT\r\n",
                       index, index, timeAt(hour), timeAt(hour + 1),
                       repeatEvery > 0 && index % repeatEvery == 0 ? "RRULE:FREQ=WEEKLY\r\n" : "");
    }
    return file + "END:VCALENDAR\r\n";
}

std::string sample()
{
    return calendarFile(kSampleEvents, kDaysFrom2024To2028, 10);
}

Ref<ZvEventStore> storeWith(const std::string& file)
{
    auto store = make<ZvEventStore>();
    if (store->importICSDataIntoCalendarOptions(file, store->defaultCalendarForNewEvents()).error())
        std::abort();
    return store;
}

/// Fetches one period after another from `first` on, going round after `periodCount`, and reads what a list shows.
void fetchPeriods(benchmark::State& state, const Ref<ZvEventStore>& store, const CalGregorianDate& first,
                  int CalGregorianUnits::*unit, int periodCount)
{
    const auto startOf = [&](int period) {
        CalGregorianUnits distance;
        distance.*unit = period;
        return Date(CalGregorianDateGetAbsoluteTime(CalGregorianDateAddUnits(first, distance), store->timeZone()));
    };

    // A stride that shares no factor with the count reaches all over the store even in a short run.
    constexpr int kStride = 37;
    int period = 0;
    double eventCount = 0;
    for ([[maybe_unused]] auto iteration : state) {
        for (const auto& event : store->eventsMatchingPredicate({startOf(period), startOf(period + 1) - 1.0})) {
            benchmark::DoNotOptimize(event->title());
            benchmark::DoNotOptimize(event->startDate());
            benchmark::DoNotOptimize(event->endDate());
            ++eventCount;
        }
        period = (period + kStride) % periodCount;
    }
    state.counters["events"] = benchmark::Counter(eventCount, benchmark::Counter::kAvgIterations);
}

void ics_parse(benchmark::State& state)
{
    const std::string file = sample();
    for ([[maybe_unused]] auto iteration : state) {
        std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)> parsed(icalparser_parse_string(file.c_str()),
                                                                             icalcomponent_free);
        state.PauseTiming();
        parsed.reset();
        state.ResumeTiming();
    }
}

void store_import(benchmark::State& state)
{
    const TestEnvironment environment;
    const std::string file = sample();
    int run = 0;
    Ref<ZvEventStore> store;
    for ([[maybe_unused]] auto iteration : state) {
        // Making the store and its calendar, and closing the last one, are not part of the import.
        state.PauseTiming();
        store = nullptr;
        store = make<ZvEventStore>(format("%@/%d.sqlite", environment.folders().data, run++));
        const auto calendar = store->defaultCalendarForNewEvents();
        state.ResumeTiming();
        if (store->importICSDataIntoCalendarOptions(file, calendar).count() != kSampleEvents)
            state.SkipWithError("Not all events were imported");
    }
}

void store_day(benchmark::State& state)
{
    const TestEnvironment environment;
    fetchPeriods(state, storeWith(sample()), {2026, 1, 1}, &CalGregorianUnits::days, kDaysPerYear);
}

void store_month(benchmark::State& state)
{
    const TestEnvironment environment;
    fetchPeriods(state, storeWith(sample()), {2026, 1, 1}, &CalGregorianUnits::months, kMonthsPerYear);
}

void store_growth(benchmark::State& state)
{
    constexpr int kEventsPerDay = 10;
    const TestEnvironment environment;
    const int eventCount = static_cast<int>(state.range(0));
    const int dayCount = eventCount / kEventsPerDay;
    fetchPeriods(state, storeWith(calendarFile(eventCount, dayCount, 0)), {2024, 1, 1}, &CalGregorianUnits::days,
                 dayCount);
}

/// Fills the user's store with that many events, ten a day and none repeating.
void storeTenADay(int eventCount)
{
    constexpr int kEventsPerDay = 10;
    storeWith(calendarFile(eventCount, eventCount / kEventsPerDay, 0));
}

/// Unsaved, in the default calendar, for an hour from 9:00 on 1 June 2026.
Ref<ZvEvent> newEventInJune(const Ref<ZvEventStore>& store)
{
    const auto event = ZvEvent::eventWithEventStore(store);
    event->setCalendar(store->defaultCalendarForNewEvents());
    event->setStartDate(Date(CalGregorianDateGetAbsoluteTime({2026, 6, 1, 9}, store->timeZone())));
    event->setEndDate(event->startDate() + 3600);
    return event;
}

/// Opens a store on a file of that many events and asks what the opening found, which does not wait for the check that
/// the whole file is sound.
void store_open(benchmark::State& state)
{
    const TestEnvironment environment;
    storeTenADay(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto iteration : state) {
        if (make<ZvEventStore>()->openingError())
            state.SkipWithError("The store cannot be opened");
    }
}

/// Opens a store on a file of that many events and saves an event on the main thread at once, as an app may at its
/// start: how long `openingError()` took, and how long that first save took, which waits for the check of the whole
/// file so that nothing is saved into a file that the check then sets aside. Medians, in milliseconds.
void store_first_save(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const TestEnvironment environment(Threading::Real);
    storeTenADay(static_cast<int>(state.range(0)));

    const auto milliseconds = [](Clock::duration duration) {
        return std::chrono::duration<double, std::milli>(duration).count();
    };
    const auto median = [](std::vector<double> values) {
        std::ranges::sort(values);
        return values.empty() ? 0 : values[values.size() / 2];
    };
    std::vector<double> openings;
    std::vector<double> saves;
    for ([[maybe_unused]] auto iteration : state) {
        const auto store = make<ZvEventStore>();
        const Clock::time_point start = Clock::now();
        if (store->openingError())
            state.SkipWithError("The store cannot be opened");
        const Clock::time_point answered = Clock::now();
        const auto event = newEventInJune(store);
        event->setTitle(format("Saved at start %lu", saves.size()));
        const Clock::time_point saving = Clock::now();
        if (store->saveEventSpanError(event, Span::All))
            state.SkipWithError("The first save failed");
        const Clock::time_point saved = Clock::now();
        openings.push_back(milliseconds(answered - start));
        saves.push_back(milliseconds(saved - saving));
    }
    state.counters["opening_error_ms"] = median(openings);
    state.counters["first_save_ms"] = median(saves);
}

/// Copies a file of a store that no store has open, and drops from the copy the index by which readers list the series,
/// as a file that an older version made lacks it.
void copyWithoutSeriesIndex(const std::string& file, const std::string& copy)
{
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    sqlite3* connection = nullptr;
    if (sqlite3_open(copy.c_str(), &connection) != SQLITE_OK ||
        sqlite3_exec(connection, "DROP INDEX series_by_revision", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_close(connection);
}

/// Whether the file has the index by which readers list the series.
bool hasSeriesIndex(const std::string& file)
{
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    const bool has = sqlite3_open(file.c_str(), &connection) == SQLITE_OK &&
                     sqlite3_prepare_v2(connection, "SELECT 1 FROM sqlite_schema WHERE name = 'series_by_revision'", -1,
                                        &statement, nullptr) == SQLITE_OK &&
                     sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return has;
}

/// The first import into a file of that many events that an older version made, of one event: how long it took, and
/// how long the next one took, which finds the file as the first left it; and while the first runs on another thread,
/// the longest save of the main thread, one after another, how many were refused, and in how many runs the first import
/// still gave the file what a new one has. In milliseconds.
void old_file_import(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const TestEnvironment environment(Threading::Real);
    const std::string folder = environment.folders().data;
    const std::string made = folder + "/Made.sqlite";
    {
        const auto store = make<ZvEventStore>(made);
        const std::string file = calendarFile(static_cast<int>(state.range(0)), kDaysFrom2024To2028, 10);
        if (store->importICSDataIntoCalendarOptions(file, store->defaultCalendarForNewEvents()).error())
            std::abort();
    }
    const auto milliseconds = [](Clock::duration duration) {
        return std::chrono::duration<double, std::milli>(duration).count();
    };
    // Opened, with its first save made, which waits for the check of the whole file.
    int copies = 0;
    std::string path;
    const auto openOlderFile = [&] {
        path = format("%@/Older%d.sqlite", folder, copies++);
        copyWithoutSeriesIndex(made, path);
        const auto store = make<ZvEventStore>(path);
        if (store->saveEventSpanError(newEventInJune(store), Span::All))
            std::abort();
        return store;
    };
    const auto importOne = [](const Ref<ZvEventStore>& store, int index) {
        const std::string file = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:" + format("added-%d", index) +
                                 "\r\nDTSTART:20260601T100000Z\r\nSUMMARY:Added\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        return store->importICSDataIntoCalendarOptions(file, store->defaultCalendarForNewEvents()).count() == 1;
    };

    double firstImport = 0;
    double nextImport = 0;
    double longestSave = 0;
    int refused = 0;
    int madeBesideSaves = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const auto alone = openOlderFile();
        const Clock::time_point start = Clock::now();
        const bool isFirstImported = importOne(alone, 0);
        const Clock::time_point firstEnded = Clock::now();
        const bool isNextImported = importOne(alone, 1);
        const Clock::time_point nextEnded = Clock::now();
        if (!isFirstImported || !isNextImported)
            state.SkipWithError("The import failed");
        firstImport = std::max(firstImport, milliseconds(firstEnded - start));
        nextImport = std::max(nextImport, milliseconds(nextEnded - firstEnded));

        const auto beside = openOlderFile();
        const auto edited = newEventInJune(beside);
        auto imported = std::async(std::launch::async, [&] { return importOne(beside, 0); });
        for (int save = 0; imported.wait_for(std::chrono::seconds(0)) != std::future_status::ready; ++save) {
            edited->setTitle(format("Edited %d", save));
            const Clock::time_point saving = Clock::now();
            const auto error = beside->saveEventSpanError(edited, Span::All);
            longestSave = std::max(longestSave, milliseconds(Clock::now() - saving));
            if (error) {
                ++refused;
                edited->rollback();
            }
        }
        if (!imported.get())
            state.SkipWithError("The import beside the saves failed");
        madeBesideSaves += hasSeriesIndex(path) ? 1 : 0;
    }
    state.counters["first_import_ms"] = firstImport;
    state.counters["next_import_ms"] = nextImport;
    state.counters["longest_save_ms"] = longestSave;
    state.counters["refused_saves"] = refused;
    state.counters["made_beside_saves"] = madeBesideSaves;
    state.counters["frame_ms"] = 1000.0 / 60;
}

/// Resident memory after an import of 1,000 events and after one of 100,000, each in a new process.
void import_memory(benchmark::State& state)
{
    for ([[maybe_unused]] auto iteration : state) {
        for (const int count : {1'000, 100'000}) {
            const auto megabytes =
                vesprane::numberFromNewProcess(format("%@%d", vesprane::kImportMemoryArgument, count));
            if (!megabytes)
                state.SkipWithError("The importing process failed");
            state.counters[format("MB_after_%d", count)] = megabytes.value_or(0);
        }
    }
}

/// A daily series from 1 January 2024 with that many detached occurrences, each moved within its own day.
std::string seriesWithDetached(int detachedCount)
{
    std::string file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vesprane//Benchmark//EN\r\n"
                       "BEGIN:VEVENT\r\nUID:series@example.com\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Daily\r\n"
                       "DTSTART:20240101T090000Z\r\nDTEND:20240101T100000Z\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\n";
    for (int index = 0; index < detachedCount; ++index) {
        const CalGregorianDate day = CalGregorianDateAddUnits({2024, 1, 1}, {.days = index});
        const std::string date = format("%04d%02d%02d", day.year, day.month, day.day);
        file += format("BEGIN:VEVENT\r\nUID:series@example.com\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Moved %d\r\n"
                       "RECURRENCE-ID:%@T090000Z\r\nDTSTART:%@T110000Z\r\nDTEND:%@T120000Z\r\nEND:VEVENT\r\n",
                       index, date, date, date);
    }
    return file + "END:VCALENDAR\r\n";
}

/// The day in the middle of the detached occurrences.
ZvEventPredicate middleDayOf(const ZvEventStore& store, int detachedCount)
{
    const CalGregorianDate day = CalGregorianDateAddUnits({2024, 1, 1}, {.days = detachedCount / 2});
    const Date start(CalGregorianDateGetAbsoluteTime(day, store.timeZone()));
    return {start, start + (kSecondsPerDay - 1.0)};
}

/// A one-day fetch of a series with that many detached occurrences.
void store_detached(benchmark::State& state)
{
    const TestEnvironment environment;
    const int detachedCount = static_cast<int>(state.range(0));
    const auto store = storeWith(seriesWithDetached(detachedCount));
    const ZvEventPredicate day = middleDayOf(*store, detachedCount);
    for ([[maybe_unused]] auto iteration : state) {
        if (store->eventsMatchingPredicate(day).size() != 1)
            state.SkipWithError("The day does not have its one occurrence");
    }
}

/// A new title for one detached occurrence of a series with that many, saved for that occurrence alone.
void store_save_detached(benchmark::State& state)
{
    const TestEnvironment environment;
    const int detachedCount = static_cast<int>(state.range(0));
    const auto store = storeWith(seriesWithDetached(detachedCount));
    const auto found = store->eventsMatchingPredicate(middleDayOf(*store, detachedCount));
    if (found.size() != 1) {
        state.SkipWithError("The day does not have its one occurrence");
        return;
    }
    const Ref<ZvEvent>& event = found.front();
    int saveCount = 0;
    for ([[maybe_unused]] auto iteration : state) {
        event->setTitle(format("Renamed %d", saveCount++));
        if (store->saveEventSpanError(event, Span::ThisOccurrence))
            state.SkipWithError("The occurrence cannot be saved");
    }
}

/// The longest turn of the main loop, in milliseconds, while the app's own import of 80,000 events runs on another
/// thread, with a fetch of a day every frame and a save every third; with another process holding the lock for the
/// first 3 s of it when `holdsLock`; into a store that holds all the events already when `isStored`, which the import
/// then changes.
double longestTurnDuringOwnImport(bool holdsLock, bool isStored = false)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kImportedEvents = 80'000;
    constexpr int kFramesPerSave = 3;
    constexpr auto kFrame = std::chrono::microseconds(16'667);
    constexpr auto kLockHeld = std::chrono::seconds(3);

    const TestEnvironment environment(Threading::Real);
    const std::string path = format("%@/Own.sqlite", environment.folders().data);
    const auto own = make<ZvEventStore>(path);
    const auto edited = newEventInJune(own);
    if (own->saveEventSpanError(edited, Span::All))
        return -1;
    std::optional<LockingProcess> locker;
    if (holdsLock)
        locker.emplace(path);

    const std::string file = calendarFile(kImportedEvents, kDaysFrom2024To2028, 10);
    if (isStored && own->importICSDataIntoCalendarOptions(file, own->defaultCalendarForNewEvents()).error())
        return -1;
    auto imported = std::async(std::launch::async, [&] {
        return own->importICSDataIntoCalendarOptions(file, own->defaultCalendarForNewEvents()).count();
    });
    const Clock::time_point start = Clock::now();
    Clock::duration longest{};
    for (int frame = 0; imported.wait_for(std::chrono::seconds(0)) != std::future_status::ready; ++frame) {
        const Clock::time_point turn = Clock::now();
        if (locker && turn - start > kLockHeld)
            locker.reset();
        RunLoop::main().runDue();
        const CalGregorianDate day = CalGregorianDateAddUnits({2026, 1, 1}, {.days = frame % kDaysPerYear});
        const Date from(CalGregorianDateGetAbsoluteTime(day, own->timeZone()));
        benchmark::DoNotOptimize(own->eventsMatchingPredicate({from, from + (kSecondsPerDay - 1.0)}).size());

        if (frame % kFramesPerSave == 0) {
            edited->setTitle(format("Edited %d", frame));
            if (own->saveEventSpanError(edited, Span::All))
                edited->rollback();
        }
        longest = std::max(longest, Clock::now() - turn);

        std::this_thread::sleep_until(turn + kFrame);
    }
    if (imported.get() != static_cast<std::size_t>(kImportedEvents))
        return -1;
    return std::chrono::duration<double, std::milli>(longest).count();
}

void own_import_turn(benchmark::State& state)
{
    for ([[maybe_unused]] auto iteration : state) {
        state.counters["longest_ms"] = longestTurnDuringOwnImport(false);
        state.counters["longest_ms_locked"] = longestTurnDuringOwnImport(true);
        state.counters["longest_ms_stored"] = longestTurnDuringOwnImport(false, true);
        state.counters["frame_ms"] = 1000.0 / 60;
    }
}

BENCHMARK(ics_parse)->Unit(benchmark::kMillisecond);
BENCHMARK(own_import_turn)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(import_memory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(store_detached)->Arg(80)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(store_save_detached)->Arg(80)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(store_import)->Unit(benchmark::kMillisecond);
BENCHMARK(store_day)->Unit(benchmark::kMillisecond);
BENCHMARK(store_month)->Unit(benchmark::kMillisecond);
BENCHMARK(store_growth)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(store_open)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(store_first_save)->Arg(100'000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(old_file_import)->Arg(100'000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int vesprane::printMemoryAfterImport(int eventCount)
{
    const TestEnvironment environment;
    std::string file = calendarFile(eventCount, kDaysFrom2024To2028, 10);
    const auto store = make<ZvEventStore>(format("%@/Imported.sqlite", environment.folders().data));
    const auto imported = store->importICSDataIntoCalendarOptions(file, store->defaultCalendarForNewEvents());
    if (imported.count() != static_cast<std::size_t>(eventCount))
        return 1;
    // The caller's file is the caller's to keep or not.
    file = {};
    std::printf("%.2f\n", residentMegabytes());
    return 0;
}
