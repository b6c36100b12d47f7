#include "Scenes.h"

#include "Process.h"

#include "platform/foundation/text/Format.h"
#include "platform/tallix/dates/Gregorian.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "support/screens/PagerHost.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace vesprane {
namespace {

constexpr int kEventsPerDay = 40;

std::string utcStamp(Date date)
{
    const CalGregorianDate utc = CalAbsoluteTimeGetGregorianDate(date.absoluteTime(), TimeZone::gmt());
    return format("%04d%02d%02dT%02d%02d%02dZ", utc.year, utc.month, utc.day, utc.hour, utc.minute,
                  static_cast<int>(utc.second));
}

/// A pager on a phone, over a store with 40 events on each of some days from yesterday on.
struct Scene {
    explicit Scene(int dayCount)
    {
        // In one import: saving forty thousand events one by one waits for the disk as often.
        std::string file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vesprane//Benchmark//EN\r\n";
        std::size_t eventCount = 0;
        for (int day = -1; day < dayCount; ++day) {
            const Date start = ZvCalendarDate(today(), Calendar().timeZone()).calendarDateByAddingDays(day).date();
            for (const auto& event : scatteredEvents(store, start, kEventsPerDay)) {
                file += format("BEGIN:VEVENT\r\nUID:event-%d@example.com\r\nDTSTAMP:20240101T000000Z\r\n"
                               "SUMMARY:%@\r\nDTSTART:%@\r\nDTEND:%@\r\nEND:VEVENT\r\n",
                               static_cast<int>(eventCount++), event->title(), utcStamp(event->startDate()),
                               utcStamp(event->endDate()));
            }
        }
        file += "END:VCALENDAR\r\n";
        require(
            store.store->importICSDataIntoCalendarOptions(file, store.store->defaultCalendarForNewEvents()).count() ==
                eventCount,
            "Cannot fill the store");
        file = {};
        // The file and what was parsed of it are gone; what they took must not hide the pager's own growth.
        malloc_trim(0);
        host = make<PagerHost>();
    }

    /// Moves the finger back and forth around where it is, a step for each frame.
    void sweep(benchmark::State& state, Point step, int reach)
    {
        Point location = finger.location();
        int position = 0;
        int direction = 1;
        for (auto _ : state) {
            if (std::abs(position += direction) == reach)
                direction = -direction;
            location = location + step * static_cast<float>(direction);
            device.environment().advance(kFrameInterval);
            device.application().handleTouch(1, TouchPhase::Moved, location);
            benchmark::DoNotOptimize(device.application().renderFrame());
        }
    }

    TestDevice device;
    Finger finger{device};
    TestStore store;
    Ref<PagerHost> host;
};

/// One frame of moving a held event up and down.
void drag_frame(benchmark::State& state)
{
    Scene scene(2);
    scene.device.show(scene.host->pager);
    scene.finger.press({160, 280}).hold(1s).moveBy(0, 30);
    const auto controller = scene.host->pager->gestureController();
    require(controller->isDraggingOccurrence() && !controller->event()->isNew(), "The finger holds no stored event");
    scene.sweep(state, {0, 5}, 25);
}
BENCHMARK(drag_frame)->Unit(benchmark::kMicrosecond);

/// One frame of a swipe that goes to and fro over the border between two days.
void page_frame(benchmark::State& state)
{
    Scene scene(3);
    scene.device.show(scene.host->pager);
    scene.finger.press({310, 280}).moveBy(-155, 0);
    scene.sweep(state, {-10, 0}, 14);
}
BENCHMARK(page_frame)->Unit(benchmark::kMicrosecond);

/// Resident memory at the first day, after 50 days and after 1,000, each of them drawn. Run it alone: it reads the
/// whole process.
void page_memory(benchmark::State& state)
{
    constexpr int kFirstDays = 50;
    constexpr int kAllDays = 1000;
    Scene scene(kAllDays + 2);
    scene.host->model->setDesiredPaddingDays(7);
    scene.host->model->setMaxCachedDays(14);
    scene.device.show(scene.host->pager);
    scene.device.settle();
    state.counters["MB_at_start"] = residentMegabytes();
    for (auto _ : state) {
        for (int day = 1; day <= kAllDays; ++day) {
            scene.finger.press({280, 280}).fling(-150, 0);
            scene.device.settle();
            if (day == kFirstDays)
                state.counters["MB_after_50"] = residentMegabytes();
        }
    }
    state.counters["MB_after_1000"] = residentMegabytes();
    state.counters["growth"] = state.counters["MB_after_1000"] / state.counters["MB_after_50"] - 1;
}
BENCHMARK(page_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vesprane
