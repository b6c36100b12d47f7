/*
 * Lets the user pick a person from a searchable list, then optionally an entry on that person's
 * card. The inner List reads the picker's database, folds linked cards into one row each and
 * passes a tapped row to _choose. That asks the delegate whether to go on, and _showCard then
 * pushes a card that combines the entries of all linked cards. Taps on such a card come back with
 * renumbered identifiers, which _shownEntries translates to the original card and entry before the
 * delegate hears of them.
 */
#include "platform/services/contacts/screens/PeoplePickerNavigationController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/Texts.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/SearchBar.h"
#include "platform/toolkit/tables/TableAppearance.h"

#include <set>

namespace services {

/// The contacts under a search bar, each person once.
class PeoplePickerNavigationController::List final : public TableViewController, public SearchBarDelegate {
public:
    // The list holds its picker weakly, because the picker owns the list and a strong reference
    // back would keep both alive.
    explicit List(const Ref<PeoplePickerNavigationController>& picker) : _picker(picker) {}

    void viewDidLoad() override
    {
        const auto searchBar = make<SearchBar>(Rect(0, 0, view()->bounds().width, kStandardRowHeight));
        searchBar->setDelegate(this);
        tableView()->setTableHeaderView(searchBar);
        tableView()->setPinsTableHeaderView(true);
        tableView()->setKeyboardDismissMode(KeyboardDismissMode::OnDrag);

        _emptyLabel->setTextAlignment(TextAlignment::Center);
        _emptyLabel->setTextColor(Color::informationalText());
    }

    void viewWillAppear(bool animated) override
    {
        TableViewController::viewWillAppear(animated);
        // Reloads on each appearance, so returning from a card also picks up changes made there.
        _reload();
    }

    void searchBarTextDidChange(const Ref<SearchBar>&, const std::string& text) override
    {
        _searchText = trimmed(text);
        _reload();
    }

    int tableViewNumberOfRowsInSection(const Ref<TableView>&, int) override { return static_cast<int>(_people.size()); }

    Ref<TableViewCell> tableViewCellForRowAtIndexPath(const Ref<TableView>& table, IndexPath indexPath) override
    {
        constexpr const char* kReuseIdentifier = "person";
        auto cell = table->dequeueReusableCellWithIdentifier(kReuseIdentifier);
        if (!cell)
            cell = make<TableViewCell>(TableViewCellStyle::Default, kReuseIdentifier);
        cell->textLabel()->setText(_people[indexPath.row].name);
        return cell;
    }

    void tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath) override
    {
        view()->endEditing();
        // Passes a copy, because _choose takes a reference and runs delegate code: a reload during
        // that call would clear _people and destroy the row's contact.
        if (const auto picker = _picker.lock())
            picker->_choose(Contact(_people[indexPath.row].contact));
    }

private:
    struct Person {
        Contact contact;
        std::string name;
    };

    void _reload()
    {
        const auto picker = _picker.lock();
        const auto contacts = picker ? picker->_contacts : nullptr;
        _people.clear();
        if (contacts)
            _collectPeople(*contacts);

        // The order matters: without a database the search text says nothing about why the list is
        // empty. The text is set even when there are people, but the label is shown only for an
        // empty list.
        const char* const reason = !contacts             ? "NO_CONTACTS_ACCESS"
                                   : _searchText.empty() ? "NO_CONTACTS"
                                                         : "NO_MATCHES";
        _emptyLabel->setText(localized(reason, kServicesTable));
        tableView()->setTableFooterView(_people.empty() ? _emptyLabel : nullptr);
        tableView()->reloadData();
    }

    void _collectPeople(const ContactsDatabase& contacts)
    {
        // Holds the record ID of the first linked card of each person already listed. If cards 4
        // and 9 are linked and both match, both lead to the same first card, say 4, so the second
        // insert fails and the person gets one row. This relies on linkedContacts giving a
        // non-empty list in the same order for every card of a person.
        std::set<std::int32_t> listed;
        for (const Contact& match :
             _searchText.empty() ? contacts.allContacts() : contacts.contactsMatchingText(_searchText)) {
            const Contact person = contacts.preferredLinkedContactForName(match);
            if (!listed.insert(contacts.linkedContacts(match).front().recordID).second)
                continue;
            std::string name = contacts.compositeName(person);
            // A person without a name is listed by the first e-mail address, and by a placeholder
            // text if there is none.
            if (name.empty()) {
                name = person.emailAddresses.empty() ? localized("NO_NAME", kServicesTable)
                                                     : person.emailAddresses.front().value;
            }
            _people.push_back({person, std::move(name)});
        }
    }

    const Weak<PeoplePickerNavigationController> _picker;
    const Ref<Label> _emptyLabel = make<Label>(Rect(0, 0, 0, 3 * kStandardRowHeight));
    std::string _searchText;
    std::vector<Person> _people;
};

