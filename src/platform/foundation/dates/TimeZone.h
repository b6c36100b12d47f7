#pragma once

#include "platform/foundation/dates/Date.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

/// The offsets from GMT that a region has kept and will keep, read from the system's zone data. Cheap to copy and
/// safe to use from any thread. Zones are equal when their names are.
class TimeZone {
public:
    /// GMT.
    TimeZone();

    /// The zone with a name such as "Europe/Berlin", "UTC" or "GMT+0530", or with a common abbreviation such as "PST".
    /// The name may come from outside: anything else, a path above all, gives nothing.
    static std::optional<TimeZone> named(std::string_view name);
    static TimeZone withSecondsFromGMT(int seconds);
    static TimeZone gmt() { return {}; }

    /// The zone that the device is set to.
    static TimeZone system();

    /// The zone that new calendars and formatters start with: the system's, unless the environment sets another.
    static TimeZone defaultZone();

    const std::string& name() const;
    int secondsFromGMT(Date date) const;

    /// What people of the current locale call the zone at that date: "PDT", "MEZ" or "GMT+5:30".
    std::string abbreviation(Date date) const;

    /// The first instant after `date` at which the offset changes.
    std::optional<Date> nextDaylightSavingTimeTransitionAfter(Date date) const;

    /// The zone's wall clock at an instant, as seconds since its own 1 January 2001, 00:00.
    double wallClockTime(Date date) const { return date.absoluteTime() + secondsFromGMT(date); }

    /// The instant at which the wall clock shows a time. A time that the clock skips or shows twice is read with the
    /// offset from before the change: in New York a skipped 02:30 is 03:30, and a repeated 01:30 is the first one.
    Date dateForWallClockTime(double wallClockTime) const;

    std::string description() const { return name(); }
    bool operator==(const TimeZone& other) const;

private:
    struct Rules;
    explicit TimeZone(std::shared_ptr<const Rules> rules);

    std::shared_ptr<const Rules> _rules;
};

} // namespace foundation
