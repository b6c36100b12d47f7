#pragma once

#include "platform/foundation/Error.h"
#include "platform/tallix/Prelude.h"

#include <string_view>

namespace tallix {

inline constexpr const char* ZvErrorDomain = "ZvErrorDomain";

/// The string table of the store's own texts.
inline constexpr const char* kTallixStringTable = "Tallix";

enum class ZvErrorCode {
    NoCalendar = 1,
    NoDates = 2,
    DatesInverted = 4,
    /// The database cannot be read or written, as on a full disk.
    StorageFailure = 5,
    CalendarReadOnly = 6,
    DurationGreaterThanRecurrence = 7,
    AlarmGreaterThanRecurrence = 8,
    ObjectBelongsToDifferentStore = 11,
    CalendarHasNoSource = 14,
    CalendarIsImmutable = 16,
    SourceDoesNotAllowCalendarChanges = 17,
    CalendarDoesNotAllowItem = 22,
    ObjectWasDeleted = 30,
    AccessDenied = 31,
    DatabaseIsNewer = 32,
    /// The database's file is damaged, or is no event store at all.
    DatabaseDamaged = 33,
    /// The database's file was moved, replaced or removed by someone else after the store had opened it.
    DatabaseReplaced = 34,
    /// Another connection, most often another process, held the database's lock for longer than the caller could
    /// wait. Nothing was written, and the same operation may succeed when it is tried again.
    DatabaseBusy = 35,
};

/// The error of `ZvErrorDomain` with that code, and a text for the user.
[[nodiscard]] Error ZvError(ZvErrorCode code);
/// With another text of the store's table, where the code alone would tell the user too little or something untrue.
[[nodiscard]] Error ZvError(ZvErrorCode code, std::string_view textKey);

inline bool hasCode(const Error& error, ZvErrorCode code)
{
    return error.domain == ZvErrorDomain && error.code == static_cast<int>(code);
}

} // namespace tallix
