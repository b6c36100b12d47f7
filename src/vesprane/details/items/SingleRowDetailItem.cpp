/*
 * Makes the cell of a one-row item on demand and measures the row by laying that same cell out.
 */
#include "vesprane/details/items/SingleRowDetailItem.h"

namespace vesprane {

Ref<TableViewCell> SingleRowDetailItem::cellForSubitemAtIndex(int)
{
    if (_cell)
        return _cell;
    _cell = makeCell();
    // The cell is filled before it is laid out, since its content can decide its height. Other
    // kinds of cell are kept as makeCell returned them.
    if (const auto cell = as<ZvEventDetailCell>(_cell)) {
        cell->update();
        cell->layoutForWidthPosition(rowWidth(), cellPosition());
    }
    return _cell;
}

float SingleRowDetailItem::defaultCellHeightForSubitemAtIndexForWidth(int index, float width)
{
    // Asking for the height creates the cell if there is none, and leaves it laid out for the
    // width given here.
    const auto cell = as<ZvEventDetailCell>(cellForSubitemAtIndex(index));
    if (!cell)
        return ZvEventDetailItem::defaultCellHeightForSubitemAtIndexForWidth(index, width);
    cell->layoutForWidthPosition(width, cellPosition());
    return cell->frame().height;
}

} // namespace vesprane
