/*
 * Drives the world a test runs in: the clock is a plain number, simulated background jobs run on
 * the test's own thread, and console lines, random numbers and replaced texts stay in memory.
 * `advance` moves `_uptime` to the next due work and lets `drain` run it, while `now` adds an
 * offset that `setNow` changes. What other threads may touch is guarded by `_mutex` or atomic. The
 * helpers further down run work on detached threads and limit the wait in real time, so that a
 * hang becomes a result.
 */
#include "support/environment/TestEnvironment.h"

#include "platform/foundation/Precondition.h"
#include "platform/foundation/dates/Calendar.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WorkerPool.h"
#include "platform/foundation/text/Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

namespace foundation {
namespace {

constexpr TimeInterval kFirstUptime = 1000;
constexpr TimeInterval kPollInterval = 0.001;
// The least step of `advance`, so that the clock moves on even when the next work is due almost at
// once.
constexpr TimeInterval kMicrosecond = 1e-6;
constexpr int kMostTurnsOfOneDrain = 100'000;
constexpr auto kPatience = std::chrono::seconds(10);

std::string makePrivateHome()
{
    std::string path = std::filesystem::temp_directory_path() / "vesprane-test-XXXXXX";
    // `mkdtemp` replaces the six X's in place, so `path` holds the real folder's name afterwards.
    require(mkdtemp(path.data()) != nullptr, "A test needs a temporary folder");
    return path;
}

} // namespace

// `_installation` is declared last, so the other members exist before this environment becomes the
// current one.
TestEnvironment::TestEnvironment(Threading threading)
    : Environment(HomeFolders::beneath(makePrivateHome())),
      _threading(threading),
      _uptime(kFirstUptime),
      _installation(install(*this))
{
    setLocale("en_US");
    setTimeZone("America/New_York");
    setScreenScale(2);
    setApplicationIdentifier("com.example.host");
    // The zone has to be set before this, as `dateAt` reads the default zone: 10 means 10:00 in
    // New York.
    setNow(dateAt(2026, 3, 11, 10));

    // Made now, so that it outlives all other shared objects and notices when the test sets the clock.
    RunLoop::main();
}

TestEnvironment::~TestEnvironment()
{
    // A worker may be waiting for the main thread.
    while (usesThreads() && !WorkerPool::shared().waitUntilIdle(kPollInterval))
        RunLoop::main().runDue();
    // Left to the member's own destruction, the subscription would outlast the home folder removed
    // below.
    _installation.cancel();

    std::error_code ignored;
    // The overload with an error code does not throw for a file it cannot remove; an exception
    // leaving a destructor would end the program.
    std::filesystem::remove_all(folders().home, ignored);
}

TestEnvironment& TestEnvironment::active()
{
    auto* const environment = dynamic_cast<TestEnvironment*>(&current());
    require(environment != nullptr, "This test needs a TestEnvironment");
    return *environment;
}

// A job may queue main-loop work and the loop may queue jobs, so both take turns until neither has
// work that is due. Work that keeps renewing itself fails after 100,000 turns instead of hanging
// the test.
void TestEnvironment::drain()
{
    RunLoop& runLoop = RunLoop::main();
    WorkerPool& workers = WorkerPool::shared();
    for (int turn = 0; turn < kMostTurnsOfOneDrain; ++turn) {
        while (!usesThreads() && workers.runNext()) {
        }
        runLoop.runDue();
        // No next work at all gives an empty optional, which also differs from 0.0 and so ends the
        // drain.
        if (workers.waitUntilIdle(usesThreads() ? kPollInterval : 0) && runLoop.timeUntilNextWork() != 0.0)
            return;
    }
    failPrecondition("The work never ends");
}

// From uptime 1000, `advance(5)` with one timer due in 2 seconds stops at 1002, drains, then goes
// on to 1005. Without further work the step is the whole of `seconds`, which `end` cuts short.
// Zero or negative seconds only drain.
void TestEnvironment::advance(TimeInterval seconds)
{
    const TimeInterval end = _uptime + seconds;
    drain();
    while (_uptime < end) {
        const TimeInterval step = RunLoop::main().timeUntilNextWork().value_or(seconds);
        _uptime = std::min(end, _uptime + std::max(step, kMicrosecond));
        drain();
    }
}

bool TestEnvironment::waitUntil(const std::function<bool()>& condition)
{
    // The limit needs the real clock, as `_uptime` stands still during this wait.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (drain(); !condition(); drain()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        RunLoop::main().waitForWork(kPollInterval);
    }
    return true;
}

void TestEnvironment::setNow(Date date)
{
    // Set at uptime 1000, a date T is stored as T - 1000, so at uptime 1060 `now` gives T + 60.
    // The uptime itself stays as it is.
    _timeAtZeroUptime = date.absoluteTime() - _uptime;
}

void TestEnvironment::setLocale(std::string_view identifier)
{
    setLocale(Locale(identifier));
}

void TestEnvironment::setTimeZone(std::string_view name)
{
    setSystemTimeZone(zoneNamed(name));
}

