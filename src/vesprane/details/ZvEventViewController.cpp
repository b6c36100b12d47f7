/*
 * Shows one event as a table whose rows come from a fixed list of detail items. Setting up fills
 * in a missing calendar and dates, hands the event to the items, and sorts those with something to
 * show into sections; the table's callbacks then find the group and item behind a row. A new event
 * is set up at once, while changed options and modifications of the event are gathered into one
 * deferred pass if the view is loaded. A section's number is its index in _sections, so the table
 * has to be reloaded after they are rebuilt.
 */
#include "vesprane/details/ZvEventViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/details/items/ZvEventAlarmDetailItem.h"
#include "vesprane/details/items/ZvEventAttachmentDetailItem.h"
#include "vesprane/details/items/ZvEventAttendeesDetailItem.h"
#include "vesprane/details/items/ZvEventAvailabilityDetailItem.h"
#include "vesprane/details/items/ZvEventCalendarDetailItem.h"
#include "vesprane/details/items/ZvEventCommentDetailItem.h"
#include "vesprane/details/items/ZvEventEditedByDetailItem.h"
#include "vesprane/details/items/ZvEventFacebookButtonDetailItem.h"
#include "vesprane/details/items/ZvEventNotesDetailItem.h"
#include "vesprane/details/items/ZvEventOrganizerDetailItem.h"
#include "vesprane/details/items/ZvEventPreviewDetailItem.h"
#include "vesprane/details/items/ZvEventURLDetailItem.h"
#include "vesprane/people/names/AttendeeSorting.h"

#include <map>

