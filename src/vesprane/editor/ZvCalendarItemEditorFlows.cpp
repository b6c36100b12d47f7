// How editing ends: the buttons, the questions, saving and deleting, and the loss of access to the store.

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/dialogs/AccessDeniedView.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/navigation/NavigationItem.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ValidationAlert.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/editor/ZvCalendarItemEditor.h"

namespace vesprane {

namespace {

std::string text(const char* key)
{
    return localized(key, kEventEditingTable);
}

} // namespace

// Done and Cancel

float ZvCalendarItemEditor::navBarLeftContentInset() const
{
    return _leftSpace->width();
}

// The inset is the width of a spacer item that the editor keeps, so it outlasts the buttons being
// taken off the bar and put back.
void ZvCalendarItemEditor::setNavBarLeftContentInset(float inset)
{
    _leftSpace->setWidth(inset);
}

float ZvCalendarItemEditor::navBarRightContentInset() const
{
    return _rightSpace->width();
}

void ZvCalendarItemEditor::setNavBarRightContentInset(float inset)
{
    _rightSpace->setWidth(inset);
}

// Sets the starting state of Done from the item. A new item needs a title or a location first, so
// one with only a location "Room 2" already turns Done on, while an untouched saved item on a
// tablet starts with Done off and the buttons hidden.
void ZvCalendarItemEditor::_setUpButtons()
{
    if (!_calendarItem) {
        _setWantsToEnableDoneButton(false);
    } else if (_calendarItem->isNew()) {
        _setWantsToEnableDoneButton(!_calendarItem->title().empty() || !_calendarItem->location().empty());
    } else if (isTablet() && !_calendarItem->hasChanges()) {
        _setWantsToEnableDoneButton(false);
        _setDoneAndCancelButtonVisible(false);
    } else {
        _setWantsToEnableDoneButton(true);
    }
}

bool ZvCalendarItemEditor::isDoneButtonEnabled() const
{
    return _doneButton->isEnabled();
}

// Both conditions override what callers of _setWantsToEnableDoneButton() ask for, so a veto or a
// covered form keeps Done off even after the text changes.
bool ZvCalendarItemEditor::_canEnableDoneButton() const
{
    return !_isShowingAccessDeniedView() && _itemsVetoingDone.empty();
}

void ZvCalendarItemEditor::_setWantsToEnableDoneButton(bool wants)
{
    _doneButton->setEnabled(wants && _canEnableDoneButton());
    // Tests the button rather than the wish, so hidden buttons stay away while a veto holds Done
    // back.
    if (isTablet() && isDoneButtonEnabled())
        _setDoneAndCancelButtonVisible(true);
}

void ZvCalendarItemEditor::_setDoneAndCancelButtonVisible(bool visible)
{
    // An empty right side of the bar stands for hidden, so the bar is touched only when its state
    // differs from the one wanted. This relies on _placeButtons() filling and clearing both sides
    // together.
    if (_canHideDoneAndCancelButtons && visible == navigationItem()->rightBarButtonItems().empty())
        _placeButtons(visible);
}

void ZvCalendarItemEditor::_placeButtons(bool visible)
{
    navigationItem()->setLeftBarButtonItems(visible ? BarButtonItems{_leftSpace, _cancelButton} : BarButtonItems());
    navigationItem()->setRightBarButtonItems(visible ? BarButtonItems{_rightSpace, _doneButton} : BarButtonItems());
}

void ZvCalendarItemEditor::editItemTextChanged(const Item&)
{
    _setWantsToEnableDoneButton(true);
}

void ZvCalendarItemEditor::editItemWantsDoneButtonDisabled(const Item& item, bool disabled)
{
    if (disabled)
        _itemsVetoingDone.insert(item);
    else
        _itemsVetoingDone.erase(item);
    // Lifting one veto does not turn Done on by itself. If items A and B both object and A
    // withdraws, the set still holds B and the button stays off.
    _setWantsToEnableDoneButton(!disabled);
}

void ZvCalendarItemEditor::refreshStartAndEndDates()
{
    if (_calendarItem && !_calendarItem->isNew() && _calendarItem->hasChanges())
        _setWantsToEnableDoneButton(true);
}

void ZvCalendarItemEditor::done()
{
    if (_dialog && _dialog->isVisible())
        return;

    // The host usually releases the editor when it hears the outcome.
    const Ref<ZvCalendarItemEditor> self(this);
    // Comes before hasChanges() is read, so that a value written as the focus ends is counted as a
    // change.
    Application::shared().endEditing();
    // Without force the item may refuse, and then Done has no effect and editing goes on. The
    // local copy keeps the item at hand even if _currentEditItem changes during the call.
    if (const Item editing = _currentEditItem; editing && !editing->saveAndDismissWithForce(false))
        return;

    // Done on an unchanged item is reported to the host as Cancelled, not Saved. A detach question
    // leaves the editor open, and the save follows from the button that is clicked.
    if (!_calendarItem || !_calendarItem->hasChanges())
        completeWithActionAnimated(EditorAction::Cancelled, true);
    else if (_calendarItem->requiresDetach())
        _presentAlertWithTag(_canDetachSingleOccurrence() ? Choice::Detach : Choice::DetachFutureOnly);
    else
        _performSaveAnimated(Span::ThisOccurrence, true);
}

// Editing ends before the revert, so that anything a field writes on losing the focus is undone as
// well. With notify false the items are still detached and any dialog closed, but the host hears
// nothing.
void ZvCalendarItemEditor::cancelEditingWithDelegateNotification(bool notify)
{
    Application::shared().endEditing();
    if (_calendarItem)
        _revertEvent();
    _completeWithActionAnimatedNotify(EditorAction::Cancelled, true, notify);
}

void ZvCalendarItemEditor::handleTapOutside()
{
    const auto navigation = navigationController();
    // An enabled Done means there may be something to save, and another visible controller means a
    // page is open; either one makes the tap do nothing. Without a navigation controller only the
    // button decides.
    if (!isDoneButtonEnabled() && (!navigation || navigation->visibleViewController() == this))
        cancel();
}

bool ZvCalendarItemEditor::willPresentDialogOnSave() const
{
    return _calendarItem &&
           (_calendarItem->requiresDetach() || (_calendarItem->hasRecurrenceRules() && isDoneButtonEnabled()));
}

// Saving and deleting

bool ZvCalendarItemEditor::saveWithSpanAnimated(Span span, bool animated)
{
    // With force the answer is ignored, unlike in done(), where a refusal stops the save.
    if (const Item editing = _currentEditItem)
        editing->saveAndDismissWithForce(true);
    // A field may hold the focus, and typed text, while another item is the current one.
    if (isViewLoaded())
        view()->endEditing();
    return _performSaveAnimated(span, animated);
}

// Shared end of every save. An item without changes skips the store and still completes as Saved,
// with true as the answer. After a refusal or an error the editor stays open with the edits in
// place.
bool ZvCalendarItemEditor::_performSaveAnimated(Span span, bool animated)
{
    if (_calendarItem && _calendarItem->hasChanges()) {
        if (!_canSaveChanges())
            return false;
        // Kept so that a failed save gives back exactly what was typed. A title of two spaces is
        // trimmed to nothing and replaced by the default for the save; if the store reports an
        // error, the two spaces return.
        const std::string typedTitle = _calendarItem->title();
        if (trimmed(typedTitle).empty())
            _calendarItem->setTitle(defaultTitleForCalendarItem());

        if (const auto error = saveCalendarItemWithSpanError(span)) {
            _calendarItem->setTitle(typedTitle);
            logToConsole("Calendar: unable to save: %@", *error);
            PresentValidationAlertWithDefaultTitle(*error, defaultAlertTitle());
            return false;
        }
    }
    // The host may release the editor during this call, so no member may be used after it.
    completeWithActionAnimated(EditorAction::Saved, animated);
    return true;
}

void ZvCalendarItemEditor::deleteClicked()
{
    if (!_calendarItem)
        return;
    const bool offersFuture = allowsDeletingFutureOccurrences() && _calendarItem->hasRecurrenceRules();
    _presentAlertWithTag(offersFuture ? Choice::DeleteRecurring : Choice::Delete);
}

// On failure the alert is shown and the editor stays open, since completion is reached only after
// the removal succeeds.
void ZvCalendarItemEditor::_performDelete(Span span)
{
    if (const auto error = _removeItem(span)) {
        logToConsole("Remove failed: %@", *error);
        PresentValidationAlertWithDefaultTitle(*error, text("CANNOT_DELETE"));
        return;
    }
    completeWithActionAnimated(EditorAction::Deleted, true);
}

std::optional<Error> ZvCalendarItemEditor::_removeItem(Span span)
{
    if (const auto event = as<ZvEvent>(_calendarItem))
        return _store->removeEventSpanError(event, span);
    // A reminder has no span to pass on, so the future button must never be offered for one. A
    // subclass for repeating reminders has to return false from allowsDeletingFutureOccurrences(),
    // or a click on the second button ends up here.
    require(span == Span::ThisOccurrence, "Span should never be anything but 'this' for reminders");
    return _store->removeReminderError(as<ZvReminder>(_calendarItem));
}

void ZvCalendarItemEditor::completeWithActionAnimated(EditorAction action, bool animated)
{
    _completeWithActionAnimatedNotify(action, animated, true);
}

void ZvCalendarItemEditor::_completeWithActionAnimatedNotify(EditorAction action, bool animated, bool notify)
{
    // Keeps the editor alive until the host's callback has returned, even if the host drops its
    // last reference there.
    const Ref<ZvCalendarItemEditor> self(this);

    // Before the host takes the editor away: that ends inline editing, which must not write into the item again.
    _detachItems();
    _dismissDialog(animated);
    if (const auto host = editorDelegate(); host && notify)
        host->editorDidCompleteWithAction(self, action);
}

// Questions

void ZvCalendarItemEditor::_presentAlertWithTag(Choice choice)
{
    // A tablet outside a popover gets an alert; a phone or a popover gets a sheet, which needs a
    // view to be shown in.
    const bool usesAlert = isTablet() && !isInPopover();
    std::string title;
    std::vector<std::string> buttons;
    // The order of the titles matters, because _alertButtonClickedWithTagButtonIndex() turns index
    // 0 into this occurrence and other indexes into this and future ones. DetachFutureOnly has its
    // future button at index 0 and is therefore a case of its own there.
    switch (choice) {
    case Choice::Detach:
        title = text("DETACH_ALERT_TITLE");
        buttons = {text("DETACH_ONE"), text("DETACH_FUTURE")};
        break;
    case Choice::DetachFutureOnly:
        title = text("DETACH_ALERT_TITLE");
        buttons = {text("DETACH_FUTURE")};
        break;
    case Choice::DeleteRecurring:
        title = text("DELETE_RECURRING_ALERT_TITLE");
        buttons = {text("DELETE_ONE"), text("DELETE_FUTURE")};
        break;
    case Choice::Delete:
        // The alert names the deletion in its title and has a short button; the sheet has no
        // title, so its button carries the full name.
        title = usesAlert ? _nameForDeleteButton() : "";
        buttons = {usesAlert ? text("DELETE") : _nameForDeleteButton()};
        break;
    }

    _dismissDialog(false);
    const auto alert = usesAlert ? make<AlertView>(title, "", this) : nullptr;
    const auto sheet = usesAlert ? nullptr : make<ActionSheet>(title, this);
    _dialog = usesAlert ? Ref<Dialog>(alert) : sheet;
    for (std::string& button : buttons)
        _dialog->addButtonWithTitle(std::move(button));
    // Cancel is added last so that the action buttons count from 0. With two actions it gets index
    // 2.
    _dialog->setCancelButtonIndex(_dialog->addButtonWithTitle(text("CANCEL")));
    _dialog->setTag(static_cast<int>(choice));
    _dialog->setTintColor(CalendarAppTintColor());

    if (alert) {
        alert->show();
        return;
    }
    if (choice == Choice::Delete)
        sheet->setDestructiveButtonIndex(0);
    // Runs when the buttons, tag and tint are in place, so a subclass can adjust the finished
    // sheet before it appears.
    customizeActionSheet(sheet);
    sheet->showInView(_viewForSheet());
}

void ZvCalendarItemEditor::actionSheetClickedButtonAtIndex(const Ref<ActionSheet>& sheet, int buttonIndex)
{
    _dialogButtonClicked(sheet, buttonIndex);
}

void ZvCalendarItemEditor::alertViewClickedButtonAtIndex(const Ref<AlertView>& alert, int buttonIndex)
{
    _dialogButtonClicked(alert, buttonIndex);
}

void ZvCalendarItemEditor::_dialogButtonClicked(const Ref<Dialog>& dialog, int buttonIndex)
{
    dialog->dismissWithClickedButtonIndexAnimated(buttonIndex, true);
    // Cleared before the choice is carried out, because completing the editor dismisses whatever
    // dialog is still held here. The parameter keeps the clicked dialog alive for the reads of its
    // tag and cancel index.
    _dialog = nullptr;
    if (buttonIndex != dialog->cancelButtonIndex())
        _alertButtonClickedWithTagButtonIndex(static_cast<Choice>(dialog->tag()), buttonIndex);
}

void ZvCalendarItemEditor::_alertButtonClickedWithTagButtonIndex(Choice choice, int buttonIndex)
{
    // For DeleteRecurring, button 0 removes one occurrence and button 1 the future ones too.
    // Delete has a single action button, so its span is always ThisOccurrence.
    const Span span = buttonIndex == 0 ? Span::ThisOccurrence : Span::ThisAndFuture;
    switch (choice) {
    case Choice::Detach: _performSaveAnimated(span, true); break;
    case Choice::DetachFutureOnly: _performSaveAnimated(Span::ThisAndFuture, true); break;
    case Choice::DeleteRecurring:
    case Choice::Delete: _performDelete(span); break;
    }
}

void ZvCalendarItemEditor::_dismissDialog(bool animated)
{
    // The member is emptied before the dialog is dismissed, so a nested call finds nothing to
    // dismiss again.
    if (const auto dialog = std::exchange(_dialog, nullptr))
        dialog->dismissWithClickedButtonIndexAnimated(dialog->cancelButtonIndex(), animated);
}

// Access

void ZvCalendarItemEditor::setStore(const Ref<ZvEventStore>& store)
{
    if (store == _store)
        return;
    _store = store;
    // Until the view is loaded the store is only kept, without observing it.
    if (isViewLoaded())
        _observeStore();
}

void ZvCalendarItemEditor::_observeStore()
{
    // The old observation goes first, so notices from a previous store no longer arrive, and a
    // null store leaves none at all.
    _storeObservation.cancel();
    if (!_store)
        return;
    // The work is posted to the main loop instead of being done inside the notification. Both the
    // observer and the posted call hold the editor weakly, so neither keeps it alive.
    _storeObservation = NotificationCenter::defaultCenter().addObserver(
        ZvEventStoreChangedNotification, _store,
        weakly(this, [this] { RunLoop::main().post(weakly(this, &ZvCalendarItemEditor::storeChanged)); }));
}

void ZvCalendarItemEditor::storeChanged()
{
    const AuthorizationStatus status = ZvEventStore::authorizationStatusForEntityType(entityType());
    // Stores the new status and yields the old one in a single step; _followAuthorizationStatus()
    // reads the stored value next.
    const bool wasAuthorized = std::exchange(_lastAuthorizationStatus, status) == AuthorizationStatus::Authorized;
    _followAuthorizationStatus();
    // Only a change from some other status to Authorized goes on. Ordinary store changes, from
    // Authorized to Authorized, leave the form as it is.
    if (wasAuthorized || status != AuthorizationStatus::Authorized || !_calendarItem)
        return;

    // A new item is not refreshed and keeps its edits. A saved one that cannot be refreshed ends
    // the editor as cancelled.
    if (!_calendarItem->isNew() && !_calendarItem->refresh())
        cancel();
    else
        setupForEvent();
}

void ZvCalendarItemEditor::_followAuthorizationStatus()
{
    // Every status but Authorized covers the form, NotDetermined included. Restricted is the one
    // case shown without the settings instructions.
    _setShowingAccessDeniedViewShowSettingsInstructions(_lastAuthorizationStatus != AuthorizationStatus::Authorized,
                                                        _lastAuthorizationStatus != AuthorizationStatus::Restricted);
}

Ref<AccessDeniedView> ZvCalendarItemEditor::accessDeniedView()
{
    if (!_accessDeniedView) {
        _accessDeniedView = make<AccessDeniedView>(view()->bounds());
        _accessDeniedView->setAutoresizingMask(Autoresizing::FlexibleSize);
        _accessDeniedView->setTitle(localized(
            entityType() == EntityType::Reminder ? "ACCESS_DENIED_REMINDERS" : "ACCESS_DENIED_EVENTS", kGeneralTable));
    }
    return _accessDeniedView;
}

void ZvCalendarItemEditor::setAccessDeniedView(const Ref<AccessDeniedView>& view)
{
    _accessDeniedView = view;
}

bool ZvCalendarItemEditor::_isShowingAccessDeniedView() const
{
    // The view can exist without being shown, since accessDeniedView() makes it for any caller;
    // only a superview counts as showing.
    return _accessDeniedView && _accessDeniedView->superview();
}

void ZvCalendarItemEditor::_setShowingAccessDeniedViewShowSettingsInstructions(bool showing, bool showsInstructions)
{
    // Repeated notices with an unchanged state stop here, so they do not pop pages or end editing
    // again.
    if (!isViewLoaded() || showing == _isShowingAccessDeniedView())
        return;

    tableView()->setScrollEnabled(!showing);
    if (showing) {
        // Set-up reads the item again when access returns, so an open wheel's date must be in it by then.
        view()->endEditing();
        // Inline items are closed here; an item with a page of its own is left to the pop to the
        // root below.
        if (const Item editing = _currentEditItem; editing && editing->isInline())
            editing->endInlineEditing();

        const auto overlay = accessDeniedView();
        if (!showsInstructions)
            overlay->setMessage(" ");
        // The view may have been made earlier, or supplied from outside, with another size.
        overlay->setFrame(view()->bounds());
        view()->addSubview(overlay);
        if (const auto navigation = navigationController())
            navigation->popToRootViewControllerAnimated(true);
    } else {
        // Dropping the reference means the next denial builds a new view, so a blanked message
        // does not carry over. A view given through setAccessDeniedView() likewise serves for one
        // showing.
        std::exchange(_accessDeniedView, nullptr)->removeFromSuperview();
    }
    // Must follow the adding or removing above, because _canEnableDoneButton() looks at whether
    // the view has a superview.
    _doneButton->setEnabled(_canEnableDoneButton());
}

} // namespace vesprane
