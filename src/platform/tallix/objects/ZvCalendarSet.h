#pragma once

#include "platform/tallix/Types.h"

#include <vector>

namespace tallix {

/// A set of calendars that compares them by identifier, and keeps them in the order in which they were added.
class ZvCalendarSet {
public:
    using value_type = Ref<ZvCalendar>;
    using const_iterator = std::vector<Ref<ZvCalendar>>::const_iterator;

    ZvCalendarSet() = default;
    ZvCalendarSet(std::initializer_list<Ref<ZvCalendar>> calendars);
    ZvCalendarSet(const std::vector<Ref<ZvCalendar>>& calendars);

    /// Both say whether the set changed. Null is never a member.
    bool insert(const Ref<ZvCalendar>& calendar);
    bool erase(const Ref<ZvCalendar>& calendar);
    void clear() { _calendars.clear(); }

    bool contains(const Ref<ZvCalendar>& calendar) const;
    bool empty() const { return _calendars.empty(); }
    std::size_t size() const { return _calendars.size(); }
    const_iterator begin() const { return _calendars.begin(); }
    const_iterator end() const { return _calendars.end(); }
    const std::vector<Ref<ZvCalendar>>& allObjects() const { return _calendars; }

    /// The same members, in any order.
    bool operator==(const ZvCalendarSet& other) const;

private:
    std::vector<Ref<ZvCalendar>> _calendars;
};

} // namespace tallix
