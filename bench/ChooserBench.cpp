/*
 * Times the making of a calendar chooser, its setup with every option shown here, and the first
 * frame after it becomes the window's root. The device and the store are made once and shared by
 * all iterations, while each iteration makes its own chooser.
 */
#include "demo/SampleData.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/views/Window.h"
#include "support/device/TestDevice.h"
#include "vesprane/calendars/ZvCalendarChooser.h"

#include <benchmark/benchmark.h>

namespace vesprane {

namespace {

/// From creating the chooser to its first frame, on the sample data.
void openChooser(benchmark::State& state)
{
    support::TestDevice device;
    const auto store = demo::openSampleStore();
    device.settle();

    for (auto _ : state) {
        const auto chooser =
            make<ZvCalendarChooser>(ChooserSelectionStyle::Multiple, ChooserDisplayStyle::AllCalendars, store);
        chooser->setAllowsEdit(true);
        chooser->setShowsDoneButton(true);
        chooser->setSelectedCalendars(store->calendarsForEntityType(EntityType::Event));
        device.window()->setRootViewController(make<NavigationController>(chooser));
        benchmark::DoNotOptimize(device.application().renderFrame());

        // Off the clock, an empty screen replaces the chooser, so that each iteration starts from
        // the same window.
        state.PauseTiming();
        device.show(make<ViewController>());
        state.ResumeTiming();
    }
}
BENCHMARK(openChooser)->Name("screen_open/chooser")->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace vesprane
