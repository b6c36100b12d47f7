#pragma once

#include "platform/tallix/storage/ItemRecord.h"

#include <libical/ical.h>

#include <array>

// What reading and writing share: ownership of libical's handles, and its words for the store's values.
namespace tallix {

struct ICalRelease {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
    void operator()(icalparser* parser) const { icalparser_free(parser); }
    void operator()(icalattach* attachment) const { icalattach_unref(attachment); }
    void operator()(char* text) const { icalmemory_free_buffer(text); }
};

template <class Handle>
using ICalPointer = std::unique_ptr<Handle, ICalRelease>;

/// Holds, percent-escaped, the JSON of what the standard has no property for: of an event, or of an alarm.
inline constexpr const char* kExtrasProperty = "X-VESPRANE-EXTRAS";
/// Marks the participant who is the user.
inline constexpr const char* kCurrentUserParameter = "X-VESPRANE-SELF";
/// The zone of a time that is written in UTC because its wall-clock time occurs twice.
inline constexpr const char* kZoneParameter = "X-VESPRANE-ZONE";
/// Stands for the address of a participant or an attachment that has none.
inline constexpr const char* kNoAddress = "invalid:nomail";

template <class Ours, class Theirs, std::size_t Count>
struct Vocabulary {
    std::array<std::pair<Ours, Theirs>, Count> pairs;

    Ours ours(Theirs word, Ours otherwise) const
    {
        for (const auto& [own, other] : pairs) {
            if (other == word)
                return own;
        }
        return otherwise;
    }

    std::optional<Theirs> theirs(Ours value) const
    {
        for (const auto& [own, other] : pairs) {
            if (own == value)
                return other;
        }
        return std::nullopt;
    }
};

inline constexpr Vocabulary<RecurrenceFrequency, icalrecurrencetype_frequency, 7> kFrequencies{{{
    {RecurrenceFrequency::Secondly, ICAL_SECONDLY_RECURRENCE},
    {RecurrenceFrequency::Minutely, ICAL_MINUTELY_RECURRENCE},
    {RecurrenceFrequency::Hourly, ICAL_HOURLY_RECURRENCE},
    {RecurrenceFrequency::Daily, ICAL_DAILY_RECURRENCE},
    {RecurrenceFrequency::Weekly, ICAL_WEEKLY_RECURRENCE},
    {RecurrenceFrequency::Monthly, ICAL_MONTHLY_RECURRENCE},
    {RecurrenceFrequency::Yearly, ICAL_YEARLY_RECURRENCE},
}}};

inline constexpr Vocabulary<EventStatus, icalproperty_status, 3> kEventStatuses{{{
    {EventStatus::Confirmed, ICAL_STATUS_CONFIRMED},
    {EventStatus::Tentative, ICAL_STATUS_TENTATIVE},
    {EventStatus::Cancelled, ICAL_STATUS_CANCELLED},
}}};

inline constexpr Vocabulary<ParticipantStatus, icalparameter_partstat, 4> kParticipantStatuses{{{
    {ParticipantStatus::Pending, ICAL_PARTSTAT_NEEDSACTION},
    {ParticipantStatus::Accepted, ICAL_PARTSTAT_ACCEPTED},
    {ParticipantStatus::Declined, ICAL_PARTSTAT_DECLINED},
    {ParticipantStatus::Tentative, ICAL_PARTSTAT_TENTATIVE},
}}};

inline constexpr Vocabulary<ParticipantType, icalparameter_cutype, 4> kParticipantTypes{{{
    {ParticipantType::Unknown, ICAL_CUTYPE_UNKNOWN},
    {ParticipantType::Room, ICAL_CUTYPE_ROOM},
    {ParticipantType::Resource, ICAL_CUTYPE_RESOURCE},
    {ParticipantType::Group, ICAL_CUTYPE_GROUP},
}}};

/// Calls `visit` with each of a pattern's lists of numbers and the array that libical keeps it in.
template <class Pattern, class Recurrence, class Visit>
void forEachNumberList(Pattern& pattern, Recurrence& recurrence, Visit visit)
{
    visit(pattern.seconds, recurrence.by_second);
    visit(pattern.minutes, recurrence.by_minute);
    visit(pattern.hours, recurrence.by_hour);
    visit(pattern.daysOfTheMonth, recurrence.by_month_day);
    visit(pattern.daysOfTheYear, recurrence.by_year_day);
    visit(pattern.weeksOfTheYear, recurrence.by_week_no);
    visit(pattern.monthsOfTheYear, recurrence.by_month);
    visit(pattern.setPositions, recurrence.by_set_pos);
}

} // namespace tallix