namespace vesprane {

namespace {

constexpr TableViewRowAnimation kRowAnimation = TableViewRowAnimation::Fade;

} // namespace

ZvEventViewController::ZvEventViewController()
{
    const auto title = make<ZvEventTitleDetailItem>();
    title->setEditDelegate(this);
    // Items of one section appear in the order of this list, because _buildSections goes through
    // it from front to back.
    _items = {title,
              make<ZvEventCalendarDetailItem>(),
              make<ZvEventOrganizerDetailItem>(),
              make<ZvEventAttendeesDetailItem>(),
              make<ZvEventAlarmDetailItem>(),
              make<ZvEventAvailabilityDetailItem>(),
              make<ZvEventAttachmentDetailItem>(),
              make<ZvEventURLDetailItem>(),
              make<ZvEventEditedByDetailItem>(),
              make<ZvEventNotesDetailItem>(),
              make<ZvEventPreviewDetailItem>(),
              make<ZvEventCommentDetailItem>(),
              make<ZvEventFacebookButtonDetailItem>()};
    for (const auto& item : _items)
        item->setDelegate(this);
    // A sheet as tall as the rows leaves no row cut at its bottom edge when they fit on the screen.
    setFormSheetFitsContent(true);
}

// The items must exist before the event is set, since setEvent configures them, so the work starts
// with the default constructor.
ZvEventViewController::ZvEventViewController(const Ref<ZvEvent>& event) : ZvEventViewController()
{
    setEvent(event);
}

void ZvEventViewController::setDefaultDatesForEvent(const Ref<ZvEvent>& event)
{
    ZvEventEditViewController::setDefaultDatesForEvent(event);
}

void ZvEventViewController::setEvent(const Ref<ZvEvent>& event)
{
    if (!event) {
        logToConsole("Error: ZvEventViewController setEvent given object of class %@. Description: %@", "(null)",
                     "(null)");
        return;
    }
    // Changes within the same event arrive through the notification instead, so nothing is set up
    // again here.
    if (event == _event)
        return;

    // A comment that is being typed, and a question that is open, are about the event that leaves.
    if (isViewLoaded())
        view()->endEditing();
    // The member is emptied before the dismissal, so code that runs during it no longer finds the
    // question there. Both steps come before _event changes.
    if (const auto question = std::exchange(_openQuestion, nullptr))
        question->dismissWithClickedButtonIndexAnimated(question->cancelButtonIndex(), true);

    _event = event;
    _watchesForDeletion = event->eventIdentifier().has_value();
    // The observation is tied to this one event object and therefore has to be made anew for each
    // event.
    _eventObservation = NotificationCenter::defaultCenter().addObserver(
        ZvEventModifiedNotification, event, weakly(this, &ZvEventViewController::_setNeedsReload));
    // This does not wait for the run loop, so the sections already belong to the new event when
    // the call returns.
    _setUpForEvent();
    if (isViewLoaded())
        _updateNavBarAnimated(false);
}

void ZvEventViewController::setAllowsEditing(bool allows)
{
    if (allows == _allowsEditing)
        return;
    // Typing ends while the old value still stands, so whatever that sets off runs under the rules
    // it began with.
    if (isViewLoaded())
        view()->endEditing();
    _allowsEditing = allows;
    if (isViewLoaded())
        _updateNavBarAnimated(true);
    _setNeedsReload();
}

void ZvEventViewController::setAllowsCalendarPreview(bool allows)
{
    if (!_alwaysShowsCalendarPreview)
        _setOption(_allowsCalendarPreview, allows);
}

void ZvEventViewController::setAlwaysShowsCalendarPreview(bool always)
{
    _alwaysShowsCalendarPreview = always;
    // Turning this off again does not hide the preview: the plain option stays on until
    // setAllowsCalendarPreview(false), which then takes effect.
    if (always)
        _setOption(_allowsCalendarPreview, true);
}

void ZvEventViewController::_setOption(bool& option, bool value)
{
    // The new value is stored before the reload is asked for, because without a loaded view the
    // setup runs at once and reads it. Setting the same value again costs nothing.
    if (std::exchange(option, value) != value)
        _setNeedsReload();
}

Ref<TableView> ZvEventViewController::tableView()
{
    // Called for its effect: it loads the view, and the table with it.
    view();
    return _tableView;
}

void ZvEventViewController::setTopInset(float inset)
{
    if (!_tableView)
        return;
    // Only the top is replaced, so a bottom inset made for the keyboard survives.
    EdgeInsets insets = _tableView->contentInset();
    insets.top = inset;
    _tableView->setContentInset(insets);
    _hasTakenStatusBarInset = false;
}

void ZvEventViewController::setLeftInset(float inset)
{
    _leftInset = inset;
    _placeTable();
}

void ZvEventViewController::setRightInset(float inset)
{
    _rightInset = inset;
    _placeTable();
}

void ZvEventViewController::_placeTable()
{
    // The frame is worked out from the full bounds each time, so repeated calls do not add up. In
    // a view 320 wide, insets of 10 and 20 leave a table 290 wide. Before the view loads, the
    // insets are merely stored.
    if (_tableView)
        _tableView->setFrame(view()->bounds().insetBy({.left = _leftInset, .right = _rightInset}));
}

void ZvEventViewController::_setNeedsReload()
{
    // Several changes in one turn of the run loop share a single setup, as there is one member for
    // the pending reload. Without a view there is no table to spare, and the sections are brought
    // up to date directly.
    if (isViewLoaded())
        _pendingReload = RunLoop::main().after(0, weakly(this, &ZvEventViewController::_reloadIfNeeded));
    else
        _setUpForEvent();
}

void ZvEventViewController::_reloadIfNeeded()
{
    // A setup that ran in the meantime has cancelled the request, and then there is nothing left
    // to do.
    if (_pendingReload)
        _setUpForEvent();
}

void ZvEventViewController::_setUpForEvent()
{
    // This pass answers any waiting request. Cancelling comes first so that a request made during
    // the pass is kept and gets a pass of its own.
    _pendingReload.cancel();
    if (!_event)
        return;
    // The calendar and dates are filled in before the items see the event, since the sections are
    // built from them. Without a store, a missing calendar stays missing.
    const auto store = _event->eventStore();
    if (!_event->calendar() && store)
        _event->setCalendar(store->defaultCalendarForNewEvents());
    if (!_event->hasStartDate())
        setDefaultDatesForEvent(_event);

    for (const auto& item : _items) {
        item->setEventStore(_event, store);
        item->reset();
    }
    _buildSections();
    navigationItem()->setBackButtonTitle(_event->title());
    // Everything above prepares the sections and works without a view; the rest touches the table.
    if (!isViewLoaded())
        return;

    _updateFooterIfNeeded();
    _tableView->reloadData();
    if (isAppearingOrAppeared())
        _updateResponseVisibility();
    // An open question keeps the answer on display as it is until it has been dealt with.
    if (!_isAsking())
        _updateResponse();
    preferredContentSizeDidChange();
}

// Lighter than _setUpForEvent: the sections and their items stay, and only what the items hold for
// their rows is made again. The view must be loaded, as the table is used unchecked.
void ZvEventViewController::_remakeRows()
{
    for (const auto& item : _items)
        item->reset();
    _tableView->reloadData();
    preferredContentSizeDidChange();
}

std::optional<DetailSectionTag> ZvEventViewController::_sectionOfItem(const Ref<ZvEventDetailItem>& item) const
{
    using enum DetailSectionTag;
    // An item without a tag is left out of the table.
    const auto onlyIf = [](bool shows, DetailSectionTag tag) { return shows ? std::optional(tag) : std::nullopt; };
    if (as<ZvEventPreviewDetailItem>(item))
        return onlyIf(_allowsCalendarPreview, CalendarPreview);
    if (as<ZvEventCommentDetailItem>(item))
        return onlyIf(_allowsEditing, Editable);
    // The availability of an event that can be edited is left to the editor.
    if (as<ZvEventAvailabilityDetailItem>(item))
        return onlyIf(_allowsEditing && !_event->isEditable(), Editable);
    return as<ZvEventFacebookButtonDetailItem>(item) ? SocialNetwork : Main;
}

void ZvEventViewController::_buildSections()
{
    const auto calendar = _event->calendar();
    // The map is ordered by tag, so sections follow the order of DetailSectionTag whatever the
    // order of the items. A tag without items gets no entry, so there are no empty sections and a
    // section's number can shift when an option changes.
    std::map<DetailSectionTag, ZvEventDetailGroup::Items> itemsByTag;
    for (const auto& item : _items) {
        // The attendees have to be in place before the item is configured below, because that call
        // decides whether it is shown.
        if (const auto attendees = as<ZvEventAttendeesDetailItem>(item))
            attendees->setAttendees(sortZvParticipantsIgnoringNonHumans(_event, _event->attendees()));
        const auto tag = _sectionOfItem(item);
        // Configuring stands first in the condition so that it also runs for items that have no
        // section at the moment.
        if (item->configureWithCalendarPreview(calendar, _isICSPreview) && tag)
            itemsByTag[*tag].push_back(item);
    }

    _sections.clear();
    for (const auto& [tag, items] : itemsByTag) {
        const auto count = static_cast<int>(items.size());
        // Rows of the main section join into one block and need to know their place in it;
        // elsewhere each item stands alone.
        for (int index = 0; index < count; ++index)
            items[index]->setCellPosition(tag == DetailSectionTag::Main ? positionOfRow(index, count)
                                                                        : CellPosition::Only);
        // The two branches make different types, and the explicit Ref gives them the common one
        // that the conditional needs.
        _sections.push_back(tag == DetailSectionTag::Editable
                                ? Ref<ZvEventDetailGroup>(make<ZvEventEditableDetailGroup>(tag))
                                : make<ZvEventDetailGroup>(tag));
        _sections.back()->setItems(items);
    }
}

Ref<ZvEventDetailGroup> ZvEventViewController::_groupForSection(int section) const
{
    // Null for a number out of range, which the table's callbacks answer with no rows, no cell or
    // an empty title.
    return section >= 0 && section < std::ssize(_sections) ? _sections[section] : nullptr;
}

float ZvEventViewController::_rowWidth() const
{
    // The background is inset on both sides: a table 320 wide with an inset of 10 has rows 300
    // wide.
    return _tableView->bounds().width - 2 * _tableView->backgroundInset();
}

int ZvEventViewController::numberOfSectionsInTableView(const Ref<TableView>&)
{
    return static_cast<int>(_sections.size());
}

int ZvEventViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int section)
{
    const auto group = _groupForSection(section);
    if (!group)
        return 0;
    // The width goes to the items before the group counts its rows, so an item whose rows depend
    // on it has it in time.
    for (const auto& item : group->items())
        item->setRowWidth(_rowWidth());
    return group->numberOfRows();
}

