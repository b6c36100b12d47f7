#pragma once

#include "platform/tallix/storage/StoreCore.h"

namespace tallix {

/// What an event or a reminder holds: its stored occurrence, its unsaved changes, and the objects that it handed out.
/// An item that is only read shares its record and copies nothing.
class ItemState {
public:
    ItemState(const Ref<ZvEventStore>& store, Occurrence stored);

    const Ref<ZvEventStore> store;

    /// Everything below needs the lock, unless it says otherwise.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(_mutex); }

    /// These two lock by themselves.
    template <class Field>
    Field get(Field ItemRecord::*field) const
    {
        const auto held = lock();
        return current().*field;
    }
    template <class Field>
    void set(Field ItemRecord::*field, std::type_identity_t<Field> value)
    {
        const auto held = lock();
        if (current().*field != value)
            draft().*field = std::move(value);
    }

    const Occurrence& stored() const { return _stored; }
    bool isNew() const { return _stored.record->rowID == 0; }

    /// The plain fields with their unsaved changes. Times are in `timing()`; lists of objects are below.
    const ItemRecord& current() const { return _draft ? *_draft : *_stored.record; }
    ItemRecord& draft();
    Timing timing() const { return _draft ? _draft->timing.normalized() : _stored.timing; }
    Date dateOf(Seconds Timing::*end) const;

    Ref<ZvCalendar> calendar;
    /// Only a new event lacks them.
    bool hasStart = true;
    bool hasEnd = true;

    /// These objects can be changed in place, so once they are made they count instead of the record's values.
    std::vector<Ref<ZvAlarm>>& alarms();
    std::vector<Ref<ZvRecurrenceRule>>& rules();
    Ref<ZvStructuredLocation>& place();
    bool hasAlarms() const;
    bool hasRules() const;

    /// The same objects for as long as their values stay.
    const std::vector<Ref<ZvParticipant>>& attendees();
    const std::vector<Ref<ZvAttachment>>& attachments();

    ItemEdit edit() const;
    void rollback();

    /// These lock by themselves. `owner` is the item that announces new values.
    bool exists();
    bool refresh(ZvCalendarItem& owner);
    [[nodiscard]] std::optional<Error> save(ZvCalendarItem& owner, const ZvEventStore& target, Span span,
                                            Author author);
    [[nodiscard]] std::optional<Error> remove(const ZvEventStore& target, Span span, Author author);

private:
    std::vector<RuleRecord> _ruleRecords(const Timing& timing) const;
    void _adopt(ZvCalendarItem& owner, Occurrence stored, const ItemRecord& values);

    mutable std::recursive_mutex _mutex;
    Occurrence _stored;
    Ref<ZvCalendar> _storedCalendar;
    std::unique_ptr<ItemRecord> _draft;

    std::optional<std::vector<Ref<ZvAlarm>>> _alarms;
    std::optional<std::vector<Ref<ZvRecurrenceRule>>> _rules;
    /// The viewing zone in which the rules' end dates were handed out.
    std::optional<TimeZone> _zoneOfRules;
    std::optional<Ref<ZvStructuredLocation>> _place;
    std::vector<Ref<ZvParticipant>> _attendees;
    std::vector<Ref<ZvAttachment>> _attachments;

    std::int64_t _checkedRevision = -1;
    bool _exists = true;
};

/// The values of a list of objects.
template <class T>
auto recordsOf(const std::vector<Ref<T>>& objects)
{
    std::vector<std::remove_cvref_t<decltype(objects.front()->record())>> records;
    for (const auto& object : objects)
        records.push_back(object->record());
    return records;
}

/// New objects for a list of values.
template <class T, class Record>
std::vector<Ref<T>> objectsOf(const std::vector<Record>& records)
{
    std::vector<Ref<T>> objects;
    for (const Record& record : records)
        objects.push_back(make<T>(record));
    return objects;
}

} // namespace tallix
