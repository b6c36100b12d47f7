#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/dialogs/ActionSheet.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/tables/TableViewController.h"
#include "vesprane/editor/EditorAction.h"
#include "vesprane/editor/ZvCalendarItemEditItem.h"
#include "vesprane/editor/ZvCalendarItemEditorTableView.h"

#include <set>

namespace toolkit {
class AccessDeniedView;
}

namespace vesprane {

/// Posted by an editor after one of its items has written a value.
inline constexpr const char* ZvCalendarItemEditorDidUpdateSubitemsNotification =
    "ZvCalendarItemEditorDidUpdateSubitemsNotification";

/// The host of an item editor.
class ZvCalendarItemEditorDelegate {
public:
    /// The moment to fill in a new event or reminder, before any row has read it.
    virtual void editorPrepareCalendarItemForEdit(const Ref<ZvCalendarItemEditor>&, const Ref<ZvCalendarItem>&) {}
    /// The editor does not dismiss itself; the host may release it here.
    virtual void editorDidCompleteWithAction(const Ref<ZvCalendarItemEditor>&, EditorAction) {}
    virtual void editorDidChangeHeightAnimated(const Ref<ZvCalendarItemEditor>&, bool /*animated*/) {}

protected:
    ~ZvCalendarItemEditorDelegate() = default;
};

/// The form that edits one event or reminder: a grouped table made of the edit items that a subclass lists, with
/// the flows behind Done, Cancel and Delete.
class ZvCalendarItemEditor : public TableViewController,
                             public ZvCalendarItemEditItemDelegate,
                             public ZvCalendarItemEditorTableViewDelegate,
                             public ActionSheetDelegate,
                             public AlertViewDelegate {
public:
    using Items = std::vector<Item>;

    ZvCalendarItemEditor();

    Ref<ZvCalendarItemEditorDelegate> editorDelegate() const { return _editorDelegate.lock(); }
    void setEditorDelegate(Weak<ZvCalendarItemEditorDelegate> delegate) { _editorDelegate = std::move(delegate); }
    const Ref<ZvEventStore>& store() const { return _store; }
    void setStore(const Ref<ZvEventStore>& store);
    const Ref<ZvCalendarItem>& calendarItem() const { return _calendarItem; }
    void setCalendarItem(const Ref<ZvCalendarItem>& calendarItem);

    // Options

    /// Shows the last section at the top on every appearance.
    bool scrollToNotes() const { return _scrollToNotes; }
    void setScrollToNotes(bool scrolls) { _scrollToNotes = scrolls; }
    bool showsTimeZone() const { return _showsTimeZone; }
    virtual void setShowsTimeZone(bool shows) { _showsTimeZone = shows; }
    /// On a tablet, keeps the buttons away until a saved item is changed.
    bool canHideDoneAndCancelButtons() const { return _canHideDoneAndCancelButtons; }
    void setCanHideDoneAndCancelButtons(bool canHide) { _canHideDoneAndCancelButtons = canHide; }
    float navBarLeftContentInset() const;
    void setNavBarLeftContentInset(float inset);
    float navBarRightContentInset() const;
    void setNavBarRightContentInset(float inset);
    /// Made on first use; covers the form while the store may not be read.
    Ref<AccessDeniedView> accessDeniedView();
    void setAccessDeniedView(const Ref<AccessDeniedView>& view);

    // Items

    /// The item that has a page open or a field focused.
    const Item& currentEditItem() const { return _currentEditItem; }
    EditItemVisibility editItemVisibility() const { return _visibility; }
    void setEditItemVisibilityAnimated(EditItemVisibility visibility, bool animated);
    /// The number of sections for an item that does not show.
    int firstSectionForEditItem(const Item& item) const;
    IndexRange sectionsForEditItem(const Item& item) const;
    /// Hands every item what is edited and shows those that apply.
    virtual void prepareEditItems();
    virtual bool shouldDisplayEditItemWithVisibility(const Item& item, EditItemVisibility visibility);

    /// What takes the focus, and the section that is shown unless it is 0, when the editor next appears.
    const Ref<Responder>& responderToRestoreOnAppearence() const { return _responderToRestore; }
    void setResponderToRestoreOnAppearence(const Ref<Responder>& responder) { _responderToRestore = responder; }
    int visibleSectionToRestoreOnAppearence() const { return _sectionToRestore; }
    void setVisibleSectionToRestoreOnAppearence(int section) { _sectionToRestore = section; }

    // Ending

    /// The actions of the three buttons. Done and Delete may first ask a question.
    void done();
    void cancel() { cancelEditingWithDelegateNotification(true); }
    void deleteClicked();
    void completeAndSave() { done(); }
    void cancelEditingWithDelegateNotification(bool notify);
    /// For a host with a popover: cancels, unless there is something to save or a page is open.
    void handleTapOutside();
    bool willPresentDialogOnSave() const;
    /// Saves without a question, with whatever is still being edited. False when the store refuses.
    bool saveWithSpanAnimated(Span span, bool animated);
    void completeWithActionAnimated(EditorAction action, bool animated);
    /// For a host that has moved the item while the editor is open.
    virtual void refreshStartAndEndDates();

    // What a subclass says about its kind of item

    virtual EntityType entityType() const = 0;
    virtual std::string preferredTitle() const { return {}; }
    /// Given to an item that is saved with a blank title.
    virtual std::string defaultTitleForCalendarItem() const { return {}; }
    /// The title of the alert for a save that fails.
    virtual std::string defaultAlertTitle() const = 0;
    virtual bool allowsDeletingFutureOccurrences() const { return true; }
    /// For a host to call, where the form has no delete row of its own.
    virtual void setupDeleteButton() {}

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void applicationDidResume() override;
    /// The size of the table; a navigation controller adds its bar.
    Size preferredContentSize() override;

    int numberOfSectionsInTableView(const Ref<TableView>& tableView) override;
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                          IndexPath indexPath) override;
    float tableViewHeightForFooterInSection(const Ref<TableView>& tableView, int section) override;
    Ref<View> tableViewViewForFooterInSection(const Ref<TableView>& tableView, int section) override;
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(const Ref<TableView>& tableView,
                                                               IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void tableViewDidDeselectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    void scrollViewDidScroll(const Ref<ScrollView>& scrollView) override;
    void tableViewDidStartReload(const Ref<TableView>& tableView) override;
    void tableViewDidFinishReload(const Ref<TableView>& tableView) override;

    std::string defaultAlertTitleForEditItem(const Item&) override { return defaultAlertTitle(); }
    Ref<ViewController> viewControllerForEditItem(const Item&) override { return this; }
    void editItemDidStartEditing(const Item& item) override;
    void editItemDidEndEditing(const Item& item) override;
    void editItemDidCommitFromDetailViewController(const Item& item, bool fromDetailViewController) override;
    void editItemTextChanged(const Item& item) override;
    void editItemTextViewShouldReturn(const Item& item, const Ref<View>& field) override;
    void editItemWantsDoneButtonDisabled(const Item& item, bool disabled) override;
    void editItemWantsRowInsertionsRowDeletionsRowReloads(const Item& item, const Rows& insertions,
                                                          const Rows& deletions, const Rows& reloads) override;
    void editItemWantsRowReload(const Item& item, IndexPath row) override;
    void editItemWantsIndexPathsScrolledToVisible(const Item& item, const Rows& rows) override;
    void editItemPerformActionsOnCellAtSubitemInSubsectionActions(const Item& item, int subitem, int subsection,
                                                                  const CellActions& actions) override;
    void editItemRequiresHeightChange(const Item& item) override;
    void editItemRequiresPopoverSizeUpdate(const Item& item) override;

    void actionSheetClickedButtonAtIndex(const Ref<ActionSheet>& sheet, int buttonIndex) override;
    void alertViewClickedButtonAtIndex(const Ref<AlertView>& alert, int buttonIndex) override;

protected:
    ~ZvCalendarItemEditor() override;
    void didConstruct() override;

    /// All items in their order, shown or not. The first call asks `_editItems`.
    const Items& editItems();
    bool isDoneButtonEnabled() const;
    /// Whether Done may be on: no row holds it back and the store is open to the editor.
    bool _canEnableDoneButton() const;

    /// Makes the items; called once.
    virtual Items _editItems() = 0;
    [[nodiscard]] virtual std::optional<Error> saveCalendarItemWithSpanError(Span span) = 0;
    /// The notifications after which the rows must be written anew.
    virtual std::vector<std::string> notificationNamesForLocaleChange() const = 0;
    /// For a subclass that cannot undo the edits without a copy of its own.
    virtual void _copyEventForPossibleRevert() {}
    virtual void _revertEvent() = 0;
    virtual bool _canDetachSingleOccurrence() const = 0;
    /// Whether the edits may be written now; a save that they may not answers NO and leaves them in place.
    virtual bool _canSaveChanges() const { return true; }
    virtual std::string _nameForDeleteButton() const = 0;
    virtual Ref<View> _viewForSheet() = 0;
    virtual void customizeActionSheet(const Ref<ActionSheet>&) {}

private:
    /// The questions that the editor asks; the dialog carries the value as its tag.
    enum class Choice { Detach = 51, DetachFutureOnly = 52, DeleteRecurring = 53, Delete = 54 };

    struct Subsection {
        Item item;
        int index = 0;

        bool isLast() const { return index == item->numberOfSubsections() - 1; }
    };

    // Structure
    void setupForEvent();
    void _configureVisibleItems();
    bool _isVisible(const Item& item) const;
    Subsection _getEditItemAndSubsectionForSection(int section) const;
    Rows _tableRows(const Item& item, Rows rows) const;
    void _updateTable(const std::function<void(TableView&)>& changes);
    void _tableViewDidUpdateHeights();
    void _measureHeights();
    void _reportHeightChange(bool animated);
    void _detachItems();
    void _localeChanged();

    // Focus
    void _focusTitle();
    void _keyboardFrameWillChange(const Notification& notification);

    // Done and Cancel
    void _setUpButtons();
    void _setWantsToEnableDoneButton(bool wants);
    void _setDoneAndCancelButtonVisible(bool visible);
    void _placeButtons(bool visible);

    // Saving and deleting
    bool _performSaveAnimated(Span span, bool animated);
    void _performDelete(Span span);
    [[nodiscard]] std::optional<Error> _removeItem(Span span);
    void _completeWithActionAnimatedNotify(EditorAction action, bool animated, bool notify);
    void _presentAlertWithTag(Choice choice);
    void _dialogButtonClicked(const Ref<Dialog>& dialog, int buttonIndex);
    void _alertButtonClickedWithTagButtonIndex(Choice choice, int buttonIndex);
    void _dismissDialog(bool animated);

    // Access
    void _observeStore();
    void storeChanged();
    void _followAuthorizationStatus();
    bool _isShowingAccessDeniedView() const;
    void _setShowingAccessDeniedViewShowSettingsInstructions(bool showing, bool showsInstructions);

    Weak<ZvCalendarItemEditorDelegate> _editorDelegate;
    Ref<ZvEventStore> _store;
    Ref<ZvCalendarItem> _calendarItem;
    bool _scrollToNotes = false;
    bool _showsTimeZone = false;
    bool _canHideDoneAndCancelButtons = false;

    std::optional<Items> _allItems;
    Items _currentItems;
    Item _currentEditItem;
    EditItemVisibility _visibility = EditItemVisibility::Collapsed;
    /// Items may commit while they are being prepared or configured, when the list of sections is not to be read.
    bool _isPreparingItems = false;
    bool _isConfiguringItems = false;
    bool _needsReload = false;
    bool _ignoresHeightChanges = false;
    bool _hasPendingHeightChange = false;

    bool _hasAppeared = false;
    bool _givesTitleFocus = false;
    Ref<Responder> _responderToRestore;
    int _sectionToRestore = 0;

    Ref<BarButtonItem> _cancelButton;
    Ref<BarButtonItem> _doneButton;
    Ref<BarButtonItem> _leftSpace;
    Ref<BarButtonItem> _rightSpace;
    std::set<Item> _itemsVetoingDone;
    Ref<Dialog> _dialog;

    AuthorizationStatus _lastAuthorizationStatus = AuthorizationStatus::NotDetermined;
    Ref<AccessDeniedView> _accessDeniedView;

    std::vector<Subscription> _observations;
    Subscription _storeObservation;
    Subscription _heightReplay;
};

} // namespace vesprane
