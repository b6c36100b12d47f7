#pragma once

#include "platform/foundation/dates/TimeZone.h"
#include "platform/foundation/text/Url.h"
#include "platform/tallix/objects/ZvSource.h"

#include <variant>
#include <vector>

namespace tallix {

class ItemState;

/// A value as it was last saved or read; `std::monostate` when there is none.
using CommittedValue = std::variant<std::monostate, bool, Date, std::vector<Ref<ZvAlarm>>>;

/// What events and reminders have in common. An item keeps its changes until it is saved or rolled back; writing the
/// value that a field already has is no change. It is changed on one thread and can be read from any.
class ZvCalendarItem : public Object {
public:
    ZvObjectID objectID() const;
    /// Set for a new item; null once the item is deleted, here or elsewhere.
    Ref<ZvEventStore> eventStore() const;
    /// The identifier that the item keeps in calendar files. The occurrences of a series share it.
    std::string uniqueId() const;

    Ref<ZvCalendar> calendar() const;
    void setCalendar(const Ref<ZvCalendar>& calendar);
    /// Those of its calendar's source, or `ZvSourceConstraints::none()` without one.
    ZvSourceConstraints constraints() const;

    /// An absent text is empty.
    std::string title() const;
    void setTitle(std::string title);
    std::string location() const;
    void setLocation(std::string location);
    std::string notes() const;
    void setNotes(std::string notes);
    std::optional<Url> URL() const;
    void setURL(std::optional<Url> url);

    virtual bool isAllDay() const = 0;
    /// Nothing for a floating or all-day item, which shows the same wall-clock time in every zone.
    virtual std::optional<TimeZone> timeZone() const = 0;
    bool isFloating() const { return !timeZone(); }

    std::vector<Ref<ZvAlarm>> alarms() const;
    bool hasAlarms() const;
    void setAlarms(std::vector<Ref<ZvAlarm>> alarms);
    void addAlarm(const Ref<ZvAlarm>& alarm);
    void removeAlarm(const Ref<ZvAlarm>& alarm);

    /// Empty for a detached occurrence.
    std::vector<Ref<ZvRecurrenceRule>> recurrenceRules() const;
    bool hasRecurrenceRules() const;
    void setRecurrenceRules(std::vector<Ref<ZvRecurrenceRule>> rules);
    void addRecurrenceRule(const Ref<ZvRecurrenceRule>& rule);

    std::vector<Ref<ZvParticipant>> attendees() const;
    bool hasAttendees() const;
    /// An organizer in the list becomes the item's organizer if it has none.
    void setAttendees(const std::vector<Ref<ZvParticipant>>& attendees);
    /// The attendee who is the user, or null.
    Ref<ZvParticipant> selfAttendee() const;
    Ref<ZvOrganizer> organizer() const;
    void setOrganizer(const Ref<ZvOrganizer>& organizer);

    std::vector<Ref<ZvAttachment>> attachments() const;
    void setAttachments(const std::vector<Ref<ZvAttachment>>& attachments);

    std::optional<Date> creationDate() const;
    std::optional<Date> lastModifiedDate() const;

    /// An invitation from someone else: it has an organizer who is not the user, and the user among its attendees.
    bool isExternallyOrganizedInvitation() const;
    /// Its calendar can be written to, and it is not an invitation from someone else.
    bool isEditable() const;
    bool allowsRecurrenceModifications() const;
    /// False only when its calendar cannot carry attendees.
    bool allowsAttendeeModifications() const;
    /// Whether saving must first ask for a span: it is a changed occurrence of a stored series.
    virtual bool requiresDetach() const { return false; }

    bool isNew() const;
    /// A new item has changes once anything was set.
    bool hasChanges() const;
    /// Drops the unsaved changes, also those made inside its alarms and rules.
    void rollback();
    /// Reads the stored values again and keeps the unsaved changes; false when the item is not stored.
    bool refresh();
    /// Drops the unsaved changes and reads the stored values again.
    void reset();

    /// "startDate" gives a `Date`, "allDay" a `bool` and "alarms" copies of the alarms.
    CommittedValue committedValueForKey(std::string_view key) const;

    std::string description() const override;

    /// The store's own side of the item.
    ItemState& state() const { return *_state; }

protected:
    explicit ZvCalendarItem(std::unique_ptr<ItemState> state);
    ~ZvCalendarItem() override;

private:
    const std::unique_ptr<ItemState> _state;
};

} // namespace tallix
