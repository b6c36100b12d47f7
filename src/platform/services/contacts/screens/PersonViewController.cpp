/*
 * Shows a contact's card with an optional edit command, and lets a delegate decide whether a tap
 * performs an entry's default action. Editing goes through the contact editor, whose saved result
 * replaces the displayed person.
 */
#include "platform/services/contacts/screens/PersonViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/services/Texts.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/services/contacts/screens/ContactEditorViewController.h"

namespace services {

void PersonViewController::setAllowsEditing(bool allows)
{
    _allowsEditing = allows;
    reloadCard();
}

std::vector<ContactCardViewController::Command> PersonViewController::commands()
{
    // A contact without a record ID gets no edit command, even when editing is allowed.
    if (!_allowsEditing || displayedPerson()->recordID == kNoPersonID)
        return {};
    return {{localized("EDIT_CONTACT", kServicesTable), [this] { _edit(); }}};
}

bool PersonViewController::shouldPerformDefaultAction(const Contact& person, ContactProperty property,
                                                      std::int32_t identifier)
{
    const auto delegate = _delegate.lock();
    // Without a delegate the default action goes ahead.
    return !delegate || delegate->personViewControllerShouldPerformDefaultActionForPersonPropertyIdentifier(
                            this, person, property, identifier);
}

void PersonViewController::_edit()
{
    // The card may be out of date, or list the entries of linked cards too: it is the stored record that is edited.
    const auto contacts = ContactsDatabase::open();
    const auto stored = contacts ? contacts->contactWithRecordID(displayedPerson()->recordID) : std::nullopt;
    const auto showSaved = [this](const std::optional<Contact>& saved) {
        // Cancel gives nothing, and the card then stays as it was.
        if (saved)
            setDisplayedPerson(saved);
    };
    // If the database or the record cannot be read, the editor starts from the contact on the
    // card.
    ContactEditorViewController::present(this, stored.value_or(*displayedPerson()), weakly(this, showSaved));
}

} // namespace services
