/*
 * Checks the local contacts database: saving, searching, sorting, linked cards, access and
 * recovery from a damaged file. The fixture's handle is the shared one, and a second handle made
 * in a test sees the same contacts. Changes reach other handles and observers once the environment
 * is drained, so the place of each drain matters.
 */
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/contacts/LocalContactsDatabase.h"
#include "support/environment/TestEnvironment.h"

#include <gmock/gmock.h>

namespace services {
namespace {

using testing::ElementsAre;

class Contacts : public testing::Test {
protected:
    // Takes a copy because saving fills in the record ID; callers need the returned contact, not
    // the one they passed.
    Contact add(Contact contact)
    {
        EXPECT_FALSE(database->saveContact(contact));
        return contact;
    }

    std::vector<std::string> namesMatching(std::string_view text) const
    {
        std::vector<std::string> names;
        for (const Contact& contact : database->contactsMatchingText(text))
            names.push_back(database->compositeName(contact));
        return names;
    }

    TestEnvironment environment;
    const Ref<LocalContactsDatabase> database = as<LocalContactsDatabase>(ContactsDatabase::shared());
};

TEST_F(Contacts, AreKeptWholeAndSharedWithOtherHandles)
{
    const auto other = make<LocalContactsDatabase>();
    // Reading before the save makes the handle hold an empty state, so the later lookup proves
    // that it notices the change.
    EXPECT_TRUE(other->allContacts().empty());

    const Contact ada = add({.firstName = "Ada",
                             .lastName = "Brook",
                             .department = "Sales",
                             .emailAddresses = {{"ada@home.example", kContactLabelHome}, {"Ada@Work.example"}},
                             .postalAddresses = {{{.street = "1 Elm St", .city = "Troy"}, "Cabin"}},
                             .thumbnail = {1, 2, 200}});
    environment.drain();
    EXPECT_EQ(other->contactWithRecordID(ada.recordID), ada);
    // Entry IDs count from 0, so 1 is the second address, found despite different case.
    EXPECT_EQ(other->contactMatchingEmailAddress("ada@work.EXAMPLE").value().entryID, 1);

    ASSERT_FALSE(other->removeContact(ada.recordID));
    // The removal came through the other handle. Saving here must neither bring Ada back nor hand
    // out her ID again.
    EXPECT_NE(add({.firstName = "Ben"}).recordID, ada.recordID);
    EXPECT_THAT(namesMatching(""), ElementsAre("Ben"));
}

TEST_F(Contacts, AreSearchedAndSortedAsTheUserPrefers)
{
    add({.firstName = "Zoë", .lastName = "Adler"});
    add({.firstName = "Ada", .lastName = "Brook", .emailAddresses = {{"ab@zone.example"}}});
    add({.kind = ContactKind::Organization, .firstName = "Max", .organizationName = "Zoo"});
    // The three match by first name, by email domain and by organization name, and are sorted as
    // Adler, Brook, Zoo.
    EXPECT_THAT(namesMatching("zo"), ElementsAre("Zoë Adler", "Ada Brook", "Zoo"));
    EXPECT_THAT(namesMatching("zoe ad"), ElementsAre("Zoë Adler"));

    // The first order governs how names are written, the second how they are sorted: Ada comes
    // before Zoë, yet the last names lead.
    ASSERT_FALSE(database->setNameOrders(ContactNameOrder::LastNameFirst, ContactNameOrder::FirstNameFirst));
    EXPECT_THAT(namesMatching("ad"), ElementsAre("Brook Ada", "Adler Zoë"));
}

TEST_F(Contacts, LinkedCardsShareANameAndCountAsTheUsersOwn)
{
    const Contact card = add({.firstName = "S.", .linkIdentifier = "sam"});
    const Contact preferred = add({.firstName = "Sam", .linkIdentifier = "sam", .isPreferredForName = true});
    const Contact stranger = add({.firstName = "Ben"});
    // Delivers the notifications of the three saves before the observer exists; they would
    // otherwise add to its count.
    environment.drain();

    int changes = 0;
    const Subscription observation = NotificationCenter::defaultCenter().addObserver(
        ZvSharedKinfileDidChangeNotification, [&](const Notification&) { ++changes; });
    // No contact has this ID, so the call returns an error and must not add a change.
    EXPECT_TRUE(database->setOwnCard(99));
    EXPECT_FALSE(database->setOwnCard(card.recordID));
    environment.drain();

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(database->preferredLinkedContactForName(card), preferred);
    EXPECT_TRUE(database->isOwnCard(preferred));
    EXPECT_FALSE(database->isOwnCard(stranger));
}

TEST_F(Contacts, TheEventStoreGetsTheHandleUnlessAccessIsDenied)
{
    const Contact ada = add({.emailAddresses = {{"ada@example.com"}}, .externalIdentifiers = {"urn:uuid:1"}});
    std::vector<std::int32_t> found;
    ZvPerformBlockOnSharedKinfile([&](const Ref<ZvKinfile>& kinfile) {
        for (const char* link : {"mailto:ada@example.com", "urn:uuid:1", "urn:uuid:2"})
            found.push_back(kinfile->personIDForURL(Url::parse(link).value()));
    });
    EXPECT_THAT(found, ElementsAre(ada.recordID, ada.recordID, kNoPersonID));

    database->setAuthorizationStatus(AuthorizationStatus::Denied);
    // Starts as a valid handle, so that finding it empty afterwards proves the callback ran and
    // was given nothing.
    Ref<ContactsDatabase> handle = database;
    performWithContacts([&](const Ref<ContactsDatabase>& contacts) { handle = contacts; });
    EXPECT_FALSE(handle);
}

TEST_F(Contacts, ADamagedFileIsSetAsideAndNotOverwritten)
{
    ASSERT_FALSE(writeFileAtomically(database->path(), "{\"contacts\": ["));
    EXPECT_TRUE(database->allContacts().empty());
    // This save writes a new file in place of the unreadable one, whose bytes must survive under
    // the other name.
    add({.firstName = "Ada"});
    EXPECT_EQ(readFile(database->path() + ".damaged"), "{\"contacts\": [");
}

TEST_F(Contacts, AddressesAreWrittenAsTheirCountryDoes)
{
    EXPECT_EQ((PostalAddress{"1 Elm St", "Troy", "NY", "12180", "USA"}).formatted(false), "1 Elm St\nTroy, NY 12180");
    EXPECT_EQ((PostalAddress{"Weg 4", "Bonn", "", "53111", "Germany", "de"}).formatted(true),
              "Weg 4\n53111 Bonn\nGermany");
}

} // namespace
} // namespace services
