#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/foundation/dates/DateFormatter.h"
#include "platform/tallix/Types.h"
#include "platform/tallix/dates/Gregorian.h"
#include "vesprane/core/Prelude.h"

#include <map>

namespace vesprane {

/// Names days as people do, "Tomorrow" or "Next Tuesday", and writes when an invitation is. Main thread only.
class ZvStringFactory final : public Object {
public:
    static Ref<ZvStringFactory> sharedInstance();

    ZvStringFactory();

    // A formatter is valid until the locale changes or the time changes significantly.
    DateFormatter& timeFormatter();
    DateFormatter& standardTimeFormatter();
    DateFormatter& dayFormatter();
    DateFormatter& abbreviatedDayFormatter();
    DateFormatter& fullStyleDateFormatter();
    DateFormatter& formatterForLongFormat(const std::string& pattern);

    /// A day a week or more away is written with the pattern, or in full when that is empty.
    std::string stringForDayWithLongFormatString(const CalGregorianDate& day, const std::string& pattern);
    std::string stringForDayWithLongFormatStringLowercase(const CalGregorianDate& day, const std::string& pattern,
                                                          bool lowercase);
    std::string abbreviatedStringForDayWithLongFormatString(const CalGregorianDate& day, const std::string& pattern);

    /// "3:30 pm PDT"
    std::string timeStringForDateInTimeZone(AbsoluteTime time, const TimeZone& timeZone);

    /// "Tomorrow at 3:30 pm". The short format gives the time alone for today, and the day alone for other days.
    /// A text that is not standalone goes inside a sentence.
    std::string dateStringForDateAllDayShortFormat(AbsoluteTime time, bool allDay, bool shortFormat);
    std::string dateStringForDateAllDayStandaloneShortFormat(AbsoluteTime time, bool allDay, bool standalone,
                                                             bool shortFormat);

    /// By the wall clock of the zone; on two lines when it starts and ends on one day.
    std::string dateStringForEventInvitationTimeZone(const Ref<ZvEvent>& event, const TimeZone& timeZone);
    std::string dateStringForEventInvitationWithStartDateEndDateTimeZoneAllDay(Date start, Date end,
                                                                               const TimeZone& timeZone, bool allDay);

private:
    void _invalidateFormatters();
    std::string _stringForDayWithLongFormatStringUseAbbreviatedFormatsLowerCase(const CalGregorianDate& day,
                                                                                const std::string& pattern,
                                                                                bool abbreviated, bool lowercase);
    std::string _dayStringForDateAllDayShortFormatLowercase(AbsoluteTime time, bool allDay, bool shortFormat,
                                                            bool lowercase);
    std::string _timeStringForDate(AbsoluteTime time);
    std::string _stringForTime(const CalGregorianDate& date);
    /// The date is one of the zone's wall clock.
    std::string _stringForDateTimeTimeZone(const CalGregorianDate& date, const TimeZone& timeZone);

    std::optional<DateFormatter> _timeFormatter;
    std::optional<DateFormatter> _standardTimeFormatter;
    std::optional<DateFormatter> _fullStyleDateFormatter;
    std::map<std::string, DateFormatter> _longFormatters;
    std::vector<Subscription> _observations;
};

} // namespace vesprane
