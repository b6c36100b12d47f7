#pragma once

#include "platform/tallix/objects/ZvAlarm.h"
#include "platform/tallix/objects/ZvAttachment.h"
#include "platform/tallix/objects/ZvParticipant.h"
#include "platform/tallix/recurrence/Timing.h"

#include <tuple>

namespace tallix {

/// One stored row: a single event, a whole series, one detached occurrence of a series, or a reminder.
///
/// An occurrence's "key" is the wall-clock time, on its series' clock, at which the rules place it.
struct ItemRecord {
    std::int32_t rowID = 0;
    EntityType type = EntityType::Event;
    std::string uid;
    /// Added to an occurrence's distance from the start of its series, it gives a number that outlasts a split.
    std::int64_t lineage = 0;
    /// The series of a detached occurrence; 0 also for one that came from a file without its series.
    std::int32_t parentID = 0;
    /// The key of the occurrence that this row stands in for.
    std::optional<Seconds> recurrenceKey;
    /// Stands in for an occurrence that a newer version of its series no longer has. It is kept, so that nothing of
    /// the file that brought it is lost, but not shown.
    bool isOutdated = false;
    int sequence = 0;
    std::optional<Date> creationDate;
    std::optional<Date> modificationDate;

    Timing timing;
    std::vector<RuleRecord> rules;
    /// Keys, sorted. The excluded ones include those of the detached occurrences.
    std::vector<Seconds> addedKeys;
    std::vector<Seconds> excludedKeys;

    std::int32_t calendarID = 0;
    std::string title;
    std::string location;
    std::string notes;
    std::optional<Url> url;
    std::vector<AlarmRecord> alarms;
    std::vector<AttachmentRecord> attachments;
    EventStatus status = EventStatus::None;
    Availability availability = Availability::Busy;
    std::int32_t birthdayPersonID = kNoPersonID;

    /// The user's own entry has no status here: `participation` is the one place for it.
    std::vector<ParticipantRecord> attendees;
    std::optional<ParticipantRecord> organizer;
    std::optional<ParticipantRecord> creator;
    std::optional<ParticipantRecord> lastEditor;
    ParticipantStatus participation = ParticipantStatus::Unknown;
    InvitationStatus invitationStatus = InvitationStatus::Cleared;
    std::string responseComment;
    std::optional<Date> responseDate;
    ActionsState actionsState = ActionsState::Allowed;

    std::optional<DateComponents> dueComponents;
    std::optional<DateComponents> startComponents;
    int priority = 0;
    std::optional<Url> action;
    std::optional<PlaceRecord> place;

    /// A new item with an identifier of its own.
    static ItemRecord blank(EntityType type);

    bool isSeries() const { return type == EntityType::Event && (!rules.empty() || !addedKeys.empty()); }
    bool isInvitation() const;
    ZvObjectID objectID() const;

    /// Moves the status of the user's own entry to `participation`.
    void setAttendees(std::vector<ParticipantRecord> participants);
    std::vector<ParticipantRecord> attendeesWithStatuses() const;

    bool operator==(const ItemRecord&) const = default;
};

/// Calls `visit` with a pointer to each field that says what an item is, rather than when it is or where it is stored.
template <class Visit>
void forEachContentField(Visit visit)
{
    using R = ItemRecord;
    std::apply([&](auto... fields) { (visit(fields), ...); },
               std::tuple(&R::calendarID, &R::title, &R::location, &R::notes, &R::url, &R::alarms, &R::attachments,
                          &R::status, &R::availability, &R::birthdayPersonID, &R::attendees, &R::organizer, &R::creator,
                          &R::lastEditor, &R::participation, &R::invitationStatus, &R::responseComment,
                          &R::responseDate, &R::actionsState, &R::dueComponents, &R::startComponents, &R::priority,
                          &R::action, &R::place));
}

/// An item's values before and after someone's changes.
struct ItemEdit {
    ItemRecord before;
    ItemRecord after;

    /// `target` with the fields that the edit changed, and no others.
    ItemRecord appliedTo(ItemRecord target) const;
};

/// The same in every process and version, unlike `std::hash`. It leaves room to add any time to it.
std::int64_t stableHash(std::string_view text);

} // namespace tallix
