#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/services/system/VoiceAssistant.h"
#include "platform/toolkit/dialogs/ActionSheet.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/tables/TableView.h"
#include "vesprane/details/ZvEventViewDelegate.h"
#include "vesprane/details/invitations/YqEventStatusButtonsView.h"
#include "vesprane/details/items/ZvEventDetailGroup.h"
#include "vesprane/details/items/ZvEventTitleDetailItem.h"
#include "vesprane/editor/ZvEventEditViewController.h"

#include <optional>

namespace toolkit {
class AccessDeniedView;
}

namespace vesprane {

class SingleToolbarItemContainerView;

/// A name for hosts to announce that they have dismissed the details. The library does not post it.
inline constexpr const char* ZvEventViewControllerDismissed = "ZvEventViewControllerDismissed";

/// The answers to an invitation, in the order of their buttons.
enum class InviteAction { Accept = 0, Maybe = 1, Decline = 2 };

/// The screen that shows one event, answers it if it is an invitation, and opens the editor. Give it an event and
/// show it in a navigation controller.
class ZvEventViewController : public ViewController,
                              public TableViewDataSource,
                              public TableViewDelegate,
                              public ZvEventDetailItemDelegate,
                              public ZvEventTitleDetailItemDelegate,
                              public YqEventStatusButtonsViewDelegate,
                              public ZvEventEditViewDelegate,
                              public ActionSheetDelegate,
                              public AlertViewDelegate,
                              public AssistantContextProvider {
public:
    ZvEventViewController();
    explicit ZvEventViewController(const Ref<ZvEvent>& event);

    /// Gives an event the present hour.
    static void setDefaultDatesForEvent(const Ref<ZvEvent>& event);
    static void adjustLayoutForCellTableViewWidthNumRowsInSectionCellRow(const Ref<TableViewCell>& cell, float width,
                                                                         int rowCount, int row);

    /// Without one the screen leaves by itself when it is done.
    Ref<ZvEventViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvEventViewDelegate> delegate) { _delegate = std::move(delegate); }

    const Ref<ZvEvent>& event() const { return _event; }
    /// Null is refused. An event without calendar or dates gets the default ones.
    void setEvent(const Ref<ZvEvent>& event);

    // What the screen offers

    /// The Edit button, the answers to an invitation and the rows that go with them. On at first.
    bool allowsEditing() const { return _allowsEditing; }
    void setAllowsEditing(bool allows);
    /// Whether rows open pages. On at first.
    bool allowsSubitems() const { return _allowsSubitems; }
    void setAllowsSubitems(bool allows) { _allowsSubitems = allows; }
    /// The row that shows an invitation in its day. It cannot be turned off while it always shows.
    bool allowsCalendarPreview() const { return _allowsCalendarPreview; }
    void setAllowsCalendarPreview(bool allows);
    bool alwaysShowsCalendarPreview() const { return _alwaysShowsCalendarPreview; }
    void setAlwaysShowsCalendarPreview(bool always);
    /// Only at the root of a navigation controller. On at first; set before the view loads.
    bool showsDoneButton() const { return _showsDoneButton; }
    void setShowsDoneButton(bool shows) { _setOption(_showsDoneButton, shows); }
    /// Handed to the editor.
    bool showsTimeZone() const { return _showsTimeZone; }
    void setShowsTimeZone(bool shows) { _showsTimeZone = shows; }

    // For the event of a calendar file. The footer holds the first that applies of the button and the messages.

    bool isICSPreview() const { return _isICSPreview; }
    void setICSPreview(bool isPreview) { _setOption(_isICSPreview, isPreview); }
    bool showsAddToCalendar() const { return _showsAddToCalendar; }
    void setShowsAddToCalendar(bool shows) { _setOption(_showsAddToCalendar, shows); }
    bool showsOutOfDateMessage() const { return _showsOutOfDateMessage; }
    void setShowsOutOfDateMessage(bool shows) { _setOption(_showsOutOfDateMessage, shows); }
    bool showsDelegatorMessage() const { return _showsDelegatorMessage; }
    void setShowsDelegatorMessage(bool shows) { _setOption(_showsDelegatorMessage, shows); }
    bool showsDelegateMessage() const { return _showsDelegateMessage; }
    void setShowsDelegateMessage(bool shows) { _setOption(_showsDelegateMessage, shows); }

    // Its place in the host