void ZvEventViewController::adjustLayoutForCellTableViewWidthNumRowsInSectionCellRow(const Ref<TableViewCell>& cell,
                                                                                     float width, int rowCount, int row)
{
    if (const auto detailCell = as<ZvEventDetailCell>(cell))
        detailCell->layoutForWidthPosition(width, positionOfRow(row, rowCount));
}

Ref<TableViewCell> ZvEventViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    const auto group = _groupForSection(indexPath.section);
    const auto cell = group ? group->cellForSubitemAtIndex(indexPath.row) : nullptr;
    if (!cell)
        return nullptr;

    using enum TableViewCellAccessoryType;
    const bool leadsOn =
        cell->accessoryType() == DisclosureIndicator || cell->accessoryType() == DetailDisclosureButton;
    // The arrow goes where a tap would lead nowhere; the conditions match those in
    // tableViewDidSelectRowAtIndexPath. The group cannot be null here, since there is a cell.
    if ((leadsOn && !_allowsSubitems) || (group->tag() == DetailSectionTag::Editable && !_allowsEditing))
        cell->setAccessoryType(None);
    // Layout comes last, when the accessory is settled.
    adjustLayoutForCellTableViewWidthNumRowsInSectionCellRow(cell, _rowWidth(), group->numberOfRows(), indexPath.row);
    return cell;
}

