/*
 * Carries one piece of news as a plain record and wraps it in an object that cannot change
 * afterwards. ZvNotificationMonitor keeps, sorts and compares the records, and makes objects from
 * them only when a list is asked for. One record shape serves invitations and shared calendar news
 * alike, so fields that do not apply keep their defaults.
 */
#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/tallix/objects/ZvSharee.h"

namespace tallix {

// The numbers leave a gap, as 1 to 8 have no enumerator, so the values cannot serve as consecutive
// indexes.
enum class CalendarNotificationType {
    EventInvitation = 0,
    InviteReply = 9,
    CalendarNoLongerShared = 10,
    ResourceChange = 11,
};

enum class ResourceChangeType { None = 0, Added = 1, Updated = 2, Deleted = 3, Coalesced = 4, NowPublic = 5 };

struct CalendarNotificationRecord {
    CalendarNotificationType type = CalendarNotificationType::ResourceChange;
    /// The sender.
    std::optional<std::string> name;
    // Empty for an invitation without an organizer.
    std::string emailAddress;
    std::string calendarName;
    /// A sharee's answer to the offer of a calendar.
    ShareeStatus status = ShareeStatus::Unknown;

    // An invitation leaves this, the four flags and the three counts at their defaults.
    ResourceChangeType changeType = ResourceChangeType::None;
    bool dateChanged = false;
    bool timeChanged = false;
    bool titleChanged = false;
    bool locationChanged = false;
    std::string title;
    // For an invitation to a series, the start of the first occurrence that is not over. The
    // monitor sorts invitations by it.
    std::optional<Date> startDate;
    std::optional<std::string> location;
    int createCount = 0;
    int updateCount = 0;
    int deleteCount = 0;

    /// The invitation's row, for `ZvEventStore::eventForUIDOccurrenceDate`.
    std::int32_t eventUID = 0;

    // Compares each field, including one added later, and so decides whether the monitor announces
    // a changed list.
    bool operator==(const CalendarNotificationRecord&) const = default;
};

/// News for the user: an invitation, or something that happened in a shared calendar. Its identity is the sender's.
class ZvCalendarNotification final : public Object, public ZvIdentityProtocol {
public:
    explicit ZvCalendarNotification(CalendarNotificationRecord record) : _record(std::move(record)) {}

    CalendarNotificationType type() const { return _record.type; }
    std::optional<std::string> name() const override { return _record.name; }
    std::string emailAddress() const override { return _record.emailAddress; }
    const std::string& calendarName() const { return _record.calendarName; }
    ShareeStatus status() const { return _record.status; }

    ResourceChangeType changeType() const { return _record.changeType; }
    bool dateChanged() const { return _record.dateChanged; }
    bool timeChanged() const { return _record.timeChanged; }
    bool titleChanged() const { return _record.titleChanged; }
    bool locationChanged() const { return _record.locationChanged; }
    const std::string& title() const { return _record.title; }
    std::optional<Date> startDate() const { return _record.startDate; }
    const std::optional<std::string>& location() const { return _record.location; }
    int createCount() const { return _record.createCount; }
    int updateCount() const { return _record.updateCount; }
    int deleteCount() const { return _record.deleteCount; }
    std::int32_t eventUID() const { return _record.eventUID; }

    const CalendarNotificationRecord& record() const { return _record; }

private:
    // Const, so the accessors need no lock, and the references they return hold as long as the
    // object lives.
    const CalendarNotificationRecord _record;
};

} // namespace tallix
