#include "demo/SampleData.h"
#include "platform/tallix/Tallix.h"
#include "support/device/TestDevice.h"
#include "vesprane/details/ZvEventViewController.h"

#include <benchmark/benchmark.h>

namespace vesprane {

namespace {

/// From creating the details of the sample event that has the most to show to their first frame.
void openDetails(benchmark::State& state)
{
    support::TestDevice device;
    const auto event = demo::richSampleEvent(demo::openSampleStore());
    device.settle();

    for (auto _ : state) {
        device.window()->setRootViewController(make<NavigationController>(make<ZvEventViewController>(event)));
        benchmark::DoNotOptimize(device.application().renderFrame());

        state.PauseTiming();
        device.show(make<ViewController>());
        state.ResumeTiming();
    }
}
BENCHMARK(openDetails)->Name("screen_open/details")->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace vesprane
