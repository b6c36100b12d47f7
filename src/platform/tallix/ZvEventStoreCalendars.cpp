/*
 * Lists, saves and deletes calendars for the store. Fetches check access first, then turn the
 * records of a catalog into objects through the core. Saves pass through one queue: a calendar is
 * deferred, and commit writes the waiting calendars in a single write before it updates their
 * objects. Because of that queue, a save can also store calendars deferred earlier, and its error
 * may concern one of them.
 */
#include "platform/tallix/ZvEventStore.h"

#include "platform/tallix/storage/CalendarWriter.h"

namespace tallix {

std::vector<Ref<ZvSource>> ZvEventStore::sources()
{
    std::vector<Ref<ZvSource>> sources;
    // Access to either kind is enough, since a source is not tied to events or to reminders.
    if (!_core->hasAccess(EntityType::Event) && !_core->hasAccess(EntityType::Reminder))
        return sources;
    const auto catalog = _core->currentCatalog();
    for (const SourceRecord& record : catalog->sources)
        sources.push_back(_core->source(record.rowID));
    // The core may answer null for a row, and callers use the objects without a check.
    std::erase(sources, nullptr);
    return sources;
}

std::vector<Ref<ZvCalendar>> ZvEventStore::calendarsForEntityType(EntityType type)
{
    std::vector<Ref<ZvCalendar>> calendars;
    if (!_core->hasAccess(type))
        return calendars;
    const auto catalog = _core->currentCatalog();
    for (const CalendarRecord& record : catalog->calendars) {
        if (catalog->lists(record, type))
            calendars.push_back(_core->calendar(record.rowID));
    }
    std::erase(calendars, nullptr);
    return calendars;
}

std::vector<Ref<ZvCalendar>> ZvEventStore::readWriteCalendarsForEntityType(EntityType type)
{
    auto calendars = calendarsForEntityType(type);
    std::erase_if(calendars, std::not_fn(&ZvCalendar::allowsContentModifications));
    return calendars;
}

int ZvEventStore::readWriteCalendarCountForEntityType(EntityType type)
{
    return static_cast<int>(readWriteCalendarsForEntityType(type).size());
}

Ref<ZvCalendar> ZvEventStore::calendarWithIdentifier(const std::string& identifier)
{
    // Goes through the lists by kind, so a calendar is found only if the user granted access to a
    // kind it is listed under.
    for (const EntityType type : {EntityType::Event, EntityType::Reminder}) {
        for (const auto& calendar : calendarsForEntityType(type)) {
            if (calendar->calendarIdentifier() == identifier)
                return calendar;
        }
    }
    return nullptr;
}

Ref<ZvCalendar> ZvEventStore::defaultCalendarForNewEvents()
{
    return _defaultCalendar(EntityType::Event);
}

Ref<ZvCalendar> ZvEventStore::defaultCalendarForNewReminders()
{
    return _defaultCalendar(EntityType::Reminder);
}

Ref<ZvCalendar> ZvEventStore::_defaultCalendar(EntityType type)
{
    if (!_core->hasAccess(type))
        return nullptr;
    if (!_core->currentCatalog()->defaultCalendar(type)) {
        // A store that cannot be written has no default calendar, which the caller meets as null; the core logs why.
        static_cast<void>(_core->write([&](Tables& tables) {
            // Asked again inside the write, because another writer may have made a calendar since
            // the check above. Without this there could be two.
            if (!tables.catalog().defaultCalendar(type))
                tables.addLocalCalendar(type);
        }));
    }
    // Read anew, since the catalog checked above may be from before the calendar was added.
    const auto catalog = _core->catalog();
    const CalendarRecord* record = catalog->defaultCalendar(type);
    return record ? _core->calendar(record->rowID) : nullptr;
}

std::optional<Error> ZvEventStore::setDefaultCalendar(EntityType type, const Ref<ZvCalendar>& calendar)
{
    // Null is passed on as row 0, which is also the row of an object that was never saved.
    const std::int32_t rowID = calendar ? calendar->objectID().rowID : 0;
    return _core->write([&](Tables& tables) {
        _core->requireAccess(type);
        tables.setDefaultCalendar(type, rowID);
    });
}

graphics::Color ZvEventStore::copyColorForNewCalendar()
{
    // The sample is never saved; it only lets ZvCalendar turn the colour's name into a colour.
    const auto sample = make<ZvCalendar>(this, CalendarRecord{.color = _core->currentCatalog()->leastUsedColorName()});
    return sample->color().value_or(graphics::Color::black());
}

std::optional<Error> ZvEventStore::saveCalendarError(const Ref<ZvCalendar>& calendar)
{
    return saveCalendarCommitError(calendar, true);
}

std::optional<Error> ZvEventStore::saveCalendarCommitError(const Ref<ZvCalendar>& calendar, bool commit)
{
    if (calendar->_store != this)
        return ZvError(ZvErrorCode::ObjectBelongsToDifferentStore);
    _core->deferCalendar(calendar);
    return commit ? this->commit() : std::nullopt;
}

std::optional<Error> ZvEventStore::commit()
{
    const auto calendars = _core->takeDeferredCalendars();
    std::vector<CalendarEdit> edits;
    // The edits are gathered before the write, so the callback does not touch the calendar
    // objects.
    for (const auto& calendar : calendars)
        edits.push_back(calendar->_edit());

    std::vector<CalendarRecord> saved;
    auto error = _core->write([&](Tables& tables) {
        for (const CalendarEdit& edit : edits)
            saved.push_back(CalendarWriter(*_core, tables).save(edit));
    });
    // The objects change only after the whole write has succeeded, so on a failure they keep their
    // unsaved edits. Saved records match calendars by index, as both follow the order of the
    // edits.
    for (std::size_t index = 0; !error && index < calendars.size(); ++index) {
        calendars[index]->_reset(saved[index]);
        _core->adoptCalendar(saved[index].rowID, calendars[index]);
    }
    return error;
}

std::optional<Error> ZvEventStore::saveCalendarChangeError(const Ref<ZvCalendar>& calendar,
                                                           const std::function<void(ZvCalendar&)>& change)
{
    if (calendar->_store != this)
        return ZvError(ZvErrorCode::ObjectBelongsToDifferentStore);
    // The order matters. Say the stored title is Work, the unsaved title is Job, and the change
    // sets the colour to red. The rollback brings back Work, so Work in red is saved; the restore
    // then brings back Job, and the second change makes it red too. Without the rollback, Job
    // would be saved along with the colour.
    const ZvCalendar::Unsaved unsaved = calendar->_unsaved();
    calendar->rollback();
    change(*calendar);
    auto error = saveCalendarCommitError(calendar, true);
    // Drops the failed change before the unsaved values are put back on top.
    if (error)
        calendar->rollback();
    calendar->_restore(unsaved);
    if (!error)
        change(*calendar);
    return error;
}

std::optional<Error> ZvEventStore::deleteCalendarForEntityTypeError(const Ref<ZvCalendar>& calendar,
                                                                    ObjectEntityType kind)
{
    require(kind == ObjectEntityType::Event || kind == ObjectEntityType::Reminder,
            "A calendar holds events or reminders");
    if (calendar->_store != this)
        return ZvError(ZvErrorCode::ObjectBelongsToDifferentStore);
    // Mapped by name because the numbers differ: Event is 2 as a stored object but 0 as an entity
    // type, and Reminder is 3 but 1.
    const EntityType type = kind == ObjectEntityType::Event ? EntityType::Event : EntityType::Reminder;
    return _core->write(
        [&](Tables& tables) { CalendarWriter(*_core, tables).remove(calendar->calendarIdentifier(), type); },
        Reserve::MayUse);
}

} // namespace tallix
