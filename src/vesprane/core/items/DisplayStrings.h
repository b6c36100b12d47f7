#pragma once

#include "platform/foundation/dates/TimeZone.h"
#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

#include <vector>

namespace vesprane {

/// The well-known calendars have translated titles. Empty for null.
std::string CalDisplayedTitleForCalendar(const Ref<ZvCalendar>& calendar);
std::string CalDisplayedTitleForSource(const Ref<ZvSource>& source, bool forBeginningOfSentence);

/// The kind of account; empty for null and for the local source.
std::string CalDisplayedStoreTypeTitleForSource(const Ref<ZvSource>& source);

std::string CalDisplayStringForAvailability(Availability availability);

/// The two lines that say when an event is: its day and its times, or its start and its end.
struct EventDetailStrings {
    std::string dateLine;
    std::string timeLine;
};

/// Always in the viewing zone.
EventDetailStrings CalDetailStringsForCalendarEvent(const Ref<ZvEvent>& event);

/// The file names of the event's attachments, in order.
std::vector<std::string> sortedZvAttachmentsDisplayStrings(const Ref<ZvEvent>& event);

} // namespace vesprane
