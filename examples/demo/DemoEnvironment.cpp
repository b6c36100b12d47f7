/*
 * Sets up the platform's environment from the demo's options and supplies its clock. With a window
 * the uptime is the real one; without, it is a counter that `settle` moves on after each round of
 * work and rendering. The date is derived from that uptime, so both advance together.
 */
#include "demo/DemoEnvironment.h"

#include "platform/foundation/dates/Calendar.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WorkerPool.h"
#include "platform/graphics/Font.h"
#include "platform/toolkit/views/Application.h"

namespace demo {

namespace {

constexpr TimeInterval kLeap = 0.05;
// Spinners and carets never come to rest.
constexpr TimeInterval kLongestSettling = 3;

} // namespace

// `_dateAtZeroUptime` calls `uptime`, which reads `_hasWindow` and `_leaps`, so both must stay
// declared before it. `_installation` is declared last, so it is set up after the clock and
// released before it.
DemoEnvironment::DemoEnvironment(const Options& options, const std::string& folder, bool hasWindow)
    : Environment(HomeFolders::beneath(folder)),
      _hasWindow(hasWindow),
      _dateAtZeroUptime(Environment::now() - uptime()),
      _installation(Environment::install(*this))
{
    setDeviceKind(options.tablet ? DeviceKind::Tablet : DeviceKind::Phone);
    setScreenScale(2);
    if (options.locale)
        setLocale(*options.locale);
    if (options.zone)
        setSystemTimeZone(*options.zone);
    // At uptime 5 the base is the requested date less 5, so `now` starts exactly at that date.
    if (options.now)
        _dateAtZeroUptime = Calendar().dateFromComponents(*options.now) - uptime();
    Application::shared().setTextSize(options.textSize);
    if (options.landscape)
        Application::shared().rotateTo(InterfaceOrientation::LandscapeLeft);
}

void DemoEnvironment::settle()
{
    Application& application = Application::shared();
    // Without a window this allows about 3 / 0.05 = 60 rounds.
    for (const TimeInterval end = uptime() + kLongestSettling; uptime() < end; _leaps += kLeap) {
        while (WorkerPool::shared().runNext()) {
        }
        RunLoop::main().runDue();
        application.renderFrame();
        // Work that is due later does not hold this up; only work due at once does. Returning here
        // skips the leap, so the clock stays at the time of the last frame.
        if (!application.isAnimating() && RunLoop::main().timeUntilNextWork() != 0 &&
            WorkerPool::shared().waitUntilIdle(0))
            return;
    }
}

TimeInterval DemoEnvironment::uptime() const
{
    return _hasWindow ? Environment::uptime() : _leaps.load();
}

} // namespace demo
