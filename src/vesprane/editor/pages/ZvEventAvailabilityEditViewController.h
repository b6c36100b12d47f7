/*
 * Keeps the chosen value apart from the rows that are offered, so the two setters can be called in
 * either order and before or after the view loads. The owner reads availability() back once the
 * page ends.
 */
#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/editor/ZvEditItemViewController.h"

namespace vesprane {

/// The page that chooses among the availabilities that a calendar can record.
class ZvEventAvailabilityEditViewController final : public ZvEditItemViewController, public TableViewDataSource {
public:
    explicit ZvEventAvailabilityEditViewController(const Rect& frame = {});

    Availability availability() const { return _availability; }
    void setAvailability(Availability availability);
    AvailabilityMask supportedAvailabilities() const { return _supportedAvailabilities; }
    void setSupportedAvailabilities(AvailabilityMask mask);

    void loadView() override;
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

private:
    void _selectRow(int row);

    // Null until loadView; the setters check for this before they reload.
    Ref<TableView> _table;
    Availability _availability = Availability::Busy;
    // No availabilities until the mask is set, and so no rows.
    AvailabilityMask _supportedAvailabilities = AvailabilityMask::None;
    // Derived from the mask by setSupportedAvailabilities alone. The row number is the index here.
    std::vector<Availability> _choices;
};

} // namespace vesprane
