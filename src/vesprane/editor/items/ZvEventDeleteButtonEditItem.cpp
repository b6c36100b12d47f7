/*
 * Offers a centred row for an event that is already saved, and hands a tap on it to the action
 * that was set.
 */
#include "vesprane/editor/items/ZvEventDeleteButtonEditItem.h"

#include "platform/tallix/objects/ZvCalendarItem.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

bool ZvEventDeleteButtonEditItem::shouldAppearWithVisibility(EditItemVisibility) const
{
    return calendarItem() && !calendarItem()->isNew();
}

Ref<TableViewCell> ZvEventDeleteButtonEditItem::cellForSubitemAtIndexInSubsection(int, int)
{
    if (!_cell) {
        _cell = make<TableViewCell>();
        _cell->setBackgroundColor(Color::white());
        _cell->textLabel()->setTextAlignment(TextAlignment::Center);
        _cell->textLabel()->setTextColor(Color::destructiveTint());
    }
    // Set at each request and not only when the cell is made, so a kept cell also gets the current
    // wording.
    _cell->textLabel()->setText(localized("DELETE_EVENT", kEventEditingTable));
    return _cell;
}

void ZvEventDeleteButtonEditItem::editorDidSelectSubitemInSubsection(const Editor&, int, int)
{
    // Without an action, a tap does nothing.
    if (_action)
        _action(this);
}

} // namespace vesprane
