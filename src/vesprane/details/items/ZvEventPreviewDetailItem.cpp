/*
 * Offers a row, for events that isStandingInvitation accepts, that opens a day preview built
 * around the event. Tapping uses the inherited handling, which pushes the page returned here.
 */
#include "vesprane/details/items/ZvEventPreviewDetailItem.h"

#include "vesprane/core/Resources.h"
#include "vesprane/details/cells/DetailStyle.h"
#include "vesprane/details/cells/ZvEventDetailPreviewCell.h"
#include "vesprane/details/invitations/ZvDayPreviewController.h"

namespace vesprane {

bool ZvEventPreviewDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>&, bool)
{
    return isStandingInvitation(event());
}

Ref<TableViewCell> ZvEventPreviewDetailItem::makeCell()
{
    return makeDetailValueCell(localized("SHOW_IN_CALENDAR", kInvitationsTable), "", true);
}

Ref<ViewController> ZvEventPreviewDetailItem::detailViewControllerWithFrameForSubitemAtIndex(const Rect&, int)
{
    // A new controller is made for each request; nothing is kept between taps.
    return make<ZvDayPreviewController>(event());
}

} // namespace vesprane
