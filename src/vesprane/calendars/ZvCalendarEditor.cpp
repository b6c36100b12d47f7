/*
 * Edits an existing calendar or makes a new one through a list of edit items, each of which
 * supplies one section of the table. loadView builds the items, done lets them write their state
 * into the calendar and saves it to the store, and cancel rolls the calendar back. While the
 * screen is open, changes in the store refresh the rows or close the editor if the calendar has
 * gone. Each ending goes through _complete, which informs the delegate; removing the screen is
 * left to that delegate.
 */
#include "vesprane/calendars/ZvCalendarEditor.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/Errors.h"
#include "platform/tallix/ZvEventStore.h"
#include "platform/tallix/objects/ZvCalendar.h"
#include "platform/toolkit/navigation/NavigationItem.h"
#include "vesprane/calendars/CellStyling.h"
#include "vesprane/calendars/items/ZvCalendarColorEditItem.h"
#include "vesprane/calendars/items/ZvCalendarDeleteButtonEditItem.h"
#include "vesprane/calendars/items/ZvCalendarTitleEditItem.h"
#include "vesprane/calendars/sharing/ZvCalendarPublishingEditItem.h"
#include "vesprane/calendars/sharing/ZvCalendarShareesEditItem.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenTint.h"
#include "vesprane/core/ValidationAlert.h"
#include "vesprane/core/dates/SharedCalendar.h"

#include <algorithm>

