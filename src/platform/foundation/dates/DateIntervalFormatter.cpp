/*
 * Writes a range of dates through ICU's interval format and finds where the separator between its
 * two ends lies. The ICU object is made once by the constructor; `partsFromDates` does the work
 * and `stringFromDates` keeps only its text. Both ends are put into one fixed-offset zone and
 * formatted, the reported positions are sorted by end, and the spaces inside each time are made to
 * hold. The status stays in the state after a call, where `errorCode` reads it.
 */
#include "platform/foundation/dates/DateIntervalFormatter.h"

#include "platform/foundation/dates/private/WholeTime.h"
#include "platform/foundation/text/private/Icu.h"

#include <unicode/dtitvfmt.h>
#include <unicode/gregocal.h>
#include <unicode/simpletz.h>

#include <tuple>
#include <vector>

namespace foundation {
namespace {

constexpr int kMillisecondsPerSecond = 1000;

/// The offset is taken from the system's zone data and not from ICU's older rules.
icu::GregorianCalendar calendarAt(Date date, const TimeZone& timeZone, const icu::Locale& locale, UErrorCode& status)
{
    // The calendar clones this zone, so it may be a local variable.
    const icu::SimpleTimeZone zone(timeZone.secondsFromGMT(date) * kMillisecondsPerSecond, icu::UnicodeString());
    icu::GregorianCalendar calendar(zone, locale, status);
    calendar.setTime(date.unixTime() * kMillisecondsPerSecond, status);
    return calendar;
}

} // namespace

struct DateIntervalFormatter::State {
    icu::Locale locale;
    std::unique_ptr<icu::DateIntervalFormat> icuFormat;
    UErrorCode status = U_ZERO_ERROR;
};

DateIntervalFormatter::DateIntervalFormatter(std::string_view skeleton, const Locale& locale)
    : _state(std::make_unique<State>())
{
    _state->locale = icuLocale(locale);
    _state->icuFormat.reset(
        icu::DateIntervalFormat::createInstance(icuString(skeleton), _state->locale, _state->status));
}

DateIntervalFormatter::~DateIntervalFormatter() = default;

std::string DateIntervalFormatter::stringFromDates(Date start, Date end, const TimeZone& timeZone)
{
    return partsFromDates(start, end, timeZone).text;
}

DateIntervalFormatter::Parts DateIntervalFormatter::partsFromDates(Date start, Date end, const TimeZone& timeZone)
{
    // Returns before the status is reset below, so `errorCode` goes on reporting why the
    // construction failed.
    if (!_state->icuFormat)
        return {};

    // ICU wants both ends in one zone, so the end is moved to where the start's offset shows its wall-clock time.
    UErrorCode& status = _state->status = U_ZERO_ERROR;
    icu::GregorianCalendar first = calendarAt(start, timeZone, _state->locale, status);
    icu::GregorianCalendar last = first;
    // With the start at -18,000 seconds and the end at -14,400, the end moves 3,600 seconds later.
    // An end at 12:00, or 16:00 GMT, becomes 17:00 GMT, which the start's offset shows as 12:00
    // again.
    const Date shiftedEnd = end + (timeZone.secondsFromGMT(end) - timeZone.secondsFromGMT(start));
    last.setTime(shiftedEnd.unixTime() * kMillisecondsPerSecond, status);

    const icu::FormattedDateInterval formatted = _state->icuFormat->formatToValue(first, last, status);
    icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status))
        return {};

    // The span of each end, and the time that each writes; with ends that read alike there are no spans.
    std::optional<std::int32_t> firstEnds;
    std::optional<std::int32_t> secondStarts;
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> dateFields;
    icu::ConstrainedFieldPosition position;
    // Date fields are only collected here, since sorting them needs `firstEnds`, which is certain
    // only after the loop. Span field 0 is the first end of the range and 1 the second.
    while (formatted.nextPosition(position, status) && U_SUCCESS(status)) {
        if (position.getCategory() == UFIELD_CATEGORY_DATE)
            dateFields.emplace_back(position.getField(), position.getStart(), position.getLimit());
        else if (position.getCategory() == UFIELD_CATEGORY_DATE_INTERVAL_SPAN && position.getField() == 0)
            firstEnds = position.getLimit();
        else if (position.getCategory() == UFIELD_CATEGORY_DATE_INTERVAL_SPAN && position.getField() == 1)
            secondStarts = position.getStart();
    }
    // One clock for each end: a single one would reach across the separator and make the spaces
    // around it hold too.
    WholeTime clocks[2];
    // In "3:30 – 4:30 PM" the first span ends at 4, so the hour at 7 goes to the second clock.
    // That one covers 7 to 14 and holds the space at 11, while those at 4 and 6 stay breakable.
    // Without spans the first clock takes every field.
    for (const auto& [field, fieldStart, fieldLimit] : dateFields)
        clocks[firstEnds && fieldStart >= *firstEnds ? 1 : 0].addField(field, fieldStart, fieldLimit);
    for (const WholeTime& clock : clocks)
        clock.applyTo(text);

    Parts parts{utf8String(text), std::nullopt};
    if (firstEnds && secondStarts && *firstEnds <= *secondStarts) {
        // ICU counts UTF-16 units, callers bytes of UTF-8, so the text before each position is
        // converted and measured. With plain spaces around its dash the example above gives 4 and
        // 9, as the dash takes three bytes. This has to follow `applyTo`, because a space that
        // holds takes more bytes than a plain one.
        parts.separator.emplace(utf8String(text.tempSubString(0, *firstEnds)).size(),
                                utf8String(text.tempSubString(0, *secondStarts)).size());
    }
    return parts;
}

int DateIntervalFormatter::errorCode() const
{
    // ICU's warnings are not failures, so they are reported as 0 too.
    return U_FAILURE(_state->status) ? _state->status : 0;
}

} // namespace foundation
