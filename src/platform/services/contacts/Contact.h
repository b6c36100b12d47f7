#pragma once

#include "platform/foundation/Value.h"
#include "platform/services/Prelude.h"
#include "platform/tallix/Types.h"

#include <algorithm>
#include <vector>

namespace services {

/// The labels that are translated; any other label is the user's own text.
inline constexpr const char* kContactLabelHome = "home";
inline constexpr const char* kContactLabelWork = "work";
inline constexpr const char* kContactLabelMobile = "mobile";
inline constexpr const char* kContactLabelOther = "other";

std::string localizedContactLabel(const std::string& label);

/// The identifier of no entry of a contact.
constexpr std::int32_t kNoEntryID = -1;

enum class ContactProperty { EmailAddress, PhoneNumber, PostalAddress, ExternalIdentifier };
enum class ContactKind { Person = 0, Organization = 1 };
enum class ContactNameOrder { FirstNameFirst = 0, LastNameFirst = 1 };

struct PostalAddress {
    std::string street;
    std::string city;
    std::string state;
    std::string postalCode;
    std::string country;
    /// Two letters, such as "US"; it decides the order of the parts.
    std::string countryCode;

    /// On several lines, as on an envelope.
    std::string formatted(bool withCountry) const;

    Value dictionary() const;
    static PostalAddress fromDictionary(const Value& dictionary);

    bool operator==(const PostalAddress&) const = default;
};

/// One of a contact's e-mail addresses, phone numbers or postal addresses.
template <class T>
struct ContactEntry {
    T value;
    std::optional<std::string> label;
    /// Unique in its list, and given when the contact is saved.
    std::int32_t identifier = kNoEntryID;

    bool operator==(const ContactEntry&) const = default;
};

/// The entry with that identifier, or null.
template <class T>
const ContactEntry<T>* entryWithIdentifier(const std::vector<ContactEntry<T>>& entries, std::int32_t identifier)
{
    const auto found = std::ranges::find(entries, identifier, &ContactEntry<T>::identifier);
    return found == entries.end() ? nullptr : &*found;
}

/// A card of the contacts database. It is a value: a change counts once it is saved.
struct Contact {
    /// Given when the contact is first saved, and never given again.
    std::int32_t recordID = kNoPersonID;
    ContactKind kind = ContactKind::Person;
    std::string firstName;
    std::string middleName;
    std::string lastName;
    std::string organizationName;
    std::string department;
    std::vector<ContactEntry<std::string>> emailAddresses;
    std::vector<ContactEntry<std::string>> phoneNumbers;
    std::vector<ContactEntry<PostalAddress>> postalAddresses;
    /// The links by which calendar servers name this person.
    std::vector<std::string> externalIdentifiers;
    /// A PNG or JPEG file; empty without a photo.
    Data thumbnail;
    /// Cards with the same text here, unless it is empty, are linked: they describe one person.
    std::string linkIdentifier;
    /// Among linked cards, the one whose name is shown.
    bool isPreferredForName = false;

    /// The full name, or the organization's; empty when the card has neither.
    std::string compositeName(ContactNameOrder order = ContactNameOrder::FirstNameFirst) const;

    Value dictionary() const;
    static Contact fromDictionary(const Value& dictionary);

    bool operator==(const Contact&) const = default;
};

} // namespace services
