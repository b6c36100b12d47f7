/*
 * Turns an alarm into the text that tells when it goes off. The public description functions
 * differ only in the flags they pass to one shared helper, which picks the wording for a date, a
 * place or a relative offset. Offsets of all-day items are split into a day and a clock time,
 * other offsets into days, hours, minutes and seconds. A negative offset lies before the item.
 */
#include "vesprane/core/items/AlarmStrings.h"

#include "platform/foundation/text/Strings.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/TimeStrings.h"

#include <algorithm>
#include <cmath>

namespace vesprane {
namespace {

/// An all-day item's alarms count from its midnight, and its presets go off at nine.
constexpr TimeInterval kAllDayWeekBefore = -kSecondsPerWeek + 9 * kSecondsPerHour;
// Six in the evening of the day before, as offsets count from midnight.
constexpr TimeInterval kEveningBefore = -6 * kSecondsPerHour;

/// A calendar file can hold any offset; this keeps it within what integers count.
constexpr TimeInterval kFarthestOffset = 1e15;

struct Unit {
    int seconds;
    const char* singularKey;
    const char* pluralKey;

    // Callers pass counts of at least 1, so the singular stands for exactly one.
    std::string text(std::int64_t count) const
    {
        return localized(count < 2 ? singularKey : pluralKey, kGeneralTable, CalLocalizedStringForInteger(count));
    }
};

constexpr Unit kDays{kSecondsPerDay, "INTERVAL_DAY", "INTERVAL_DAYS"};
constexpr Unit kUnits[] = {
    kDays,
    {kSecondsPerHour, "INTERVAL_HOUR", "INTERVAL_HOURS"},
    {kSecondsPerMinute, "INTERVAL_MINUTE", "INTERVAL_MINUTES"},
    {1, "INTERVAL_SECOND", "INTERVAL_SECONDS"},
};

// Casting NaN or a double beyond the integer's range is undefined, so both are dealt with first.
// The fraction is cut toward zero: -90.7 becomes -90.
std::int64_t truncated(double number)
{
    return std::isnan(number) ? 0 : static_cast<std::int64_t>(std::clamp(number, -kFarthestOffset, kFarthestOffset));
}

std::string beforeOrAfter(bool isBefore, const std::string& distance)
{
    return localized(isBefore ? "INTERVAL_FORMAT_BEFORE" : "INTERVAL_FORMAT_AFTER", kGeneralTable, distance);
}

std::string oneWeekBefore()
{
    return beforeOrAfter(true, localized("INTERVAL_WEEK", kGeneralTable));
}

// For -54000, which is 15 hours before midnight, the floor of -0.625 is day -1 and the clock time
// is 9:00, so the text says one day before, at nine.
std::string allDayOffsetString(TimeInterval offset, bool forEvent)
{
    if (offset == kAllDayWeekBefore)
        return oneWeekBefore();

    // Read as a date in GMT, the offset itself yields the clock time, with no shift by the user's
    // zone.
    const std::string time = CalStringForGMTTime(Date(offset), !forEvent);
    // Cutting toward zero instead would count the hours before midnight as day 0, the day of the
    // item.
    const std::int64_t day = truncated(std::floor(offset / kSecondsPerDay));
    if (day == 0)
        return forEvent ? localized("ON_TIME_AT", kGeneralTable, time)
                        : localized("ON_DUE_DATE_FORMAT", kReminderEditingTable, time);

    // From 18:00 on the day before, the distance is given in hours: -21600 reads as 6 hours
    // before, not 1 day before.
    const bool isEveningBefore = offset >= kEveningBefore && offset < 0;
    const std::string distance =
        isEveningBefore ? CalStringForInterval(truncated(offset)) : beforeOrAfter(day < 0, kDays.text(std::abs(day)));
    return localized("ALL_DAY_ALARM_FORMAT", kGeneralTable, distance, time);
}

/// The long form writes an alarm at a date with its weekday.
std::string localizedDescriptionForEventIsAllDay(const Ref<ZvAlarm>& alarm, bool longForm, bool forEvent, bool isAllDay)
{
    if (!alarm)
        return {};
    // A date is tested first, then a place; the offset is used only when neither applies.
    if (alarm->isAbsolute())
        return longForm ? CalLongStringForDateAndTime(alarm->absoluteDate())
                        : CalStringForDateAndTime(alarm->absoluteDate());
    if (alarm->proximity() != AlarmProximity::None)
        return CalStringForLocationProximity(alarm->proximity());
    return CalStringForRelativeOffset(alarm->relativeOffset(), forEvent, isAllDay);
}

} // namespace

std::string localizedDescription(const Ref<ZvAlarm>& alarm)
{
    return localizedDescriptionForEventIsAllDay(alarm, false, true, false);
}

std::string localizedAllDayDescription(const Ref<ZvAlarm>& alarm)
{
    return localizedDescriptionForEventIsAllDay(alarm, false, true, true);
}

std::string longLocalizedDescription(const Ref<ZvAlarm>& alarm)
{
    return localizedDescriptionForEventIsAllDay(alarm, true, true, false);
}

std::string longLocalizedAllDayDescription(const Ref<ZvAlarm>& alarm)
{
    return localizedDescriptionForEventIsAllDay(alarm, true, true, true);
}

std::string localizedDescriptionForReminder(const Ref<ZvAlarm>& alarm)
{
    return localizedDescriptionForEventIsAllDay(alarm, false, false, false);
}

std::string CalStringForLocationProximity(AlarmProximity proximity)
{
    switch (proximity) {
    case AlarmProximity::Enter: return localized("ALARM_PROXIMITY_ENTER", kReminderEditingTable);
    case AlarmProximity::Leave: return localized("ALARM_PROXIMITY_LEAVE", kReminderEditingTable);
    default: return {};
    }
}

std::string CalStringForRelativeOffset(TimeInterval offset, bool forEvent, bool allDay)
{
    if (allDay)
        return allDayOffsetString(offset, forEvent);
    // The week wording needs exactly -604800 seconds; a week after the item reads as 7 days.
    const std::int64_t seconds = truncated(offset);
    return seconds == -kSecondsPerWeek ? oneWeekBefore() : CalStringForInterval(seconds);
}

std::string CalStringForInterval(std::int64_t seconds)
{
    if (seconds == 0)
        return localized("ON_TIME", kGeneralTable);

    std::vector<std::string> parts;
    std::int64_t rest = seconds;
    // Division and remainder keep the sign: -5400 gives -1 hour with -1800 left, then -30 minutes.
    // Counts are made positive, zero counts are left out, and the sign of the whole chooses before
    // or after.
    for (const Unit& unit : kUnits) {
        if (const std::int64_t count = std::abs(rest / unit.seconds); count > 0)
            parts.push_back(unit.text(count));
        rest %= unit.seconds;
    }
    return beforeOrAfter(seconds < 0, join(parts, localized("INTERVAL_SEPARATOR", kGeneralTable)));
}

} // namespace vesprane
