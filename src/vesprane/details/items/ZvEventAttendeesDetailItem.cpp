/*
 * Supplies the attendees row and the list it opens. Both are built from the event; the list given
 * to setAttendees only decides whether the row shows.
 */
#include "vesprane/details/items/ZvEventAttendeesDetailItem.h"

#include "vesprane/details/cells/ZvEventDetailAttendeesCell.h"
#include "vesprane/people/ZvAttendeesListViewController.h"

namespace vesprane {

Ref<TableViewCell> ZvEventAttendeesDetailItem::makeCell()
{
    return make<ZvEventDetailAttendeesCell>(event(), true);
}

Ref<ViewController> ZvEventAttendeesDetailItem::detailViewControllerWithFrameForSubitemAtIndex(const Rect&, int)
{
    return make<ZvAttendeesListViewController>(event());
}

} // namespace vesprane
