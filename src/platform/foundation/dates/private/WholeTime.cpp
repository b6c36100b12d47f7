/*
 * Finds the stretch of a formatted text that its clock fields cover and replaces the breakable
 * spaces in it with ones that hold.
 */
#include "platform/foundation/dates/private/WholeTime.h"

#include <unicode/udat.h>

#include <algorithm>

namespace foundation {
namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kNoBreakSpace = u'\u00a0';
constexpr char16_t kNarrowNoBreakSpace = u'\u202f';
constexpr char16_t kFirstSizedSpace = u'\u2000';
constexpr char16_t kFigureSpace = u'\u2007';
constexpr char16_t kLastSizedSpace = u'\u200a';

bool isClockField(int32_t field)
{
    switch (static_cast<UDateFormatField>(field)) {
    case UDAT_HOUR_OF_DAY1_FIELD:
    case UDAT_HOUR_OF_DAY0_FIELD:
    case UDAT_HOUR1_FIELD:
    case UDAT_HOUR0_FIELD:
    case UDAT_MINUTE_FIELD:
    case UDAT_SECOND_FIELD:
    case UDAT_FRACTIONAL_SECOND_FIELD:
    case UDAT_AM_PM_FIELD:
    case UDAT_AM_PM_MIDNIGHT_NOON_FIELD:
    case UDAT_FLEXIBLE_DAY_PERIOD_FIELD: return true;
    default: return false;
    }
}

/// The space that holds in place of a breakable one: a wide one for a word space, a narrow one for a thinner space.
char16_t holding(char16_t space)
{
    if (space == kSpace)
        return kNoBreakSpace;
    // The figure space lies in this range but already forbids a break, so it stays.
    if (space >= kFirstSizedSpace && space <= kLastSizedSpace && space != kFigureSpace)
        return kNarrowNoBreakSpace;
    return space;
}

} // namespace

void WholeTime::addField(int32_t field, int32_t start, int32_t limit)
{
    if (!isClockField(field))
        return;
    // The starting values are the largest start and -1, so the first clock field replaces both.
    _start = std::min(_start, start);
    _limit = std::max(_limit, limit);
}

void WholeTime::applyTo(icu::UnicodeString& text) const
{
    // In "Mar 8, 3:30 PM" the fields cover 7 to 14, so only the space at 11 changes. Without clock
    // fields the loop does not run.
    for (int32_t index = _start; index < std::min(_limit, text.length()); ++index)
        text.setCharAt(index, holding(text.charAt(index)));
}

} // namespace foundation
