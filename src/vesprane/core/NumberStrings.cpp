/*
 * Formats numbers through a decimal formatter built on first use and kept in the locale caches.
 * The texts of 0 to 31 are kept there too, so 7 is formatted once and then reused, while 32 or -1
 * reaches the formatter on each call.
 */
#include "vesprane/core/NumberStrings.h"

#include "vesprane/core/dates/DateCaches.h"

namespace vesprane {
namespace {

constexpr long kLastDayNumber = 31;

} // namespace

std::string CalLocalizedStringForNumber(double number)
{
    return DateCaches::withLocale([number](LocaleCaches& caches) {
        if (!caches.numberFormatter)
            caches.numberFormatter.emplace(NumberFormatterStyle::Decimal, caches.locale);
        return caches.numberFormatter->stringFromNumber(number);
    });
}

std::string CalLocalizedStringForInteger(long integer)
{
    const auto number = static_cast<double>(integer);
    if (integer < 0 || integer > kLastDayNumber)
        return CalLocalizedStringForNumber(number);

    return DateCaches::withLocale([=](LocaleCaches& caches) {
        std::string& text = caches.dayNumbers[integer];
        // This enters withLocale again while a reference into the caches is held, so withLocale
        // must allow nesting.
        if (text.empty())
            text = CalLocalizedStringForNumber(number);
        return text;
    });
}

} // namespace vesprane
