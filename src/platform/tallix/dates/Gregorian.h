#pragma once

#include "platform/foundation/dates/Calendar.h"
#include "platform/tallix/Prelude.h"

// Gregorian arithmetic on the wall clock. Days of the week count from 0, Sunday, to 6, Saturday.
namespace tallix {

/// A reading of a calendar and a clock, in no zone. Fields out of range roll over.
struct CalGregorianDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    double second = 0;

    auto operator<=>(const CalGregorianDate&) const = default;
};

/// A distance on the wall clock: `CalGregorianUnits{.days = 7, .seconds = -1}`.
struct CalGregorianUnits {
    int years = 0;
    int months = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    double seconds = 0;

    bool operator==(const CalGregorianUnits&) const = default;
};

/// Selects units; combine with `|`.
enum class GregorianUnitFlags : unsigned {
    Years = 1 << 0,
    Months = 1 << 1,
    Days = 1 << 2,
    Hours = 1 << 3,
    Minutes = 1 << 4,
    Seconds = 1 << 5,
    All = 0xFFFFFF,
};

constexpr GregorianUnitFlags operator|(GregorianUnitFlags a, GregorianUnitFlags b)
{
    return static_cast<GregorianUnitFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// Without a zone, the time is read in the viewing zone.
CalGregorianDate CalAbsoluteTimeGetGregorianDate(AbsoluteTime time, const std::optional<TimeZone>& zone = std::nullopt);
AbsoluteTime CalGregorianDateGetAbsoluteTime(const CalGregorianDate& date, const TimeZone& zone);

/// Every unit moves the wall clock, seconds too: midnight plus 36,000 seconds is 10:00 on every day of the year.
/// Years and months stop at the end of a shorter month.
AbsoluteTime CalAbsoluteTimeAddGregorianUnits(AbsoluteTime time, const TimeZone& zone, const CalGregorianUnits& units);
CalGregorianDate CalGregorianDateAddUnits(const CalGregorianDate& date, const CalGregorianUnits& units);

/// The time at which the clock of `to` shows what the clock of `from` shows at `time`.
AbsoluteTime CalAbsoluteTimeGetAbsoluteTimeInTimeZone(AbsoluteTime time, const TimeZone& from, const TimeZone& to);

int CalAbsoluteTimeGetDayOfWeek(AbsoluteTime time, const TimeZone& zone);
int CalGregorianDateGetDayOfWeek(const CalGregorianDate& date);
int CalGregorianDateGetDaysInMonth(const CalGregorianDate& date);

/// The start of the date's day, and of its month.
CalGregorianDate CalGregorianDateGetGregorianDateForDay(const CalGregorianDate& date);
CalGregorianDate CalGregorianDateGetGregorianDateForMonth(const CalGregorianDate& date);

/// The components are read in `zone`, whatever zone they carry.
Date ZvDateComponentsGetDate(const DateComponents& components, const TimeZone& zone);
DateComponents ZvDateGetDateComponents(Date date, const TimeZone& zone, CalendarUnit units = kEraToSecondUnits);

} // namespace tallix
