#pragma once

#include "platform/tallix/Types.h"

#include <vector>

namespace tallix {

enum class SourceType {
    Local = 0,
    /// An office server, whose reminders know only some priorities.
    Groupware = 1,
    /// A calendar server, such as that of a cloud service.
    CalDAV = 2,
    Other = 3,
    Subscribed = 4,
    Birthdays = 5,
};

/// What an account can do. The defaults are those of the local source.
struct ZvSourceConstraints {
    bool allowsEvents = true;
    bool allowsTasks = true;
    bool allowsCalendarAddDeleteModify = true;
    bool supportsSharedCalendars = false;

    bool supportsIncomingInvitations = false;
    bool supportsOutgoingInvitations = false;
    bool requiresOutgoingInvitationsInDefaultCalendar = false;
    bool supportsInvitationModifications = true;
    bool supportsResponseComments = false;
    bool organizerCanSeeAttendeeStatuses = true;
    bool inviteesCanSeeAttendeeStatuses = true;
    bool statusesAreAccurate = true;

    /// -1 sets no limit.
    int maxRecurrencesAllowed = -1;
    int maxAlarmsAllowed = -1;
    bool supportsAlarmTriggerIntervals = true;
    bool supportsAlarmsTriggeringAfterStartDate = true;
    bool supportsAlarmProximity = true;
    bool supportsStructuredLocations = true;
    bool supportsAllDayDueDates = true;
    bool supportsURLField = true;

    bool eventDurationConstrainedToRecurrenceInterval = false;
    bool alarmTriggerIntervalConstrainedToRecurrenceInterval = false;
    bool futureStartDateLimitedToOccurrenceCacheBounds = false;
    bool isFacebook = false;

    /// Those of a missing source: every flag is off and every limit is 0.
    static ZvSourceConstraints none();
    /// Those of a server with invitations, comments and sharing.
    static ZvSourceConstraints server();

    bool operator==(const ZvSourceConstraints&) const = default;
};

struct SourceRecord {
    std::string title;
    SourceType type = SourceType::Local;
    /// The identifier of the source's account in the accounts service; empty without one.
    std::string externalID;
    ZvSourceConstraints constraints;
    bool isEnabled = true;
    /// The store fills these in.
    std::string identifier;
    std::int32_t rowID = 0;

    bool operator==(const SourceRecord&) const = default;
};

/// An account that holds calendars. A store has one object for each, which follows the stored values.
class ZvSource final : public Object {
public:
    /// Sources come from the store.
    ZvSource(const Ref<ZvEventStore>& store, SourceRecord record);

    const std::string& sourceIdentifier() const { return _original.identifier; }
    ZvObjectID objectID() const { return {ObjectEntityType::Source, _original.rowID}; }
    /// Null once the source is deleted.
    Ref<ZvEventStore> eventStore() const;

    SourceType sourceType() const { return record().type; }
    std::string title() const { return record().title; }
    std::string externalID() const { return record().externalID; }
    bool isEnabled() const { return record().isEnabled; }
    ZvSourceConstraints constraints() const { return record().constraints; }
    bool isFacebookSource() const { return constraints().isFacebook; }
    SourceRecord record() const;

    std::vector<Ref<ZvCalendar>> calendarsForEntityType(EntityType type) const;
    std::vector<Ref<ZvCalendar>> readWriteCalendarsForEntityType(EntityType type) const;
    /// The place after all of the source's calendars.
    int displayOrderForNewCalendar() const;

    bool isEqual(const Ref<ZvSource>& other) const { return other && *this == *other; }
    bool operator==(const ZvSource& other) const { return sourceIdentifier() == other.sourceIdentifier(); }

private:
    const Ref<ZvEventStore> _store;
    const SourceRecord _original;
};

} // namespace tallix
