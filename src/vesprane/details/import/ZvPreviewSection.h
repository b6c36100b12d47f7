#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

#include <vector>

namespace vesprane {

/// One day in the list of a calendar file's events.
class ZvPreviewSection {
public:
    static ZvPreviewSection sectionWithDate(Date day)
    {
        ZvPreviewSection section;
        section.setDate(day);
        return section;
    }

    /// The start of the day.
    Date date() const { return _date; }
    void setDate(Date day) { _date = day; }
    const std::vector<Ref<ZvEvent>>& events() const { return _events; }
    void addEvent(const Ref<ZvEvent>& event) { _events.push_back(event); }

private:
    Date _date;
    std::vector<Ref<ZvEvent>> _events;
};

} // namespace vesprane
