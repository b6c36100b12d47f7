/*
 * Shows the event's calendar and lets the user move the event to another.
 * configureWithCalendarPreview works out whether a move is possible and stores the answer, which
 * the cell and the edit page then read, so it has to run before them. A commit sets the new
 * calendar only when one was chosen and it differs from the present one.
 */
#include "vesprane/details/items/ZvEventCalendarDetailItem.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/colors/ColorDots.h"
#include "vesprane/details/cells/DetailStyle.h"
#include "vesprane/editor/pages/ZvCalendarEditItemViewController.h"

namespace vesprane {

bool ZvEventCalendarDetailItem::_canChangeCalendar() const
{
    const auto calendar = event()->calendar();
    const auto source = calendar ? calendar->source() : nullptr;
    if (!store() || !source || !calendar->allowsContentModifications())
        return false;
    // Without attendees, any writable calendar in the store will do. More than one is needed,
    // since the present calendar is itself writable and counts.
    if (!event()->hasAttendees())
        return store()->readWriteCalendarCountForEntityType(EntityType::Event) > 1;
    // With attendees the event has to stay within its source, so only that source's calendars
    // count. Two writable calendars elsewhere do not help if this source has just one.
    return !source->constraints().requiresOutgoingInvitationsInDefaultCalendar &&
           source->readWriteCalendarsForEntityType(EntityType::Event).size() > 1;
}

bool ZvEventCalendarDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>&, bool isPreview)
{
    setAllowsEditing(_canChangeCalendar());
    return !isPreview;
}

Ref<TableViewCell> ZvEventCalendarDetailItem::makeCell()
{
    // The value starts out empty because the title with its dot is attributed text, set on the
    // label further down.
    const auto cell = makeDetailValueCell(localized("CALENDAR", kGeneralTable), "", allowsEditing());
    AttributedText title = CalendarTitleWithDotAttributedString(event()->calendar());
    // The range spans the whole string, so that every part of the title takes the font and colour
    // of a detail value.
    title.changeAttributes({0, title.string().size()}, [](TextAttributes& attributes) {
        attributes.font = detailBodyFont();
        attributes.color = detailSecondaryColor();
    });
    cell->detailTextLabel()->setAttributedText(title);
    return cell;
}

Ref<ViewController> ZvEventCalendarDetailItem::detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame, int)
{
    if (!allowsEditing())
        return nullptr;
    const auto page = make<ZvCalendarEditItemViewController>(frame, store());
    // Limits the page in the same way as _canChangeCalendar does for an event with attendees.
    page->setLimitToSource(event()->hasAttendees());
    page->setSelectedCalendar(event()->calendar());
    return page;
}

bool ZvEventCalendarDetailItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    const auto chosen = as<ZvCalendarEditItemViewController>(page)->selectedCalendar();
    if (chosen && !isEqual(chosen, event()->calendar())) {
        event()->setCalendar(chosen);
        notifySubitemDidCommit(0);
    }
    return true;
}

} // namespace vesprane
