/*
 * Runs changes to sources, calendars, attachments and notifications as callbacks inside a write of
 * the store's core. A source or calendar passed in only names a record: its identifier is looked
 * up again in the tables, so a change applies to what is stored now and not to what the object
 * remembers. Callers get the outcome as an optional error, or as null from the two methods that
 * add. Events go through their own state instead, with the provider given as the author.
 */
#include "platform/tallix/ZvAccountProvider.h"

#include "platform/tallix/objects/ItemState.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/tallix/storage/Settings.h"

#include <algorithm>

namespace tallix {

namespace {

/// The stored record of an object, which must be of this very database.
template <class Record>
Record storedRecord(const std::vector<Record>& records, const std::string& identifier)
{
    const auto found = std::ranges::find(records, identifier, &Record::identifier);
    if (found == records.end())
        throw StoreFailure(ZvErrorCode::ObjectWasDeleted);
    // Returned as a copy, so callers do not hold on to an element of the catalog while they put or
    // remove records.
    return *found;
}

/// What the store filled in is not the provider's to change.
template <class Record>
void update(Tables& tables, const Record& stored, const std::function<void(Record&)>& change)
{
    // The change works on a copy, which leaves the stored record to compare with. A change that
    // sets a value to what it already was writes nothing.
    Record record = stored;
    change(record);
    // Put back before the comparison, so a change that touches only these two fields counts as
    // none.
    record.identifier = stored.identifier;
    record.rowID = stored.rowID;
    if (record != stored)
        tables.put(record);
}

} // namespace

void ZvAccountProvider::setAuthorizationStatus(EntityType type, AuthorizationStatus status)
{
    // Kept as the number of the status, so Denied is stored as 2.
    // ZvEventStore::authorizationStatusForEntityType matches that number when it reads the
    // setting.
    changeSetting(authorizationKey(type), static_cast<int>(status));
}

Ref<ZvSource> ZvAccountProvider::addSource(SourceRecord record)
{
    // A record copied from an existing source must go in as a new one and not in place of the old.
    record.rowID = 0;
    record.identifier.clear();
    // The callback captures the record by reference, so the row it was given can be read once the
    // write has succeeded.
    return _store->core().write([&](Tables& tables) { tables.put(record); }) ? nullptr
                                                                             : _store->core().source(record.rowID);
}

std::optional<Error> ZvAccountProvider::updateSource(const Ref<ZvSource>& source,
                                                     const std::function<void(SourceRecord&)>& change)
{
    return _store->core().write([&](Tables& tables) {
        update(tables, storedRecord(tables.catalog().sources, source->sourceIdentifier()), change);
    });
}

std::optional<Error> ZvAccountProvider::removeSource(const Ref<ZvSource>& source)
{
    return _store->core().write([&](Tables& tables) {
        tables.remove(
            {ObjectEntityType::Source, storedRecord(tables.catalog().sources, source->sourceIdentifier()).rowID});
    });
}

Ref<ZvCalendar> ZvAccountProvider::addCalendar(const Ref<ZvSource>& source, CalendarRecord record)
{
    record.rowID = 0;
    record.identifier.clear();
    const auto error = _store->core().write([&](Tables& tables) {
        // Found within the same write that stores the calendar, so the row belongs to a source
        // that still exists.
        record.sourceID = storedRecord(tables.catalog().sources, source->sourceIdentifier()).rowID;
        tables.put(record);
    });
    return error ? nullptr : _store->core().calendar(record.rowID);
}

std::optional<Error> ZvAccountProvider::updateCalendar(const Ref<ZvCalendar>& calendar,
                                                       const std::function<void(CalendarRecord&)>& change)
{
    return _store->core().write([&](Tables& tables) {
        update(tables, storedRecord(tables.catalog().calendars, calendar->calendarIdentifier()), change);
    });
}

std::optional<Error> ZvAccountProvider::removeCalendar(const Ref<ZvCalendar>& calendar)
{
    return _store->core().write([&](Tables& tables) {
        tables.remove({ObjectEntityType::Calendar,
                       storedRecord(tables.catalog().calendars, calendar->calendarIdentifier()).rowID});
    });
}

std::optional<Error> ZvAccountProvider::deliverEvent(const Ref<ZvEvent>& event, Span span)
{
    return event->state().save(*event, *_store, span, Author::Provider);
}

std::optional<Error> ZvAccountProvider::withdrawEvent(const Ref<ZvEvent>& event, Span span)
{
    return event->state().remove(*_store, span, Author::Provider);
}

std::optional<Error> ZvAccountProvider::setAttachmentLocalURL(const std::string& uuid, const std::optional<Url>& url)
{
    // Detaching and splitting give several rows the same attachment.
    return _store->core().write([&](Tables& tables) {
        for (ItemRecord& item : tables.itemsWithAttachment(uuid)) {
            const auto attachment = std::ranges::find(item.attachments, uuid, &AttachmentRecord::uuid);
            if (attachment != item.attachments.end()) {
                attachment->localURL = url;
                tables.put(item);
            }
        }
        // When no row has the attachment, the loop writes nothing and the caller hears of it as a
        // deleted object.
        if (!tables.hasWritten())
            throw StoreFailure(ZvErrorCode::ObjectWasDeleted);
    });
}

std::optional<Error>
ZvAccountProvider::setSharedCalendarNotifications(const std::vector<CalendarNotificationRecord>& notifications)
{
    return _store->core().write([&](Tables& tables) { tables.setNotifications(notifications); });
}

} // namespace tallix
