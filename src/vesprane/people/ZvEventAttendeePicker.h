/*
 * Declares a screen that is at once the delegate of the typing field, the consumer of the contacts
 * search, and the data source and delegate of the results table. Typed text starts a search, whose
 * batches gather in `_searchResultsModel`; the merged list is copied into `_searchResults`, from
 * which the table draws its rows, and a tapped row goes to `_finishTypingWith`. `_lastSearchId`
 * and `_showingSearchField` hold these callbacks together, since results can arrive after the text
 * has changed or the table has gone.
 */
#pragma once

#include "platform/services/composer/ComposeRecipientView.h"
#include "platform/services/composer/KfContactsSearchResultsModel.h"
#include "platform/services/contacts/screens/PeoplePickerNavigationController.h"
#include "platform/services/contacts/screens/UnknownPersonViewController.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

// The delegate's methods take the picker by reference, so its name has to be known before its
// definition.
class ZvEventAttendeePicker;

/// Remembers which addresses are known to be good.
class ZvEventAttendeePickerDelegate {
public:
    virtual EmailValidationStatus
    eventAttendeePickerGetValidationStatusForEmailAddress(const Ref<ZvEventAttendeePicker>& picker,
                                                          const std::string& address) = 0;
    virtual void eventAttendeePickerCacheValidationStatusForEmail(const Ref<ZvEventAttendeePicker>& picker,
                                                                  EmailValidationStatus status,
                                                                  const std::string& address) = 0;

protected:
    // Protected and not virtual, so code that holds only this interface can't delete the object
    // behind it.
    ~ZvEventAttendeePickerDelegate() = default;
};

/// The order of search results, as -1, 0 or 1: those from an account's directory come first.
int ZvContactsSearchTypeCompare(ContactsSearchType a, ContactsSearchType b);

/// The screen on which people are typed, found in the contacts or picked from them.
class ZvEventAttendeePicker : public ViewController,
                              public TableViewDataSource,
                              public TableViewDelegate,
                              public KfContactsSearchConsumer,
                              public ComposeRecipientViewDelegate,
                              public PeoplePickerNavigationControllerDelegate,
                              public PersonViewControllerDelegate,
                              public UnknownPersonViewControllerDelegate {
public:
    // Takes only the frame; the views and the search objects start out null.
    explicit ZvEventAttendeePicker(const Rect& frame) : _initialFrame(frame) {}
    ~ZvEventAttendeePicker() override;

    /// The account whose directory is searched besides the contacts; empty for none. Set it before the first search.
    const std::string& searchAccountID() const { return _searchAccountID; }
    void setSearchAccountID(std::string account) { _searchAccountID = std::move(account); }
    // Locks the weak reference, so the result is null when no delegate was set or it has gone.
    // Check it before use.
    Ref<ZvEventAttendeePickerDelegate> emailValidationDelegate() const { return _emailValidationDelegate.lock(); }
    void setEmailValidationDelegate(Weak<ZvEventAttendeePickerDelegate> delegate)
    {
        _emailValidationDelegate = std::move(delegate);
    }

    ComposeRecipients recipients() const;
    void setRecipients(ComposeRecipients recipients);
    std::vector<std::string> addresses() const;
    /// What has been typed and is not yet a recipient.
    std::string remainingText() const;
    void commitRemainingText();
    // Virtual, so that a subclass can word the prompt differently.
    virtual std::string peoplePickerPrompt() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willAnimateRotationToInterfaceOrientationDuration(InterfaceOrientation, double duration) override;

    void composeRecipientViewDidAddRecipient(const Field& field, const Recipient& recipient) override;
    void composeRecipientViewDidRemoveRecipient(const Field& field, const Recipient& recipient) override;
    void composeRecipientViewDidFinishEnteringAddress(const Field& field, const std::string& address) override;
    void composeRecipientViewTextDidChange(const Field& field, const std::string& text) override;
    void composeRecipientViewDidChangeSize(const Field& field, Size size) override;
    void composeRecipientViewShowPersonCardForAtom(const Field& field, const Ref<ComposeRecipientAtom>& atom) override;
    void composeRecipientViewRequestAddRecipient(const Field& field) override;
    // A finished pick ends just as a cancelled one does, with the people picker dismissed.
    void composeRecipientViewDidFinishPickingRecipient(const Field&) override { _dismissPeoplePicker(); }
    Recipient composeRecipientViewComposeRecipientForAddress(const Field& field, const std::string& address) override;
    Recipient composeRecipientViewComposeRecipientForRecordIdentifier(const Field& field, const Contact& record,
                                                                      std::int32_t identifier) override;

    void consumeSearchResultsTypeTaskID(const ComposeRecipients& results, ContactsSearchType type,
                                        SearchTaskID task) override;
    void finishedSearchingForType(ContactsSearchType type) override;
    void finishedTaskWithID(SearchTaskID task) override;
    void beganNetworkActivity() override;
    void endedNetworkActivity() override;

    void peoplePickerNavigationControllerDidCancel(const Picker&) override { _dismissPeoplePicker(); }
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(const Picker& picker,
                                                                            const Contact& person) override;
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPersonPropertyIdentifier(
        const Picker& picker, const Contact& person, ContactProperty property, std::int32_t identifier) override;
    bool personViewControllerShouldPerformDefaultActionForPersonPropertyIdentifier(const Ref<PersonViewController>&,
                                                                                   const Contact&, ContactProperty,
                                                                                   std::int32_t) override
    {
        // Lets the card carry out its usual action for a tapped entry, whichever entry it is.
        return true;
    }
    void unknownPersonViewControllerDidResolveToPerson(const Ref<UnknownPersonViewController>& card,
                                                       const std::optional<Contact>& person) override;

    int tableViewNumberOfRowsInSection(const Ref<TableView>& tableView, int section) override;
    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;
    std::optional<float> tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView, IndexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView, IndexPath indexPath) override;

