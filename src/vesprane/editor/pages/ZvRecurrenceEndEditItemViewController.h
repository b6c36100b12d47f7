#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/controls/DatePicker.h"
#include "vesprane/editor/ZvEditItemViewController.h"

namespace vesprane {

/// The page that chooses between repeating for ever and repeating until a day.
class ZvRecurrenceEndEditItemViewController final : public ZvEditItemViewController, public TableViewDataSource {
public:
    explicit ZvRecurrenceEndEditItemViewController(const Rect& frame = {},
                                                   const Ref<ZvStyleProvider>& styleProvider = nullptr);

    /// Nothing for never. A day that the user picks ends at its last second in the system's zone.
    const std::optional<Date>& repeatEndDate() const { return _repeatEndDate; }
    void setRepeatEndDate(std::optional<Date> date);
    /// Offered when the user first asks for an end.
    const std::optional<Date>& bestInitialDate() const { return _bestInitialDate; }
    void setBestInitialDate(std::optional<Date> date) { _bestInitialDate = date; }
    /// Nothing is ignored.
    void setMinimumEndDate(std::optional<Date> date);

    void loadView() override;
    void viewDidLoad() override;
    void willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation orientation, double duration) override;
    bool fitsPopoverWhenKeyboardActive() override;

    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                          IndexPath indexPath) override;
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(const Ref<TableView>& tableView,
                                                               IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

private:
    void datePickerChanged();
    void updatePicker();
    void _markChoice(const Ref<TableViewCell>& cell, int row) const;

    std::optional<Date> _repeatEndDate;
    /// Offered again after a detour to Never.
    std::optional<Date> _lastEndDate;
    std::optional<Date> _bestInitialDate;
    Ref<TableView> _table;
    const Ref<DatePicker> _picker;
    Ref<TableViewCell> _pickerCell;
    Subscription _localeObservation;
};

} // namespace vesprane