PeoplePickerNavigationController::PeoplePickerNavigationController() : _contacts(ContactsDatabase::open()) {}

void PeoplePickerNavigationController::didConstruct()
{
    // The list must exist before the setters below run, since they reach through _list. They can
    // be called by users of the picker only after this point.
    _list = make<List>(this);
    setChoosesOwnCard(false);
    setAllowsCancel(true);
    setViewControllers({_list});
}

void PeoplePickerNavigationController::setPrompt(const std::string& prompt)
{
    _list->navigationItem()->setPrompt(prompt);
}

void PeoplePickerNavigationController::setAllowsCancel(bool allows)
{
    const auto cancel = weakly(this, &PeoplePickerNavigationController::_cancel);
    _list->navigationItem()->setRightBarButtonItem(allows ? make<BarButtonItem>(BarButtonSystemItem::Cancel, cancel)
                                                          : nullptr);
}

void PeoplePickerNavigationController::setChoosesOwnCard(bool chooses)
{
    _list->setTitle(localized(chooses ? "CHOOSE_OWN_CARD" : "CONTACTS", kServicesTable));
}

void PeoplePickerNavigationController::_choose(const Contact& person)
{
    // Rows exist only when the list was filled from a database, so _contacts is used here without
    // a check.
    const std::vector<Contact> linkedPeople = _contacts->linkedContacts(person);
    if (const auto delegate = _delegate.lock()) {
        const auto answer =
            delegate->peoplePickerNavigationControllerShouldContinueAfterSelectingPersonWithLinkedPeople(this, person,
                                                                                                         linkedPeople);
        // The plain question is asked only if the first one gave no answer; an explicit false
        // stops here. With no delegate at all the card is shown.
        if (!(answer ? *answer
                     : delegate->peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(this, person)))
            return;
    }
    _showCard(person, linkedPeople);
}

void PeoplePickerNavigationController::_showCard(const Contact& person, const std::vector<Contact>& linkedPeople)
{
    Contact merged = person;
    // Entries from a previously shown card must go, because an empty table means that identifiers
    // need no translation.
    _shownEntries.clear();
    const auto merge = [&](auto list) {
        (merged.*list).clear();
        for (const Contact& card : linkedPeople) {
            for (auto entry : card.*list) {
                _shownEntries.push_back({card, entry.identifier});
                // The new identifier is the entry's index in _shownEntries, and the count runs on
                // across all three lists. If card A has phone entries 0 and 1 and card B has phone
                // entry 0, they become 0, 1 and 2, and the first e-mail address becomes 3. A tap
                // on 2 thus leads back to card B, entry 0.
                entry.identifier = static_cast<std::int32_t>(_shownEntries.size()) - 1;
                (merged.*list).push_back(std::move(entry));
            }
        }
    };
    // A person with a single card keeps the original lists and identifiers.
    if (linkedPeople.size() > 1) {
        merge(&Contact::phoneNumbers);
        merge(&Contact::emailAddresses);
        merge(&Contact::postalAddresses);
    }

    const auto card = make<PersonViewController>();
    card->setPersonViewDelegate(this);
    card->setAllowsActions(true);
    // A merged card cannot be edited. After an edit the card would show one stored record with its
    // own identifiers, which no longer match the places in _shownEntries.
    card->setAllowsEditing(_allowsCardEditing && _shownEntries.empty());
    if (_properties)
        card->setDisplayedProperties(*_properties);
    card->setDisplayedPerson(merged);
    card->navigationItem()->setPrompt(_list->navigationItem()->prompt());
    // The card takes over the list's Cancel action, so it has the button exactly when the list has
    // one.
    if (const auto cancel = _list->navigationItem()->rightBarButtonItem())
        card->navigationItem()->setRightBarButtonItem(
            make<BarButtonItem>(BarButtonSystemItem::Cancel, cancel->action()));
    pushViewControllerAnimated(card, true);
}

bool PeoplePickerNavigationController::personViewControllerShouldPerformDefaultActionForPersonPropertyIdentifier(
    const Ref<PersonViewController>&, const Contact& person, ContactProperty property, std::int32_t identifier)
{
    // Undoes the renumbering of _showCard, so the delegate gets the linked card that really holds
    // the entry.
    const ContactMatch chosen = _shownEntries.empty() ? ContactMatch{person, identifier} : _shownEntries.at(identifier);
    const auto delegate = _delegate.lock();
    return !delegate || delegate->peoplePickerNavigationControllerShouldContinueAfterSelectingPersonPropertyIdentifier(
                            this, chosen.contact, property, chosen.entryID);
}

void PeoplePickerNavigationController::_cancel()
{
    if (const auto delegate = _delegate.lock())
        delegate->peoplePickerNavigationControllerDidCancel(this);
}

} // namespace services
