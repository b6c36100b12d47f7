/*
 * Shows the item's calendar in one row and opens a page to pick another when the store has more
 * than one writable calendar for the entity type. That single test decides whether the row can be
 * configured, whether it looks tappable and whether a page is made, so the three agree. A commit
 * writes the new calendar to the item before it notifies.
 */
#include "vesprane/editor/items/ZvCalendarItemCalendarEditItem.h"

#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/colors/ColorDots.h"
#include "vesprane/core/items/DisplayStrings.h"
#include "vesprane/editor/pages/ZvCalendarEditItemViewController.h"

#include <algorithm>

namespace vesprane {

bool ZvCalendarItemCalendarEditItem::_hasChoice() const
{
    return store() && store()->readWriteCalendarCountForEntityType(_entityType) > 1;
}

bool ZvCalendarItemCalendarEditItem::canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>&) const
{
    const auto& item = calendarItem();
    // A saved item with attendees stays in its calendar; a new one may still be moved even when
    // people are invited.
    return item && (item->isNew() || !item->hasAttendees()) && _hasChoice();
}

bool ZvCalendarItemCalendarEditItem::shouldAppearWithVisibility(EditItemVisibility visibility) const
{
    return _entityType == EntityType::Event || visibility == EditItemVisibility::Expanded;
}

Ref<TableViewCell> ZvCalendarItemCalendarEditItem::cellForSubitemAtIndexInSubsection(int subitem, int subsection)
{
    const auto cell = make<TableViewCell>(TableViewCellStyle::Value1);
    cell->textLabel()->setText(ZvCalendarEditItemViewController::titleForEntityType(_entityType));
    if (_entityType == EntityType::Event)
        cell->detailTextLabel()->setAttributedText(CalendarTitleWithDotAttributedString(calendarItem()->calendar()));
    else
        cell->detailTextLabel()->setText(_listTitle());

    if (_hasChoice())
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    else
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    addStylingToCellForSubitemAtIndexInSubsection(cell, subitem, subsection);
    return cell;
}

std::string ZvCalendarItemCalendarEditItem::_listTitle() const
{
    const auto list = calendarItem()->calendar();
    if (!list || !list->title())
        return localized("UNTITLED_CALENDAR", kGeneralTable);

    std::string title = CalDisplayedTitleForCalendar(list);
    // Two writable lists both titled "Home" are told apart by adding the title of their source.
    // The list itself has to be left out of the search, or it would count as its own namesake.
    const auto isNamesake = [&](const Ref<ZvCalendar>& other) {
        return !isEqual(other, list) && CalDisplayedTitleForCalendar(other) == title;
    };
    if (std::ranges::none_of(store()->readWriteCalendarsForEntityType(_entityType), isNamesake))
        return title;
    return localized("CALENDAR_DISAMBIGUATION_FORMAT", kEventEditingTable, title,
                     CalDisplayedTitleForSource(list->source(), true));
}

Ref<ViewController>
ZvCalendarItemCalendarEditItem::detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int, int)
{
    if (!_hasChoice())
        return nullptr;
    const auto page = make<ZvCalendarEditItemViewController>(frame, store(), styleProvider(), _entityType);
    page->setSelectedCalendar(calendarItem()->calendar());
    return page;
}

bool ZvCalendarItemCalendarEditItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    const auto chosen = as<ZvCalendarEditItemViewController>(page)->selectedCalendar();
    // Picking the calendar the item already has writes nothing and sends no notification, which
    // spares a needless reconfiguration of the form.
    if (chosen && !isEqual(chosen, calendarItem()->calendar())) {
        calendarItem()->setCalendar(chosen);
        notifySubitemDidCommitInSubsection(0, 0);
    }
    return true;
}

} // namespace vesprane
