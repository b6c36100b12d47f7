/*
 * Formats plain numbers and file sizes through ICU. A NumberFormatter builds its ICU format once
 * and shares it among its copies behind a mutex, whereas stringForByteCount sets up a formatter
 * for each call, because it mixes the language of the texts with the symbols of the current
 * locale.
 */
#include "platform/foundation/text/NumberFormatter.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Precondition.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/private/Icu.h"

#include <unicode/dcfmtsym.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>

#include <array>
#include <cmath>
#include <mutex>

namespace foundation {
namespace {

std::unique_ptr<icu::NumberFormat> makeFormat(NumberFormatterStyle style, const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> numberFormat(icu::NumberFormat::createInstance(locale, status));
    require(U_SUCCESS(status), "The Unicode data is missing");
    // Turns 1234.6 into "1235" in English; the other style keeps ICU's defaults for the locale.
    if (style == NumberFormatterStyle::None) {
        numberFormat->setGroupingUsed(false);
        numberFormat->setMaximumFractionDigits(0);
    }
    return numberFormat;
}

} // namespace

struct NumberFormatter::State {
    // Mutable because formatters hold the state as const but must still lock it.
    mutable std::mutex mutex;
    std::unique_ptr<icu::NumberFormat> numberFormat;
};

NumberFormatter::NumberFormatter(NumberFormatterStyle style, const Locale& locale)
{
    auto state = std::make_shared<State>();
    state->numberFormat = makeFormat(style, icuLocale(locale));
    _state = std::move(state);
}

std::string NumberFormatter::stringFromNumber(double number) const
{
    // ICU appends to this string and returns a reference to it, so it has to start empty.
    icu::UnicodeString text;
    const std::lock_guard lock(_state->mutex);
    return utf8String(_state->numberFormat->format(number, text));
}

std::string stringForByteCount(std::int64_t bytes)
{
    constexpr double kStep = 1000;
    const std::array units = {icu::MeasureUnit::getByte(), icu::MeasureUnit::getKilobyte(),
                              icu::MeasureUnit::getMegabyte(), icu::MeasureUnit::getGigabyte()};

    auto amount = static_cast<double>(bytes);
    std::size_t unit = 0;
    // Testing the rounded amount avoids "1000 kB": 999,999 bytes become 999.999, which rounds to
    // 1000, so one more step gives "1 MB". Gigabytes are the last unit, and a negative count stays
    // in bytes.
    for (; std::round(amount) >= kStep && unit + 1 < units.size(); ++unit)
        amount /= kStep;

    // The unit is a word like any other of the screens', in the language of their texts; the amount keeps the
    // locale's digits and separators, as every number does. A line never ends between the two.
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icuLocale(Locale::current()), status);
    // Bytes and kilobytes are shown whole, larger units with at most one decimal: 1,200,000 bytes
    // give 1.2 and unit 2.
    return replacingOccurrences(
        utf8String(icu::number::NumberFormatter::withLocale(icuLocale(Bundle::main().language()))
                       .symbols(symbols)
                       .unit(units[unit])
                       .unitWidth(unit == 0 ? UNUM_UNIT_WIDTH_FULL_NAME : UNUM_UNIT_WIDTH_SHORT)
                       .precision(icu::number::Precision::maxFraction(unit > 1 ? 1 : 0))
                       .formatDouble(amount, status)
                       .toString(status)),
        " ", "\u00a0");
}

} // namespace foundation