namespace vesprane {

namespace {

// Chooses the question by what the calendar may contain, not by the kind the editor was opened
// for. Other masks give an empty text.
std::string deleteQuestion(EntityMask contents)
{
    switch (contents) {
    case EntityMask::Events: return localized("DELETE_CALENDAR_CONFIRMATION_EVENTS_ONLY", kGeneralTable);
    case EntityMask::Reminders: return localized("DELETE_CALENDAR_CONFIRMATION_REMINDERS_ONLY", kGeneralTable);
    case EntityMask::EventsAndReminders: return localized("DELETE_CALENDAR_CONFIRMATION", kGeneralTable);
    default: return {};
    }
}

// Used to find out whether an account's calendars exist beside the local ones.
bool isOnServer(const Ref<ZvCalendar>& calendar)
{
    return calendar->type() == CalendarType::CalDAV || calendar->type() == CalendarType::Groupware;
}

} // namespace

// A null calendar means that a new one is to be made. No source is set in that case, so
// _makeCalendar leaves the new calendar as the store's factory call returns it.
ZvCalendarEditor::ZvCalendarEditor(const Ref<ZvCalendar>& calendar, const Ref<ZvEventStore>& eventStore,
                                   EntityType entityType)
    : _calendar(calendar), _eventStore(eventStore), _entityType(entityType), _isNewCalendar(!calendar)
{
    setModalInPopover(true);
    setHidesBottomBarWhenPushed(true);
}

// The source is kept until done, when _makeCalendar assigns it; until then no calendar object
// exists.
ZvCalendarEditor::ZvCalendarEditor(const Ref<ZvSource>& source, const Ref<ZvEventStore>& eventStore,
                                   EntityType entityType)
    : _source(source), _eventStore(eventStore), _entityType(entityType), _isNewCalendar(true)
{
    setModalInPopover(true);
}

void ZvCalendarEditor::setEventStore(const Ref<ZvEventStore>& store)
{
    // Before the view has loaded it is enough to keep the store, since viewDidLoad starts the
    // observation.
    if (std::exchange(_eventStore, store) == store || !isViewLoaded())
        return;
    _observeStore();
    // An empty notification names no objects and so counts as a change of everything, which
    // refreshes the rows.
    _eventStoreChanged({});
}

// May be called before the items exist; _setUpItem then passes the provider on to each of them.
void ZvCalendarEditor::setStyleProvider(const Ref<ZvStyleProvider>& provider)
{
    _styleProvider = provider;
    for (const auto& item : _editItems)
        item->setStyleProvider(provider);
}

// The order of the list is the order of the sections. Items that cannot be configured for the
// calendar are removed before the rest are set up, so every remaining item has a section.
void ZvCalendarEditor::_makeEditItems()
{
    // Kept apart from the list because viewWillAppear resets it, even if it was removed from the
    // list below.
    _shareesItem = make<ZvCalendarShareesEditItem>();
    _editItems = {make<ZvCalendarTitleEditItem>(), _shareesItem, make<ZvCalendarColorEditItem>(),
                  make<ZvCalendarPublishingEditItem>()};
    std::erase_if(_editItems, [this](const auto& item) { return !item->configureWithCalendar(_calendar); });

    for (const auto& item : _editItems)
        _setUpItem(item);
    _updateDeleteRow();
}

void ZvCalendarEditor::_setUpItem(const Ref<ZvCalendarEditItem>& item)
{
    item->setStyleProvider(_styleProvider);
    item->setCalendarStore(_calendar, _eventStore);
    item->setDelegate(this);
}

// Brings the delete row into line with what is allowed now and returns whether anything changed.
// The row is added at the end, so the other items keep their section numbers. The table is not
// reloaded here.
bool ZvCalendarEditor::_updateDeleteRow()
{
    const auto shown = std::ranges::find_if(
        _editItems, [](const auto& item) { return as<ZvCalendarDeleteButtonEditItem>(item) != nullptr; });
    const bool shows = _shouldShowDeleteButton();
    if (shows == (shown != _editItems.end()))
        return false;
    if (shows) {
        const auto deleteItem = make<ZvCalendarDeleteButtonEditItem>();
        deleteItem->setDeleteButtonTargetAction(this, &ZvCalendarEditor::_deleteClicked);
        _setUpItem(deleteItem);
        _editItems.push_back(deleteItem);
    } else {
        _editItems.erase(shown);
        // A confirmation that is still open would offer a deletion that is no longer allowed, so
        // it is closed as if cancelled.
        if (const auto sheet = _deleteSheet.lock())
            sheet->dismissWithClickedButtonIndexAnimated(sheet->cancelButtonIndex(), true);
    }
    return true;
}

bool ZvCalendarEditor::_shouldShowDeleteButton() const
{
    // These conditions come first, so not even the exception for local calendars can offer the
    // deletion of an immutable one.
    if (_isNewCalendar || !_calendar || !_eventStore || _calendar->isImmutable() ||
        !_calendar->constraints().allowsCalendarAddDeleteModify)
        return false;

    // A source keeps its last calendar of the editor's kind (events or reminders), except the local one when there is
    // an account to put them in.
    if (_calendar->type() == CalendarType::Local &&
        std::ranges::any_of(_eventStore->calendarsForEntityType(_entityType), isOnServer))
        return true;
    // With two event calendars in a source, either can be deleted from an event editor; once one
    // has gone, the other loses its row. Calendars that hold only reminders do not count there.
    return _calendar->source()->calendarsForEntityType(_entityType).size() >= 2;
}

void ZvCalendarEditor::loadView()
{
    setTitle(localized(_isNewCalendar ? "ADD_CALENDAR" : "EDIT_CALENDAR", kGeneralTable));
    // The items must exist before the table gets its data source, because the table's questions
    // are answered from them.
    _makeEditItems();

    _tableView = makeStyledTable(_styleProvider);
    // Made opaque so that nothing behind the table shows through.
    _tableView->setBackgroundColor(_tableView->backgroundColor().withAlpha(1));
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    _tableView->setAvoidsKeyboard(true);
    if (!isTablet())
        _tableView->setKeyboardDismissMode(KeyboardDismissMode::OnDrag);
    setView(_tableView);

    // Headers are put into upper case by the rules of the current locale each time they are asked
    // for, so a reload is enough to renew them.
    _localeObservation = NotificationCenter::defaultCenter().addObserver(
        CalLocaleChangedNotification, weakly(_tableView.get(), &TableView::reloadData));
}

void ZvCalendarEditor::viewDidLoad()
{
    _observeStore();
    navigationItem()->setLeftBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Cancel, weakly(this, &ZvCalendarEditor::cancel)));
    navigationItem()->setRightBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Done, weakly(this, &ZvCalendarEditor::done)));
    // Stays disabled until an item reports through calendarItemStartedEditing that the user has
    // begun to change something.
    navigationItem()->rightBarButtonItem()->setEnabled(false);
}

void ZvCalendarEditor::viewWillAppear(bool)
{
    applyCalendarTint(*this);
    // Runs each time the screen comes back, for example from a screen pushed on top of it, so that
    // the sharees and the rows are up to date.
    _shareesItem->reset();
    _tableView->reloadData();
}

void ZvCalendarEditor::viewDidAppear(bool)
{
    // The title item is put first in the list, so a new calendar can be named at once.
    if (_isNewCalendar)
        _editItems.front()->becomeFirstResponder();
}

void ZvCalendarEditor::viewWillLayoutSubviews()
{
    for (const auto& item : _editItems)
        item->layoutForWidth(view()->bounds().width);
}

Size ZvCalendarEditor::preferredContentSize()
{
    // Before the table exists there is nothing to measure, and the size is empty.
    return _tableView ? _tableView->sizeThatFits(kLargestPopoverContent) : Size();
}

