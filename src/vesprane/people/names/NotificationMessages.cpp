#include "vesprane/people/names/NotificationMessages.h"

#include "platform/foundation/text/Strings.h"
#include "platform/tallix/notifications/ZvCalendarNotification.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/people/names/IdentityStrings.h"

namespace vesprane {
namespace {

struct ChangedProperty {
    std::string name;
    /// Empty when the new value is not told.
    std::string value;
};

// The order of the checks is the order in the sentence: when date and location both changed, the
// date is named first.
std::vector<ChangedProperty> changedProperties(const ZvCalendarNotification& change)
{
    std::vector<ChangedProperty> properties;
    if (change.dateChanged())
        properties.push_back(
            {localized("SHARED_PROP_DATE", kGeneralTable), CalStringForDate(change.startDate(), false)});
    if (change.timeChanged())
        properties.push_back(
            {localized("SHARED_PROP_TIME", kGeneralTable), CalStringForTime(change.startDate(), false)});
    // The title is listed without its new value, so its sentence only says that it changed.
    if (change.titleChanged())
        properties.push_back({localized("SHARED_PROP_TITLE", kGeneralTable)});
    if (change.locationChanged())
        properties.push_back({localized("SHARED_PROP_LOCATION", kGeneralTable), change.location().value_or("")});
    return properties;
}

std::string messageForUpdate(const ZvCalendarNotification& change, const std::string& sender)
{
    const auto properties = changedProperties(change);
    // No known property, or more than two, gives the general sentence, which names the calendar
    // instead of the properties.
    if (properties.empty() || properties.size() > 2)
        return localized("SHARED_UPDATED_IN_CALENDAR_BY", kGeneralTable, change.calendarName(), sender);

    // Only the first property is capitalized, as in "Time changed to 3 PM by Ada Brook"; the
    // second keeps its form from the table.
    const std::string first = capitalized(properties[0].name, Locale::current());
    // With two properties the new values are left out, even if they are known.
    if (properties.size() == 2)
        return localized("SHARED_TWO_PROPS_CHANGED_BY", kGeneralTable, first, properties[1].name, sender);
    // Reached for a changed title, and for a location that was removed or is empty.
    if (properties[0].value.empty())
        return localized("SHARED_ONE_PROP_CHANGED_BY", kGeneralTable, first, sender);
    return localized("SHARED_ONE_PROP_CHANGED_TO_BY", kGeneralTable, first, properties[0].value, sender);
}

std::string messageForSeveralChanges(const ZvCalendarNotification& change, const std::string& sender)
{
    // The cast of the first term makes the whole sum floating point.
    const double count = static_cast<double>(change.createCount()) + change.updateCount() + change.deleteCount();
    const char* key = "SHARED_UPDATED_IN_CALENDAR_BY_COALESCED";
    // The total equals one count only when the others are zero: three additions alone are told as
    // additions, but three additions and one deletion make four and get the general sentence. The
    // test for zero keeps a notification without counts from being told as additions.
    if (count != 0 && count == change.createCount())
        key = "SHARED_ADDED_TO_CALENDAR_BY_COALESCED";
    else if (count != 0 && count == change.deleteCount())
        key = "SHARED_DELETED_FROM_CALENDAR_BY_COALESCED";
    return localized(key, kGeneralTable, CalLocalizedStringForNumber(count), change.calendarName(), sender);
}

} // namespace

std::string CalDisplayStringForNotificationIdentity(const Ref<ZvCalendarNotification>& notification, bool capitalized)
{
    if (auto name = DisplayStringForIdentity(notification, true))
        return *name;
    return localized(capitalized ? "UNKNOWN_IDENTITY_CAPITALIZED" : "UNKNOWN_IDENTITY", kGeneralTable);
}

std::string CalMessageStringForInviteReply(const Ref<ZvCalendarNotification>& notification)
{
    // The type is checked before the status, so the end of sharing is told whatever the status
    // says, and without a sender.
    if (notification->type() == CalendarNotificationType::CalendarNoLongerShared)
        return localized("SHARED_CALENDAR_NO_LONGER_SHARED", kGeneralTable);

    // A status other than declined or accepted keeps this pending sentence.
    const char* key = "PENDING_SHARED_CALENDAR_FORMAT";
    if (notification->status() == ShareeStatus::Declined)
        key = "SHARED_CALENDAR_INVITE_REPLY_DECLINED";
    else if (notification->status() == ShareeStatus::Accepted)
        key = "SHARED_CALENDAR_INVITE_REPLY_ACCEPTED";
    return localized(key, kGeneralTable, CalDisplayStringForNotificationIdentity(notification, true));
}

// The change must not be null, since its kind is read without a check.
std::optional<std::string> CalMessageStringForResourceChangeNotification(const Ref<ZvCalendarNotification>& change)
{
    const std::string sender = CalDisplayStringForNotificationIdentity(change, false);
    switch (change->changeType()) {
    case ResourceChangeType::Added:
        return localized("SHARED_ADDED_TO_CALENDAR_BY", kGeneralTable, change->calendarName(), sender);
    case ResourceChangeType::Deleted:
        return localized("SHARED_DELETED_FROM_CALENDAR_BY", kGeneralTable, change->calendarName(), sender);
    case ResourceChangeType::Updated: return messageForUpdate(*change, sender);
    case ResourceChangeType::Coalesced: return messageForSeveralChanges(*change, sender);
    case ResourceChangeType::NowPublic: return localized("SHARED_CALENDAR_NOW_PUBLIC", kGeneralTable);
    default: return std::nullopt;
    }
}

} // namespace vesprane
