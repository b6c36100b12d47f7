#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

#include <vector>

namespace vesprane {

/// The occurrences of a range of time: all of them, the timed ones and the all-day ones. It never changes.
class CalendarOccurrencesCollection final : public Object {
public:
    using Occurrences = std::vector<Ref<ZvEvent>>;

    CalendarOccurrencesCollection(Occurrences occurrences, Occurrences timedOccurrences, Occurrences allDayOccurrences);
    /// Sorts the occurrences into timed and all-day ones, keeping their order.
    explicit CalendarOccurrencesCollection(Occurrences occurrences);

    const Occurrences& occurrences() const { return _occurrences; }
    const Occurrences& timedOccurrences() const { return _timedOccurrences; }
    const Occurrences& allDayOccurrences() const { return _allDayOccurrences; }

    Ref<CalendarOccurrencesCollection> copy() { return this; }
    std::string description() const override;

private:
    Occurrences _occurrences;
    Occurrences _timedOccurrences;
    Occurrences _allDayOccurrences;
};

} // namespace vesprane