private:
    void _showRecipients();
    float _maxScrollerHeight();
    void _fitField(Size size);
    AtomPresentationOptions _atomPresentationOptionsForRecipient(const Recipient& recipient);
    void _finishTypingWith(const Recipient& recipient);

    void searchWithText(const std::string& text);
    // Makes the manager on first use. Null when access to the contacts is restricted or denied, or
    // when the manager's class can't be had, so callers must check.
    Ref<KfContactsSearchManager> _searchManager();
    void _cancelSearch();
    void _makeResultsViews();
    void _showSearchField();
    // Resets the model in either case. With `cancels` false a running search goes on, and its next
    // batch with matches brings the table back.
    void _hideSearchFieldAndCancelOutstandingSearches(bool cancels);

    Ref<PersonViewController> _cardForPerson(const Contact& person);
    Ref<UnknownPersonViewController> _cardForUnknownAddress(const std::string& address);
    void _dismissPeoplePicker();

    const Rect _initialFrame;
    ComposeRecipients _recipients;
    // Showing and hiding the results use this and the scroll view directly, so the views have to
    // be loaded before a search starts.
    Ref<ComposeRecipientView> _composeRecipientView;
    Ref<ScrollView> _recipientScrollView;
    // Made when results first appear and then kept: hiding only takes it out of its superview, and
    // the next search uses it again.
    Ref<TableView> _searchResultsView;
    // Can stay null even while results are showing, if the shadow's class can't be had.
    Ref<View> _shadowView;
    // True from `_showSearchField` until the hiding method clears it. Merged results that come in
    // while it is false are dropped.
    bool _showingSearchField = false;
    // The one search whose batches are accepted; empty after a cancel or once that task has
    // finished. An empty optional equals no id, so a late batch of task 7 is ignored when this is
    // empty or holds 8.
    std::optional<SearchTaskID> _lastSearchId;
    bool _contactsAccessDenied = false;
    // Null before the first search, so get it through the method whose name lacks the last
    // underscore. `_cancelSearch` can use it directly because it does so only when there is a task
    // to cancel.
    Ref<KfContactsSearchManager> _searchManager_;
    Ref<KfContactsSearchResultsModel> _searchResultsModel;
    // The table's rows, copied from the model's merged list. The table reads them by index, so a
    // change here must be followed by `reloadData`.
    ComposeRecipients _searchResults;
    std::string _searchAccountID;
    // Weak, so the picker doesn't keep its delegate alive.
    Weak<ZvEventAttendeePickerDelegate> _emailValidationDelegate;
    Weak<ViewController> _peoplePicker;
};

} // namespace vesprane
