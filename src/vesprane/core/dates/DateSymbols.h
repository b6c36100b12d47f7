#pragma once

#include "vesprane/core/Prelude.h"

#include <string>
#include <vector>

// The current locale's names. Months count from 1, weekdays from 0, Sunday; any other number gives an empty text.
namespace vesprane {

std::string CalStringForMonthNumber(int month);
std::string CalStringAbbreviationForMonth(int month);
std::string CalStringVeryShortAbbreviationForMonth(int month);
/// The form that stands inside a date, which some languages inflect.
std::string CalStringForMonthNotStandalone(int month);

std::string CalStringForDayOfWeek(int weekday);
std::string CalStringAbbreviationForDayOfWeek(int weekday);
std::string CalStringForDayOfWeekNotStandalone(int weekday);
std::string CalStringAbbreviationForDayOfWeekNotStandalone(int weekday);
std::vector<std::string> CalWeekdayAbbreviations();
std::vector<std::string> CalWeekdayVeryShortAbbreviations();

struct HourDesignators {
    std::string am;
    std::string pm;
};

HourDesignators CalGetHourDesignators();

} // namespace vesprane