std::string ZvEventViewController::tableViewTitleForHeaderInSection(const Ref<TableView>&, int section)
{
    const auto group = _groupForSection(section);
    return group ? group->headerTitle() : std::string();
}

std::optional<float> ZvEventViewController::tableViewHeightForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    const auto group = _groupForSection(indexPath.section);
    const float height = group ? group->defaultCellHeightForSubitemAtIndexForWidth(indexPath.row, _rowWidth()) : 0;
    // A height of zero means that the group has none to give, and no value is returned in its
    // place.
    return height > 0 ? std::optional(height) : std::nullopt;
}

void ZvEventViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath)
{
    const auto group = _groupForSection(indexPath.section);
    int subitem = 0;
    // One item can have several rows, so the row is translated into the item and the index within
    // it.
    const auto item = group ? group->itemAtIndexSubitemIndex(indexPath.row, &subitem) : nullptr;
    // The highlight is cleared before any of the returns below, or it would stay on a row that
    // does nothing.
    tableView->clearSelectionAnimated(true);
    // An item that is being edited must save before another row is acted on; if it refuses, the
    // tap is dropped. A tap on the edited item itself does not force a save.
    if (_editedItem && _editedItem != item && !_editedItem->saveAndDismissWithForce(false))
        return;
    // Rows without a subitem are ignored only while the event can be edited; otherwise the item
    // itself decides what a tap does.
    if (!item || !_allowsSubitems || (_canEdit() && !group->hasSubitemForIndexPathRow(indexPath.row)))
        return;
    if (group->tag() != DetailSectionTag::Editable || _allowsEditing)
        item->eventViewControllerDidSelectSubitem(this, subitem);
}

void ZvEventViewController::eventItemDidStartEditing(const Ref<ZvEventDetailItem>& item)
{
    _editedItem = item;
    preferredContentSizeDidChange();
}

void ZvEventViewController::eventItemDidEndEditing(const Ref<ZvEventDetailItem>&)
{
    _editedItem = nullptr;
}

void ZvEventViewController::eventItemDidCommit(const Ref<ZvEventDetailItem>& item)
{
    // Items are configured with the calendar, so another calendar can change which of them are
    // shown. The reload follows in either case and keeps the table in step with _sections.
    if (as<ZvEventCalendarDetailItem>(item))
        _buildSections();
    tableView()->reloadData();
}

void ZvEventViewController::detailItemWantsRowReload(const Ref<ZvEventDetailItem>&, IndexPath row)
{
    tableView()->reloadRowsAtIndexPathsWithRowAnimation({row}, kRowAnimation);
}

void ZvEventViewController::detailItemWantsRowInsertionsRowDeletionsRowReloads(const Ref<ZvEventDetailItem>&,
                                                                               const Rows& insertions,
                                                                               const Rows& deletions,
                                                                               const Rows& reloads)
{
    const auto table = tableView();
    // The three lists go into one batch so that the table moves from the old rows to the new in
    // one step. The item must have changed its rows already, so that the count given for the
    // section agrees with the lists.
    table->beginUpdates();
    table->insertRowsAtIndexPathsWithRowAnimation(insertions, kRowAnimation);
    table->deleteRowsAtIndexPathsWithRowAnimation(deletions, kRowAnimation);
    table->reloadRowsAtIndexPathsWithRowAnimation(reloads, kRowAnimation);
    table->endUpdates();
}

void ZvEventViewController::detailItemWantsIndexPathsScrolledToVisible(const Ref<ZvEventDetailItem>&, const Rows& rows)
{
    constexpr float kMargin = 10;
    // The null rectangle adds nothing to a union, whereas a zero one would draw in the table's
    // origin. With no rows it stays null, and nothing is scrolled.
    Rect all = Rect::null();
    for (const IndexPath row : rows)
        all = all.unionWith(tableView()->rectForRowAtIndexPath(row));
    // The negative inset enlarges the area: rows from 100 to 140 are shown with the space from 90
    // to 150.
    if (!all.isEmpty())
        tableView()->scrollRectToVisibleAnimated(all.insetBy(0, -kMargin), true);
}

void ZvEventViewController::detailItemPerformActionsOnCellAtIndexPathActions(
    const Ref<ZvEventDetailItem>&, IndexPath row, const std::function<void(const Ref<TableViewCell>&)>& actions)
{
    // The actions run before this returns and are not kept, so they may refer to the caller's
    // locals.
    actions(tableView()->cellForRowAtIndexPath(row));
}

} // namespace vesprane
