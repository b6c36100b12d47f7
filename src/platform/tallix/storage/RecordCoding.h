#pragma once

#include "platform/tallix/notifications/ZvCalendarNotification.h"
#include "platform/tallix/objects/ZvCalendar.h"
#include "platform/tallix/storage/ItemRecord.h"

// The fields that no query looks at are kept as JSON, with those that have their default value left out.
namespace tallix {

/// An event of which only the fields that iCalendar has no property for are coded.
struct EventExtras : ItemRecord {};

/// Empty when every field has its default value.
template <class Record>
std::string encoded(const Record& record);

/// False for a text that is neither empty nor a JSON object. A field of the wrong type keeps its value.
template <class Record>
bool decode(std::string_view text, Record& record);

} // namespace tallix
