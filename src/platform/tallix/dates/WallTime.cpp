/*
 * Maps calendar fields to a count of days or seconds since 2001 and back, using the standard
 * library's calendar for the lengths of months and years. Inputs are clamped before they reach it,
 * so extreme values end at a limit instead of overflowing.
 */
#include "platform/tallix/dates/WallTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tallix {

namespace {

// 31 years of 365 days are 11,315, plus 8 leap days from 1972 to 2000.
constexpr DayNumber kDaysFrom1970To2001 = 11323;
constexpr int kMonthsPerYear = 12;
/// Within what the standard library's calendar can count.
constexpr std::int64_t kYearLimit = 30000;
constexpr DayNumber kDayLimit = 10'000'000;

} // namespace

DayNumber dayNumber(std::int64_t year, std::int64_t month, std::int64_t day)
{
    // Months count from zero for the division. Month 14 of 2023 becomes February 2024, and month 0
    // becomes December 2022. The day is added below as a plain number, so day 0 is the last day of
    // the month before.
    const auto wholeYear = std::clamp(year + floorDivide(month - 1, kMonthsPerYear), -kYearLimit, kYearLimit);
    const auto monthOfYear = floorModulo(month - 1, kMonthsPerYear) + 1;
    const std::chrono::sys_days first =
        std::chrono::year(static_cast<int>(wholeYear)) / static_cast<int>(monthOfYear) / 1;
    return first.time_since_epoch().count() - kDaysFrom1970To2001 + day - 1;
}

CivilDay civilDay(DayNumber day)
{
    const std::chrono::days since1970(std::clamp(day, -kDayLimit, kDayLimit) + kDaysFrom1970To2001);
    const std::chrono::year_month_day date{std::chrono::sys_days(since1970)};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

int daysInMonth(int year, int month)
{
    return static_cast<int>(dayNumber(year, std::int64_t{month} + 1, 1) - dayNumber(year, month, 1));
}

Seconds wholeSeconds(double time)
{
    // NaN is caught first, because clamping would let it through and converting it to an integer
    // is undefined.
    return std::isnan(time) ? 0
                            : static_cast<Seconds>(std::clamp<double>(std::floor(time), kEarliestTime, kLatestTime));
}

double wallTimeOf(const CalGregorianDate& date)
{
    const Seconds minute = dayNumber(date.year, date.month, date.day) * kSecondsPerDay +
                           Seconds{date.hour} * kSecondsPerHour + Seconds{date.minute} * kSecondsPerMinute;
    return static_cast<double>(minute) + date.second;
}

CalGregorianDate gregorianDateOf(double wallTime)
{
    const Seconds whole = wholeSeconds(wallTime);
    const auto [year, month, day] = civilDay(dayOf(whole));
    const auto second = static_cast<int>(timeOfDay(whole));
    // The fraction is measured from the floor, so it is never negative: -0.25 gives 23:59:59.75 on
    // 31 December 2000.
    return {year,
            month,
            day,
            second / kSecondsPerHour,
            second % kSecondsPerHour / kSecondsPerMinute,
            second % kSecondsPerMinute + (wallTime - std::floor(wallTime))};
}

} // namespace tallix
