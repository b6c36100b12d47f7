/*
 * Checks how a person's name is split, ordered and shown, how a list of invitees is sorted, and
 * how news of shared calendars turns into sentences. The tests make participants straight from a
 * record, save cards in the shared contacts database where a name should come from there, and
 * compare the returned strings. Locale, name order and contacts are shared state that the name
 * functions read at the time of the call, so the order of steps inside a test matters.
 */
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/tallix/notifications/ZvCalendarNotification.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/people/names/AttendeeSorting.h"
#include "vesprane/people/names/IdentityStrings.h"
#include "vesprane/people/names/NotificationMessages.h"

namespace vesprane {
namespace {

using testing::ElementsAre;

class Names : public ScreenTest {
protected:
    static Ref<ZvParticipant> person(std::optional<std::string> name, std::string address = {})
    {
        return make<ZvAttendee>(ParticipantRecord{.name = std::move(name), .emailAddress = std::move(address)});
    }

    // The contact comes back after the save because callers read its recordID and the identifiers
    // of its entries, which tell them which card was matched. False from saveContact means that it
    // returned no error.
    static Contact saved(Contact contact)
    {
        EXPECT_FALSE(ContactsDatabase::shared()->saveContact(contact));
        return contact;
    }
};

TEST_F(Names, AreSplitIntoTheirParts)
{
    // The parts are first name, middle name, last name and extension. One comma puts the surname
    // first, unless what follows is a suffix such as "Jr.". Of four words the last two form the
    // surname, but after initials just the last one does: "Ana R. É. Lima" ends in "Lima".
    const std::pair<const char*, NameParts> cases[] = {
        {"", {}},
        {"\"Ada\"", {"\"Ada\""}},
        {"Brook, Ada", {"Ada", {}, "Brook"}},
        {"Brook, Ada, Lin", {"Lin", "Brook", "Ada"}},
        {"Ada Brook, Jr.", {"Ada", {}, "Brook", "Jr."}},
        {"Ivo van Stam", {"Ivo", {}, "van Stam"}},
        {"Remy de la Tour", {"Remy", "de la", "Tour"}},
        {"Ana Rita Sousa Lima", {"Ana", "Rita", "Sousa Lima"}},
        {"Ana R. É. Lima", {"Ana", "R. É.", "Lima"}},
        {"Ada \"Addie\" Brook", {"Ada", "Addie", "Brook"}},
    };
    for (const auto& [name, parts] : cases)
        EXPECT_EQ(attendeeFirstNameMiddleNameLastNameExtension(name), parts) << name;

    EXPECT_EQ(DecomposedAttendeeName("Ada (Sales) Brook"), (DecomposedName{"Ada", "Brook", "Sales"}));
    // Brackets in the wrong order enclose no department, so they stay in the names.
    EXPECT_EQ(DecomposedAttendeeName("Ada) (Brook"), (DecomposedName{"Ada)", "(Brook"}));
    // The space, the comma and the trailing space go, while a quotation mark without a partner at
    // the other end stays.
    EXPECT_EQ(_attendeeTrimCommasSpacesQuotes(" \"Ada, "), "\"Ada");
}

TEST_F(Names, FollowTheLocalesCustomsForSurnames)
{
    device.environment().setLocale("es_ES");
    EXPECT_EQ(DecomposedAttendeeName("Ana Sousa Lima").lastName, "Sousa Lima");
    // A single word is a surname here, so the first name is left empty.
    device.environment().setLocale("ja_JP");
    EXPECT_EQ(DecomposedAttendeeName("Sato"), (DecomposedName{{}, "Sato"}));
}

TEST_F(Names, WithoutAContactTheOwnNameOrTheAddressIsShown)
{
    const auto ada = person("Brook, Ada (Sales)", "ada@example.com");
    std::optional<std::string> department;
    EXPECT_EQ(displayName(ada), "Ada Brook");
    // The department is added in brackets when the caller passes a place for it; the other two
    // outputs may be null.
    EXPECT_EQ(displayNameWithDecomposedFirstNameLastNameDepartment(ada, nullptr, nullptr, &department),
              "Ada Brook (Sales)");
    ASSERT_FALSE(
        ContactsDatabase::shared()->setNameOrders(ContactNameOrder::LastNameFirst, ContactNameOrder::LastNameFirst));
    EXPECT_EQ(displayName(ada), "Brook Ada");

    // A name without a letter or a digit counts as none.
    for (const std::optional<std::string>& name :
         {std::optional<std::string>(), {""}, {" "}, {"\"\""}, {","}, {" - "}}) {
        EXPECT_EQ(displayName(person(name, "ada@example.com")), "ada@example.com") << name.value_or("absent");
        // Unlike displayName, this call does not fall back to the address.
        EXPECT_EQ(DisplayStringForIdentity(person(name, "ada@example.com"), false), std::nullopt);
    }
    EXPECT_EQ(displayName(person("7", "ada@example.com")), "7");
    // Without a usable name, "ada" is not accepted as an address to show either.
    EXPECT_EQ(displayName(person({}, "ada")), std::nullopt);
    EXPECT_EQ(displayName(nullptr), std::nullopt);
}

TEST_F(Names, TheLinkedCardGivesTheNameAndTheMatchingCardTheRecord)
{
    // Two cards share one link: this one holds the address, as its second entry, and the next one
    // has no address but is preferred for the name.
    const Contact match =
        saved({.firstName = "A.", .emailAddresses = {{"x@example.com"}, {"ada@example.com"}}, .linkIdentifier = "ada"});
    const Contact shown =
        saved({.firstName = "Adaline", .lastName = "Brook", .linkIdentifier = "ada", .isPreferredForName = true});
    const auto ada = person("Ada", "ada@example.com");

    std::int32_t record = 0;
    std::int32_t entry = 0;
    EXPECT_EQ(DisplayStringForIdentity(ada, true, &record), "Adaline Brook");
    EXPECT_EQ(record, shown.recordID);
    EXPECT_EQ(KinfileIDForIdentity(ada, &entry), match.recordID);
    EXPECT_EQ(entry, match.emailAddresses[1].identifier);
    // The entry still holds the earlier match here, so the next check also shows that a miss
    // overwrites it.
    EXPECT_EQ(KinfileIDForIdentity(person("Ben", "ben@example.com"), &entry), kNoPersonID);
    EXPECT_EQ(entry, kNoEntryID);
}

TEST_F(Names, ListsHoldOnlyInvitedPeopleInTheOrderOfTheContacts)
{
    saved({.firstName = "Cy", .lastName = "Adler", .emailAddresses = {{"cy@example.com"}}});
    const auto event = addInvitation("Review", today(11));
    const std::vector<Ref<ZvParticipant>> unlisted{attendee("Olivia Grant"), person({}), person(" \", "),
                                                   attendee("Big Room", {}, ParticipantType::Room)};
    auto people = unlisted;
    people.insert(people.end(), {person({}, "zed@example.com"), person("Madonna"), person("bea young"),
                                 person("Abe Young"), person({}, "cy@example.com")});

    // Sorted by surname, people without one follow those who have one: Adler, Young, young, then
    // Madonna and the bare address. Case does not count.
    EXPECT_THAT(sortedZvParticipantsDisplayStringsIgnoringNonHumans(event, people),
                ElementsAre("Cy Adler", "Abe Young", "bea young", "Madonna", "zed@example.com"));
    ASSERT_FALSE(
        ContactsDatabase::shared()->setNameOrders(ContactNameOrder::FirstNameFirst, ContactNameOrder::FirstNameFirst));
    EXPECT_THAT(sortedZvParticipantsDisplayStringsIgnoringNonHumans(event, people),
                ElementsAre("Abe Young", "bea young", "Cy Adler", "Madonna", "zed@example.com"));

    EXPECT_TRUE(hasHumanInviteesToDisplay(event));
    event->setAttendees(unlisted);
    EXPECT_FALSE(hasHumanInviteesToDisplay(event));
}

TEST_F(Names, AnAccountMayHideTheAnswersFromInvitees)
{
    const auto event = addInvitation("Review", today(11));
    changeConstraints(workCalendar()->source(), [](auto& limits) { limits.inviteesCanSeeAttendeeStatuses = false; });
    EXPECT_FALSE(CanSeeAttendeeStatuses(event));
    // The limit binds invitees. With an organizer whose last argument is true, the answers can be
    // seen again.
    event->setOrganizer(make<ZvOrganizer>("Sam Rivers", "sam@example.com", "", true));
    EXPECT_TRUE(CanSeeAttendeeStatuses(event));
}

TEST_F(Names, NewsOfSharedCalendarsReadsAsSentences)
{
    using enum ResourceChangeType;
    // A missing name reads "someone", and an update without a flag falls back to a general
    // sentence. Merged news names one kind of change if there is just one; 3 created and 2 deleted
    // become "5 events updated".
    const std::pair<CalendarNotificationRecord, std::optional<std::string>> cases[] = {
        {{.name = "Ada Brook", .changeType = Added}, "Added to “Home” by Ada Brook"},
        {{.changeType = Updated, .dateChanged = true, .startDate = today()}, "Date changed to Mar 11 by someone"},
        {{.changeType = Updated, .locationChanged = true}, "Location changed by someone"},
        {{.changeType = Updated, .timeChanged = true, .titleChanged = true}, "Time and title changed by someone"},
        {{.changeType = Updated}, "Updated in “Home” by someone"},
        {{.changeType = Coalesced, .createCount = 3}, "3 events added to “Home” by someone"},
        {{.changeType = Coalesced, .deleteCount = 2}, "2 events deleted from “Home” by someone"},
        {{.changeType = Coalesced, .createCount = 3, .deleteCount = 2}, "5 events updated in “Home” by someone"},
        {{}, std::nullopt},
    };
    // The pair is copied, since the calendar's name is still to be filled in.
    for (auto [record, message] : cases) {
        record.calendarName = "Home";
        EXPECT_EQ(CalMessageStringForResourceChangeNotification(make<ZvCalendarNotification>(record)), message);
    }
    const CalendarNotificationRecord reply{.type = CalendarNotificationType::InviteReply,
                                           .status = ShareeStatus::Accepted};
    EXPECT_EQ(CalMessageStringForInviteReply(make<ZvCalendarNotification>(reply)), "Someone joined this calendar.");
}

} // namespace
} // namespace vesprane