void TestEnvironment::queueRandomNumbers(const std::vector<std::uint32_t>& numbers)
{
    const std::lock_guard lock(_mutex);
    _queuedRandomNumbers.insert(_queuedRandomNumbers.end(), numbers.begin(), numbers.end());
}

std::vector<std::string> TestEnvironment::consoleLines() const
{
    const std::lock_guard lock(_mutex);
    return _consoleLines;
}

bool TestEnvironment::consoleContains(std::string_view text) const
{
    // Joined by line breaks, so `text` may reach from one line into the next.
    return containsText(join(consoleLines(), "\n"), text);
}

Date TestEnvironment::now() const
{
    // In whole microseconds, so that a timer set for midnight does not find the clock a rounding error short of it.
    constexpr double kMicrosecondsPerSecond = 1e6;
    return Date(std::round((_timeAtZeroUptime + _uptime) * kMicrosecondsPerSecond) / kMicrosecondsPerSecond);
}

TimeInterval TestEnvironment::uptime() const
{
    return _uptime;
}

// A queued 17 with a bound of 5 gives 2. A bound of 0 gives 0 without a division, but still uses
// up a number. `_random` keeps its default seed, so each environment yields the same sequence.
std::uint32_t TestEnvironment::randomBelow(std::uint32_t bound)
{
    const std::lock_guard lock(_mutex);
    if (_queuedRandomNumbers.empty())
        _queuedRandomNumbers.push_back(static_cast<std::uint32_t>(_random()));
    const std::uint32_t number = _queuedRandomNumbers.front();
    _queuedRandomNumbers.pop_front();
    return bound == 0 ? 0 : number % bound;
}

void TestEnvironment::writeToConsole(const std::string& line)
{
    const std::lock_guard lock(_mutex);
    _consoleLines.push_back(line);
}

void TestEnvironment::reportMissingResource(const std::string& name)
{
    ADD_FAILURE() << "The bundle lacks " << name;
}

void TestEnvironment::replaceText(std::string_view key, std::string_view table, std::string text)
{
    const std::lock_guard lock(_mutex);
    _replacedTexts.insert_or_assign({std::string(key), std::string(table)}, std::move(text));
}

std::optional<std::string> TestEnvironment::replacementForText(std::string_view key, std::string_view table) const
{
    const std::lock_guard lock(_mutex);
    // Asked for every text, and nearly always with nothing replaced.
    if (_replacedTexts.empty())
        return std::nullopt;
    const auto found = _replacedTexts.find(std::pair{std::string(key), std::string(table)});
    return found == _replacedTexts.end() ? std::nullopt : std::optional(found->second);
}

namespace {

std::atomic<bool> workWasLeftBehind = false;

} // namespace

bool returnsInTime(std::function<void()> work)
{
    // Shared with the thread, so that work finishing after the caller gave up still finds a
    // promise to fulfil.
    auto returned = std::make_shared<std::promise<void>>();
    auto answer = returned->get_future();
    // Detached, as joining would wait for the very work that hangs. `work` must not throw: nothing
    // on this thread catches it.
    std::thread([work = std::move(work), returned] {
        work();
        returned->set_value();
    }).detach();
    if (answer.wait_for(kPatience) == std::future_status::ready)
        return true;
    workWasLeftBehind = true;
    return false;
}

bool hasLeftWorkBehind()
{
    return workWasLeftBehind;
}

void LooksFromOtherThreads::look()
{
    {
        // The check and the count share one lock, so `end` either turns this look away or sees it
        // under way. The lock is released during the look, or `end` and other looks would be
        // blocked by it.
        const std::scoped_lock lock(_mutex);
        if (_hasEnded)
            return;
        ++_underWay;
    }
    if (!returnsInTime(_look))
        ++_heldUp;
    {
        const std::scoped_lock lock(_mutex);
        --_underWay;
    }
    _changed.notify_all();
}

bool LooksFromOtherThreads::end()
{
    std::unique_lock lock(_mutex);
    // Set before the wait, so that the count can only fall from here. The wait releases the lock,
    // which `look` needs to count itself out.
    _hasEnded = true;
    return _changed.wait_for(lock, kPatience, [this] { return _underWay == 0; });
}

TimeZone zoneNamed(std::string_view name)
{
    const auto zone = TimeZone::named(name);
    require(zone.has_value(), "There is no zone named " + std::string(name));
    return *zone;
}

Date dateAt(int year, int month, int day, int hour, int minute, int second)
{
    return dateAt(TimeZone::defaultZone(), year, month, day, hour, minute, second);
}

Date dateAt(const TimeZone& zone, int year, int month, int day, int hour, int minute, int second)
{
    return Calendar(zone).dateFromComponents(
        {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second});
}

void PrintTo(const Date& date, std::ostream* stream)
{
    *stream << date.description();
}

void PrintTo(const TimeZone& zone, std::ostream* stream)
{
    *stream << zone.name();
}

} // namespace foundation
