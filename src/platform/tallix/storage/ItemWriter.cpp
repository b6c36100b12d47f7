/*
 * Brings a save or a removal into the tables. A save finds the stored item again, lays the
 * caller's edit over it and checks the outcome, then writes either one row or a `Family`, the
 * master row of a series with its detached occurrences. Within a series an occurrence is found by
 * its key, and the span decides whether the change detaches that key, splits the family there or
 * goes to the whole of it. The checks made here come before the first write, and a refusal leaves
 * as a `StoreFailure`.
 */
#include "platform/tallix/storage/ItemWriter.h"

#include "platform/foundation/Bundle.h"
#include "platform/tallix/recurrence/Patterns.h"

namespace tallix {

namespace {

// A detached occurrence whose `parentID` is 0 counts as a single item, since there is no series to
// change along with it.
bool belongsToSeries(const ItemRecord& record)
{
    return record.isSeries() || record.parentID != 0;
}

/// An end that was chosen before the occurrence itself leaves the series without it.
Occurrence occurrenceIn(Family& family, Seconds key)
{
    // The detached rows are asked first, because the master lists their keys among its excluded
    // ones.
    if (const ItemRecord* detached = family.findDetached(key))
        return Occurrence::ofDetached(*detached, family.master);
    return family.master.isSeries() ? Occurrence::ofSeries(Series(family.master), key)
                                    : Occurrence::ofSingle(family.master);
}

} // namespace

// The time is taken once, in whole seconds, so the rows that one writer stamps bear the same date.
ItemWriter::ItemWriter(const StoreCore& core, Tables& tables, Author author)
    : _core(core),
      _tables(tables),
      _author(author),
      _catalog(core.catalog()),
      _now(static_cast<double>(wholeSeconds(Date::now().absoluteTime())))
{
}

Occurrence ItemWriter::save(const Occurrence& occurrence, ItemEdit edit, Span span)
{
    const bool isNew = occurrence.record->rowID == 0;
    // The row of a long series takes long to read, and it serves both to find the occurrence and to change it.
    auto row = isNew ? std::nullopt : _tables.item(occurrence.seriesID());
    // A stored occurrence is looked up again, as the caller's copy may be older than the tables. A
    // new one has nothing to be compared with.
    const auto current = isNew ? occurrence : occurrence.locatedIn(_tables, row);
    if (!current)
        throw StoreFailure(ZvErrorCode::ObjectWasDeleted);
    // An edit without changes ends before the access check and leaves the modification date alone.
    // A new item is stored even so.
    if (!isNew && edit.after == edit.before)
        return *current;
    // This asks about the calendar that the item is in now, `_validate` about the one it goes to,
    // so a move has to pass for both.
    if (!isNew)
        _requireWritable(*current->record);

    // Signing comes before `appliedTo`, which carries over only the fields that differ between
    // `before` and `after`.
    _sign(edit);
    ItemRecord item = edit.appliedTo(current->values());
    _validate(item, edit);
    if (!belongsToSeries(*current->record))
        return _saveSingle(std::move(item), edit);
    // The row read above serves as the master only if the occurrence still belongs to that same
    // series.
    if (!row || row->rowID != current->seriesID())
        row = _seriesOf(*current);
    return _saveInSeries(*current, std::move(*row), std::move(item), edit, span);
}

Occurrence ItemWriter::_saveSingle(ItemRecord item, const ItemEdit& edit)
{
    // An item with a key stands in for one occurrence, so it takes on no rules.
    if (item.recurrenceKey)
        item.rules.clear();
    // Changed rules are pinned again to the day on which the item starts. Rules that the edit left
    // alone stay as they were.
    if (item.isSeries() && edit.after.rules != edit.before.rules) {
        for (RuleRecord& rule : item.rules)
            repinToStart(rule.pattern, dayOf(item.timing.wallStart()));
    }
    _stamp(item);
    _tables.put(item);
    return item.isSeries() ? Occurrence::ofSeries(Series(item), item.timing.wallStart())
                           : Occurrence::ofSingle(std::move(item));
}

Occurrence ItemWriter::_saveInSeries(const Occurrence& current, ItemRecord master, ItemRecord item,
                                     const ItemEdit& edit, Span span)
{
    // The offset counts from the start of the master: with a start at 1000 and an offset of 86400
    // the key is 87400. It has to be worked out before `master` is moved away.
    Seconds key = master.timing.wallStart() + current.offset;
    const bool isDetached = current.record->parentID != 0;
    // A changed rule says nothing about one occurrence by itself, so the change is widened to the
    // later ones.
    if (span == Span::ThisOccurrence && !isDetached && edit.after.rules != edit.before.rules)
        span = Span::ThisAndFuture;
    // A change of calendar takes the whole family along, even when the span names one occurrence.
    const bool changesOthers = span != Span::ThisOccurrence || item.calendarID != master.calendarID;
    Family family = changesOthers ? _tables.family(std::move(master)) : _tables.familyAt(std::move(master), key);

    std::optional<Family> earlier;
    // With nothing before the key, the span covers the whole series and no split is needed.
    // Otherwise `earlier` keeps what lies before the key and `family` goes on as the later part.
    if (span == Span::ThisAndFuture && family.hasOccurrencesBefore(key)) {
        earlier = std::move(family);
        family = earlier->splitAt(key);
    }

    if (span == Span::ThisOccurrence) {
        family.moveToCalendar(item.calendarID);
        // What the edit would give if the calendar were its only change. The occurrence is
        // detached just when the edit holds more than that.
        ItemRecord movedOnly = edit.before;
        movedOnly.calendarID = edit.after.calendarID;
        if (edit.after != movedOnly) {
            _stamp(item);
            family.detach(key, std::move(item));
        }
    } else {
        family.applyContent(edit);
        if (isDetached) {
            // Its times are its own, so a change to them says nothing about the others.
            _stamp(item);
            family.detach(key, std::move(item));
        } else {
            // A change of schedule can move the key as well, and the lookup at the end needs the
            // new one.
            key = family.applySchedule(key, edit);
        }
    }

    // The later half goes first: it takes its detached occurrences along before the earlier half would remove them.
    _put(family);
    if (earlier)
        _put(*earlier);
    return occurrenceIn(family, key);
}

void ItemWriter::remove(const Occurrence& occurrence, Span span)
{
    const auto current = occurrence.located(_tables);
    if (!current)
        return;
    _requireWritable(*current->record);
    if (!belongsToSeries(*current->record)) {
        _tables.remove(current->record->objectID());
        return;
    }

    Family family = _tables.family(_seriesOf(*current));
    const Seconds key = family.master.timing.wallStart() + current->offset;
    // Counted from the first occurrence, this-and-future is the whole series, so its rows go
    // instead of an empty series being left behind.
    if (span == Span::All || (span == Span::ThisAndFuture && !family.hasOccurrencesBefore(key))) {
        for (const ItemRecord& detached : family.detached)
            _tables.remove(detached.objectID());
        _tables.remove(family.master.objectID());
        return;
    }
    // `splitAt` leaves `family` with the part before the key. The later part that it answers is
    // not written, so the series ends there.
    if (span == Span::ThisOccurrence)
        family.exclude(key);
    else
        family.splitAt(key);
    _put(family);
}

ItemRecord ItemWriter::_seriesOf(const Occurrence& occurrence)
{
    auto master = _tables.item(occurrence.seriesID());
    if (!master)
        throw StoreFailure(ZvErrorCode::ObjectWasDeleted);
    return std::move(*master);
}

// Only the master is stamped here; a detached row gets its date where it is changed.
// `hasAllDetached` is asked before emptiness counts, since a family read for one key may lack
// other detached occurrences.
void ItemWriter::_put(Family& family)
{
    _stamp(family.master);
    _tables.put(family);
    // A change to one occurrence leaves the series as many occurrences as it had.
    if (family.hasAllDetached && !family.hasOccurrences())
        _tables.remove(family.master.objectID());
}

void ItemWriter::_stamp(ItemRecord& item) const
{
    item.modificationDate = _now;
    if (item.rowID == 0 && !item.creationDate)
        item.creationDate = _now;
}

/// Adds what follows from who makes the edit, and when.
void ItemWriter::_sign(ItemEdit& edit) const
{
    if (_author != Author::User)
        return;
    if (edit.after.participation != edit.before.participation)
        edit.after.responseDate = _now;

    // Otherwise the user's change would be shown under the name of whoever made the one before.
    const bool namesItsAuthors = edit.before.creator || edit.before.lastEditor;
    // An edit that names a new last editor itself keeps that name, and an item that had neither
    // creator nor editor gets none.
    if (namesItsAuthors && edit.after.lastEditor == edit.before.lastEditor)
        edit.after.lastEditor =
            ParticipantRecord{.name = localized("CURRENT_USER", kTallixStringTable), .isCurrentUser = true};
}

// A missing calendar stops any author, while access rights and read-only calendars bind only the
// user.
void ItemWriter::_requireWritable(const ItemRecord& item) const
{
    if (_author == Author::User)
        _core.requireAccess(item.type);
    const CalendarRecord* calendar = _catalog->calendar(item.calendarID);
    if (!calendar)
        throw StoreFailure(ZvErrorCode::NoCalendar);
    if (_author == Author::User && !_catalog->isWritable(*calendar))
        throw StoreFailure(ZvErrorCode::CalendarReadOnly);
}

void ItemWriter::_validate(const ItemRecord& item, const ItemEdit& edit) const
{
    _requireWritable(item);
    // The pointer can be followed without a test, as `_requireWritable` has thrown if the calendar
    // is missing.
    const CalendarRecord& calendar = *_catalog->calendar(item.calendarID);
    if (!includes(calendar.allowedEntityTypes, item.type))
        throw StoreFailure(ZvErrorCode::CalendarDoesNotAllowItem);
    if (item.timing.end < item.timing.start)
        throw StoreFailure(ZvErrorCode::DatesInverted);

    // What the server itself sent must not stand in the way of an answer or a new title.
    const auto& [before, after] = edit;
    const bool touchesInterval = after.rules != before.rules || after.timing != before.timing ||
                                 after.alarms != before.alarms || after.calendarID != before.calendarID;
    if (_author == Author::User && touchesInterval && !item.rules.empty())
        _validateAgainstInterval(item, _catalog->constraintsOf(calendar));
}

// The caller makes sure that there is a rule, and only the first one is measured. Where the
// constraint is set, a daily event from 0 to 93600 is refused, because the next start, 86400,
// comes before that end.
void ItemWriter::_validateAgainstInterval(const ItemRecord& item, const ZvSourceConstraints& constraints) const
{
    const bool isEvent = item.type == EntityType::Event;
    if (!isEvent && !item.dueComponents)
        return;
    // Wall-clock times are counted as if in GMT, so a change to or from summer time does not alter
    // the interval.
    const double start = isEvent ? static_cast<double>(item.timing.wallOf(item.timing.start))
                                 : ZvDateComponentsGetDate(*item.dueComponents, TimeZone::gmt()).absoluteTime();
    const double end = isEvent ? static_cast<double>(item.timing.wallOf(item.timing.end)) : start;
    const double nextStart =
        CalAbsoluteTimeAddGregorianUnits(start, TimeZone::gmt(), intervalOf(item.rules.front().pattern));

    if (constraints.eventDurationConstrainedToRecurrenceInterval && nextStart < end)
        throw StoreFailure(ZvErrorCode::DurationGreaterThanRecurrence);
    // An alarm is measured from the next start. For a daily event from 0 to 3600, an offset of
    // -86400 gives 0 and is refused where the constraint is set, while -3600 gives 82800 and
    // passes. Alarms with a date of their own are not measured.
    for (const AlarmRecord& alarm : item.alarms) {
        if (constraints.alarmTriggerIntervalConstrainedToRecurrenceInterval && !alarm.absoluteDate &&
            nextStart + alarm.relativeOffset < end)
            throw StoreFailure(ZvErrorCode::AlarmGreaterThanRecurrence);
    }
}

} // namespace tallix
