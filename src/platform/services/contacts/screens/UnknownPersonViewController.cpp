/*
 * Shows a card for someone who is not yet a contact and can offer to create one from it. Changing
 * the alternate name or the permission to add reloads the card, which depends on both. Adding
 * opens the editor with the displayed person, and the outcome goes to the delegate.
 */
#include "platform/services/contacts/screens/UnknownPersonViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/services/Texts.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/services/contacts/screens/ContactEditorViewController.h"

namespace services {

void UnknownPersonViewController::setAlternateName(std::string name)
{
    _alternateName = std::move(name);
    reloadCard();
}

void UnknownPersonViewController::setAllowsAddingToContacts(bool allows)
{
    _allowsAdding = allows;
    reloadCard();
}

void UnknownPersonViewController::setDisplayedEmailAddress(const std::string& address)
{
    // Replaces the whole displayed person, so details set earlier are gone.
    setDisplayedPerson(Contact{.emailAddresses = {{.value = address}}});
}

std::string UnknownPersonViewController::displayedName(const Contact& person) const
{
    return _alternateName.empty() ? ContactCardViewController::displayedName(person) : _alternateName;
}

std::vector<ContactCardViewController::Command> UnknownPersonViewController::commands()
{
    // The command is left out when the contacts cannot be opened, as there would be nowhere to
    // save.
    if (!_allowsAdding || !ContactsDatabase::open())
        return {};
    return {{localized("CREATE_NEW_CONTACT", kServicesTable), [this] { _add(); }}};
}

bool UnknownPersonViewController::shouldPerformDefaultAction(const Contact& person, ContactProperty property,
                                                             std::int32_t identifier)
{
    const auto delegate = _delegate.lock();
    return !delegate || delegate->unknownPersonViewControllerShouldPerformDefaultActionForPersonPropertyIdentifier(
                            this, person, property, identifier);
}

void UnknownPersonViewController::_add()
{
    // Runs after Cancel too, with an empty value. The card itself is not changed by the result.
    const auto report = [this](const std::optional<Contact>& saved) {
        if (const auto delegate = _delegate.lock())
            delegate->unknownPersonViewControllerDidResolveToPerson(this, saved);
    };
    // The editor gets the record alone: an alternate name is not carried over into the new
    // contact.
    ContactEditorViewController::present(this, *displayedPerson(), weakly(this, report));
}

} // namespace services
