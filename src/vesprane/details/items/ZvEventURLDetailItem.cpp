/*
 * Shows the event's URL in a cell of its own, unless the event is marked isFacebook, for which
 * ZvEventFacebookButtonDetailItem provides the row.
 */
#include "vesprane/details/items/ZvEventURLDetailItem.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/details/cells/ZvEventDetailURLCell.h"

namespace vesprane {

bool ZvEventURLDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>&, bool)
{
    return event()->URL() && !event()->constraints().isFacebook;
}

Ref<TableViewCell> ZvEventURLDetailItem::makeCell()
{
    return make<ZvEventDetailURLCell>(event(), false);
}

} // namespace vesprane
