#include "Scenes.h"

#include "support/screens/ScreenTest.h"
#include "vesprane/timeline/ZvDayView.h"

#include <benchmark/benchmark.h>

namespace vesprane {

std::vector<Ref<ZvEvent>> scatteredEvents(const TestStore& store, Date day, int count)
{
    // Five times what the text cache holds, so a title is long forgotten when it comes round again.
    constexpr int kTitleCount = 10000;
    static int serial = 0;
    std::vector<Ref<ZvEvent>> events;
    for (int index = 0; index < count; ++index) {
        events.push_back(store.newEvent("Event " + std::to_string(serial++ % kTitleCount),
                                        day + index * 7919 % 1380 * kSecondsPerMinute,
                                        std::chrono::minutes(15 * (1 + index % 8))));
    }
    return events;
}

namespace {

/// A day view on a phone, which shows whatever it is handed.
class Day final : public Object, public ZvDayViewDataSource {
public:
    explicit Day(TestDevice& device)
        : view(make<ZvDayView>(device.window()->bounds(), InterfaceOrientation::Portrait,
                               Calendar().componentsFromDate(kEraToDayUnits, today())))
    {
        view->setDataSource(this);
        device.show(view);
    }

    void show(std::vector<Ref<ZvEvent>> events)
    {
        _occurrences = make<CalendarOccurrencesCollection>(std::move(events));
        view->reloadData();
        benchmark::DoNotOptimize(Application::shared().renderFrame());
    }

    Ref<CalendarOccurrencesCollection> dayViewEventsForStartDateEndDate(const Ref<ZvDayView>&, const ZvCalendarDate&,
                                                                        const ZvCalendarDate&) override
    {
        return _occurrences;
    }

    const Ref<ZvDayView> view;

private:
    Ref<CalendarOccurrencesCollection> _occurrences;
};

/// From handing an empty day its events to the finished frame.
void day_open(benchmark::State& state)
{
    TestDevice device;
    const TestStore store;
    const auto day = make<Day>(device);
    for (auto _ : state) {
        state.PauseTiming();
        day->show({});
        auto events = scatteredEvents(store, today(), static_cast<int>(state.range(0)));
        state.ResumeTiming();
        day->show(std::move(events));
    }
}
BENCHMARK(day_open)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// One frame of scrolling up and down a day of 40 events.
void day_scroll(benchmark::State& state)
{
    TestDevice device;
    const TestStore store;
    const auto day = make<Day>(device);
    day->show(scatteredEvents(store, today(), 40));
    const auto scroller = device.viewOfClass<ScrollView>();
    SweepingOffset offset(*scroller);
    for (auto _ : state) {
        offset.step();
        benchmark::DoNotOptimize(device.application().renderFrame());
    }
}
BENCHMARK(day_scroll)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace vesprane