    /// Loads the view.
    Ref<TableView> tableView();
    /// The section that is at the top whenever the screen comes into view.
    DetailSectionTag scrollToSection() const { return _scrollToSection; }
    void setScrollToSection(DetailSectionTag tag) { _scrollToSection = tag; }
    /// These two hold on a tablet only.
    bool hideNavigationBar() const { return _hideNavigationBar; }
    void setHideNavigationBar(bool hides) { _hideNavigationBar = hides; }
    bool leaveNavBarHidden() const { return _leaveNavBarHidden; }
    void setLeaveNavBarHidden(bool leaves) { _leaveNavBarHidden = leaves; }
    /// Of the table's content; it needs the view to be loaded.
    float topInset() const { return _tableView ? _tableView->contentInset().top : 0; }
    /// The first appearance after this gives back the share of the status bar, once.
    void setTopInset(float inset);
    /// Of the table within the view.
    float leftInset() const { return _leftInset; }
    void setLeftInset(float inset);
    float rightInset() const { return _rightInset; }
    void setRightInset(float inset);
    ModalTransition editorShowTransition() const { return _editorShowTransition; }
    void setEditorShowTransition(ModalTransition transition) { _editorShowTransition = transition; }
    ModalTransition editorHideTransition() const { return _editorHideTransition; }
    void setEditorHideTransition(ModalTransition transition) { _editorHideTransition = transition; }
    InterfaceOrientation interfaceOrientationStartingModalEditingSession() const { return _orientationOfEditing; }
    void setInterfaceOrientationStartingModalEditingSession(InterfaceOrientation orientation)
    {
        _orientationOfEditing = orientation;
    }

    // Actions

    void editEvent();
    /// Presents the open editor again, for a host that has taken it off the screen.
    void resumeEventEditing();
    /// Saves what is unsaved and completes. Ignored while a question is open.
    void doneButtonPressed();
    /// Saves the answer and completes, after asking which occurrences it is for where that is open.
    void invokeInviteAction(InviteAction action);
    /// Closes the editor, and tells the delegate or else leaves.
    void completeWithAction(EventViewAction action);
    /// Pops the screen with all that lies over it, or dismisses it if it is the root of what was presented. Before the
    /// screen has appeared, it does so as soon as it has.
    void leave();
    bool _canDetachSingleOccurrence() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation orientation, double duration) override;
    Size preferredContentSize() override;

    int numberOfSectionsInTableView(const Ref<TableView>& tableView) override;
    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::string tableViewTitleForHeaderInSection(const Ref<TableView>& tableView, int section) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                          IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

    void eventItemDidStartEditing(const Ref<ZvEventDetailItem>& item) override;
    void eventItemDidEndEditing(const Ref<ZvEventDetailItem>& item) override;
    void eventItemDidCommit(const Ref<ZvEventDetailItem>& item) override;
    void eventItemSaveWasRefused(const Ref<ZvEventDetailItem>&) override { _saveWasRefused = true; }
    Ref<ViewController> viewControllerForEventItem(const Ref<ZvEventDetailItem>&) override { return this; }
    void detailItemWantsRowReload(const Ref<ZvEventDetailItem>& item, IndexPath row) override;
    void detailItemWantsRowInsertionsRowDeletionsRowReloads(const Ref<ZvEventDetailItem>& item, const Rows& insertions,
                                                            const Rows& deletions, const Rows& reloads) override;
    void detailItemWantsIndexPathsScrolledToVisible(const Ref<ZvEventDetailItem>& item, const Rows& rows) override;
    void detailItemPerformActionsOnCellAtIndexPathActions(
        const Ref<ZvEventDetailItem>& item, IndexPath row,
        const std::function<void(const Ref<TableViewCell>&)>& actions) override;

    bool shouldShowEditButtonInline() override;
    void editButtonPressed() override { editEvent(); }
    void eventEditViewControllerDidCompleteWithAction(const Ref<ZvEventEditViewController>& controller,
                                                      EditorAction action) override;

    void eventStatusButtonsViewDidSelectButtonAtIndex(const Ref<YqEventStatusButtonsView>& view, int index) override;
    float eventStatusButtonsViewButtonFontSize(const Ref<YqEventStatusButtonsView>&) override
    {
        return _statusButtonsFontSize;
    }
    void eventStatusButtonsViewCalculatedFontSizeToFit(const Ref<YqEventStatusButtonsView>&, float size) override
    {
        _statusButtonsFontSize = size;
    }
    void actionSheetClickedButtonAtIndex(const Ref<ActionSheet>& sheet, int index) override;
    void alertViewClickedButtonAtIndex(const Ref<AlertView>& alert, int index) override;

    std::vector<Value> getCurrentContext() override;

