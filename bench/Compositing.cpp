/*
 * Measures one frame of scrolling over content that draws itself, at a small and a very large
 * height, so that the two can be compared. RuledView draws just the lines that the requested
 * rectangle needs, and the benchmark moves the offset by one step before each frame.
 */
#include "platform/graphics/Context.h"
#include "platform/toolkit/views/ScrollView.h"
#include "support/device/TestDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace support;

constexpr float kLineSpacing = 44;
constexpr float kStep = 10;

class RuledView final : public View {
public:
    using View::View;

private:
    void drawRect(Context& context, const Rect& rect) override
    {
        context.setFillColor(Color::separator());
        // Rounds down to a multiple of the spacing, so that lines keep their places whichever part
        // is redrawn: a rectangle from y = 100 starts at 88, then 132.
        for (float y = std::floor(rect.y / kLineSpacing) * kLineSpacing; y < rect.maxY(); y += kLineSpacing)
            context.fillRect({0, y, bounds().width, 0.5f});
    }
};

/// One frame of scrolling a drawn view of that many points, to and fro.
void drawn_scroll(benchmark::State& state)
{
    TestDevice device;
    const auto content = make<RuledView>(Rect(0, 0, 320, static_cast<float>(state.range(0))));
    const auto scroller = make<ScrollView>();
    scroller->setBackgroundColor(Color::white());
    scroller->setContentSize(content->frame().size());
    scroller->addSubview(content);
    device.show(scroller);

    Point step{0, kStep};
    for (auto _ : state) {
        const Point next = scroller->contentOffset() + step;
        // Clamping changes the offset only beyond an end, so the step turns before the move that
        // would overshoot.
        if (scroller->clampedContentOffset(next) != next)
            step = -step;
        scroller->setContentOffset(scroller->contentOffset() + step);
        benchmark::DoNotOptimize(device.application().renderFrame());
    }
}
BENCHMARK(drawn_scroll)->Arg(1200)->Arg(500'000)->Unit(benchmark::kMicrosecond);

} // namespace
