/*
 * Keeps a vector free of nulls and of calendars that are equal by isEqual. Both constructors and
 * later additions go through insert and its linear search, so the first of two equal calendars
 * stays and the order of adding is kept.
 */
#include "platform/tallix/objects/ZvCalendarSet.h"

#include "platform/tallix/objects/ZvCalendar.h"

#include <algorithm>

namespace tallix {

ZvCalendarSet::ZvCalendarSet(std::initializer_list<Ref<ZvCalendar>> calendars) : ZvCalendarSet(std::vector(calendars))
{
}

ZvCalendarSet::ZvCalendarSet(const std::vector<Ref<ZvCalendar>>& calendars)
{
    for (const auto& calendar : calendars)
        insert(calendar);
}

bool ZvCalendarSet::insert(const Ref<ZvCalendar>& calendar)
{
    if (!calendar || contains(calendar))
        return false;
    _calendars.push_back(calendar);
    return true;
}

bool ZvCalendarSet::erase(const Ref<ZvCalendar>& calendar)
{
    // The argument may be one of the members that are being moved.
    return std::erase_if(_calendars, [calendar](const auto& member) { return member->isEqual(calendar); }) > 0;
}

bool ZvCalendarSet::contains(const Ref<ZvCalendar>& calendar) const
{
    return std::ranges::any_of(_calendars, [&](const auto& member) { return member->isEqual(calendar); });
}

bool ZvCalendarSet::operator==(const ZvCalendarSet& other) const
{
    // As neither side holds duplicates, equal sizes and a one-way search suffice: {A, B} equals
    // {B, A}, but not {A, C}.
    return size() == other.size() &&
           std::ranges::all_of(other, [&](const auto& calendar) { return contains(calendar); });
}

} // namespace tallix
