/*
 * Declares the page as the data source of its table and the delegate of its picker container. The
 * owner may set the values before the view loads and read them back at any time, since the getters
 * return stored fields and never ask a control.
 */
#pragma once

#include "platform/toolkit/controls/Switch.h"
#include "vesprane/core/cells/ZvPickerTableView.h"
#include "vesprane/editor/ZvEditItemViewController.h"

namespace vesprane {

class PreferencesTableControlCell;

/// The page of a reminder's due date: whether it has one, the date over a picker in steps of five minutes, and,
/// where the list allows it, whether it is due on a day rather than at a time.
class ZvReminderDueDateEditViewController final : public ZvEditItemViewController,
                                                  public TableViewDataSource,
                                                  public ZvPickerTableViewDelegate {
public:
    explicit ZvReminderDueDateEditViewController(const Rect& frame = {},
                                                 const Ref<ZvStyleProvider>& styleProvider = nullptr);
    ~ZvReminderDueDateEditViewController() override;

    Date dueDate() const { return _dueDate; }
    // The owner's date is news to the picker, hence true; the picker's own reports pass false.
    void setDueDate(Date date) { _setDueDateUpdatingPicker(date, true); }
    bool hasDueDate() const { return _hasDueDate; }
    void setHasDueDate(bool hasDueDate) { _setHasDueDateFromSwitch(hasDueDate, false); }
    bool isAllDay() const { return _isAllDay; }
    void setIsAllDay(bool allDay) { _setIsAllDayFromSwitch(allDay, false); }
    /// Set before the view loads.
    void setShouldShowAllDay(bool shows) { _shouldShowAllDay = shows; }

    void loadView() override;

    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    // Together with the deselect hook below, this refuses every tap on a row, so the selection
    // stays as _updatePickerPresenceAnimated left it.
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(const Ref<TableView>&, IndexPath) override
    {
        return std::nullopt;
    }
    std::optional<IndexPath> tableViewWillDeselectRowAtIndexPath(const Ref<TableView>&, IndexPath) override
    {
        return std::nullopt;
    }
    void pickerTableViewDidChangeDatePickerInterval(const Ref<ZvPickerTableView>& view) override;

private:
    // The values are the row indexes in the table. kAllDayRow has to stay last, because the row
    // count drops from 3 to 2 when it is hidden.
    enum Row { kHasDueDateRow = 0, kDueRow = 1, kAllDayRow = 2 };

    void _setDueDateUpdatingPicker(Date date, bool updatesPicker);
    void _setHasDueDateFromSwitch(bool hasDueDate, bool fromSwitch);
    void _setIsAllDayFromSwitch(bool allDay, bool fromSwitch);
    // The switch has already flipped when this runs, so its state is the new value.
    void _hasDueDateChanged() { _setHasDueDateFromSwitch(_hasDueDateSwitch->isOn(), true); }
    void _isAllDayChanged() { _setIsAllDayFromSwitch(_allDaySwitch->isOn(), true); }
    void _datePickerChanged();
    void _localeChanged();

    Ref<TableViewCell> _cellForRow(int row);
    Ref<PreferencesTableControlCell> _makeSwitchRow(const std::string& title, const Ref<Switch>& control);
    void _styleRow(const Ref<TableViewCell>& cell, int row) const;
    std::string _dueText() const;
    void _updateDueText();
    void _updateEnabledState();
    void _updatePickerPresenceAnimated(bool animated);
    void _updatePickerMode();
    void _updatePickerDate();

    // Kept while _hasDueDate is false, so switching the due date off and on again restores it.
    // Check hasDueDate() before relying on it.
    Date _dueDate;
    bool _hasDueDate = false;
    bool _isAllDay = false;
    bool _shouldShowAllDay = true;

    // Null until loadView; the helpers that touch the picker or the table check it first.
    Ref<ZvPickerTableView> _container;
    const Ref<Switch> _hasDueDateSwitch;
    const Ref<Switch> _allDaySwitch;
    // Declared last and therefore destroyed first, so the subscriptions end before the switches
    // go.
    std::vector<Subscription> _observations;
};

} // namespace vesprane
