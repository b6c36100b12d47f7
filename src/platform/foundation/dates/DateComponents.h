#pragma once

#include "platform/foundation/dates/TimeZone.h"

#include <optional>
#include <string>

namespace foundation {

/// The value of a component that is absent.
constexpr int kUndefinedComponent = 0x7FFFFFFF;

/// A date, or a distance between dates, in Gregorian units: `DateComponents{.year = 2026, .month = 3, .day = 8}`.
struct DateComponents {
    /// 0 before the year 1, and 1 from then on.
    int era = kUndefinedComponent;
    int year = kUndefinedComponent;
    int month = kUndefinedComponent;
    int day = kUndefinedComponent;
    int hour = kUndefinedComponent;
    int minute = kUndefinedComponent;
    int second = kUndefinedComponent;
    /// The week of the year in a date; a number of weeks in a distance.
    int week = kUndefinedComponent;
    /// 1 is Sunday and 7 is Saturday.
    int weekday = kUndefinedComponent;
    /// 2 for the second Tuesday of a month.
    int weekdayOrdinal = kUndefinedComponent;
    int weekOfMonth = kUndefinedComponent;
    int weekOfYear = kUndefinedComponent;
    /// The year that `weekOfYear` counts in, which around New Year is not always `year`.
    int yearForWeekOfYear = kUndefinedComponent;
    /// When present, a calendar reads the components in this zone and not in its own.
    std::optional<TimeZone> timeZone = std::nullopt;

    std::string description() const;
    bool operator==(const DateComponents&) const = default;
};

} // namespace foundation