private:
    /// The tags of the sheets and alerts.
    enum class Question { Span = 51, Delete = 53 };

    // Sections and reloading
    void _setOption(bool& option, bool value);
    void _setUpForEvent();
    void _buildSections();
    std::optional<DetailSectionTag> _sectionOfItem(const Ref<ZvEventDetailItem>& item) const;
    Ref<ZvEventDetailGroup> _groupForSection(int section) const;
    float _rowWidth() const;
    void _setNeedsReload();
    void _reloadIfNeeded();
    void _remakeRows();
    void _placeTable();

    // Life cycle and editing
    void _startObserving();
    void _storeChanged(const std::vector<ZvObjectID>* changedObjects);
    void _updateAccessDeniedView();
    void _keyboardWillChange(const Notification& notification);
    void _scrollToChosenSection();
    bool _canEdit() const;
    bool _isAtRootOfNavigation();
    void _updateNavBarAnimated(bool animated);
    void _closeEditor(bool deleted);
    Ref<ViewController> _presenterOfEditor();
    Size _idealSize();

    // Answers, questions and the footer
    const Ref<YqEventStatusButtonsView>& _statusButtonsView();
    void _placeStatusButtons(InterfaceOrientation orientation);
    void _updateResponseVisibility();
    void _updateResponse();
    bool _endEditingIsRefused();
    void _saveStatusSpan(ParticipantStatus status, Span span);
    bool _performSave(Span span);
    void _performDelete();
    bool _isAsking() const;
    void _presentDetachSheet() { _presentAlertWithTag(Question::Span); }
    void _presentAlertWithTag(Question question);
    void _alertButtonClickedWithTagButtonIndex(Question question, int index);
    void _updateFooterIfNeeded();
    const char* _footerMessageKey() const;
    void _deleteClicked();
    void _addToCalendarClicked();

    Weak<ZvEventViewDelegate> _delegate;
    Ref<ZvEvent> _event;
    bool _allowsEditing = true;
    bool _allowsSubitems = true;
    bool _allowsCalendarPreview = false;
    bool _alwaysShowsCalendarPreview = false;
    bool _showsDoneButton = true;
    bool _showsTimeZone = false;
    bool _isICSPreview = false;
    bool _showsAddToCalendar = false;
    bool _showsOutOfDateMessage = false;
    bool _showsDelegatorMessage = false;
    bool _showsDelegateMessage = false;
    bool _hideNavigationBar = false;
    bool _leaveNavBarHidden = false;
    DetailSectionTag _scrollToSection = DetailSectionTag::Main;
    float _leftInset = 0;
    float _rightInset = 0;
    ModalTransition _editorShowTransition = ModalTransition::SlideUp;
    ModalTransition _editorHideTransition = ModalTransition::SlideDown;
    InterfaceOrientation _orientationOfEditing = InterfaceOrientation::Unknown;

    Ref<TableView> _tableView;
    Ref<AccessDeniedView> _accessDeniedView;
    Ref<BarButtonItem> _editButton;
    ZvEventDetailGroup::Items _items;
    std::vector<Ref<ZvEventDetailGroup>> _sections;
    Ref<ZvEventDetailItem> _editedItem;
    Ref<ZvEventEditViewController> _editor;
    /// Only an event that was stored can be deleted, and that is reported once.
    bool _watchesForDeletion = false;
    bool _hasAppeared = false;
    bool _hasTakenStatusBarInset = false;
    /// The host's own, while the keyboard covers the table.
    std::optional<float> _bottomInsetBeforeKeyboard;
    bool _leavesOnceAppeared = false;
    InterfaceOrientation _laidOutOrientation = InterfaceOrientation::Unknown;

    Ref<YqEventStatusButtonsView> _statusButtons;
    Ref<SingleToolbarItemContainerView> _statusButtonsContainerView;
    float _statusButtonsFontSize = 0;
    /// The answer for which the open question asks the span.
    std::optional<ParticipantStatus> _pendingResponse;
    Ref<Dialog> _openQuestion;
    /// Whether an item's own save was refused since this was last cleared.
    bool _saveWasRefused = false;

    Subscription _pendingReload;
    Subscription _eventObservation;
    std::vector<Subscription> _observationsWhileVisible;
    Subscription _assistantRegistration;
};

} // namespace vesprane
