/*
 * Compares the wall clock with the uptime on each check, and posts a notification when the clock
 * jumped, the zone changed or the current period ended. A period runs to the next midnight or
 * offset change, whichever is first, and its end also limits how long the run loop may sleep.
 */
#include "platform/foundation/loop/TimeChangeMonitor.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/dates/Calendar.h"

#include <algorithm>
#include <cmath>

namespace foundation {
namespace {

constexpr TimeInterval kLongestSleep = 60;
constexpr TimeInterval kZoneRefreshInterval = 5;
constexpr TimeInterval kSmallestClockJump = 2;

} // namespace

TimeChangeMonitor::TimeChangeMonitor() : _uptimeOfZoneRefresh(Environment::current().uptime())
{
    const Date now = Date::now();
    _timeAtZeroUptime = now - _uptimeOfZoneRefresh;
    _startNewPeriod(now);
}

void TimeChangeMonitor::check()
{
    Environment& environment = Environment::current();
    if (environment.uptime() - _uptimeOfZoneRefresh >= kZoneRefreshInterval) {
        _uptimeOfZoneRefresh = environment.uptime();
        environment.refreshSystemTimeZone();
    }

    const Date now = environment.now();
    const Date timeAtZeroUptime = now - environment.uptime();
    // With the date at 1000 and the uptime at 100 the origin is 900; a clock set an hour ahead
    // makes it 4500, a jump of 3600. The origin is replaced on each check, so slow drift does not
    // add up.
    const TimeInterval jump = timeAtZeroUptime - std::exchange(_timeAtZeroUptime, timeAtZeroUptime);
    if (std::abs(jump) < kSmallestClockJump && now < _endOfPeriod && _timeZone == environment.systemTimeZone())
        return;

    // Begun before posting, so that observers already meet the new period.
    _startNewPeriod(now);
    NotificationCenter::defaultCenter().post(SignificantTimeChangeNotification);
}

std::optional<TimeInterval> TimeChangeMonitor::timeUntilNextCheck() const
{
    if (!NotificationCenter::defaultCenter().hasObservers(SignificantTimeChangeNotification))
        return std::nullopt;
    return std::clamp(_endOfPeriod - Date::now(), 0.0, kLongestSleep);
}

void TimeChangeMonitor::_startNewPeriod(Date now)
{
    _timeZone = TimeZone::system();
    const Calendar calendar(_timeZone);
    DateComponents tomorrow = calendar.componentsFromDate(kEraToDayUnits, now);
    ++tomorrow.day;

    // Where clocks go back across midnight, the first of the two midnights may have passed already.
    const Date midnight = calendar.dateFromComponents(tomorrow);
    // A midnight already past would end the period at once and make every check post.
    _endOfPeriod = midnight > now ? midnight : now + kLongestSleep;
    if (const auto transition = _timeZone.nextDaylightSavingTimeTransitionAfter(now))
        _endOfPeriod = std::min(_endOfPeriod, *transition);
}

} // namespace foundation
