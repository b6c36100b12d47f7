/*
 * Times a keystroke together with its frame in a text view that holds about 4 KB or 1 MB. The view
 * becomes first responder and settles before the loop, because the keys go to the application and
 * not to the view itself.
 */
#include "platform/toolkit/controls/TextView.h"
#include "support/device/TestDevice.h"

#include <benchmark/benchmark.h>

namespace {

using namespace support;

/// One keystroke and its frame, in the middle of a text of that many kilobytes.
void text_typing(benchmark::State& state)
{
    TestDevice device;
    std::string text;
    for (int number = 0; std::ssize(text) < state.range(0) * 1024; ++number)
        text += "Item " + std::to_string(number) + ": bring the slides, the receipts and a charger\n";
    const auto view = make<TextView>();
    view->setText(text);
    view->setSelectedRange({text.size() / 2, 0});
    device.show(view);
    view->becomeFirstResponder();
    device.settle();

    bool types = true;
    for (auto _ : state) {
        // `exchange` yields the old value, so passes alternate between typing and deleting, and
        // the text never grows by more than one character.
        if (std::exchange(types, !types))
            device.application().handleText("x");
        else
            device.application().handleKey({Key::Backspace});
        benchmark::DoNotOptimize(device.application().renderFrame());
    }
}
BENCHMARK(text_typing)->Arg(4)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace
