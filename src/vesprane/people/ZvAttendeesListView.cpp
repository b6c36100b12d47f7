/*
 * Shows an event's attendees as a table that is its own data source and delegate. Each load
 * replaces the sorted list of people and the permission to show answers, then makes the table read
 * its rows from them. A change to the event runs the same load again, and a tap is passed on to a
 * weakly held delegate.
 */
#include "vesprane/people/ZvAttendeesListView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/tallix/objects/ZvParticipant.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/colors/StatusImages.h"
#include "vesprane/people/names/AttendeeSorting.h"
#include "vesprane/people/names/IdentityStrings.h"

namespace vesprane {

ZvAttendeesListView::ZvAttendeesListView(const Rect& frame, const Ref<ZvEvent>& event)
    : TableView(frame, TableViewStyle::Grouped), _event(event)
{
    setAutoresizingMask(Autoresizing::FlexibleSize);
}

void ZvAttendeesListView::didConstruct()
{
    // The data source is set before the first load, because reloading asks it for rows.
    setDataSource(this);
    setDelegate(this);
    loadAttendees();
    // Without an event there is nothing to observe, and the list stays empty.
    if (_event) {
        _eventObservation = NotificationCenter::defaultCenter().addObserver(
            ZvEventModifiedNotification, _event, weakly(this, &ZvAttendeesListView::eventModified));
    }
}

void ZvAttendeesListView::loadAttendees()
{
    if (_event) {
        // The permission is worked out anew with each load, since a change to the event may alter
        // it.
        _shouldShowStatusImages = CanSeeAttendeeStatuses(_event);
        _attendees = sortZvParticipantsIgnoringNonHumans(_event, _event->attendees());
    }
    // Both fields must be up to date before this, as the rows are built from them. The list then
    // goes back to its top, also when the event changes while the user has scrolled down.
    reloadData();
    setContentOffset({});
}

int ZvAttendeesListView::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    return static_cast<int>(_attendees.size());
}

Ref<TableViewCell> ZvAttendeesListView::tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    const auto& attendee = _attendees[indexPath.row];
    // Each row gets a new cell, so no image from another row has to be cleared when answers are
    // hidden.
    const auto cell = make<TableViewCell>();
    cell->textLabel()->setText(displayName(attendee).value_or(""));
    if (_shouldShowStatusImages)
        cell->imageView()->setImage(ImageForParticipantStatus(attendee->participantStatus()));
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void ZvAttendeesListView::tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    // A reference of its own keeps the attendee alive even if the delegate's work leads to a
    // reload that replaces the list.
    const auto attendee = _attendees[indexPath.row];
    if (const auto delegate = _attendeeDelegate.lock())
        delegate->attendeeSelected(attendee);
}

} // namespace vesprane
