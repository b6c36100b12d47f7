/*
 * Fits the general item editor to events: it supplies the form's items, saves and rolls back the
 * event, and provides the event wording. `_editItems` makes the list and keeps hold of the date
 * and alarm items, so that a changed time zone option or moved dates can make them reread the
 * event before the table reloads. A flag marks the form as in transition while it appears or
 * disappears, and rotation is tried again when that ends.
 */
#include "vesprane/editor/ZvEventEditor.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/editor/items/ZvCalendarItemAlarmEditItem.h"
#include "vesprane/editor/items/ZvCalendarItemCalendarEditItem.h"
#include "vesprane/editor/items/ZvCalendarItemTitleInlineEditItem.h"
#include "vesprane/editor/items/ZvEventAttachmentsEditItem.h"
#include "vesprane/editor/items/ZvEventAttendeesEditItem.h"
#include "vesprane/editor/items/ZvEventAvailabilityEditItem.h"
#include "vesprane/editor/items/ZvEventDateEditItem.h"
#include "vesprane/editor/items/ZvEventDeleteButtonEditItem.h"
#include "vesprane/editor/items/ZvEventRecurrenceEditItem.h"
#include "vesprane/editor/items/ZvEventURLAndNotesInlineEditItem.h"

namespace vesprane {

Ref<ZvEvent> ZvEventEditor::event() const
{
    return as<ZvEvent>(calendarItem());
}

void ZvEventEditor::setEvent(const Ref<ZvEvent>& event)
{
    setCalendarItem(event);
    // Comes second because `preferredTitle` reads the event just set.
    setTitle(preferredTitle());
}

ZvCalendarItemEditor::Items ZvEventEditor::_editItems()
{
    // Kept in fields as well as in the list, because later refreshes address the date and alarm
    // items directly. Both are null until the list is made.
    _dateItem = make<ZvEventDateEditItem>();
    _alarmItem = make<ZvCalendarItemAlarmEditItem>();
    const auto deleteItem = make<ZvEventDeleteButtonEditItem>();
    deleteItem->setDeleteButtonTargetAction(this, &ZvEventEditor::deleteClicked);

    Items items{
        make<ZvCalendarItemTitleInlineEditItem>(), _dateItem,  make<ZvEventRecurrenceEditItem>(),
        make<ZvEventAttendeesEditItem>(),          _alarmItem, make<ZvCalendarItemCalendarEditItem>(EntityType::Event),
        make<ZvEventAvailabilityEditItem>(),
    };
    if (_showAttachments)
        items.emplace_back(make<ZvEventAttachmentsEditItem>());
    items.emplace_back(make<ZvEventURLAndNotesInlineEditItem>());
    items.emplace_back(deleteItem);
    return items;
}

void ZvEventEditor::prepareEditItems()
{
    // Called for its effect: the date item must exist before the next lines use it.
    editItems();
    _dateItem->setShowsAllDay(event() && event()->changingAllDayPropertyIsAllowed());
    _dateItem->setSupportsTimeZone(showsTimeZone());
    ZvCalendarItemEditor::prepareEditItems();
}

void ZvEventEditor::setShowsTimeZone(bool shows)
{
    if (shows == showsTimeZone())
        return;
    ZvCalendarItemEditor::setShowsTimeZone(shows);
    // Before the items exist there is nothing to refresh: `prepareEditItems` hands the option to
    // the date item later.
    if (!_dateItem)
        return;

    // The option decides in which zone the times are shown, so they are read again.
    _dateItem->endInlineEditing();
    _dateItem->setSupportsTimeZone(shows);
    _dateItem->refreshFromCalendarItemAndStore();
    tableView()->reloadData();
}

void ZvEventEditor::refreshStartAndEndDates()
{
    ZvCalendarItemEditor::refreshStartAndEndDates();
    if (!_dateItem || !event())
        return;

    // Both items reread the event before their sections reload, or the rows would be drawn from
    // old values.
    _dateItem->refreshFromCalendarItemAndStore();
    _alarmItem->refreshFromCalendarItemAndStore();
    tableView()->reloadSectionsWithRowAnimation(
        {firstSectionForEditItem(_dateItem), firstSectionForEditItem(_alarmItem)}, TableViewRowAnimation::None);
}

std::optional<Error> ZvEventEditor::saveCalendarItemWithSpanError(Span span)
{
    const auto edited = event();
    // An event that has attendees but does not allow changes to them is saved with its attendee
    // list emptied. If that save fails the list is put back, so the event has its attendees again
    // for another try; after a success it stays empty.
    if (!edited->hasAttendees() || edited->allowsAttendeeModifications())
        return store()->saveEventSpanError(edited, span);

    const auto attendees = edited->attendees();
    edited->setAttendees({});
    auto error = store()->saveEventSpanError(edited, span);
    if (error)
        edited->setAttendees(attendees);
    return error;
}

void ZvEventEditor::_revertEvent()
{
    event()->rollback();
}

bool ZvEventEditor::_canDetachSingleOccurrence() const
{
    return event()->canDetachSingleOccurrence();
}

std::string ZvEventEditor::preferredTitle() const
{
    return localized(!event() || event()->isNew() ? "ADD_EVENT" : "EDIT_EVENT", kEventEditingTable);
}

std::string ZvEventEditor::defaultTitleForCalendarItem() const
{
    return localized("UNTITLED_EVENT", kGeneralTable);
}

std::string ZvEventEditor::defaultAlertTitle() const
{
    return localized("CANNOT_SAVE_EVENT", kEventEditingTable);
}

std::string ZvEventEditor::_nameForDeleteButton() const
{
    return localized("DELETE_EVENT", kEventEditingTable);
}

std::vector<std::string> ZvEventEditor::notificationNamesForLocaleChange() const
{
    return {CalLocaleChangedNotification};
}

Ref<View> ZvEventEditor::_viewForSheet()
{
    // The item being edited may offer a view of its own; with no such item, or when it offers
    // none, the form's view serves.
    const auto page = currentEditItem() ? currentEditItem()->viewForActionSheet() : nullptr;
    return page ? page : view();
}

void ZvEventEditor::setBackgroundColor(const std::optional<Color>& color)
{
    _backgroundColor = color;
    _applyBackgroundColor();
}

void ZvEventEditor::_applyBackgroundColor()
{
    // A color set before the view has loaded waits in the field, and `loadView` calls this again
    // to apply it. Without a color the view keeps the background it has.
    if (_backgroundColor && isViewLoaded())
        view()->setBackgroundColor(*_backgroundColor);
}

void ZvEventEditor::loadView()
{
    ZvCalendarItemEditor::loadView();
    _applyBackgroundColor();
}

void ZvEventEditor::viewWillAppear(bool animated)
{
    // Raised before the base class acts and lowered in `viewDidAppear` after it has finished, so
    // that its work falls within the transition.
    _isTransitioning = true;
    ZvCalendarItemEditor::viewWillAppear(animated);
}

void ZvEventEditor::viewDidAppear(bool animated)
{
    ZvCalendarItemEditor::viewDidAppear(animated);
    _endTransition();
}

void ZvEventEditor::viewWillDisappear(bool animated)
{
    _isTransitioning = true;
    ZvCalendarItemEditor::viewWillDisappear(animated);
}

void ZvEventEditor::viewDidDisappear(bool animated)
{
    ZvCalendarItemEditor::viewDidDisappear(animated);
    _endTransition();
}

void ZvEventEditor::_endTransition()
{
    // Cleared before the attempt, so that whatever runs during it finds the transition over.
    _isTransitioning = false;
    attemptRotationToDeviceOrientation();
}

} // namespace vesprane
