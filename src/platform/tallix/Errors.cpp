/*
 * Turns the store's error codes into errors with a localized text. The one-argument ZvError picks
 * the text key that belongs to the code and passes both to the two-argument form, which builds the
 * error, so both forms share the domain and the string table.
 */
#include "platform/tallix/Errors.h"

#include "platform/foundation/Bundle.h"

namespace tallix {

namespace {

const char* textKeyOf(ZvErrorCode code)
{
    // There is no default case, so compilers that check switches over enums can point out a code
    // added without a text.
    switch (code) {
    case ZvErrorCode::NoCalendar: return "ERROR_NO_CALENDAR";
    case ZvErrorCode::NoDates: return "ERROR_NO_DATES";
    case ZvErrorCode::DatesInverted: return "ERROR_DATES_INVERTED";
    case ZvErrorCode::CalendarReadOnly: return "ERROR_CALENDAR_READ_ONLY";
    case ZvErrorCode::DurationGreaterThanRecurrence: return "ERROR_DURATION_GREATER_THAN_RECURRENCE";
    case ZvErrorCode::AlarmGreaterThanRecurrence: return "ERROR_ALARM_GREATER_THAN_RECURRENCE";
    case ZvErrorCode::ObjectBelongsToDifferentStore: return "ERROR_DIFFERENT_STORE";
    case ZvErrorCode::CalendarHasNoSource: return "ERROR_CALENDAR_HAS_NO_SOURCE";
    case ZvErrorCode::CalendarIsImmutable: return "ERROR_CALENDAR_IS_IMMUTABLE";
    case ZvErrorCode::SourceDoesNotAllowCalendarChanges: return "ERROR_SOURCE_DOES_NOT_ALLOW_CALENDAR_CHANGES";
    case ZvErrorCode::CalendarDoesNotAllowItem: return "ERROR_CALENDAR_DOES_NOT_ALLOW_ITEM";
    case ZvErrorCode::ObjectWasDeleted: return "ERROR_OBJECT_WAS_DELETED";
    case ZvErrorCode::AccessDenied: return "ERROR_ACCESS_DENIED";
    case ZvErrorCode::DatabaseIsNewer: return "ERROR_DATABASE_IS_NEWER";
    case ZvErrorCode::DatabaseDamaged: return "ERROR_DATABASE_DAMAGED";
    case ZvErrorCode::DatabaseReplaced: return "ERROR_DATABASE_REPLACED";
    case ZvErrorCode::DatabaseBusy: return "ERROR_DATABASE_BUSY";
    case ZvErrorCode::StorageFailure: break;
    }
    // StorageFailure arrives here, and so does any value outside the enumeration, so the caller
    // always gets a usable key.
    return "ERROR_STORAGE_FAILURE";
}

} // namespace

Error ZvError(ZvErrorCode code)
{
    return ZvError(code, textKeyOf(code));
}

Error ZvError(ZvErrorCode code, std::string_view textKey)
{
    // For NoDates this gives code 2 with the text found under ERROR_NO_DATES.
    return {ZvErrorDomain, static_cast<int>(code), localized(textKey, kTallixStringTable)};
}

} // namespace tallix
