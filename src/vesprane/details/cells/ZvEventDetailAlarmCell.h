#pragma once

#include "vesprane/details/cells/ZvEventDetailTwoValueCell.h"

namespace vesprane {

/// An event's first two alerts in one row, or one of them in a value row.
class ZvEventDetailAlarmCell final : public ZvEventDetailTwoValueCell {
public:
    ZvEventDetailAlarmCell(const Ref<ZvEvent>& event, bool editable, TwoValueStyle platformStyle);

    /// Only the alerts of an invitation are, as all others are changed in the editor.
    bool isEditable() const override;
    void setAlarms(const std::vector<Ref<ZvAlarm>>& alarms);

    bool update() override;
};

/// Whether the event's state and its account let the user change its alerts.
bool areAlarmsEditable(const ZvEvent& event);

/// The two texts of the value row for the first alert, or for the second.
std::string alarmRowTitle(std::size_t index);
std::string alarmRowValue(const std::vector<Ref<ZvAlarm>>& alarms, std::size_t index, bool allDay);

} // namespace vesprane
