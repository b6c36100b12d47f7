/*
 * Answers questions about one account from the store's present catalog, using the row number kept
 * since construction. The object holds no live copy of its values, so a change in the catalog
 * shows at the next call. Calendars are taken from the store and narrowed down to this source.
 */
#include "platform/tallix/objects/ZvSource.h"

#include "platform/tallix/storage/StoreCore.h"

namespace tallix {

ZvSourceConstraints ZvSourceConstraints::none()
{
    // Only members whose default is true or -1 are listed, as the others are already off. A new
    // member with such a default must be added here too.
    return {
        .allowsEvents = false,
        .allowsTasks = false,
        .allowsCalendarAddDeleteModify = false,
        .supportsInvitationModifications = false,
        .organizerCanSeeAttendeeStatuses = false,
        .inviteesCanSeeAttendeeStatuses = false,
        .statusesAreAccurate = false,
        .maxRecurrencesAllowed = 0,
        .maxAlarmsAllowed = 0,
        .supportsAlarmTriggerIntervals = false,
        .supportsAlarmsTriggeringAfterStartDate = false,
        .supportsAlarmProximity = false,
        .supportsStructuredLocations = false,
        .supportsAllDayDueDates = false,
        .supportsURLField = false,
    };
}

ZvSourceConstraints ZvSourceConstraints::server()
{
    // Everything not named keeps the default of the local source, such as no limit on alarms.
    return {
        .supportsSharedCalendars = true,
        .supportsIncomingInvitations = true,
        .supportsOutgoingInvitations = true,
        .supportsResponseComments = true,
    };
}

ZvSource::ZvSource(const Ref<ZvEventStore>& store, SourceRecord record) : _store(store), _original(std::move(record)) {}

Ref<ZvEventStore> ZvSource::eventStore() const
{
    return _store->core().currentCatalog()->source(_original.rowID) ? _store : nullptr;
}

SourceRecord ZvSource::record() const
{
    // Keeps the catalog alive while the pointer into it is read.
    const auto catalog = _store->core().catalog();
    const SourceRecord* stored = catalog->source(_original.rowID);
    // A deleted source goes on answering with the values it was created with.
    return stored ? *stored : _original;
}

std::vector<Ref<ZvCalendar>> ZvSource::calendarsForEntityType(EntityType type) const
{
    auto calendars = _store->calendarsForEntityType(type);
    // Sources are compared by identifier, and a calendar without a source is dropped as well.
    std::erase_if(calendars, [&](const Ref<ZvCalendar>& calendar) { return !isEqual(calendar->source()); });
    return calendars;
}

std::vector<Ref<ZvCalendar>> ZvSource::readWriteCalendarsForEntityType(EntityType type) const
{
    auto calendars = calendarsForEntityType(type);
    std::erase_if(calendars, std::not_fn(&ZvCalendar::allowsContentModifications));
    return calendars;
}

int ZvSource::displayOrderForNewCalendar() const
{
    return _store->core().currentCatalog()->displayOrderForNewCalendar(_original.rowID);
}

} // namespace tallix
