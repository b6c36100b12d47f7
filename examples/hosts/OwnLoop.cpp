#include <platform/foundation/Environment.h>
#include <platform/foundation/loop/RunLoop.h>
#include <platform/graphics/Bitmap.h>
#include <platform/toolkit/views/Application.h>
#include <platform/toolkit/views/Window.h>

using namespace foundation;
using namespace graphics;
using namespace toolkit;

// The host's own: its loop, its screen and its input.
extern bool running;
void wakeMyLoop();
void copyToMyScreen(const std::uint32_t* pixels, int stride, const Rect& area);
struct MyTouch {
    PointerId finger;
    TouchPhase phase;
    Point point;
};
std::vector<MyTouch> waitForMyInput(std::optional<TimeInterval> timeout);

void runMyLoop(const Ref<ViewController>& screen)
{
    Environment::current().setScreenScale(2);
    Application& application = Application::shared();
    application.setScreenSize({320, 568});
    application.window()->setRootViewController(screen);
    RunLoop::main().setWakeUpHandler([] { wakeMyLoop(); }); // called on any thread

    while (running) {
        RunLoop::main().runDue();
        if (application.needsFrame()) {
            const std::vector<Rect> changed = application.renderFrame(); // in pixels
            // There from the first frame on; a new one when the size changes.
            const Bitmap& pixels = application.frameBuffer();
            // The first pixel, and the stride in bytes.
            for (const Rect& area : changed)
                copyToMyScreen(pixels.pixels(), pixels.pixelWidth() * 4, area);
        }
        // No time-out means that only input or the wake-up handler can bring new work.
        for (const auto& touch : waitForMyInput(RunLoop::main().timeUntilNextWork()))
            application.handleTouch(touch.finger, touch.phase, touch.point); // in points
    }
}

// What follows stands in for a host's own loop, so that the sample above runs until its first frame.
bool running = true;
int paintedAreas = 0;

void wakeMyLoop() {}

void copyToMyScreen(const std::uint32_t* pixels, int stride, const Rect&)
{
    if (pixels && stride > 0)
        ++paintedAreas;
}

std::vector<MyTouch> waitForMyInput(std::optional<TimeInterval>)
{
    running = paintedAreas == 0;
    return {};
}
