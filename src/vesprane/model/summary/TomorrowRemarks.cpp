/*
 * Adds at most one remark to a sentence about tomorrow: a busy day, a free morning, a free
 * afternoon or an early start, tried in that order. The events are tested before the stored record
 * is asked, because asking also writes down the answer for today. A remark that the record refuses
 * gives way to the next one that fits; if none does, the sentence comes back unchanged.
 */
#include "vesprane/model/summary/TomorrowRemarks.h"

#include "platform/foundation/Preferences.h"
#include "platform/foundation/dates/Calendar.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/model/summary/SummaryPhrases.h"

#include <algorithm>

namespace vesprane {
namespace {

bool isOnWeekend(Date date)
{
    constexpr int kSunday = 1;
    constexpr int kSaturday = 7;
    const int weekday = Calendar::current().componentsFromDate(CalendarUnit::Weekday, date).weekday;
    return weekday == kSunday || weekday == kSaturday;
}

Date atHour(Date day, int hour)
{
    // The units stop at the day, so the minutes of the given date are dropped: 15:40 with hour 12
    // becomes 12:00 of the same day.
    DateComponents components = Calendar::current().componentsFromDate(kEraToDayUnits, day);
    components.hour = hour;
    return Calendar::current().dateFromComponents(components);
}

/// Says whether a remark may be made today, and notes the answer.
bool prepareToUseMessageWithIDShouldAllowWeekendUsage(const char* identifier, bool allowsWeekend)
{
    const Calendar calendar = Calendar::current();
    const auto dayAt = [&, now = CalNowDate()](int offset) {
        return calendar.startOfDay(calendar.dateByAddingComponentsToDate({.day = offset}, now));
    };
    const auto keyAt = [&](int offset) { return format("%f", dayAt(offset).absoluteTime()); };

    const Preferences preferences = Preferences::standard();
    const Value record = preferences.value(identifier);
    const bool yesterday = record[keyAt(-1)].asBool().value_or(false);
    const bool dayBefore = record[keyAt(-2)].asBool().value_or(false);
    // The weekend test looks at tomorrow, which the remark is about; the record holds the days on
    // which it was made. A remark made on Monday and Tuesday is refused on Wednesday. That refusal
    // is stored, so on Thursday yesterday reads false and the remark may come again.
    const bool today = (allowsWeekend || !isOnWeekend(dayAt(1))) && !(yesterday && dayBefore);

    // The whole record is replaced, so days before these three drop out of it.
    preferences.setValue(identifier,
                         Value::Dictionary{{keyAt(0), today}, {keyAt(-1), yesterday}, {keyAt(-2), dayBefore}});
    preferences.synchronize();
    return today;
}

} // namespace

std::string withRemarkOnTomorrow(const std::string& sentence, const std::vector<Ref<ZvEvent>>& events)
{
    constexpr int kEventsOfBusyDay = 6;
    constexpr int kNoon = 12;
    constexpr int kFirstRegularHour = 9;

    const auto timedCount = std::ranges::count(events, false, &ZvEvent::isAllDay);
    // Past this point the list has at least one event, which front() and back() below need.
    if (timedCount == 0)
        return sentence;
    if (timedCount >= kEventsOfBusyDay && prepareToUseMessageWithIDShouldAllowWeekendUsage("ZvBusyDayMessageID", true))
        return summaryText(format("BUSY_DAY_TOMORROW_VARIANT_%@", randomVariant())) + " " + sentence;

    if (const Date lastStart = events.back()->startDate(); !isOnWeekend(lastStart)) {
        const Date noon = atHour(lastStart, kNoon);
        if (std::ranges::none_of(events, [&](const auto& event) { return event->startDate() < noon; }) &&
            prepareToUseMessageWithIDShouldAllowWeekendUsage("ZvFreeMorningMessageID", false))
            return summaryText("FREE_MORNING") + " " + sentence;
        // An event that ends at noon exactly still leaves the afternoon free, just as one that
        // starts at noon leaves the morning free.
        if (std::ranges::none_of(events, [&](const auto& event) { return event->endDate() > noon; }) &&
            prepareToUseMessageWithIDShouldAllowWeekendUsage("ZvFreeAfternoonMessageID", false))
            return sentence + " " + summaryText("FREE_AFTERNOON");
    }

    const Ref<ZvEvent>& first = events.front();
    if (!first->isAllDay() && first->startDate() < atHour(first->startDate(), kFirstRegularHour) &&
        prepareToUseMessageWithIDShouldAllowWeekendUsage("ZvEarlyDayMessageID", true))
        return summaryText("EARLY_START_TOMORROW") + " " + sentence;
    return sentence;
}

} // namespace vesprane
