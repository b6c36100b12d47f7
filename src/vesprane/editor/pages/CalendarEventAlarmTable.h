#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/toolkit/tables/TableView.h"
#include "vesprane/core/ZvStyleProvider.h"

#include <span>

namespace vesprane {

class CalendarEventAlarmTable;

/// The preset identifier of the None row and of the custom row. The others count the presets from 0.
constexpr int kNoAlarmPreset = 0x7FFFFFFF;

/// Hears the user's choice in a table of alerts.
class CalendarEventAlarmTableDelegate {
public:
    virtual void alarmTableDidChangeAlarm(const Ref<CalendarEventAlarmTable>& table) = 0;

protected:
    ~CalendarEventAlarmTableDelegate() = default;
};

/// A checkmark list of the times for an alert: one that matches no preset, if there is one, None, and the presets.
class CalendarEventAlarmTable final : public TableView, public TableViewDataSource, public TableViewDelegate {
public:
    explicit CalendarEventAlarmTable(const Rect& frame = {});

    Ref<CalendarEventAlarmTableDelegate> alarmTableDelegate() const { return _alarmTableDelegate.lock(); }
    void setAlarmTableDelegate(Weak<CalendarEventAlarmTableDelegate> delegate)
    {
        _alarmTableDelegate = std::move(delegate);
    }
    const Ref<ZvStyleProvider>& styleProvider() const { return _styleProvider; }
    void setStyleProvider(const Ref<ZvStyleProvider>& provider) { _styleProvider = provider; }

    // Which presets there are. Set before the table is shown, or reload it.
    bool useAllDayAlarms() const { return _useAllDayAlarms; }
    void setUseAllDayAlarms(bool uses) { _useAllDayAlarms = uses; }
    bool shouldAllowAlarmsTriggeringAfterStartDate() const { return _allowsAlarmsAfterStart; }
    void setShouldAllowAlarmsTriggeringAfterStartDate(bool allows) { _allowsAlarmsAfterStart = allows; }
    /// A text adds the custom row and chooses it; an empty one takes it away.
    void setCustomString(const std::string& text);
    /// The debugging mode in which the only row asks for an alert in five seconds.
    bool createsImmediateAlarms() const { return _createsImmediateAlarms; }

    int countOfPresets() const { return static_cast<int>(_presets().size()); }
    int presetIdentifierAtIndex(int index) const { return index; }
    /// Seconds from the event's start.
    TimeInterval intervalForPresetIdentifier(int identifier) const;
    int rowForPresetIdentifier(int identifier) const;

    int presetIdentifier() const { return _presetIdentifier; }
    void setPresetIdentifier(int identifier);
    bool customSelected() const { return _customSelected; }
    void setCustomSelected(bool selected);

    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

private:
    std::span<const TimeInterval> _presets() const;
    int _noneRow() const { return _customString.empty() ? 0 : 1; }
    int _presetIdentifierForRow(int row) const;
    std::string _titleOfRow(int row) const;
    bool _isChecked(int row) const;
    void _choose(int identifier, bool custom);

    const bool _createsImmediateAlarms;
    Weak<CalendarEventAlarmTableDelegate> _alarmTableDelegate;
    Ref<ZvStyleProvider> _styleProvider;
    bool _useAllDayAlarms = false;
    bool _allowsAlarmsAfterStart = true;
    std::string _customString;
    int _presetIdentifier = kNoAlarmPreset;
    bool _customSelected = false;
};

} // namespace vesprane
