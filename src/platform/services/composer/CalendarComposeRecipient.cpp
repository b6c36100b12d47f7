/*
 * Settles what a recipient is called and when two recipients have the same address, with a name
 * taken first from the address's comment and later from a contact.
 */
#include "platform/services/composer/CalendarComposeRecipient.h"

#include "platform/foundation/text/Strings.h"
#include "platform/services/composer/EmailAddresses.h"
#include "platform/services/contacts/ContactsDatabase.h"

namespace services {

CalendarComposeRecipient::CalendarComposeRecipient(ContactProperty property, std::string address)
    : _property(property), _address(std::move(address))
{
    if (property == ContactProperty::EmailAddress && isLegalEmailAddress(_address, true)) {
        // The name has to be taken first, since the next step strips the comment from the address.
        _name = commentOfAddress(_address);
        _address = addressWithoutComment(_address);
    }
}

std::string CalendarComposeRecipient::displayString() const
{
    if (!isAbsentOrEmpty(_attendeeName))
        return *_attendeeName;
    return _name.empty() ? _address : _name;
}

void CalendarComposeRecipient::setRecord(const Contact& contact, std::int32_t identifier)
{
    const auto* const entry = entryWithIdentifier(contact.emailAddresses, identifier);
    _recordID = contact.recordID;
    _identifier = identifier;
    // Replaces a name that came from the comment. An attendee name is left alone and still goes
    // first in displayString().
    _name = ContactsDatabase::shared()->compositeName(contact);
    _label = entry ? entry->label : std::nullopt;
}

bool CalendarComposeRecipient::hasSameAddress(const CalendarComposeRecipient& other) const
{
    return _property == other._property && equalsIgnoringCase(_address, other._address);
}

} // namespace services
