/*
 * Gives calendar items their common behaviour on top of an ItemState, which holds the stored
 * record, the draft, the calendar and the lists of alarm and rule objects. Plain fields go through
 * state().get and state().set, while the object lists are used under an explicit state().lock().
 * Methods that hold this lock call others that take it again, so it has to be re-entrant. What may
 * be edited is worked out from the calendar, its constraints and whether the item is an invitation
 * from elsewhere.
 */
#include "platform/tallix/objects/ZvCalendarItem.h"

#include "platform/foundation/text/Format.h"
#include "platform/tallix/objects/ItemState.h"

#include <algorithm>

namespace tallix {

ZvCalendarItem::ZvCalendarItem(std::unique_ptr<ItemState> state) : _state(std::move(state)) {}

// Destroying the unique_ptr needs ItemState to be complete, which its header provides here.
ZvCalendarItem::~ZvCalendarItem() = default;

ZvObjectID ZvCalendarItem::objectID() const
{
    const auto lock = state().lock();
    return state().current().objectID();
}

Ref<ZvEventStore> ZvCalendarItem::eventStore() const
{
    // An item that no longer exists reports no store, though its state still refers to one.
    return state().exists() ? state().store : nullptr;
}

Ref<ZvCalendar> ZvCalendarItem::calendar() const
{
    const auto lock = state().lock();
    return state().calendar;
}

void ZvCalendarItem::setCalendar(const Ref<ZvCalendar>& calendar)
{
    const auto lock = state().lock();
    state().calendar = calendar;
}

ZvSourceConstraints ZvCalendarItem::constraints() const
{
    const auto home = calendar();
    return home ? home->constraints() : ZvSourceConstraints::none();
}

std::string ZvCalendarItem::uniqueId() const
{
    return state().get(&ItemRecord::uid);
}

std::string ZvCalendarItem::title() const
{
    return state().get(&ItemRecord::title);
}

void ZvCalendarItem::setTitle(std::string title)
{
    state().set(&ItemRecord::title, std::move(title));
}

std::string ZvCalendarItem::location() const
{
    return state().get(&ItemRecord::location);
}

void ZvCalendarItem::setLocation(std::string location)
{
    state().set(&ItemRecord::location, std::move(location));
}

std::string ZvCalendarItem::notes() const
{
    return state().get(&ItemRecord::notes);
}

void ZvCalendarItem::setNotes(std::string notes)
{
    state().set(&ItemRecord::notes, std::move(notes));
}

std::optional<Url> ZvCalendarItem::URL() const
{
    return state().get(&ItemRecord::url);
}

void ZvCalendarItem::setURL(std::optional<Url> url)
{
    state().set(&ItemRecord::url, std::move(url));
}

std::optional<Date> ZvCalendarItem::creationDate() const
{
    return state().get(&ItemRecord::creationDate);
}

std::optional<Date> ZvCalendarItem::lastModifiedDate() const
{
    return state().get(&ItemRecord::modificationDate);
}

std::vector<Ref<ZvAlarm>> ZvCalendarItem::alarms() const
{
    const auto lock = state().lock();
    // The returned vector is a copy, but the alarms in it are the item's own: altering one alters
    // the item, while adding to the vector does not.
    return state().alarms();
}

bool ZvCalendarItem::hasAlarms() const
{
    const auto lock = state().lock();
    return state().hasAlarms();
}

void ZvCalendarItem::setAlarms(std::vector<Ref<ZvAlarm>> alarms)
{
    const auto lock = state().lock();
    // Nulls must not get into the list, because removeAlarm() calls isEqual() on its entries
    // without a check.
    std::erase(alarms, nullptr);
    state().alarms() = std::move(alarms);
}

void ZvCalendarItem::addAlarm(const Ref<ZvAlarm>& alarm)
{
    const auto lock = state().lock();
    if (alarm)
        state().alarms().push_back(alarm);
}

void ZvCalendarItem::removeAlarm(const Ref<ZvAlarm>& alarm)
{
    const auto lock = state().lock();
    auto& all = state().alarms();
    // Looks for the given alarm itself first and for an equal one only if that fails, so that of
    // two equal alarms the one meant is removed. One call removes at most one alarm, and none when
    // nothing matches or the argument is null.
    auto found = std::ranges::find(all, alarm);
    if (found == all.end())
        found = std::ranges::find_if(all, [&](const auto& other) { return other->isEqual(alarm); });
    if (found != all.end())
        all.erase(found);
}

std::vector<Ref<ZvRecurrenceRule>> ZvCalendarItem::recurrenceRules() const
{
    const auto lock = state().lock();
    return state().rules();
}

bool ZvCalendarItem::hasRecurrenceRules() const
{
    const auto lock = state().lock();
    return state().hasRules();
}

void ZvCalendarItem::setRecurrenceRules(std::vector<Ref<ZvRecurrenceRule>> rules)
{
    const auto lock = state().lock();
    std::erase(rules, nullptr);
    state().rules() = std::move(rules);
}

void ZvCalendarItem::addRecurrenceRule(const Ref<ZvRecurrenceRule>& rule)
{
    const auto lock = state().lock();
    if (rule)
        state().rules().push_back(rule);
}

std::vector<Ref<ZvParticipant>> ZvCalendarItem::attendees() const
{
    const auto lock = state().lock();
    return state().attendees();
}

bool ZvCalendarItem::hasAttendees() const
{
    const auto lock = state().lock();
    return !state().current().attendees.empty();
}

void ZvCalendarItem::setAttendees(const std::vector<Ref<ZvParticipant>>& attendees)
{
    const auto lock = state().lock();
    state().draft().setAttendees(recordsOf(attendees));
    // An organizer the item already has is kept. Otherwise the attendees are tried in order: one
    // for which the cast gives null leaves the organizer empty, so the loop goes on to the next
    // until one is set.
    for (const auto& attendee : attendees) {
        if (!state().current().organizer)
            setOrganizer(as<ZvOrganizer>(attendee));
    }
}

Ref<ZvParticipant> ZvCalendarItem::selfAttendee() const
{
    const auto all = attendees();
    // The first match wins if several attendees count as the current user.
    const auto found = std::ranges::find_if(all, &ZvParticipant::isCurrentUser);
    return found == all.end() ? nullptr : *found;
}

Ref<ZvOrganizer> ZvCalendarItem::organizer() const
{
    const auto record = state().get(&ItemRecord::organizer);
    // Each call makes a new object from the record, so a change to it reaches the item only
    // through setOrganizer().
    return record ? make<ZvOrganizer>(*record) : nullptr;
}

void ZvCalendarItem::setOrganizer(const Ref<ZvOrganizer>& organizer)
{
    state().set(&ItemRecord::organizer, organizer ? std::optional(organizer->record()) : std::nullopt);
}

std::vector<Ref<ZvAttachment>> ZvCalendarItem::attachments() const
{
    const auto lock = state().lock();
    return state().attachments();
}

void ZvCalendarItem::setAttachments(const std::vector<Ref<ZvAttachment>>& attachments)
{
    state().set(&ItemRecord::attachments, recordsOf(attachments));
}

bool ZvCalendarItem::isExternallyOrganizedInvitation() const
{
    const auto lock = state().lock();
    return state().current().isInvitation();
}

bool ZvCalendarItem::isEditable() const
{
    const auto home = calendar();
    // An item without a calendar can be edited unless it is an invitation organized elsewhere.
    return (!home || home->allowsContentModifications()) && !isExternallyOrganizedInvitation();
}

bool ZvCalendarItem::allowsRecurrenceModifications() const
{
    // An item with a recurrence key refuses rule changes even where its other fields can be
    // edited.
    return !state().get(&ItemRecord::recurrenceKey) && isEditable();
}

bool ZvCalendarItem::allowsAttendeeModifications() const
{
    // Attendees that a calendar already holds, as after an import, are carried by it whatever its account can send.
    const auto lock = state().lock();
    const auto home = calendar();
    const ItemRecord& stored = *state().stored().record;
    // The exemption holds only for the calendar in which the attendees are stored. Once the item
    // is moved to another one, the limits of that calendar decide, even before the move is saved.
    if (!home || (!stored.attendees.empty() && stored.calendarID == home->objectID().rowID))
        return true;
    const ZvSourceConstraints limits = home->constraints();
    // Support for invitations in either direction is enough, but a calendar that prohibits
    // scheduling overrules both.
    return (limits.supportsOutgoingInvitations || limits.supportsIncomingInvitations) && !home->schedulingProhibited();
}

bool ZvCalendarItem::isNew() const
{
    const auto lock = state().lock();
    return state().isNew();
}

bool ZvCalendarItem::hasChanges() const
{
    const auto lock = state().lock();
    const ItemEdit edit = state().edit();
    // Compares values, so an edit that was undone by hand does not count as a change.
    return edit.after != edit.before;
}

void ZvCalendarItem::rollback()
{
    const auto lock = state().lock();
    state().rollback();
}

bool ZvCalendarItem::refresh()
{
    return state().refresh(*this);
}

void ZvCalendarItem::reset()
{
    // Unsaved changes go first, so that the refresh starts from an item without edits. Its result
    // is ignored.
    rollback();
    refresh();
}

CommittedValue ZvCalendarItem::committedValueForKey(std::string_view key) const
{
    // Only these three keys are accepted, so a new one must be added here as well as given a
    // branch below.
    require(key == "startDate" || key == "allDay" || key == "alarms", "No committed value is kept under this key");
    const auto lock = state().lock();
    // std::tie binds references into the state and copies nothing, so the lock above has to stay
    // held while they are used.
    const auto& [record, timing] = std::tie(*state().stored().record, state().stored().timing);
    // Answered before the check for a new item, which therefore still gets a list of alarms, where
    // the other two keys give it a default value.
    if (key == "alarms")
        return objectsOf<ZvAlarm>(record.alarms);
    if (state().isNew())
        return {};

    const bool isEvent = record.type == EntityType::Event;
    // A reminder has no timing flag to read, so it counts as all-day when its due components leave
    // the hour undefined: due on 5 March without an hour is all-day, due at 09:00 is not, and
    // neither is one without a due date.
    if (key == "allDay")
        return isEvent ? timing.allDay : record.dueComponents && record.dueComponents->hour == kUndefinedComponent;
    // The start becomes a date in the store's time zone. A reminder has no committed start here
    // and gives a default value.
    return isEvent ? CommittedValue(timing.dateOf(timing.start, state().store->timeZone())) : CommittedValue();
}

std::string ZvCalendarItem::description() const
{
    return format("<%@ %d: %@>", className(), objectID().rowID, title());
}

} // namespace tallix
