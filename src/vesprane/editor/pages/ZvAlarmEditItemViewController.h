#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/editor/ZvEditItemViewController.h"
#include "vesprane/editor/pages/CalendarEventAlarmTable.h"

namespace vesprane {

/// The page that chooses the time of one alert. What it is to show is set before its view loads.
class ZvAlarmEditItemViewController final : public ZvEditItemViewController, public CalendarEventAlarmTableDelegate {
public:
    explicit ZvAlarmEditItemViewController(const Rect& frame = {}, const Ref<ZvStyleProvider>& styleProvider = nullptr);

    /// Null for no alert. Choosing a preset changes an alarm that was given in place.
    const Ref<ZvAlarm>& alarm() const { return _alarm; }
    void setAlarm(const Ref<ZvAlarm>& alarm) { _alarm = alarm; }
    /// Which of the event's alarms the page edits.
    int alarmIndex() const { return _alarmIndex; }
    void setAlarmIndex(int index) { _alarmIndex = index; }
    bool allDay() const { return _table->useAllDayAlarms(); }
    void setAllDay(bool allDay) { _table->setUseAllDayAlarms(allDay); }
    /// Off at first.
    bool shouldAllowAlarmsTriggeringAfterStartDate() const
    {
        return _table->shouldAllowAlarmsTriggeringAfterStartDate();
    }
    void setShouldAllowAlarmsTriggeringAfterStartDate(bool allows)
    {
        _table->setShouldAllowAlarmsTriggeringAfterStartDate(allows);
    }

    int presetIdentifier() const { return _table->presetIdentifier(); }
    void setPresetIdentifier(int identifier) { _table->setPresetIdentifier(identifier); }
    /// Whether the alarm matches no preset and was left as it is.
    bool customSelected() const { return _table->customSelected(); }
    void setCustomString(const std::string& text) { _table->setCustomString(text); }

    void loadView() override;
    void viewDidLoad() override;
    void alarmTableDidChangeAlarm(const Ref<CalendarEventAlarmTable>& table) override;

private:
    int _presetMatchingAlarm() const;

    const Ref<CalendarEventAlarmTable> _table;
    Ref<ZvAlarm> _alarm;
    int _alarmIndex = 0;
};

} // namespace vesprane
