#pragma once

#include "platform/tallix/dates/ZvCalendarDate.h"
#include "platform/tallix/objects/ZvCalendarItem.h"

namespace tallix {

/// Posted by an event, on the main thread, when saving or refreshing gave it other stored values.
inline constexpr const char* ZvEventModifiedNotification = "ZvEventModifiedNotification";

/// One occurrence of an event. Every fetch makes new objects; `isEqual` tells whether two are the same occurrence.
class ZvEvent final : public ZvCalendarItem {
public:
    /// A new event in the store's zone, without calendar and dates.
    static Ref<ZvEvent> eventWithEventStore(const Ref<ZvEventStore>& store);
    explicit ZvEvent(std::unique_ptr<ItemState> state);

    /// Nothing until the event is saved.
    std::optional<std::string> eventIdentifier() const;

    /// False for a new event until its start is set. Until then the start reads as the time of its making, and the end
    /// reads as the start until it is set.
    bool hasStartDate() const;

    /// Whole seconds. Setting one end never moves the other. An all-day event runs from 00:00:00 of its first day to
    /// 23:59:59 of its last in the store's zone, whatever times are set.
    Date startDate() const;
    void setStartDate(Date date);
    Date endDate() const;
    void setEndDate(Date date);
    TimeInterval duration() const { return endDate() - startDate(); }

    /// In the store's zone.
    ZvCalendarDate startCalendarDate() const;
    ZvCalendarDate endCalendarDate() const;
    CalGregorianDate startDateGr() const { return startCalendarDate().gregorianDate(); }
    CalGregorianDate endDateGr() const { return endCalendarDate().gregorianDate(); }

    /// The start with which this occurrence is stored; nothing for a new event.
    std::optional<Date> occurrenceDate() const;

    bool isAllDay() const override;
    void setAllDay(bool allDay);
    bool isAllDayDirty() const;
    bool changingAllDayPropertyIsAllowed() const;

    std::optional<TimeZone> timeZone() const override;
    /// Start and end keep their instants.
    void setTimeZone(const std::optional<TimeZone>& zone);

    EventStatus status() const;
    void setStatus(EventStatus status);
    Availability availability() const;
    void setAvailability(Availability availability);

    /// The user's answer, which is also the status of `selfAttendee()`.
    ParticipantStatus participationStatus() const;
    void setParticipationStatus(ParticipantStatus status);
    ParticipantStatus selfParticipantStatus() const { return participationStatus(); }
    /// The stored answer of the series that this occurrence belongs to.
    ParticipantStatus _parentParticipationStatus() const;
    /// Whether the answer has an unsaved change.
    bool isStatusDirty() const;
    InvitationStatus invitationStatus() const;
    void setInvitationStatus(InvitationStatus status);
    std::string responseComment() const;
    void setResponseComment(std::string comment);
    /// An invitation from someone else, not cancelled, in a writable calendar of an account that receives invitations.
    bool canBeRespondedTo() const;
    /// The first answer to a repeating invitation is for the whole series.
    bool responseMustApplyToAll() const;
    ActionsState actionsState() const;
    void setActionsState(ActionsState state);

    /// Whether this occurrence was changed apart from its series.
    bool isDetached() const;
    bool requiresDetach() const override;
    /// False when the unsaved changes cannot belong to one occurrence: those of the rules and of the calendar.
    bool canDetachSingleOccurrence() const;

    /// Who made and who last changed an event of a shared calendar; null when it is not known.
    Ref<ZvParticipant> creator() const;
    void setCreator(const Ref<ZvParticipant>& creator);
    Ref<ZvParticipant> lastEditor() const;
    void setLastEditor(const Ref<ZvParticipant>& editor);

    /// The contact whose birthday this is, or `kNoPersonID`.
    std::int32_t birthdayPersonID() const;
    void setBirthdayPersonID(std::int32_t identifier);

    /// The stored event with its whole series as an iCalendar file, with this object's unsaved changes to its texts.
    /// Empty for an event that is not stored.
    std::string exportToICS() const;

    /// -1, 0 or 1.
    int compareStartDateWithEvent(const Ref<ZvEvent>& other) const;

    bool isEqual(const Ref<ZvEvent>& other) const { return other && *this == *other; }
    bool operator==(const ZvEvent& other) const;
    /// It stays the same while the event is edited and saved.
    std::size_t hash() const;
};

} // namespace tallix
