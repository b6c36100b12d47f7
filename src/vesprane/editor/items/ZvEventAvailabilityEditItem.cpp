/*
 * Shows an event's availability in a row and lets a page change it. A refresh copies the event's
 * value into _availability, the row displays that copy, and a commit replaces it with the page's
 * choice and writes it to the event if the two differ.
 */
#include "vesprane/editor/items/ZvEventAvailabilityEditItem.h"

#include "platform/tallix/objects/ZvCalendar.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/DisplayStrings.h"
#include "vesprane/editor/pages/ZvEventAvailabilityEditViewController.h"

namespace vesprane {

bool ZvEventAvailabilityEditItem::canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>& calendar) const
{
    return calendar && calendar->supportedAvailabilities() != AvailabilityMask::None;
}

void ZvEventAvailabilityEditItem::refreshFromCalendarItemAndStore()
{
    // Without an event the last value stays, which is Busy at the start.
    if (event())
        _availability = event()->availability();
}

Ref<TableViewCell> ZvEventAvailabilityEditItem::cellForSubitemAtIndexInSubsection(int, int)
{
    return makeDisclosureCell(localized("SHOW_AS", kGeneralTable), CalDisplayStringForAvailability(_availability));
}

Ref<ViewController>
ZvEventAvailabilityEditItem::detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int, int)
{
    const auto page = make<ZvEventAvailabilityEditViewController>(frame);
    page->setAvailability(event()->availability());
    // Without a calendar the page is not told which choices are supported.
    if (const auto calendar = event()->calendar())
        page->setSupportedAvailabilities(calendar->supportedAvailabilities());
    return page;
}

bool ZvEventAvailabilityEditItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    _availability = as<ZvEventAvailabilityEditViewController>(page)->availability();
    // Picking the value the event already has still returns true but reports no commit.
    if (_writeAvailability())
        notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

void ZvEventAvailabilityEditItem::writePendingValue()
{
    _writeAvailability();
}

bool ZvEventAvailabilityEditItem::_writeAvailability()
{
    if (_availability == event()->availability())
        return false;
    event()->setAvailability(_availability);
    return true;
}

} // namespace vesprane
