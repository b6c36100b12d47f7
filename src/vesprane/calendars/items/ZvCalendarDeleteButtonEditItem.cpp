/*
 * Makes the delete button's cell on first use and keeps it until a reset, and passes a tap on to
 * the stored action, if one was set.
 */
#include "vesprane/calendars/items/ZvCalendarDeleteButtonEditItem.h"

#include "vesprane/calendars/CellStyling.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

Ref<TableViewCell> ZvCalendarDeleteButtonEditItem::cellForSubitemAtIndex(int)
{
    if (!_cell)
        _cell = makeButtonCell(localized("DELETE_CALENDAR", kGeneralTable), Color::destructiveTint());
    return _cell;
}

void ZvCalendarDeleteButtonEditItem::calendarEditorDidSelectSubitem(const Ref<ZvCalendarEditor>&, int)
{
    if (_action)
        _action(this);
}

} // namespace vesprane
