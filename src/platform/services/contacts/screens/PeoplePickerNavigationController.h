#pragma once

#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/services/contacts/screens/PersonViewController.h"
#include "platform/toolkit/navigation/NavigationController.h"

namespace services {

class PeoplePickerNavigationController;

/// Hears the choice made in a people picker, and dismisses it.
class PeoplePickerNavigationControllerDelegate {
public:
    using Picker = Ref<PeoplePickerNavigationController>;

    virtual void peoplePickerNavigationControllerDidCancel(const Picker& picker) = 0;
    /// True goes on to the person's card.
    virtual bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(const Picker& picker,
                                                                                    const Contact& person) = 0;
    /// Asked first, with all cards of the person, that one among them. Without an answer the plain question follows.
    virtual std::optional<bool> peoplePickerNavigationControllerShouldContinueAfterSelectingPersonWithLinkedPeople(
        const Picker&, const Contact& /*person*/, const std::vector<Contact>& /*linkedPeople*/)
    {
        return {};
    }
    /// `person` is the card that holds the entry. True performs the entry's default action.
    virtual bool peoplePickerNavigationControllerShouldContinueAfterSelectingPersonPropertyIdentifier(
        const Picker& picker, const Contact& person, ContactProperty property, std::int32_t identifier) = 0;

protected:
    ~PeoplePickerNavigationControllerDelegate() = default;
};

/// A searchable list of the contacts, from which a person or one of a person's entries is picked. Set it up before
/// presenting it. Library 0 offers it as "PeoplePickerNavigationController".
class PeoplePickerNavigationController : public NavigationController, public PersonViewControllerDelegate {
public:
    PeoplePickerNavigationController();

    void setPeoplePickerDelegate(Weak<PeoplePickerNavigationControllerDelegate> delegate)
    {
        _delegate = std::move(delegate);
    }
    /// By default the user's contacts.
    void setKinfile(const Ref<ContactsDatabase>& contacts) { _contacts = contacts; }
    /// The kinds of entry on a person's card: all by default.
    void setDisplayedProperties(std::vector<ContactProperty> properties) { _properties = std::move(properties); }
    void setPrompt(const std::string& prompt);
    /// On by default.
    void setAllowsCancel(bool allows);
    /// Off by default.
    void setAllowsCardEditing(bool allows) { _allowsCardEditing = allows; }
    /// Asks the user for his or her own card.
    void setChoosesOwnCard(bool chooses);

    bool personViewControllerShouldPerformDefaultActionForPersonPropertyIdentifier(
        const Ref<PersonViewController>& card, const Contact& person, ContactProperty property,
        std::int32_t identifier) override;

private:
    class List;

    void didConstruct() override;
    void _choose(const Contact& person);
    void _showCard(const Contact& person, const std::vector<Contact>& linkedPeople);
    void _cancel();

    Weak<PeoplePickerNavigationControllerDelegate> _delegate;
    Ref<ContactsDatabase> _contacts;
    Ref<ViewController> _list;
    std::optional<std::vector<ContactProperty>> _properties;
    bool _allowsCardEditing = false;
    /// The open card lists the entries of all linked cards under their places here: each card and its own identifier.
    std::vector<ContactMatch> _shownEntries;
};

} // namespace services
