/*
 * Answers questions about one snapshot of sources and calendars, without touching the database.
 * Lookups by row feed the rest: a calendar leads to its source, whose type, constraints and
 * enabled state decide what may be done with it. The pointers returned lead into the snapshot's
 * own vectors, so they must not outlive it or a change to them.
 */
#include "platform/tallix/storage/Catalog.h"

#include "platform/tallix/objects/SymbolicColors.h"

#include <algorithm>

namespace tallix {

namespace {

template <class Record>
const Record* findRow(const std::vector<Record>& records, std::int32_t rowID)
{
    // The binary search needs records in ascending order of row. Among rows 2, 5 and 9, a search
    // for 6 stops at 9, which the comparison then rejects.
    const auto found = std::ranges::lower_bound(records, rowID, {}, &Record::rowID);
    return found != records.end() && found->rowID == rowID ? &*found : nullptr;
}

} // namespace

const SourceRecord* Catalog::source(std::int32_t rowID) const
{
    return findRow(sources, rowID);
}

const CalendarRecord* Catalog::calendar(std::int32_t rowID) const
{
    return findRow(calendars, rowID);
}

ZvSourceConstraints Catalog::constraintsOf(const CalendarRecord& calendar) const
{
    const SourceRecord* owner = source(calendar.sourceID);
    return owner ? owner->constraints : ZvSourceConstraints::none();
}

CalendarType Catalog::typeOf(const CalendarRecord& calendar) const
{
    // A calendar whose source is not in the snapshot counts as local.
    const SourceRecord* owner = source(calendar.sourceID);
    switch (owner ? owner->type : SourceType::Local) {
    case SourceType::Groupware: return CalendarType::Groupware;
    case SourceType::CalDAV: return CalendarType::CalDAV;
    case SourceType::Subscribed: return CalendarType::Subscription;
    case SourceType::Birthdays: return CalendarType::Birthday;
    default: return CalendarType::Local;
    }
}

bool Catalog::isWritable(const CalendarRecord& calendar) const
{
    // `isImmutable` plays no part here: `CalendarWriter` checks it for changes to the calendar
    // itself.
    const CalendarType type = typeOf(calendar);
    return !calendar.isReadOnly && !calendar.isFacebookBirthdayCalendar && type != CalendarType::Subscription &&
           type != CalendarType::Birthday;
}

bool Catalog::lists(const CalendarRecord& calendar, EntityType type) const
{
    const SourceRecord* owner = source(calendar.sourceID);
    return owner && owner->isEnabled && includes(calendar.allowedEntityTypes, type);
}

const CalendarRecord* Catalog::defaultCalendar(EntityType type) const
{
    const auto suits = [&](const CalendarRecord& candidate) {
        const ZvSourceConstraints constraints = constraintsOf(candidate);
        return lists(candidate, type) && isWritable(candidate) && !candidate.isHidden &&
               !candidate.isSharingInvitation &&
               (type == EntityType::Event ? constraints.allowsEvents : constraints.allowsTasks);
    };
    const CalendarRecord* chosen =
        calendar(type == EntityType::Event ? defaultEventCalendarID : defaultReminderCalendarID);
    // A chosen calendar that has since been deleted, hidden or made read-only is no error; the
    // first suitable one in row order stands in, and null means that none suits.
    if (chosen && suits(*chosen))
        return chosen;
    const auto first = std::ranges::find_if(calendars, suits);
    return first == calendars.end() ? nullptr : &*first;
}

// The first of equally used colours wins, so an empty catalog gives blue, and two blue calendars
// with one orange give green.
std::string Catalog::leastUsedColorName() const
{
    // Neighbours in this order are easy to tell apart.
    return std::ranges::min(
        {kSymbolicColorBlue, kSymbolicColorOrange, kSymbolicColorGreen, kSymbolicColorPurple, kSymbolicColorRed,
         kSymbolicColorYellow, kSymbolicColorBrown},
        {}, [&](const char* name) { return std::ranges::count(calendars, name, &CalendarRecord::color); });
}

int Catalog::displayOrderForNewCalendar(std::int32_t sourceID) const
{
    // One past the highest order within the source, or 0 for its first calendar. Orders 0 and 4
    // give 5, as gaps are not filled.
    int order = 0;
    for (const CalendarRecord& other : calendars) {
        if (other.sourceID == sourceID)
            order = std::max(order, other.displayOrder + 1);
    }
    return order;
}

} // namespace tallix
