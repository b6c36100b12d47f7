/*
 * Shows the notes in one cell and adds a "show all" row when that cell has to cut them. The number
 * of rows thus depends on layout: even counting them builds the notes cell and lays it out for
 * rowWidth, which should be set beforehand.
 */
#include "vesprane/details/items/ZvEventNotesDetailItem.h"

#include "platform/tallix/Tallix.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/ItemStatus.h"
#include "vesprane/details/cells/DetailStyle.h"
#include "vesprane/details/cells/ZvEventDetailExtendedNotesViewController.h"
#include "vesprane/details/cells/ZvEventDetailNotesCell.h"

namespace vesprane {

void ZvEventNotesDetailItem::reset()
{
    _cell = nullptr;
    // Forgetting the width forces a layout of the next cell, even at an unchanged row width.
    _laidOutWidth.reset();
    _showAllCell = nullptr;
}

bool ZvEventNotesDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>&, bool)
{
    return CalShouldDisplayNotes(event()->notes());
}

const Ref<ZvEventDetailNotesCell>& ZvEventNotesDetailItem::_notesCell()
{
    if (!_cell) {
        _cell = make<ZvEventDetailNotesCell>(event(), false);
        _cell->update();
    }
    // Lays out only when the width differs from the last one used here. With a width of 320 the
    // first call lays out, since nothing is recorded yet, the second does not, and a change to 400
    // does so again.
    if (std::exchange(_laidOutWidth, rowWidth()) != rowWidth())
        _cell->layoutForWidthPosition(rowWidth(), cellPosition());
    return _cell;
}

int ZvEventNotesDetailItem::numberOfSubitems()
{
    return _notesCell()->isTruncatingNotes() ? 2 : 1;
}

Ref<TableViewCell> ZvEventNotesDetailItem::cellForSubitemAtIndex(int index)
{
    if (!_isShowAllRow(index))
        return _notesCell();
    if (!_showAllCell)
        _showAllCell = makeDetailValueCell(localized("SHOW_ALL_NOTES", kGeneralTable), "", true);
    return _showAllCell;
}

float ZvEventNotesDetailItem::defaultCellHeightForSubitemAtIndexForWidth(int index, float width)
{
    if (_isShowAllRow(index))
        return detailRowHeight(kStandardRowHeight);
    _notesCell()->layoutForWidthPosition(width, cellPosition());
    // _cell cannot be null here, as the call to _notesCell above has made it if need be.
    return _cell->frame().height;
}

Ref<ViewController> ZvEventNotesDetailItem::detailViewControllerWithFrameForSubitemAtIndex(const Rect&, int)
{
    if (!_notesCell()->isTruncatingNotes())
        return nullptr;
    const auto page = make<ZvEventDetailExtendedNotesViewController>();
    // The page gets the full text from the event, not what the cell has room for.
    page->setNotes(event()->notes());
    return page;
}

} // namespace vesprane
