/*
 * Looks up month, weekday and half-day names in the formatter that DateCaches keeps for the
 * current locale. Each public function fixes a width and a context, and the helpers fetch the list
 * under the locale lock and return copies. Names asked for by number go through nameAt, which
 * turns a number outside the list into empty text.
 */
#include "vesprane/core/dates/DateSymbols.h"

#include "vesprane/core/dates/DateCaches.h"

namespace vesprane {
namespace {

std::vector<std::string> weekdayNames(SymbolWidth width, SymbolContext context)
{
    // Styles without date or time are enough, since only the symbols are read. All functions here
    // use this same key and so share one formatter.
    return DateCaches::withLocale(
        [=](LocaleCaches& caches) { return caches.formatter(DateStyles()).weekdaySymbols(width, context); });
}

std::string nameAt(const std::vector<std::string>& names, std::ptrdiff_t index)
{
    // The signed size lets a negative index be compared correctly before the cast to an unsigned
    // type.
    return index >= 0 && index < std::ssize(names) ? names[static_cast<std::size_t>(index)] : "";
}

std::string monthName(std::ptrdiff_t month, SymbolWidth width, SymbolContext context)
{
    return DateCaches::withLocale([=](LocaleCaches& caches) {
        // Months count from 1 and the list from 0: month 1 reads index 0, and month 0 becomes -1
        // and gives empty text.
        return nameAt(caches.formatter(DateStyles()).monthSymbols(width, context), month - 1);
    });
}

} // namespace

std::string CalStringForMonthNumber(int month)
{
    return monthName(month, SymbolWidth::Full, SymbolContext::Standalone);
}

std::string CalStringAbbreviationForMonth(int month)
{
    return monthName(month, SymbolWidth::Short, SymbolContext::Standalone);
}

std::string CalStringVeryShortAbbreviationForMonth(int month)
{
    return monthName(month, SymbolWidth::VeryShort, SymbolContext::Standalone);
}

std::string CalStringForMonthNotStandalone(int month)
{
    return monthName(month, SymbolWidth::Full, SymbolContext::Formatting);
}

std::string CalStringForDayOfWeek(int weekday)
{
    // Weekdays already count from 0, so the number is the index: 0 is Sunday and 7 gives empty
    // text.
    return nameAt(weekdayNames(SymbolWidth::Full, SymbolContext::Standalone), weekday);
}

std::string CalStringAbbreviationForDayOfWeek(int weekday)
{
    return nameAt(weekdayNames(SymbolWidth::Short, SymbolContext::Standalone), weekday);
}

std::string CalStringForDayOfWeekNotStandalone(int weekday)
{
    return nameAt(weekdayNames(SymbolWidth::Full, SymbolContext::Formatting), weekday);
}

std::string CalStringAbbreviationForDayOfWeekNotStandalone(int weekday)
{
    return nameAt(weekdayNames(SymbolWidth::Short, SymbolContext::Formatting), weekday);
}

std::vector<std::string> CalWeekdayAbbreviations()
{
    return weekdayNames(SymbolWidth::Short, SymbolContext::Standalone);
}

std::vector<std::string> CalWeekdayVeryShortAbbreviations()
{
    return weekdayNames(SymbolWidth::VeryShort, SymbolContext::Standalone);
}

HourDesignators CalGetHourDesignators()
{
    return DateCaches::withLocale([](LocaleCaches& caches) {
        const DateFormatter& formatter = caches.formatter(DateStyles());
        // The result owns its two strings, so it can leave the lock although the formatter
        // reference cannot.
        return HourDesignators{formatter.amSymbol(), formatter.pmSymbol()};
    });
}

} // namespace vesprane
