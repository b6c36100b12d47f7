/*
 * Times two screens of the event editor: opening it on a new event, and the frame after a letter
 * is typed into the time zone search. Both keep one device for the whole run and use paused timing
 * to bring back the starting state between iterations.
 */
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/views/Window.h"
#include "support/device/Finger.h"
#include "support/device/TestDevice.h"
#include "support/store/TestStore.h"
#include "vesprane/editor/ZvEventEditViewController.h"
#include "vesprane/editor/pages/ZvTimeZoneViewController.h"

#include <benchmark/benchmark.h>

namespace {

using namespace support;
using namespace vesprane;

/// From making the screen, for an event that no cache has seen, to its first frame.
void screen_open_editor(benchmark::State& state)
{
    TestDevice device;
    TestStore store;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        device.show(make<ViewController>());
        // The count gives each event its own title and day: the third is "Review 3", three days
        // from now.
        ++count;
        const auto event = store.addEvent("Review " + std::to_string(count), Date::now() + count * kSecondsPerDay, 1h,
                                          store.workCalendar());
        state.ResumeTiming();

        const auto screen = make<ZvEventEditViewController>(event, store.store);
        screen->setShowsTimeZone(true);
        device.window()->setRootViewController(screen);
        benchmark::DoNotOptimize(device.application().renderFrame());
    }
}
BENCHMARK(screen_open_editor)->Name("screen_open/editor")->Unit(benchmark::kMicrosecond);

/// One keystroke and its frame: the first letter of a search, which has the most cities to list.
void city_search(benchmark::State& state)
{
    TestDevice device;
    device.show(make<NavigationController>(make<ZvTimeZoneViewController>()));
    Finger finger(device);
    // The text below goes to the application and not to a named field, so the tap has to come
    // first.
    finger.tap("Search");
    int count = 0;
    for (auto _ : state) {
        // The letters go round the alphabet: counts 0 and 26 both type "a".
        device.application().handleText(std::string(1, static_cast<char>('a' + count++ % 26)));
        benchmark::DoNotOptimize(device.application().renderFrame());

        state.PauseTiming();
        // Without this the search text would grow, and later iterations would no longer type a
        // first letter.
        finger.pressKey(Key::Backspace);
        state.ResumeTiming();
    }
}
BENCHMARK(city_search)->Unit(benchmark::kMicrosecond);

} // namespace
