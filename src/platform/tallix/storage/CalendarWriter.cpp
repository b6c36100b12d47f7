/*
 * Applies the user's edit of a calendar as a three-way merge, then checks the result and writes
 * it. Saving reads one catalog, lays whatever differs between `before` and `after` over the stored
 * record, and works on that copy until the single write at the end. The checks made here come
 * before the write, so a refusal by them leaves the tables as they were. Removal shares the
 * structural check, and may narrow a calendar to its other kind of item instead of deleting it.
 */
#include "platform/tallix/storage/CalendarWriter.h"

#include "platform/foundation/text/Strings.h"

#include <algorithm>

namespace tallix {

namespace {

/// A sharee may have answered while the user was adding, removing or changing another.
std::vector<ShareeRecord> mergedSharees(const std::vector<ShareeRecord>& before, const std::vector<ShareeRecord>& after,
                                        const std::vector<ShareeRecord>& target)
{
    std::vector<ShareeRecord> merged;
    for (const ShareeRecord& edited : after) {
        const ShareeRecord* original = findSharee(before, edited);
        const ShareeRecord* current = findSharee(target, edited);
        // The sharee was in the list when the edit began and has since gone from the stored one:
        // that removal wins, even over a change the user made to it.
        if (original && !current)
            continue;
        // An untouched sharee is taken whole from the store. If the user changed only the name
        // while the stored status moved on, the result has the new name and the stored status. A
        // status that the user changed stays.
        ShareeRecord& result = merged.emplace_back(edited);
        if (original && edited == *original)
            result = *current;
        else if (original && edited.status == original->status)
            result.status = current->status;
    }
    // Adds those who joined the stored list meanwhile. A sharee in `before` but not in `after` was
    // removed by the user, and stays out.
    for (const ShareeRecord& current : target) {
        if (!findSharee(before, current) && !findSharee(after, current))
            merged.push_back(current);
    }
    return merged;
}

void fillInNewCalendar(CalendarRecord& calendar, const Catalog& catalog)
{
    if (calendar.color.empty())
        calendar.color = catalog.leastUsedColorName();
    calendar.canBeShared = calendar.canBePublished = catalog.constraintsOf(calendar).supportsSharedCalendars;
}

} // namespace

bool isSameSharee(const ShareeRecord& a, const ShareeRecord& b)
{
    // When both addresses are empty they compare equal, so the names must decide.
    return equalsIgnoringCase(a.emailAddress, b.emailAddress) && (!a.emailAddress.empty() || a.name == b.name);
}

// The result points into `sharees`, and holds only until that vector changes.
const ShareeRecord* findSharee(const std::vector<ShareeRecord>& sharees, const ShareeRecord& wanted)
{
    const auto found =
        std::ranges::find_if(sharees, [&](const ShareeRecord& other) { return isSameSharee(other, wanted); });
    return found == sharees.end() ? nullptr : &*found;
}

CalendarRecord CalendarEdit::appliedTo(CalendarRecord target) const
{
    const auto take = [&](auto field) {
        if (after.*field != before.*field)
            target.*field = after.*field;
    };
    take(&CalendarRecord::title);
    take(&CalendarRecord::color);
    take(&CalendarRecord::displayOrder);
    take(&CalendarRecord::sharingStatus);
    take(&CalendarRecord::isPublished);
    take(&CalendarRecord::sourceID);
    if (after.sharees != before.sharees)
        target.sharees = mergedSharees(before.sharees, after.sharees, target.sharees);
    return target;
}

CalendarRecord CalendarWriter::save(const CalendarEdit& edit)
{
    const Catalog catalog = _tables.catalog();
    const bool isNew = edit.before.rowID == 0;
    // A new calendar has no stored row, so its own starting values are the base of the merge.
    const CalendarRecord* stored = isNew ? &edit.before : catalog.calendar(edit.before.rowID);
    if (!stored)
        throw StoreFailure(ZvErrorCode::ObjectWasDeleted);
    // A calendar that takes both kinds asks for access to events only.
    _core.requireAccess(includes(stored->allowedEntityTypes, EntityType::Event) ? EntityType::Event
                                                                                : EntityType::Reminder);

    CalendarRecord calendar = edit.appliedTo(*stored);
    if (!isNew && calendar == *stored)
        return calendar;
    // Comes before the structural check, which would see a missing source only as one with no
    // constraints granted.
    if (!catalog.source(calendar.sourceID))
        throw StoreFailure(ZvErrorCode::CalendarHasNoSource);

    // Colour and order are the user's own view of a calendar, which no account forbids.
    if (isNew || calendar.title != stored->title)
        _requireStructuralChange(catalog, calendar);
    if (isNew)
        fillInNewCalendar(calendar, catalog);
    if (!calendar.isPublished)
        calendar.publishedURL.reset();
    for (ShareeRecord& sharee : calendar.sharees) {
        if (sharee.status == ShareeStatus::Unknown)
            sharee.status = ShareeStatus::Pending;
    }
    _tables.put(calendar);
    return calendar;
}

void CalendarWriter::remove(const std::string& identifier, EntityType type)
{
    _core.requireAccess(type);
    const Catalog catalog = _tables.catalog();
    const auto found = std::ranges::find(catalog.calendars, identifier, &CalendarRecord::identifier);
    if (found == catalog.calendars.end())
        return;
    CalendarRecord calendar = *found;
    _requireStructuralChange(catalog, calendar);
    if (!includes(calendar.allowedEntityTypes, type))
        throw StoreFailure(ZvErrorCode::CalendarDoesNotAllowItem);

    // `type` is allowed, as checked above, so a calendar without both kinds has nothing else to
    // keep. One with both loses its events, say, and stays as a calendar of reminders.
    if (calendar.allowedEntityTypes != EntityMask::EventsAndReminders) {
        _tables.remove({ObjectEntityType::Calendar, calendar.rowID});
        return;
    }
    _tables.removeItemsOfCalendar(calendar.rowID, type);
    calendar.allowedEntityTypes = type == EntityType::Event ? EntityMask::Reminders : EntityMask::Events;
    _tables.put(calendar);
}

void CalendarWriter::_requireStructuralChange(const Catalog& catalog, const CalendarRecord& calendar) const
{
    if (calendar.isImmutable)
        throw StoreFailure(ZvErrorCode::CalendarIsImmutable);
    if (!catalog.constraintsOf(calendar).allowsCalendarAddDeleteModify)
        throw StoreFailure(ZvErrorCode::SourceDoesNotAllowCalendarChanges);
}

} // namespace tallix
