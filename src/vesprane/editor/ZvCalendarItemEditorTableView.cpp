/*
 * Tells a table's delegate when a reload begins and ends, and changes where a scroll leaves a
 * notes row that is being typed in. Both overrides wrap the base table's own work.
 */
#include "vesprane/editor/ZvCalendarItemEditorTableView.h"

#include "vesprane/core/cells/CalendarNotesCell.h"

namespace vesprane {

void ZvCalendarItemEditorTableView::reloadData()
{
    // A delegate of another type is null here: the table still reloads, and neither call is made.
    const auto listener = as<ZvCalendarItemEditorTableViewDelegate>(delegate());
    if (listener)
        listener->tableViewDidStartReload(this);
    TableView::reloadData();
    if (listener)
        listener->tableViewDidFinishReload(this);
}

void ZvCalendarItemEditorTableView::scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath indexPath,
                                                                                   TableViewScrollPosition position,
                                                                                   bool animated)
{
    const auto notes = as<CalendarNotesCell>(cellForRowAtIndexPath(indexPath));
    const bool isTyping = notes && notes->textView()->isFirstResponder();
    TableView::scrollToRowAtIndexPathAtScrollPositionAnimated(
        indexPath, isTyping ? TableViewScrollPosition::Top : position, animated);
}

} // namespace vesprane
