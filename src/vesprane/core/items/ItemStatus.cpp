/*
 * Answers questions about how events, notes and occurrences are displayed. The three reply states
 * share one guard on the event and its attendees, and differ only in the statuses they accept. The
 * other functions stand alone and keep no state of their own, apart from the notes setting held by
 * the environment.
 */
#include "vesprane/core/items/ItemStatus.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Preferences.h"
#include "platform/foundation/text/DataDetector.h"
#include "platform/tallix/dates/CalendarTimeZone.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/tallix/occurrences/OccurrenceCacheEntries.h"

#include <algorithm>

namespace vesprane {
namespace {

// The stored flag says to hide, so it is reversed here when the object is built.
struct NotesSetting {
    const bool showsNotes = !Preferences::standard().boolValue("HideNotes");
};

} // namespace

bool ZvEventCommonPartStatDisplayTestsAndSpecificTest(const Ref<ZvEvent>& event,
                                                      const std::function<bool(ParticipantStatus)>& test)
{
    // The test runs only for a non-null event, so a test that captures the event may use it
    // without a check.
    return event && event->hasAttendees() && test(event->selfParticipantStatus());
}

bool ZvEventDisplaysAsDeclined(const Ref<ZvEvent>& event)
{
    return ZvEventCommonPartStatDisplayTestsAndSpecificTest(
        event, [](ParticipantStatus status) { return status == ParticipantStatus::Declined; });
}

bool ZvEventDisplaysAsTentative(const Ref<ZvEvent>& event)
{
    return ZvEventCommonPartStatDisplayTestsAndSpecificTest(
        event, [](ParticipantStatus status) { return status == ParticipantStatus::Tentative; });
}

bool ZvEventDisplaysAsNeedsReply(const Ref<ZvEvent>& event)
{
    return ZvEventCommonPartStatDisplayTestsAndSpecificTest(event, [&](ParticipantStatus status) {
        // Someone who only invites others has no answer either, and is not asked for one.
        return status == ParticipantStatus::Pending || (status == ParticipantStatus::Unknown && event->selfAttendee());
    });
}

bool CalShouldDisplayNotes(std::string_view notes)
{
    // Notes made up of blank space count as empty.
    return Environment::current().shared<NotesSetting>().showsNotes && !trimmed(notes).empty();
}

bool ZvDataIsDetectedInString(std::string_view text)
{
    const DataDetector detector(DetectedDataType::Address | DetectedDataType::Link | DetectedDataType::PhoneNumber);
    return !detector.matchesInString(text).empty();
}

IndexRange DayRangeForOccurenceDates(const ZvCalendarDate& occurrenceStart, const ZvCalendarDate& occurrenceEnd,
                                     const ZvCalendarDate& rangeStart, const ZvCalendarDate& rangeEnd)
{
    // With a range from June 1 and an occurrence from May 30 to June 3, the start is cut to June
    // 1, which gives index 0 and 2 + 1 = 3 days.
    const ZvCalendarDate& start = std::max(occurrenceStart, rangeStart);
    const ZvCalendarDate& end = std::min(occurrenceEnd, rangeEnd);
    // Counting from the start's day keeps its hour from shortening the result. The floor of 0
    // holds the count at one when the end comes before the start.
    return {start.differenceInDays(rangeStart), std::max(0, end.differenceInDays(start.calendarDateForDay())) + 1};
}

bool CalCheckEventStartDateAgainstOccurrenceCacheBounds(AbsoluteTime start)
{
    // A start exactly at the end of the bounds passes; the lower bound is not tested.
    return Date(start) <= CalEventOccurrenceCacheCopyBoundsForTimeZone(CalCopyTimeZone()).end;
}

} // namespace vesprane
