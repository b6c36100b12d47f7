/*
 * Reads and edits one occurrence through the ItemState that it shares with its base class. Setters
 * write to a draft, while stored() keeps the last saved values, on which the dirty checks, the
 * identity and the rules for answering rest. Simple fields go through get and set with a member
 * pointer; dates, zone and the all-day flag are handled under the state's lock, because several
 * values must fit together. Methods that hold this lock call others that take it again, so it must
 * stay reentrant.
 */
#include "platform/tallix/objects/ZvEvent.h"

#include "platform/tallix/ical/ICSWriter.h"
#include "platform/tallix/objects/ItemState.h"

namespace tallix {

namespace {

Ref<ZvParticipant> participantOf(const std::optional<ParticipantRecord>& record)
{
    return record ? make<ZvParticipant>(*record) : nullptr;
}

std::optional<ParticipantRecord> recordOf(const Ref<ZvParticipant>& participant)
{
    return participant ? std::optional(participant->record()) : std::nullopt;
}

/// Start and end keep their instants while `change` puts them on another clock.
template <class Change>
void changeClock(Timing& timing, const TimeZone& viewingZone, Change change)
{
    // Both instants are read before change() runs, because the conversion depends on the clock
    // settings in the timing. Read afterwards, the old stored values would be taken for times on
    // the new clock and the event would move.
    const Date start = timing.dateOf(timing.start, viewingZone);
    const Date end = timing.dateOf(timing.end, viewingZone);
    change();
    timing.start = timing.storedOf(start, viewingZone);
    timing.end = timing.storedOf(end, viewingZone);
    timing.gapShift = 0;
}

/// What tells occurrences apart, also in other stores on the same database.
auto identityOf(const ItemState& state)
{
    // The tuple holds copies, so the lock is released on return. Comparing two events thus never
    // holds both locks, and two threads that compare the same pair in opposite order cannot block
    // each other.
    const auto lock = state.lock();
    return std::tuple(state.stored().lineage, state.stored().offset, state.stored().record->uid);
}

} // namespace

Ref<ZvEvent> ZvEvent::eventWithEventStore(const Ref<ZvEventStore>& store)
{
    ItemRecord record = ItemRecord::blank(EntityType::Event);
    const Seconds now = wholeSeconds(Date::now().absoluteTime());
    record.timing = {.start = now, .end = now, .zone = store->timeZone()};
    return store->core().event(Occurrence::ofSingle(std::move(record)));
}

ZvEvent::ZvEvent(std::unique_ptr<ItemState> state) : ZvCalendarItem(std::move(state)) {}

std::optional<std::string> ZvEvent::eventIdentifier() const
{
    if (isNew())
        return std::nullopt;
    // The uid is shared by a whole series, so its occurrences have the same identifier. Catalog
    // "A" and uid "B" give "A:B".
    return state().store->core().catalog()->identifier + ":" + uniqueId();
}

bool ZvEvent::hasStartDate() const
{
    const auto lock = state().lock();
    return state().hasStart;
}

Date ZvEvent::startDate() const
{
    const auto lock = state().lock();
    return state().dateOf(&Timing::start);
}

void ZvEvent::setStartDate(Date date)
{
    const auto lock = state().lock();
    // Set before the comparison, so that choosing the very time that a new event already shows
    // still counts as setting a start. The return below comes before draft(), so an equal value
    // makes no change.
    state().hasStart = true;
    if (date == startDate())
        return;
    Timing& timing = state().draft().timing;
    timing.start = timing.storedOf(date, state().store->timeZone());
    // The shift belongs to the stored start alone. Moving the start away makes it 0, and moving it
    // back to the stored value restores it.
    timing.gapShift = timing.start == state().stored().timing.start ? state().stored().timing.gapShift : 0;
    // The end follows the start only while none was set. With no end, a start of 12:00 makes the
    // end 12:00; once the end is set to 13:00, a start of 12:30 leaves it there.
    if (!state().hasEnd)
        timing.end = timing.start;
}

Date ZvEvent::endDate() const
{
    const auto lock = state().lock();
    return state().dateOf(&Timing::end);
}

void ZvEvent::setEndDate(Date date)
{
    const auto lock = state().lock();
    // Also set when the date is unchanged, since it stops setStartDate from carrying the end
    // along.
    state().hasEnd = true;
    if (date == endDate())
        return;
    Timing& timing = state().draft().timing;
    timing.end = timing.storedOf(date, state().store->timeZone());
}

ZvCalendarDate ZvEvent::startCalendarDate() const
{
    return {startDate(), state().store->timeZone()};
}

ZvCalendarDate ZvEvent::endCalendarDate() const
{
    return {endDate(), state().store->timeZone()};
}

std::optional<Date> ZvEvent::occurrenceDate() const
{
    const CommittedValue start = committedValueForKey("startDate");
    // The variant is empty when there is no stored start, and std::get would then throw, so the
    // type is tested first.
    return std::holds_alternative<Date>(start) ? std::optional(std::get<Date>(start)) : std::nullopt;
}

bool ZvEvent::isAllDay() const
{
    const auto lock = state().lock();
    return state().current().timing.allDay;
}

void ZvEvent::setAllDay(bool allDay)
{
    const auto lock = state().lock();
    if (allDay == isAllDay())
        return;

    // The zone stays in the draft, so switching back restores it; one that was all-day from the start gets the store's.
    const TimeZone viewingZone = state().store->timeZone();
    Timing& timing = state().draft().timing;
    changeClock(timing, viewingZone, [&] {
        // A stored floating event that is made all-day and timed again stays floating: it has no
        // zone, but its stored allDay is false, so the condition below fails.
        timing.allDay = allDay;
        if (!allDay && !timing.zone && state().stored().timing.allDay)
            timing.zone = viewingZone;
    });
}

bool ZvEvent::isAllDayDirty() const
{
    const auto lock = state().lock();
    return isAllDay() != state().stored().timing.allDay;
}

bool ZvEvent::changingAllDayPropertyIsAllowed() const
{
    return isEditable();
}

std::optional<TimeZone> ZvEvent::timeZone() const
{
    const auto lock = state().lock();
    const Timing timing = state().timing();
    if (timing.observances.empty())
        return timing.zone;
    // With observances, only the offset in force at the start is reported: a wall time 7200
    // seconds ahead of the instant gives two hours east of GMT. Moving the start across a clock
    // change can therefore change the result.
    return TimeZone::withSecondsFromGMT(static_cast<int>(timing.wallOf(timing.start) - timing.start));
}

void ZvEvent::setTimeZone(const std::optional<TimeZone>& zone)
{
    const auto lock = state().lock();
    if (zone == timeZone())
        return;
    Timing& timing = state().draft().timing;
    changeClock(timing, state().store->timeZone(), [&] {
        timing.zone = zone;
        // The observances take precedence over the zone field in timeZone(), so keeping them would
        // hide the new zone.
        timing.observances.clear();
    });
}

EventStatus ZvEvent::status() const
{
    return state().get(&ItemRecord::status);
}

void ZvEvent::setStatus(EventStatus status)
{
    state().set(&ItemRecord::status, status);
}

Availability ZvEvent::availability() const
{
    return state().get(&ItemRecord::availability);
}

void ZvEvent::setAvailability(Availability availability)
{
    state().set(&ItemRecord::availability, availability);
}

ParticipantStatus ZvEvent::participationStatus() const
{
    return state().get(&ItemRecord::participation);
}

void ZvEvent::setParticipationStatus(ParticipantStatus status)
{
    state().set(&ItemRecord::participation, status);
}

InvitationStatus ZvEvent::invitationStatus() const
{
    return state().get(&ItemRecord::invitationStatus);
}

void ZvEvent::setInvitationStatus(InvitationStatus status)
{
    state().set(&ItemRecord::invitationStatus, status);
}

std::string ZvEvent::responseComment() const
{
    return state().get(&ItemRecord::responseComment);
}

void ZvEvent::setResponseComment(std::string comment)
{
    state().set(&ItemRecord::responseComment, std::move(comment));
}

ActionsState ZvEvent::actionsState() const
{
    return state().get(&ItemRecord::actionsState);
}

std::int32_t ZvEvent::birthdayPersonID() const
{
    return state().get(&ItemRecord::birthdayPersonID);
}

void ZvEvent::setBirthdayPersonID(std::int32_t identifier)
{
    state().set(&ItemRecord::birthdayPersonID, identifier);
}

void ZvEvent::setActionsState(ActionsState state)
{
    // The parameter hides the method of the same name, hence the explicit this.
    this->state().set(&ItemRecord::actionsState, state);
}

Ref<ZvParticipant> ZvEvent::creator() const
{
    return participantOf(state().get(&ItemRecord::creator));
}

void ZvEvent::setCreator(const Ref<ZvParticipant>& creator)
{
    state().set(&ItemRecord::creator, recordOf(creator));
}

Ref<ZvParticipant> ZvEvent::lastEditor() const
{
    return participantOf(state().get(&ItemRecord::lastEditor));
}

void ZvEvent::setLastEditor(const Ref<ZvParticipant>& editor)
{
    state().set(&ItemRecord::lastEditor, recordOf(editor));
}

ParticipantStatus ZvEvent::_parentParticipationStatus() const
{
    const auto lock = state().lock();
    // Taken from the stored values, so an unsaved answer on this occurrence does not show here.
    return state().stored().seriesParticipation;
}

bool ZvEvent::isStatusDirty() const
{
    const auto lock = state().lock();
    return participationStatus() != state().stored().record->participation;
}

bool ZvEvent::canBeRespondedTo() const
{
    // Fetched once, so the null test and the two questions below concern the same calendar even if
    // another thread sets a new one meanwhile.
    const auto home = calendar();
    return isExternallyOrganizedInvitation() && status() != EventStatus::Cancelled && home &&
           home->allowsContentModifications() && home->constraints().supportsIncomingInvitations;
}

bool ZvEvent::responseMustApplyToAll() const
{
    const auto lock = state().lock();
    const ItemRecord& record = *state().stored().record;
    // An occurrence with a parent counts like the series itself. The comparison relies on the
    // order of ParticipantStatus, in which the unanswered values must not come after Pending. An
    // unsaved answer leaves the result as it is, because both sides read stored values.
    return (record.isSeries() || record.parentID != 0) && _parentParticipationStatus() <= ParticipantStatus::Pending;
}

bool ZvEvent::isDetached() const
{
    return state().get(&ItemRecord::recurrenceKey).has_value();
}

bool ZvEvent::requiresDetach() const
{
    const auto lock = state().lock();
    // The stored record decides: giving a single event its first rule needs no span, while taking
    // the rules from a stored series does.
    return state().stored().record->isSeries() && hasChanges();
}

bool ZvEvent::canDetachSingleOccurrence() const
{
    const auto lock = state().lock();
    const auto [before, after] = state().edit();
    // The records are compared by value, so a rule that was altered and then put back does not
    // stand in the way.
    return after.rules == before.rules && after.calendarID == before.calendarID;
}

std::string ZvEvent::exportToICS() const
{
    const auto lock = state().lock();
    std::vector<Family> families;
    state().store->core().read([&](Tables& tables) {
        auto master = tables.item(state().stored().seriesID());
        if (!master)
            return;
        // Occurrences that came without their series stand together for it.
        const bool isWithoutSeries = master->recurrenceKey && master->parentID == 0;
        // Copied before the record is moved from on the next line; the loop needs it to leave out
        // the row already added. If rows 4, 5 and 6 share a uid and 5 is exported, the families
        // are 5, 4 and 6.
        const std::int32_t rowID = master->rowID;
        families.push_back(tables.family(std::move(*master)));
        if (!isWithoutSeries)
            return;
        for (ItemRecord& other : tables.eventsWithUID(families.front().master.uid)) {
            if (other.rowID != rowID && other.recurrenceKey && other.parentID == 0)
                families.push_back({std::move(other)});
        }
    });
    // Nothing was found in the store, and front() must not be called on an empty vector.
    if (families.empty())
        return {};
    // The unsaved changes go only to the family found through seriesID(); others with the same uid
    // are written as stored.
    families.front().applyContent(state().edit());
    return writeICS(families);
}

int ZvEvent::compareStartDateWithEvent(const Ref<ZvEvent>& other) const
{
    const Date mine = startDate();
    const Date theirs = other->startDate();
    // A later start gives 1 - 0 = 1, an earlier one 0 - 1 = -1 and an equal one 0. The other event
    // must not be null.
    return (mine > theirs) - (mine < theirs);
}

bool ZvEvent::operator==(const ZvEvent& other) const
{
    if (this == &other)
        return true;
    const auto databaseOf = [](const ZvEvent& event) { return event.state().store->core().catalog()->identifier; };
    // Objects from different stores are equal when their catalogs have the same identifier; for
    // one shared store that look-up is skipped.
    return identityOf(state()) == identityOf(other.state()) &&
           (state().store == other.state().store || databaseOf(*this) == databaseOf(other));
}

std::size_t ZvEvent::hash() const
{
    const auto lock = state().lock();
    // The lineage is part of identityOf, so equal events hash alike. Occurrences that differ only
    // in their offset collide, and operator== separates them.
    return static_cast<std::size_t>(state().stored().lineage);
}

} // namespace tallix
