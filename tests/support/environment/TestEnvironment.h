#pragma once

#include "platform/foundation/Environment.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace foundation {

enum class Threading {
    /// Background work runs on the test's thread when it is drained or waited for, always in the same order.
    Simulated,
    /// For suites whose name ends in `Threads`.
    Real,
};

/// A clean world for one test, current for as long as it lives: private home folders and a clock that only the test
/// moves. It starts as a phone of scale 2 in en_US and New York, on Wednesday 11 March 2026 at 10:00.
/// Declare it before anything that uses it.
class TestEnvironment : public Environment {
public:
    explicit TestEnvironment(Threading threading = Threading::Simulated);
    ~TestEnvironment() override;

    /// The innermost one alive.
    static TestEnvironment& active();

    /// Runs background and main-loop work until nothing is left that is due, without moving the clock.
    void drain();

    /// Moves the clock, running each timer at its own time and draining after each.
    void advance(TimeInterval seconds);
    void advance(std::chrono::duration<double> time) { advance(time.count()); }

    /// Moves the clock and runs nothing, for a test that turns the main loop itself while its other threads work, as
    /// a drain would then never end.
    void step(TimeInterval seconds) { _uptime = _uptime + seconds; }

    /// Drains in real time until the condition holds, for what another process does. False after ten seconds.
    bool waitUntil(const std::function<bool()>& condition);

    /// Sets the date as a person would: timers keep their remaining time.
    void setNow(Date date);

    using Environment::setLocale;
    void setLocale(std::string_view identifier);
    /// Sets the system's zone, which the default zone follows.
    void setTimeZone(std::string_view name);

    /// The next answers of `randomBelow`, each taken modulo the bound; after them it is a fixed sequence.
    void queueRandomNumbers(const std::vector<std::uint32_t>& numbers);

    /// Gives a text of the bundle another wording for as long as this environment lives, so that a test can tell
    /// how a text is used (as text or as a pattern) even where its English could not show it.
    void replaceText(std::string_view key, std::string_view table, std::string text);

    /// What was written to the console, which a test never prints.
    std::vector<std::string> consoleLines() const;
    bool consoleContains(std::string_view text) const;

    Date now() const override;
    TimeInterval uptime() const override;
    std::uint32_t randomBelow(std::uint32_t bound) override;
    bool usesThreads() const override { return _threading == Threading::Real; }
    void writeToConsole(const std::string& line) override;
    /// Fails the test.
    void reportMissingResource(const std::string& name) override;
    std::optional<std::string> replacementForText(std::string_view key, std::string_view table) const override;

private:
    const Threading _threading;
    std::atomic<TimeInterval> _uptime;
    std::atomic<AbsoluteTime> _timeAtZeroUptime = 0;

    mutable std::mutex _mutex;
    std::vector<std::string> _consoleLines;
    std::deque<std::uint32_t> _queuedRandomNumbers;
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> _replacedTexts;
    std::minstd_rand _random;

    Subscription _installation;
};

/// Whether the work, run on a thread of its own while the caller waits, returns within ten seconds, far beyond what it
/// needs. Work that hangs is left behind on its thread, with what it holds, so that the suite goes on.
bool returnsInTime(std::function<void()> work);
/// Whether some work did not return in time. The program must then end without tearing down what the work may still
/// wait on: destroying a condition that a thread waits for waits in its turn.
bool hasLeftWorkBehind();

/// A host's look at what a test made, from whichever thread calls it, as a console or a loop's wake-up handler makes
/// one. The test ends the looks before what they reach goes away: a look under way is waited for, and none begins
/// after. Shared, so that a thread that took it just before the end still finds it.
class LooksFromOtherThreads {
public:
    explicit LooksFromOtherThreads(std::function<void()> look) : _look(std::move(look)) {}

    static std::shared_ptr<LooksFromOtherThreads> make(std::function<void()> look)
    {
        return std::make_shared<LooksFromOtherThreads>(std::move(look));
    }

    /// Looks, on a thread of its own, unless the looks have ended; counts a look that did not return in time.
    void look();
    /// False when a look under way did not end in time.
    [[nodiscard]] bool end();

    int heldUp() const { return _heldUp; }

private:
    const std::function<void()> _look;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _hasEnded = false;
    int _underWay = 0;
    std::atomic<int> _heldUp = 0;
};

/// A zone that must exist.
TimeZone zoneNamed(std::string_view name);

/// A wall-clock time in the default zone, or in the one given.
Date dateAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
Date dateAt(const TimeZone& zone, int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// How failed expectations show these values.
void PrintTo(const Date& date, std::ostream* stream);
void PrintTo(const TimeZone& zone, std::ostream* stream);

} // namespace foundation
