#pragma once

#include "platform/foundation/IndexPath.h"
#include "platform/tallix/Types.h"
#include "platform/tallix/dates/ZvCalendarDate.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

// By the user's own answer; never for null or for an event without attendees.
bool ZvEventDisplaysAsDeclined(const Ref<ZvEvent>& event);
bool ZvEventDisplaysAsTentative(const Ref<ZvEvent>& event);
bool ZvEventDisplaysAsNeedsReply(const Ref<ZvEvent>& event);
bool ZvEventCommonPartStatDisplayTestsAndSpecificTest(const Ref<ZvEvent>& event,
                                                      const std::function<bool(ParticipantStatus)>& test);

/// Whether the notes say anything, and the host does not hide notes. The host's setting is read once.
bool CalShouldDisplayNotes(std::string_view notes);

/// Whether the text holds a postal address, a link or a phone number.
bool ZvDataIsDetectedInString(std::string_view text);

/// The days of a range that an occurrence touches, counted from the range's first; at least one.
IndexRange DayRangeForOccurenceDates(const ZvCalendarDate& occurrenceStart, const ZvCalendarDate& occurrenceEnd,
                                     const ZvCalendarDate& rangeStart, const ZvCalendarDate& rangeEnd);

/// False for a start beyond the end of the occurrence cache.
bool CalCheckEventStartDateAgainstOccurrenceCacheBounds(AbsoluteTime start);

} // namespace vesprane
