#pragma once

#include "platform/toolkit/controls/Switch.h"
#include "vesprane/core/cells/PreferencesTableControlCell.h"
#include "vesprane/core/cells/PreferencesTwoPartValueCell.h"
#include "vesprane/editor/EditedDates.h"

#include <utility>

namespace vesprane {

/// The four cells that show an event's dates, for the editor's own rows and for the date page.
struct DateRows {
    explicit DateRows(const Weak<ZvCellShortener>& shortener);

    /// Writes the start and the end with their times lined up, and sets the switch.
    void show(const EditedDates& dates, bool shortDays = false) const;
    /// Nothing is a floating event.
    void showTimeZone(const std::optional<TimeZone>& zone) const;
    /// The heights of the start's and the end's rows in a table of `width` whose rows are `minimum` high.
    std::pair<float, float> dateRowHeights(float width, float minimum) const;

    const Ref<PreferencesTwoPartValueCell> start;
    const Ref<PreferencesTwoPartValueCell> end;
    const Ref<Switch> allDaySwitch;
    const Ref<PreferencesTableControlCell> allDay;
    const Ref<TableViewCell> timeZone;
};

} // namespace vesprane
