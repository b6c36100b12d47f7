/*
 * Makes the title cell and passes its questions and presses about the Edit button on to the edit
 * delegate, which is held weakly.
 */
#include "vesprane/details/items/ZvEventTitleDetailItem.h"

namespace vesprane {

Ref<TableViewCell> ZvEventTitleDetailItem::makeCell()
{
    const auto cell = make<ZvEventDetailTitleCell>(event(), false);
    cell->setDelegate(this);
    return cell;
}

bool ZvEventTitleDetailItem::shouldShowEditButtonInline()
{
    // Without a delegate there is no button.
    const auto listener = editDelegate();
    return listener && listener->shouldShowEditButtonInline();
}

void ZvEventTitleDetailItem::editButtonPressed()
{
    if (const auto listener = editDelegate())
        listener->editButtonPressed();
}

} // namespace vesprane
