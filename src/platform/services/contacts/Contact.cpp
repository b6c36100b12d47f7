/*
 * Formats contacts and postal addresses for display, and turns them into dictionary values and
 * back. Tables of keys and member pointers drive the text fields in both directions, so writing
 * and reading cannot drift apart there. The remaining entries of a contact are spelled out in both
 * of its methods and must be kept in step by hand. Reading reports no error: an id, text or list
 * of the wrong type becomes a default.
 */
#include "platform/services/contacts/Contact.h"

#include "platform/foundation/text/Strings.h"
#include "platform/services/Texts.h"

namespace services {
namespace {

constexpr std::pair<std::string_view, const char*> kLabelKeys[] = {
    {kContactLabelHome, "CONTACT_LABEL_HOME"},
    {kContactLabelWork, "CONTACT_LABEL_WORK"},
    {kContactLabelMobile, "CONTACT_LABEL_MOBILE"},
    {kContactLabelOther, "CONTACT_LABEL_OTHER"},
};

// In capitals, because the country code is upper-cased before it is looked up here.
constexpr std::string_view kCountriesWithPostalCodeFirst[] = {"AT", "BE", "CH", "CZ", "DE", "DK", "ES", "FI",
                                                              "FR", "IT", "LU", "NL", "NO", "PL", "PT", "SE"};

// Writing and reading both loop over this table, so a new field needs one line. The keys are part
// of the written form: after a rename, a value written under the old key reads as empty.
constexpr std::pair<const char*, std::string PostalAddress::*> kAddressFields[] = {
    {"street", &PostalAddress::street},   {"city", &PostalAddress::city},
    {"state", &PostalAddress::state},     {"postalCode", &PostalAddress::postalCode},
    {"country", &PostalAddress::country}, {"countryCode", &PostalAddress::countryCode},
};

constexpr std::pair<const char*, std::string Contact::*> kContactTexts[] = {
    {"firstName", &Contact::firstName},   {"middleName", &Contact::middleName},
    {"lastName", &Contact::lastName},     {"organizationName", &Contact::organizationName},
    {"department", &Contact::department}, {"link", &Contact::linkIdentifier},
};

std::string joinPresent(std::vector<std::string> parts, std::string_view separator)
{
    // An empty part would leave its separator behind; without it "Ada", "" and "Example" give "Ada
    // Example" with one space.
    std::erase(parts, "");
    return join(parts, separator);
}

// `std::invoke` lets `encode` be a plain callable, as for e-mail addresses, or a pointer to a
// member function, as for postal addresses.
template <class T, class Encode>
Value::Array encodedEntries(const std::vector<ContactEntry<T>>& entries, Encode encode)
{
    Value::Array list;
    for (const ContactEntry<T>& entry : entries)
        list.emplace_back(Value::Dictionary{
            {"value", std::invoke(encode, entry.value)}, {"label", entry.label}, {"id", entry.identifier}});
    return list;
}

template <class T>
std::vector<ContactEntry<T>> decodedEntries(const Value& list, T (*decode)(const Value&))
{
    std::vector<ContactEntry<T>> entries;
    // A value that is no list gives no entries, and an entry without a number gets `kNoEntryID`.
    for (const Value& entry : list.asArray().value_or(Value::Array()))
        entries.push_back(
            {decode(entry["value"]), entry["label"].asString(), entry["id"].asInt().value_or(kNoEntryID)});
    return entries;
}

std::string textOf(const Value& value)
{
    return value.asString().value_or("");
}

} // namespace

std::string localizedContactLabel(const std::string& label)
{
    for (const auto& [known, key] : kLabelKeys) {
        if (label == known)
            return localized(key, kServicesTable);
    }
    // A label outside the table has no translation and is returned as it stands.
    return label;
}

std::string PostalAddress::formatted(bool withCountry) const
{
    // An address without a country code is laid out by the customs of the current locale's
    // country.
    const std::string code = uppercased(countryCode.empty() ? Locale::current().countryCode() : countryCode);
    const bool isPostalCodeFirst = std::ranges::count(kCountriesWithPostalCodeFirst, code) > 0;
    // With DE, "10115" and "Berlin" give "10115 Berlin". With US, "Springfield", "IL" and "62701"
    // give "Springfield, IL 62701"; the inner join sets the comma only when city and state are
    // both there.
    const std::string town = isPostalCodeFirst ? joinPresent({postalCode, city, state}, " ")
                                               : joinPresent({joinPresent({city, state}, ", "), postalCode}, " ");
    return joinPresent({street, town, withCountry ? country : ""}, "\n");
}

Value PostalAddress::dictionary() const
{
    Value::Dictionary dictionary;
    for (const auto& [key, field] : kAddressFields) {
        // Empty fields are left out and read back as empty, so nothing is lost.
        if (!(this->*field).empty())
            dictionary.emplace(key, this->*field);
    }
    return dictionary;
}

PostalAddress PostalAddress::fromDictionary(const Value& dictionary)
{
    PostalAddress address;
    for (const auto& [key, field] : kAddressFields)
        address.*field = textOf(dictionary[key]);
    return address;
}

std::string Contact::compositeName(ContactNameOrder order) const
{
    const std::string personName = order == ContactNameOrder::FirstNameFirst
                                       ? joinPresent({firstName, middleName, lastName}, " ")
                                       : joinPresent({lastName, firstName, middleName}, " ");
    // An organization goes by its own name if it has one, else by the person's. A person without
    // any name goes by the organization's, and with all of them empty the result is empty.
    const bool isNamedAsOrganization =
        personName.empty() || (kind == ContactKind::Organization && !organizationName.empty());
    return isNamedAsOrganization ? organizationName : personName;
}

Value Contact::dictionary() const
{
    Value::Dictionary dictionary = {
        {"id", recordID},
        {"organization", kind == ContactKind::Organization},
        {"emailAddresses", encodedEntries(emailAddresses, std::identity())},
        {"phoneNumbers", encodedEntries(phoneNumbers, std::identity())},
        {"postalAddresses", encodedEntries(postalAddresses, &PostalAddress::dictionary)},
        {"externalIdentifiers", externalIdentifiers},
        {"thumbnail", thumbnail},
        {"preferredForName", isPreferredForName},
    };
    // Empty texts are written as well, unlike those of a postal address.
    for (const auto& [key, field] : kContactTexts)
        dictionary.emplace(key, this->*field);
    return dictionary;
}

Contact Contact::fromDictionary(const Value& dictionary)
{
    // The initializers must stay in the order in which the members are declared, or this does not
    // compile. Without its flag a contact counts as a person.
    Contact contact{
        .recordID = dictionary["id"].asInt().value_or(kNoPersonID),
        .kind = dictionary["organization"].asBool().value_or(false) ? ContactKind::Organization : ContactKind::Person,
        .emailAddresses = decodedEntries(dictionary["emailAddresses"], textOf),
        .phoneNumbers = decodedEntries(dictionary["phoneNumbers"], textOf),
        .postalAddresses = decodedEntries(dictionary["postalAddresses"], PostalAddress::fromDictionary),
        .externalIdentifiers = dictionary["externalIdentifiers"].asStrings().value_or(std::vector<std::string>()),
        .thumbnail = dictionary["thumbnail"].asData().value_or(Data()),
        .isPreferredForName = dictionary["preferredForName"].asBool().value_or(false),
    };
    for (const auto& [key, field] : kContactTexts)
        contact.*field = textOf(dictionary[key]);
    return contact;
}

} // namespace services