void ZvCalendarEditor::calendarItemStartedEditing(const Ref<ZvCalendarEditItem>&)
{
    if (const auto doneItem = navigationItem()->rightBarButtonItem())
        doneItem->setEnabled(true);
}

// An item's section is its position in the list, or -1 if it was removed or never added.
int ZvCalendarEditor::sectionForCalendarEditItem(const Ref<ZvCalendarEditItem>& item)
{
    const auto found = std::ranges::find(_editItems, item);
    return found == _editItems.end() ? -1 : static_cast<int>(found - _editItems.begin());
}

void ZvCalendarEditor::done()
{
    // A new calendar stays local to this call until it has been saved. If saving fails, _calendar
    // is still null, and the next tap on Done makes a fresh one from the items' state.
    const Ref<ZvCalendar> calendar = _calendar ? _calendar : _makeCalendar();
    for (const auto& item : _editItems)
        item->saveStateToCalendar(calendar);

    // With nothing changed the store is not called, and the delegate hears Cancelled, which spares
    // it a reload.
    if (!calendar->hasChanges()) {
        _complete(CalendarEditorAction::Cancelled);
    } else if (const auto error = _eventStore->saveCalendarError(calendar)) {
        logToConsole("Calendar unable to save: %@", error);
        // The editor stays open after a failure, so the user can correct the entry and try again.
        presentCalendarSaveFailure(_failureToTell(*error));
    } else {
        // Set before the delegate is told, because the delegate may ask the editor for the
        // calendar, as the chooser does in import mode.
        _calendar = calendar;
        _complete(_isNewCalendar ? CalendarEditorAction::Created : CalendarEditorAction::Saved);
    }
}

Error ZvCalendarEditor::_failureToTell(const Error& error) const
{
    // Of a calendar that exists, an account or the calendar itself forbids only a new name: the rest can be saved.
    const bool refusesName = !_isNewCalendar && (hasCode(error, ZvErrorCode::SourceDoesNotAllowCalendarChanges) ||
                                                 hasCode(error, ZvErrorCode::CalendarIsImmutable));
    // Domain and code are kept and only the description is replaced. For a new calendar the same
    // codes pass through unchanged, since there it is not just the name that is refused.
    return refusesName ? Error{error.domain, error.code, localized("CALENDAR_CANNOT_BE_RENAMED", kGeneralTable)}
                       : error;
}

Ref<ZvCalendar> ZvCalendarEditor::_makeCalendar() const
{
    const auto calendar = ZvCalendar::calendarForEntityTypeEventStore(_entityType, _eventStore);
    if (_source) {
        calendar->setSource(_source);
        // The position is asked of the source the calendar goes into, so it is set only when a
        // source was given.
        calendar->setDisplayOrder(_source->displayOrderForNewCalendar());
    }
    return calendar;
}

void ZvCalendarEditor::cancel()
{
    // The items write straight into an existing calendar when Done is tapped, so changes from a
    // failed save may still be there. A new calendar was never stored in _calendar and needs no
    // rollback.
    if (_calendar && _calendar->hasChanges())
        _calendar->rollback();
    _complete(CalendarEditorAction::Cancelled);
}

void ZvCalendarEditor::_deleteClicked()
{
    require(_calendar != nullptr, "ZvCalendarEditor::_deleteClicked: There is no calendar to delete.");
    const auto sheet =
        make<ActionSheet>(deleteQuestion(_calendar->allowedEntityTypes()), this,
                          localized("CANCEL", kEventEditingTable), localized("DELETE_CALENDAR", kGeneralTable));
    // Remembered so that _complete or a vanishing delete row can close the sheet.
    _deleteSheet = sheet;
    sheet->showInView(view());
}

void ZvCalendarEditor::actionSheetClickedButtonAtIndex(const Ref<ActionSheet>& sheet, int buttonIndex)
{
    // Cleared first: a successful deletion goes on to _complete, which would otherwise try to
    // dismiss the sheet that was just answered.
    _deleteSheet = nullptr;
    if (buttonIndex == sheet->destructiveButtonIndex())
        _deleteCalendar();
}

void ZvCalendarEditor::_deleteCalendar()
{
    // The store is told which kind to delete the calendar for, and that follows the editor's
    // entity type, not the calendar's contents.
    const auto kind = _entityType == EntityType::Event ? ObjectEntityType::Event : ObjectEntityType::Reminder;
    if (const auto error = _eventStore->deleteCalendarForEntityTypeError(_calendar, kind)) {
        logToConsole("Calendar unable to delete: %@", error);
        PresentValidationAlertWithDefaultTitle(*error, localized("CANNOT_DELETE_CALENDAR", kGeneralTable));
        // A failed deletion leaves the editor open with its calendar unchanged in _calendar.
        return;
    }
    _complete(CalendarEditorAction::Deleted);
}

