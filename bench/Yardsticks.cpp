// What the machine does without Vesprane. Every other figure is read as a ratio of one of these.

#include "platform/graphics/private/CairoHandles.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using foundation::Handle;

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 1136;

void frame_copy(benchmark::State& state)
{
    // One pass copies 640 * 1136 = 727040 pixels of 4 bytes, which is 2908160 bytes.
    const std::vector<std::uint32_t> source(kFrameWidth * kFrameHeight, 0xffffffff);
    std::vector<std::uint32_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof source[0]);
        benchmark::DoNotOptimize(target.data());
        // Counts all memory as read here, so the compiler cannot drop the copy whose result
        // nothing else uses.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(frame_copy)->Unit(benchmark::kMicrosecond);

void bare_text(benchmark::State& state)
{
    const graphics::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight));
    // At scale 2 the drawing below has 320 by 568 units to work with, not 640 by 1136.
    cairo_surface_set_device_scale(surface.get(), 2, 2);
    const graphics::CairoContext cairo(cairo_create(surface.get()));
    const Handle<PangoContext, g_object_unref> context(pango_cairo_create_context(cairo.get()));
    const Handle<PangoFontDescription, pango_font_description_free> font(
        pango_font_description_from_string("Inter 12px"));

    for (auto _ : state) {
        for (int index = 0; index < state.range(0); ++index) {
            // A new layout for each text means that no finished layout carries over from one pass
            // to the next.
            const Handle<PangoLayout, g_object_unref> layout(pango_layout_new(context.get()));
            pango_layout_set_font_description(layout.get(), font.get());
            pango_layout_set_width(layout.get(), 100 * PANGO_SCALE);
            pango_layout_set_text(layout.get(), ("Event " + std::to_string(index)).c_str(), -1);
            // Columns start at 0, 100 and 200, matching the layout width, and 37 rows reach down
            // to 540. Index 40 lands at (100, 45). Positions repeat after 3 * 37 = 111 texts,
            // which then draw over earlier ones.
            cairo_move_to(cairo.get(), index % 3 * 100, index % 37 * 15);
            pango_cairo_show_layout(cairo.get(), layout.get());
        }
    }
}
BENCHMARK(bare_text)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
