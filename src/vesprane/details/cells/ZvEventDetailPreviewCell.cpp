/*
 * Offers the way to the calendar for an invitation that still stands, or for whatever event it has
 * when told to stay visible.
 */
#include "vesprane/details/cells/ZvEventDetailPreviewCell.h"

#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

bool isStandingInvitation(const Ref<ZvEvent>& event)
{
    return event && event->status() != EventStatus::Cancelled && event->isExternallyOrganizedInvitation();
}

ZvEventDetailPreviewCell::ZvEventDetailPreviewCell(const Ref<ZvEvent>& event, bool editable)
    : ZvEventDetailCell(event, editable)
{
    textLabel()->setText(localized("SHOW_IN_CALENDAR", kInvitationsTable));
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
}

// The text and accessory are fixed at construction, so this only decides visibility. With
// `_alwaysVisible` set, even a null event gives true.
bool ZvEventDetailPreviewCell::update()
{
    return _alwaysVisible || isStandingInvitation(event());
}

} // namespace vesprane
