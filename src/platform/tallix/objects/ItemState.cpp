/*
 * Keeps an item in layers: the stored occurrence, a draft record made at the first change, and
 * objects made when first asked for, whose values override the draft. `edit` folds the layers into
 * a pair of before and after. `save` writes that pair and adopts the result, `refresh` lays it
 * over newly read values, and `rollback` drops the upper layers.
 */
#include "platform/tallix/objects/ItemState.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/tallix/storage/ItemWriter.h"

#include <algorithm>

namespace tallix {

namespace {

// A positive count wins over an end date, and with neither the rule has no end. `_ruleRecords`
// converts in the opposite direction, so the two must change together.
std::optional<ZvRecurrenceEnd> endOf(const RuleRecord& rule, const Timing& timing, const TimeZone& viewingZone)
{
    if (rule.count > 0)
        return ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(rule.count);
    if (rule.until)
        return ZvRecurrenceEnd::recurrenceEndWithEndDate(timing.dateOf(timing.storedOf(*rule.until), viewingZone));
    return std::nullopt;
}

/// 0 for a calendar that is unsaved, deleted or of another database.
std::int32_t rowOf(const Ref<ZvCalendar>& calendar, const Catalog& catalog)
{
    // The row alone is not enough, since another database can use the same number for a different
    // calendar. The identifier has to match too.
    const CalendarRecord* stored = calendar ? catalog.calendar(calendar->objectID().rowID) : nullptr;
    return stored && stored->identifier == calendar->calendarIdentifier() ? stored->rowID : 0;
}

} // namespace

// Members are initialised in the order of their declaration, so `calendar` reads `stored` before
// `_stored` moves from it.
ItemState::ItemState(const Ref<ZvEventStore>& store, Occurrence stored)
    : store(store),
      calendar(store->core().calendar(stored.record->calendarID)),
      _stored(std::move(stored)),
      _storedCalendar(calendar)
{
    // A new event starts without dates, and `save` refuses it until `hasStart` is set. New
    // reminders and stored items pass at once.
    hasStart = hasEnd = !isNew() || _stored.record->type != EntityType::Event;
}

// The first change copies the stored values, so the shared record is never written to. The
// reference holds until `rollback` or `_adopt` replaces the draft.
ItemRecord& ItemState::draft()
{
    if (!_draft)
        _draft = std::make_unique<ItemRecord>(_stored.values());
    return *_draft;
}

Date ItemState::dateOf(Seconds Timing::*end) const
{
    const Timing times = timing();
    // A floating time becomes a moment only through the viewing zone. Other times are already
    // absolute seconds.
    return times.isFloating() ? times.dateOf(times.*end, store->timeZone()) : Date(static_cast<double>(times.*end));
}

std::vector<Ref<ZvAlarm>>& ItemState::alarms()
{
    if (!_alarms)
        _alarms = objectsOf<ZvAlarm>(current().alarms);
    return *_alarms;
}

std::vector<Ref<ZvRecurrenceRule>>& ItemState::rules()
{
    if (!_rules) {
        // Remembered because the end dates depend on it: `_ruleRecords` needs the same zone to
        // recognise an end that nobody touched.
        const TimeZone& zone = _zoneOfRules.emplace(store->timeZone());
        _rules.emplace();
        for (const RuleRecord& rule : current().rules)
            _rules->push_back(make<ZvRecurrenceRule>(rule.pattern, endOf(rule, _stored.timing, zone)));
    }
    return *_rules;
}

Ref<ZvStructuredLocation>& ItemState::place()
{
    // The outer optional says whether the place was asked for, and a null inside it means that
    // there is none. Setting null therefore clears the place in `edit`.
    if (!_place)
        _place = current().place ? make<ZvStructuredLocation>(*current().place) : nullptr;
    return *_place;
}

bool ItemState::hasAlarms() const
{
    // Answers without making the objects, so an item that is merely asked goes on using its
    // record.
    return _alarms ? !_alarms->empty() : !current().alarms.empty();
}

bool ItemState::hasRules() const
{
    return _rules ? !_rules->empty() : !current().rules.empty();
}

// Compares the kept objects with the current records on each call and rebuilds the list only if
// they differ. If B of A, B and C changes status, A and C keep their objects and B gets a new one.
const std::vector<Ref<ZvParticipant>>& ItemState::attendees()
{
    const auto records = current().attendeesWithStatuses();
    if (recordsOf(_attendees) != records) {
        // Whoever holds a participant that did not change keeps holding the item's own.
        std::vector<Ref<ZvParticipant>> earlier = std::move(_attendees);
        _attendees.clear();
        for (const ParticipantRecord& record : records) {
            const auto same = std::ranges::find_if(
                earlier, [&](const Ref<ZvParticipant>& kept) { return kept && kept->record() == record; });
            if (same != earlier.end()) {
                // Moved out and nulled, so that two participants with equal values do not end up
                // sharing one object.
                _attendees.push_back(std::move(*same));
                *same = nullptr;
            } else {
                _attendees.push_back(make<ZvAttendee>(record));
            }
        }
    }
    return _attendees;
}

const std::vector<Ref<ZvAttachment>>& ItemState::attachments()
{
    // Only the UUIDs and their order count here. `_adopt` clears the list when other values of an
    // attachment differ.
    if (!std::ranges::equal(_attachments, current().attachments, {}, &ZvAttachment::UUID, &AttachmentRecord::uuid)) {
        _attachments.clear();
        for (const AttachmentRecord& record : current().attachments)
            _attachments.push_back(make<ZvAttachment>(record, store));
    }
    return _attachments;
}

// Needs `_rules` to be filled. `timing` is the edited one, so a changed end date is stored in
// terms of the new times.
std::vector<RuleRecord> ItemState::_ruleRecords(const Timing& timing) const
{
    const TimeZone viewingZone = store->timeZone();
    std::vector<RuleRecord> records;
    for (const auto& rule : *_rules) {
        RuleRecord& record = records.emplace_back(rule->pattern());
        const auto& end = rule->recurrenceEnd();
        if (!end)
            continue;
        // A negative count is stored as 0, which `endOf` reads as no count.
        record.count = std::max(end->occurrenceCount(), 0);
        if (const auto date = end->endDate())
            record.until = timing.wallOf(timing.storedOf(*date, viewingZone));

        // An end that was left alone keeps its stored value, whatever became of the zones since.
        const auto& before = current().rules;
        const auto index = records.size() - 1;
        // Rebuilds the end as `rules` handed it out and compares by position. Say a floating
        // series ends at 23:00 and was handed out in UTC+1, as 22:00 UTC. If the viewing zone is
        // UTC by now, the conversion above gives 22:00, and this puts 23:00 back.
        if (index < before.size() && end == endOf(before[index], _stored.timing, _zoneOfRules.value_or(viewingZone)))
            record.until = before[index].until;
    }
    return records;
}

ItemEdit ItemState::edit() const
{
    ItemEdit edit{_stored.values(), current()};
    ItemRecord& after = edit.after;
    // Without a draft, `current` is the shared record, so the occurrence's own times have to be
    // put in here.
    after.timing = timing();
    // An untouched calendar keeps its stored row. Any other is looked up, and gives 0 if the
    // catalog does not know it.
    if (calendar != _storedCalendar)
        after.calendarID = rowOf(calendar, *store->core().catalog());
    if (_alarms)
        after.alarms = recordsOf(*_alarms);
    if (_rules)
        after.rules = _ruleRecords(after.timing);
    if (_place)
        after.place = *_place ? std::optional((*_place)->record()) : std::nullopt;
    return edit;
}

// Objects handed out earlier no longer affect the item, and the next request makes new ones.
// Attendees and attachments need no reset, as they check themselves against the record when asked
// for.
void ItemState::rollback()
{
    _draft.reset();
    _alarms.reset();
    _rules.reset();
    _place.reset();
    calendar = _storedCalendar;
    hasStart = hasEnd = !isNew() || _stored.record->type != EntityType::Event;
}

/// Takes other stored values, and `values` as what the item shows. Objects that already show them stay in use.
void ItemState::_adopt(ZvCalendarItem& owner, Occurrence stored, const ItemRecord& values)
{
    // Has to come first, because it reads the stored values, the draft and the objects that are
    // replaced below.
    const auto [before, shown] = edit();
    if (shown.alarms != values.alarms)
        _alarms.reset();
    if (shown.rules != values.rules)
        _rules.reset();
    if (shown.place != values.place)
        _place.reset();
    if (shown.attachments != values.attachments)
        _attachments.clear();

    _stored = std::move(stored);
    _storedCalendar = store->core().calendar(_stored.record->calendarID);
    if (shown.calendarID != values.calendarID)
        calendar = store->core().calendar(values.calendarID);
    // With nothing unsaved the draft goes away, and the item reads the shared record again.
    _draft = values == _stored.values() ? nullptr : std::make_unique<ItemRecord>(values);
    hasStart = hasEnd = true;
    // Matches no checked revision, so the next `exists` looks in the database again.
    _checkedRevision = -1;

    // Compares stored values with stored values, so unsaved changes alone announce nothing.
    // Posting goes through the main loop because the item's lock is held here.
    if (values.type == EntityType::Event && before != _stored.values()) {
        RunLoop::main().post(weakly(
            &owner, [&owner] { NotificationCenter::defaultCenter().post(ZvEventModifiedNotification, &owner); }));
    }
}

bool ItemState::exists()
{
    const auto held = lock();
    if (isNew())
        return true;
    // What cannot be read just now is not therefore deleted.
    StoreCore& core = store->core();
    // The tables are searched only when the revision has moved. It is fetched before the search,
    // so a change in between leads to another search instead of being missed. A failed read does
    // not record it, so the last answer stands and the next call tries again.
    if (const auto revision = core.currentRevision(); revision != _checkedRevision) {
        if (core.read([&](Tables& tables) { _exists = _stored.located(tables).has_value(); }))
            _checkedRevision = revision;
    }
    return _exists;
}

bool ItemState::refresh(ZvCalendarItem& owner)
{
    const auto held = lock();
    std::optional<Occurrence> found;
    if (isNew())
        return false;
    // A failed read changes nothing and repeats the last known answer.
    if (!store->core().read([&](Tables& tables) { found = _stored.located(tables); }))
        return _exists;
    // Unsaved changes are laid over the new values, so a title edited here can stand beside a
    // location changed in the store. An item that is gone keeps showing its values.
    if (found)
        _adopt(owner, *found, edit().appliedTo(found->values()));
    return found.has_value();
}

// Nothing is written until the checks have passed. The item must belong to this very store object,
// while its calendar may come from another store object on the same database.
std::optional<Error> ItemState::save(ZvCalendarItem& owner, const ZvEventStore& target, Span span, Author author)
{
    const auto held = lock();
    const auto isOfThisDatabase = [&](const ZvEventStore& other) {
        return other.core().catalog()->identifier == store->core().currentCatalog()->identifier;
    };
    if (store != &target)
        return ZvError(ZvErrorCode::ObjectBelongsToDifferentStore);
    if (author == Author::User && !store->core().hasAccess(current().type))
        return ZvError(ZvErrorCode::AccessDenied);
    if (const auto home = calendar ? calendar->eventStore() : nullptr; home && !isOfThisDatabase(*home))
        return ZvError(ZvErrorCode::ObjectBelongsToDifferentStore);
    if (!hasStart)
        return ZvError(ZvErrorCode::NoDates);

    // Folded before the write begins, from the layers as they stand under the lock.
    const ItemEdit changes = edit();
    Occurrence saved;
    const auto work = [&](Tables& tables) {
        saved = ItemWriter(store->core(), tables, author).save(_stored, changes, span);
    };
    // `saved` means something only after a successful write. On an error the item keeps its
    // unsaved changes, and saving can be tried again.
    if (auto error = store->core().write(work))
        return error;
    _adopt(owner, saved, saved.values());
    return std::nullopt;
}

std::optional<Error> ItemState::remove(const ZvEventStore& target, Span span, Author author)
{
    const auto held = lock();
    if (store != &target)
        return ZvError(ZvErrorCode::ObjectBelongsToDifferentStore);
    // Works from the stored occurrence, so unsaved changes play no part. The item keeps its
    // values, and `exists` notices the removal when it next searches.
    return store->core().write([&](Tables& tables) { ItemWriter(store->core(), tables, author).remove(_stored, span); },
                               Reserve::MayUse);
}

} // namespace tallix