void ZvCalendarEditor::_observeStore()
{
    // The old observation ends even if there is no new store, so the editor does not go on
    // reacting to a store it has let go.
    _storeObservation.cancel();
    if (_eventStore) {
        _storeObservation = NotificationCenter::defaultCenter().addObserver(
            ZvEventStoreChangedNotification, _eventStore, weakly(this, &ZvCalendarEditor::_eventStoreChanged));
    }
}

void ZvCalendarEditor::_eventStoreChanged(const Notification& notification)
{
    // The editor's own deletion comes back as a change while the screen is still sliding out.
    if (_isNewCalendar || !_calendar || _hasCompleted)
        return;
    // A calendar that no longer belongs to a store has been deleted elsewhere, and the editor
    // closes as if it had deleted it itself.
    if (!_calendar->eventStore()) {
        _complete(CalendarEditorAction::Deleted);
        return;
    }

    // A change of the calendar's account names the account, and what it allows decides the rows.
    const auto* const objects = notification.get<std::vector<ZvObjectID>>(ZvEventStoreChangedObjectIDsUserInfoKey);
    // Dereferences the list, so it may be called only after the list has been found to exist; the
    // order of the tests below ensures that.
    const auto names = [&](const ZvObjectID& object) { return std::ranges::find(*objects, object) != objects->end(); };
    const auto source = _calendar->source();
    // A change that names only other calendars or accounts is skipped. A missing or empty list
    // could concern this calendar, so the rows are remade.
    if (objects && !objects->empty() && !names(_calendar->objectID()) && !(source && names(source->objectID())))
        return;
    _remakeRows();
}

void ZvCalendarEditor::_remakeRows()
{
    // Comes before the reload, since adding or removing the delete item changes the number of
    // sections. The resets also have to come first, because the reload asks the items for their
    // cells.
    _updateDeleteRow();
    for (const auto& item : _editItems)
        item->reset();
    _tableView->reloadData();
}

void ZvCalendarEditor::_complete(CalendarEditorAction action)
{
    // Set before the delegate is called, so that store changes arriving from then on are ignored.
    _hasCompleted = true;
    // A sheet left open, for example when the calendar was deleted elsewhere, must not outlast the
    // editor.
    if (const auto sheet = _deleteSheet.lock())
        sheet->dismissWithClickedButtonIndexAnimated(sheet->cancelButtonIndex(), true);
    if (const auto listener = delegate())
        listener->calendarEditorDidCompleteWithAction(this, action);
}

int ZvCalendarEditor::tableViewNumberOfRowsInSection(const Ref<TableView>&, int section)
{
    // The section number is used as an index without a check, so the sections the table knows must
    // match _editItems; a change to the list has to be followed by a reload.
    return _editItems[section]->numberOfSubitems();
}

Ref<TableViewCell> ZvCalendarEditor::tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    return _editItems[indexPath.section]->cellForSubitemAtIndex(indexPath.row);
}

std::string ZvCalendarEditor::tableViewTitleForHeaderInSection(const Ref<TableView>&, int section)
{
    return uppercased(_editItems[section]->headerTitle(), Environment::current().locale());
}

Ref<View> ZvCalendarEditor::tableViewViewForFooterInSection(const Ref<TableView>&, int section)
{
    return _editItems[section]->footerViewForSection();
}

float ZvCalendarEditor::tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section)
{
    // The item is laid out for the present width first, because the height of its footer can
    // depend on it.
    _editItems[section]->layoutForWidth(tableView->bounds().width);
    return _editItems[section]->footerHeightForSection();
}

std::optional<float> ZvCalendarEditor::tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                        IndexPath indexPath)
{
    // The inset counts on both sides: a table 320 wide with an inset of 10 leaves 300 for the
    // cell.
    const float width = tableView->bounds().width - 2 * tableView->backgroundInset();
    return _editItems[indexPath.section]->defaultCellHeightForSubitemAtIndexForWidth(indexPath.row, width);
}

void ZvCalendarEditor::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath)
{
    const auto cell = tableView->cellForRowAtIndexPath(indexPath);
    // A row that has no cell at the moment, or whose cell cannot be highlighted, does not react to
    // taps.
    if (!cell || cell->selectionStyle() == TableViewCellSelectionStyle::None)
        return;
    // Cleared before the item acts, so the row is not left highlighted if the item opens another
    // screen.
    tableView->clearSelectionAnimated(true);
    _editItems[indexPath.section]->calendarEditorDidSelectSubitem(this, indexPath.row);
}

} // namespace vesprane
