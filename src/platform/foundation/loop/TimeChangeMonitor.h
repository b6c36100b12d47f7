#pragma once

#include "platform/foundation/dates/TimeZone.h"

namespace foundation {

/// Notices midnight, a change of offset, and a clock or zone that was set, and posts the significant time change.
class TimeChangeMonitor {
public:
    TimeChangeMonitor();

    void check();

    /// How long the run loop may sleep; nothing while nobody listens.
    std::optional<TimeInterval> timeUntilNextCheck() const;

private:
    void _startNewPeriod(Date now);

    TimeZone _timeZone;
    Date _endOfPeriod;
    /// What the clock showed at uptime 0: it only moves when the clock is set or the machine has slept.
    Date _timeAtZeroUptime;
    TimeInterval _uptimeOfZoneRefresh;
};

} // namespace foundation
