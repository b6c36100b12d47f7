/*
 * Finds, saves, removes and imports the events and reminders of a store. A lookup by row or
 * identifier checks access, copies plain records or occurrences out of the tables within one read,
 * and makes the objects handed to the caller after that read has ended. Saving and removing go the
 * other way, through the state that an object carries, with the user as author. An import parses
 * its text before it writes, stores the events in slices, and returns row numbers that `events()`
 * turns into objects when asked. The occurrence cache is queried with the same access check and
 * calendar filter.
 */
#include "platform/tallix/ZvEventStore.h"

#include "platform/foundation/text/Strings.h"
#include "platform/tallix/ical/ICSImporter.h"
#include "platform/tallix/objects/ItemState.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/tallix/objects/ZvReminder.h"

#include <algorithm>

namespace tallix {

namespace {

/// What an import stores in one transaction: a write of the main thread waits no longer than that takes, a few
/// milliseconds.
constexpr std::size_t kEventsImportedAtATime = 25;

/// What a lookup of events finds in the tables, or nothing without access.
template <class Lookup>
auto lookUpEvents(StoreCore& core, Lookup lookup)
{
    // Value-initialized, so a caller without access gets an empty optional or list and needs no
    // check of its own. The same empty value stays if the read does not run the lookup.
    std::invoke_result_t<Lookup, Tables&> found{};
    if (core.hasAccess(EntityType::Event))
        core.read([&](Tables& tables) { found = lookup(tables); });
    return found;
}

/// The occurrence of one row that overlaps a range and starts nearest to a date.
std::optional<Occurrence> nearestOccurrence(Tables& tables, const ItemRecord& record, OccurrenceRange range, Date date)
{
    // A series is left for the range to expand, while a single event enters as its one occurrence.
    // If that occurrence cannot be made, the range stays empty and the result is nothing.
    if (record.isSeries())
        range.series.push_back(std::make_shared<const Series>(record));
    else if (auto single = Occurrence::firstOf(tables, record))
        range.singles.push_back(std::move(*single));

    std::optional<Occurrence> nearest;
    TimeInterval distance = 0;
    range.forEach([](const ItemRecord&) { return true; },
                  [&](Occurrence occurrence, Date start, Date) {
                      // The distance counts only once something has been found. The comparison is
                      // strict, so of two equally near starts the first one visited stays: for a
                      // date at 100, starts at 90 and 110 are both 10 away, and the second does
                      // not replace the first.
                      if (!nearest || std::abs(start - date) < distance) {
                          nearest = std::move(occurrence);
                          distance = std::abs(start - date);
                      }
                  });
    return nearest;
}

std::optional<ItemRecord> eventInRow(Tables& tables, std::int32_t rowID)
{
    // Reminders are items with row numbers too, so the type is checked: the number of a reminder
    // gives nothing instead of an event built from the wrong kind of record.
    auto record = tables.item(rowID);
    return record && record->type == EntityType::Event ? record : std::nullopt;
}

} // namespace

ZvEventPredicate
ZvEventStore::predicateForEventsWithStartDateEndDateCalendars(Date start, Date end,
                                                              std::optional<ZvCalendarSet> calendars) const
{
    // Calendars left out stay left out here and are filled in when the predicate is matched, so a
    // calendar added in between counts. An empty set is something else: it is kept and used as it
    // is.
    return {start, end, std::move(calendars)};
}

// The last argument is ignored; both forms give the same predicate.
ZvEventPredicate ZvEventStore::predicateForEventsWithStartDateEndDateCalendarsLoadDefaultProperties(
    Date start, Date end, std::optional<ZvCalendarSet> calendars, bool) const
{
    return predicateForEventsWithStartDateEndDateCalendars(start, end, std::move(calendars));
}

std::vector<Ref<ZvEvent>> ZvEventStore::eventsMatchingPredicate(const ZvEventPredicate& predicate)
{
    // Holding the calendars also keeps their objects from being made again for every event.
    const ZvCalendarSet calendars =
        predicate.calendars ? *predicate.calendars : calendarsForEntityType(EntityType::Event);

    // Sorting compares the start first and then the row, so events that start together come in the
    // order of their rows, whatever order the range visits them in.
    std::vector<std::tuple<Date, std::int32_t, Ref<ZvEvent>>> found;
    _core->range(predicate.startDate, predicate.endDate, timeZone())
        .forEach(VisibleEvents(calendars), [&](Occurrence occurrence, Date start, Date) {
            // Read before the occurrence is moved from. Within the call below, the order in which
            // the arguments are evaluated is unspecified, so the record could already be gone.
            const std::int32_t rowID = occurrence.record->rowID;
            found.emplace_back(start, rowID, _core->event(std::move(occurrence)));
        });
    std::sort(found.begin(), found.end());

    std::vector<Ref<ZvEvent>> events;
    events.reserve(found.size());
    for (auto& [start, rowID, event] : found)
        events.push_back(std::move(event));
    return events;
}

Ref<ZvEvent> ZvEventStore::eventForUIDOccurrenceDate(std::int32_t eventUID, std::optional<Date> occurrenceDate)
{
    return eventForUIDOccurrenceDateCheckValid(eventUID, occurrenceDate, false);
}

Ref<ZvEvent> ZvEventStore::eventForUIDOccurrenceDateCheckValid(std::int32_t eventUID,
                                                               std::optional<Date> occurrenceDate, bool checkValid)
{
    // Taken once, so that the range searched and the start compared with the date are read in the
    // same zone.
    const TimeZone zone = timeZone();
    const auto found = lookUpEvents(*_core, [&](Tables& tables) -> std::optional<Occurrence> {
        const auto record = eventInRow(tables, eventUID);
        if (!record)
            return std::nullopt;
        // Without a date, the first occurrence is meant. With one, a single event is still
        // returned whatever its start, unless `checkValid` asks for the date to match; a series
        // has to match in either case.
        if (!occurrenceDate || (!checkValid && !record->isSeries()))
            return Occurrence::firstOf(tables, *record);
        // The range is a single instant, yet an occurrence that began earlier may overlap it, so
        // the start is compared as well. Asked for 9:30, an event from 9:00 to 10:00 is refused,
        // because its start is not the date given.
        auto nearest = nearestOccurrence(tables, *record, {*occurrenceDate, *occurrenceDate, zone}, *occurrenceDate);
        return nearest && nearest->timing.dateOf(nearest->timing.start, zone) == *occurrenceDate ? nearest
                                                                                                 : std::nullopt;
    });
    return found ? _core->event(*found) : nullptr;
}

Ref<ZvEvent> ZvEventStore::eventWithUniqueId(const std::string& uniqueId)
{
    const auto found = lookUpEvents(*_core, [&](Tables& tables) {
        // Several rows may share an identifier; the first one that the tables return decides, and
        // its first occurrence is used.
        const auto rows = tables.eventsWithUID(uniqueId);
        return rows.empty() ? std::nullopt : Occurrence::firstOf(tables, rows.front());
    });
    return found ? _core->event(*found) : nullptr;
}

Ref<ZvEvent> ZvEventStore::closestCachedOccurrenceToDateForEventUID(Date date, std::int32_t eventUID)
{
    const TimeZone zone = timeZone();
    // The search covers the bounds of the occurrence cache and no more. If no occurrence of the
    // event overlaps them, the result is null, even when the event has occurrences further away.
    const auto bounds = CalEventOccurrenceCacheCopyBoundsForTimeZone(zone);
    const auto found = lookUpEvents(*_core, [&](Tables& tables) {
        const auto record = eventInRow(tables, eventUID);
        return record ? nearestOccurrence(tables, *record, {bounds.start, bounds.end, zone}, date) : std::nullopt;
    });
    return found ? _core->event(*found) : nullptr;
}

std::optional<Error> ZvEventStore::saveEventSpanError(const Ref<ZvEvent>& event, Span span)
{
    // The state is reached through the event, so the event must not be null.
    return event->state().save(*event, *this, span, Author::User);
}

std::optional<Error> ZvEventStore::removeEventSpanError(const Ref<ZvEvent>& event, Span span)
{
    return event->state().remove(*this, span, Author::User);
}

std::vector<Ref<ZvReminder>> ZvEventStore::reminders()
{
    // The records are copied out during the read and the objects are made after it. Each call
    // makes new reminder objects, so two calls give different objects for the same row.
    std::vector<ItemRecord> records;
    if (_core->hasAccess(EntityType::Reminder))
        _core->read([&](Tables& tables) { records = tables.reminders(); });

    std::vector<Ref<ZvReminder>> reminders;
    for (ItemRecord& record : records)
        reminders.push_back(
            make<ZvReminder>(std::make_unique<ItemState>(this, Occurrence::ofSingle(std::move(record)))));
    return reminders;
}

std::optional<Error> ZvEventStore::saveReminderError(const Ref<ZvReminder>& reminder)
{
    // Reminders are built as single occurrences, so the span is fixed to all of the item.
    return reminder->state().save(*reminder, *this, Span::All, Author::User);
}

std::optional<Error> ZvEventStore::removeReminderError(const Ref<ZvReminder>& reminder)
{
    return reminder->state().remove(*this, Span::All, Author::User);
}

Ref<ZvAttachment> ZvEventStore::attachmentWithUUID(const std::string& uuid)
{
    for (const ItemRecord& item :
         lookUpEvents(*_core, [&](Tables& tables) { return tables.itemsWithAttachment(uuid); })) {
        // The tables answer with whole items, so the attachment is looked for again within each.
        // The list of items is a temporary that lives until the loop ends, and the attachment's
        // record is passed on before that.
        const auto attachment = std::ranges::find(item.attachments, uuid, &AttachmentRecord::uuid);
        if (attachment != item.attachments.end())
            return make<ZvAttachment>(*attachment, this);
    }
    return nullptr;
}

ZvICSImport ZvEventStore::importICSDataIntoCalendarOptions(std::string_view data, const Ref<ZvCalendar>& calendar,
                                                           ICSImportOptions options)
{
    if (!calendar) {
        // A store that cannot be read has no calendar to choose, which its own reason tells.
        if (auto failure = _core->read([](Tables&) {}) ? std::nullopt : _core->openingError())
            return ZvICSImport(std::move(*failure));
        // Reached when the empty read succeeds, so that the missing calendar is the caller's, or
        // when the read fails with no opening error to pass on.
        return ZvICSImport(ZvError(ZvErrorCode::NoCalendar));
    }
    // The file is read before anything is written, and only the calendar's identifier, which never changes, is taken
    // of its object, which may be another thread's.
    auto parsed = readICS(data);
    // A text without events is no error: the import comes back empty and no transaction is
    // started.
    if (parsed.empty())
        return {};
    // "=0D=0A" is a carriage return and line feed in quoted-printable form. It is removed from the
    // notes alone, and nothing takes its place: "one=0D=0Atwo" becomes "onetwo". This has to
    // happen before the events are moved into the importer.
    if (options & ICSImportStripsEncodedLineBreaks) {
        for (ParsedEvent& event : parsed)
            event.record.notes = replacingOccurrences(event.record.notes, "=0D=0A", "");
    }
    ICSImporter importer(std::move(parsed), calendar->calendarIdentifier());
    // Both functions hold the importer by reference, so what it has gathered carries over from one
    // slice to the next and into the finish. It must therefore outlive the call to
    // `writeInSlices`.
    const auto slice = [&](Tables& tables, const std::function<bool()>& isWaitedFor) {
        return importer.importSome(*_core, tables, kEventsImportedAtATime, isWaitedFor);
    };
    const auto finish = [&](Tables& tables) {
        importer.importLeft(*_core, tables);
        // Before the commit that shows them, so that no read makes them again.
        _core->seriesShelf().replace(importer.takeSeries());
    };
    if (auto error = _core->writeInSlices(slice, finish))
        return ZvICSImport(std::move(*error));
    // The result holds rows and the store, not events, and is filled in after the write has
    // succeeded.
    ZvICSImport result;
    result._rows = importer.rows();
    result._store = this;
    return result;
}

std::vector<Ref<ZvEvent>> ZvICSImport::events() const
{
    // Rows and store are set together, so without rows the store is not followed.
    if (_rows.empty())
        return {};
    // All in one read, as a file may have many.
    auto occurrences = lookUpEvents(_store->core(), [&](Tables& tables) {
        std::vector<Occurrence> found;
        found.reserve(_rows.size());
        for (const std::int32_t rowID : _rows) {
            // The rows are read as they are now, not as they were imported: one that no longer
            // holds an event is skipped, so the list may be shorter than the rows. The others keep
            // the order of the import.
            auto record = eventInRow(tables, rowID);
            if (auto occurrence = record ? Occurrence::firstOf(tables, std::move(*record)) : std::nullopt)
                found.push_back(std::move(*occurrence));
        }
        return found;
    });
    std::vector<Ref<ZvEvent>> events;
    events.reserve(occurrences.size());
    for (Occurrence& occurrence : occurrences)
        events.push_back(_store->core().event(std::move(occurrence)));
    return events;
}

std::vector<ZvCachedDay> ZvEventStore::occurrenceCacheGetOccurrencesForCalendars(const ZvCalendarSet& calendars)
{
    // Without access the cache is not consulted, and the empty list looks the same as a cache
    // without events.
    if (!_core->hasAccess(EntityType::Event))
        return {};
    return _core->occurrenceCache().days()->days(VisibleEvents(calendars));
}

std::vector<ZvCachedOccurrence>
ZvEventStore::occurrenceCacheGetOccurrencesForCalendarsOnDay(const ZvCalendarSet& calendars, AbsoluteTime day)
{
    if (!_core->hasAccess(EntityType::Event))
        return {};
    return _core->occurrenceCache().days()->occurrencesOn(Date(day), VisibleEvents(calendars));
}

bool ZvEventStore::occurrenceCacheOccurrencesAreBeingGenerated() const
{
    // Needs no access to events, as it tells whether work is under way and returns no item.
    return _core->occurrenceCache().isBeingGenerated();
}

} // namespace tallix
