/*
 * Names the organizer of an event that someone else organizes, and opens that person's identity
 * page. Phones get a dedicated organizer cell, tablets a plain title and value row.
 */
#include "vesprane/details/items/ZvEventOrganizerDetailItem.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/details/cells/DetailStyle.h"
#include "vesprane/details/cells/ZvEventDetailOrganizerCell.h"
#include "vesprane/people/ZvIdentityViewController.h"
#include "vesprane/people/names/IdentityStrings.h"

namespace vesprane {

bool ZvEventOrganizerDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>&, bool)
{
    const auto organizer = event()->organizer();
    return organizer && !organizer->isCurrentUser();
}

Ref<TableViewCell> ZvEventOrganizerDetailItem::makeCell()
{
    if (!isTablet())
        return make<ZvEventDetailOrganizerCell>(event(), false);
    // A missing name and an empty one are treated alike: the row then reads UNKNOWN, and the last
    // argument of makeDetailValueCell is false.
    const std::string name = DisplayStringForIdentity(event()->organizer(), true).value_or("");
    return makeDetailValueCell(localized("FROM", kInvitationsTable),
                               name.empty() ? localized("UNKNOWN", kGeneralTable) : name, !name.empty());
}

Ref<ViewController> ZvEventOrganizerDetailItem::detailViewControllerWithFrameForSubitemAtIndex(const Rect&, int)
{
    // Checked again although configureWithCalendarPreview demands an organizer, because this
    // method can be called without it; null means that no page opens.
    const auto organizer = event()->organizer();
    return organizer ? ZvIdentityViewController::createWithIdentity(organizer) : nullptr;
}

} // namespace vesprane
