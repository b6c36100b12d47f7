/*
 * Supplies the people of the sample, both as stored contacts and as participants of events. The
 * two are tied together by an e-mail address that is derived from the full name, so a participant
 * or birthday leads to the contact if the name is spelled as on the card. A participant without a
 * card is possible too.
 */
#include "demo/sample/SamplePeople.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/contacts/ContactsDatabase.h"

namespace demo {
namespace {

constexpr const char* kEmployer = "Larkspur Studio";

// Joins first and last name with one space, the same form that callers pass to samplePerson, so
// both derive the same address. For a colleague it fills in the employer and labels the address as
// work.
Contact card(const std::string& firstName, const std::string& lastName, const std::string& phone, bool isColleague)
{
    return {.firstName = firstName,
            .lastName = lastName,
            .organizationName = isColleague ? kEmployer : "",
            .emailAddresses = {{sampleAddress(firstName + " " + lastName),
                                isColleague ? kContactLabelWork : kContactLabelHome}},
            .phoneNumbers = {{phone, kContactLabelMobile}}};
}

ContactEntry<PostalAddress> address(const char* label, const char* street, const char* city, const char* postalCode)
{
    return {{street, city, "NY", postalCode, "United States", "US"}, label};
}

std::int32_t save(Contact contact)
{
    if (const auto error = ContactsDatabase::shared()->saveContact(contact))
        logToConsole("A sample contact was not stored: %@", error);
    // card() sets no ID, so it is read from this copy after the save and not before.
    return contact.recordID;
}

} // namespace

void addSampleContacts()
{
    Contact user = card("Sam", "Rivers", "(212) 555-0142", true);
    user.postalAddresses = {address(kContactLabelHome, "48 Linden Street", "Brooklyn", "11221"),
                            address(kContactLabelWork, "310 Hudson Street", "New York", "10013")};
    // save() has to run first, as the own card is chosen by the ID that it returns.
    if (const auto error = ContactsDatabase::shared()->setOwnCard(save(user)))
        logToConsole("The sample's own card was not set: %@", error);

    Contact friendWithAddress = card("Maya", "Lindqvist", "(718) 555-0117", false);
    friendWithAddress.postalAddresses = {address(kContactLabelHome, "75 Willow Place", "Brooklyn", "11201")};
    // Added behind the derived address, which must stay on the card for sampleContactID to find
    // it.
    friendWithAddress.emailAddresses.push_back({"maya@harborbooks.example", kContactLabelWork});
    save(friendWithAddress);

    save(card("Olivia", "Grant", "(212) 555-0163", true));
    save(card("Ben", "Okafor", "(212) 555-0128", true));
    save(card("Priya", "Raman", "(212) 555-0175", true));
    save(card("Tomas", "Vidal", "(212) 555-0109", true));
    save(card("Hana", "Sato", "(212) 555-0186", true));
    save(card("Alex", "Rivers", "(718) 555-0151", false));
    save(card("June", "Rivers", "(518) 555-0134", false));
    save(card("Daniel", "Moreau", "(646) 555-0192", false));
}

std::string sampleAddress(const std::string& name)
{
    // Every space becomes a dot, so a name of three words gives two dots. Changing this rule cuts
    // off contacts that are stored already, since lookups would ask for the new form.
    return replacingOccurrences(lowercased(name), " ", ".") + "@example.com";
}

ParticipantRecord samplePerson(const std::string& name, ParticipantStatus status)
{
    // The user is recognized by name alone, so the spelling must be exactly that of kSampleUser.
    return {.name = name, .emailAddress = sampleAddress(name), .status = status, .isCurrentUser = name == kSampleUser};
}

std::int32_t sampleContactID(const std::string& name)
{
    // Finds a person only once addSampleContacts has stored the card.
    return ContactsDatabase::shared()->personIDForEmailAddress(sampleAddress(name));
}

} // namespace demo
