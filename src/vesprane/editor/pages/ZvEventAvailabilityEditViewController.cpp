/*
 * Offers a fixed list of availabilities, cut down to those the mask includes, with a check mark on
 * the current one. The mask decides the rows and must be set before there are any; the current
 * value only decides the mark. A tap stores the value, moves the mark and pops the page unless it
 * is modal.
 */
#include "vesprane/editor/pages/ZvEventAvailabilityEditViewController.h"

#include "vesprane/core/Resources.h"
#include "vesprane/core/items/DisplayStrings.h"
#include "vesprane/editor/EditorStyle.h"

namespace vesprane {

ZvEventAvailabilityEditViewController::ZvEventAvailabilityEditViewController(const Rect& frame)
    : ZvEditItemViewController(frame)
{
    setTitle(localized("SHOW_AS", kGeneralTable));
}

void ZvEventAvailabilityEditViewController::loadView()
{
    _table = loadGroupedTable(this);
}

void ZvEventAvailabilityEditViewController::setAvailability(Availability availability)
{
    _availability = availability;
    // Before loadView there is no table, and the stored value is read when the cells are made.
    if (_table)
        _table->reloadData();
}

void ZvEventAvailabilityEditViewController::setSupportedAvailabilities(AvailabilityMask mask)
{
    _supportedAvailabilities = mask;
    _choices = {Availability::Busy, Availability::Free, Availability::Tentative, Availability::Unavailable};
    // The order above stays as it is: a mask of Busy and Tentative gives row 0 Busy and row 1
    // Tentative. The current availability is not adjusted, so if the mask leaves it out no row is
    // checked and availability() still returns it.
    std::erase_if(_choices, [mask](Availability choice) { return !includes(mask, choice); });
    if (_table)
        _table->reloadData();
}

int ZvEventAvailabilityEditViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    return static_cast<int>(_choices.size());
}

Ref<TableViewCell> ZvEventAvailabilityEditViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>&,
                                                                                         IndexPath indexPath)
{
    const Availability choice = _choices.at(indexPath.row);
    const auto cell = makeChoiceCell(CalDisplayStringForAvailability(choice), styleProvider());
    setCellChecked(cell, choice == _availability);
    return cell;
}

void ZvEventAvailabilityEditViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView,
                                                                             IndexPath indexPath)
{
    _selectRow(indexPath.row);
    tableView->clearSelectionAnimated(true);
    popIfNonModal();
}

// The value is stored first because rows outside the visible ones get their mark later, from
// tableViewCellForRowAtIndexPath. Visible cells are changed in place, without a reload.
void ZvEventAvailabilityEditViewController::_selectRow(int row)
{
    _availability = _choices.at(row);
    for (const IndexPath shown : _table->indexPathsForVisibleRows())
        setCellChecked(_table->cellForRowAtIndexPath(shown), shown.row == row);
}

} // namespace vesprane
