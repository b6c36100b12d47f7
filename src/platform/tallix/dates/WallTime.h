#pragma once

#include "platform/tallix/dates/Gregorian.h"

#include <cstdint>

// Calendar arithmetic in whole seconds on a clock that never changes its offset.
namespace tallix {

/// Seconds since 1 January 2001, 00:00: of a wall clock, or of GMT for an instant.
using Seconds = std::int64_t;

/// Days since 1 January 2001.
using DayNumber = std::int64_t;

/// The years 1 to 9999, which is what a calendar file can hold.
constexpr Seconds kEarliestTime = -63113904000;
constexpr Seconds kLatestTime = 252423993599;

struct CivilDay {
    int year = 1;
    int month = 1;
    int day = 1;
};

constexpr std::int64_t floorDivide(std::int64_t value, std::int64_t divisor)
{
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

constexpr std::int64_t floorModulo(std::int64_t value, std::int64_t divisor)
{
    return value - floorDivide(value, divisor) * divisor;
}

constexpr DayNumber dayOf(Seconds time)
{
    return floorDivide(time, kSecondsPerDay);
}

constexpr Seconds timeOfDay(Seconds time)
{
    return floorModulo(time, kSecondsPerDay);
}

constexpr Seconds startOfDay(Seconds time)
{
    return time - timeOfDay(time);
}

constexpr Seconds endOfDay(Seconds time)
{
    return startOfDay(time) + kSecondsPerDay - 1;
}

/// 0 is Sunday.
constexpr int weekdayOf(DayNumber day)
{
    return static_cast<int>(floorModulo(day + 1, kDaysPerWeek));
}

/// The first day of the week that holds `day`, for weeks that start on `firstWeekday` (0 is Sunday).
constexpr DayNumber startOfWeek(DayNumber day, int firstWeekday)
{
    return day - floorModulo(weekdayOf(day) - firstWeekday, kDaysPerWeek);
}

/// Months and days out of range roll over.
DayNumber dayNumber(std::int64_t year, std::int64_t month, std::int64_t day);
CivilDay civilDay(DayNumber day);
int daysInMonth(int year, int month);

/// Rounded down, and kept within the years that the store can hold.
Seconds wholeSeconds(double time);

double wallTimeOf(const CalGregorianDate& date);
CalGregorianDate gregorianDateOf(double wallTime);

} // namespace tallix
