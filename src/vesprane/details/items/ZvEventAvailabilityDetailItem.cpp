/*
 * Shows the event's availability and lets the user change it. The calendar's supported
 * availabilities decide both whether the row appears and what the edit page offers. The page is
 * seeded from the event, and its choice is written back at the commit only if it differs.
 */
#include "vesprane/details/items/ZvEventAvailabilityDetailItem.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/DisplayStrings.h"
#include "vesprane/details/cells/DetailStyle.h"
#include "vesprane/editor/pages/ZvEventAvailabilityEditViewController.h"

namespace vesprane {

namespace {

// No calendar counts as one that supports no availability, which hides the row.
AvailabilityMask availabilitiesOf(const Ref<ZvCalendar>& calendar)
{
    return calendar ? calendar->supportedAvailabilities() : AvailabilityMask::None;
}

} // namespace

bool ZvEventAvailabilityDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>& calendar, bool isPreview)
{
    return !isPreview && availabilitiesOf(calendar) != AvailabilityMask::None;
}

Ref<TableViewCell> ZvEventAvailabilityDetailItem::makeCell()
{
    const auto cell = makeDetailValueCell(localized("SHOW_AS", kGeneralTable),
                                          CalDisplayStringForAvailability(event()->availability()), true);
    // The level is set in both cases, to 0 when the item is not indented, so it does not depend on
    // what the cell started with.
    cell->setIndentationLevel(shouldIndent() ? kIndentationLevel : 0);
    return cell;
}

float ZvEventAvailabilityDetailItem::defaultCellHeightForSubitemAtIndexForWidth(int index, float width)
{
    // On a tablet the cell is made and measured; elsewhere the height comes from the standard row
    // alone and no cell is needed.
    return isTablet() ? SingleRowDetailItem::defaultCellHeightForSubitemAtIndexForWidth(index, width)
                      : detailRowHeight(kStandardRowHeight);
}

Ref<ViewController> ZvEventAvailabilityDetailItem::detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame,
                                                                                                  int)
{
    const auto page = make<ZvEventAvailabilityEditViewController>(frame);
    page->setAvailability(event()->availability());
    // The mask is read from the event's current calendar, not from the one that was passed when
    // the row was configured.
    page->setSupportedAvailabilities(availabilitiesOf(event()->calendar()));
    return page;
}

bool ZvEventAvailabilityDetailItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    const Availability chosen = as<ZvEventAvailabilityEditViewController>(page)->availability();
    // An unchanged choice neither touches the event nor announces a commit, yet still counts as
    // handled.
    if (chosen != event()->availability()) {
        event()->setAvailability(chosen);
        notifySubitemDidCommit(0);
    }
    return true;
}

} // namespace vesprane
