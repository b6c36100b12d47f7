/*
 * Drives the list of invitees, the contact card behind it and the attendee picker as a user would,
 * by taps and typing on a simulated device, and checks what is visible and what ends up in the
 * contacts. The common fixture puts its own contacts database in place before a screen exists and
 * shows each screen inside a navigation controller, so that tests can follow the pages it pushes.
 * The list tests share one event; the picker tests make a fresh picker through show(), and read
 * its addresses and recipients back.
 */
#include "platform/foundation/text/Format.h"
#include "platform/services/OptionalLibraries.h"
#include "platform/services/contacts/LocalContactsDatabase.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/text/Links.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/core/colors/StatusImages.h"
#include "vesprane/people/ZvAttendeesListViewCell.h"
#include "vesprane/people/ZvAttendeesListViewController.h"
#include "vesprane/people/ZvEventAttendeePicker.h"
#include "vesprane/people/ZvIdentityViewController.h"

namespace vesprane {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PeopleScreens : public ScreenTest {
protected:
    PeopleScreens()
    {
        // The database has to be the shared one before a screen looks somebody up. The member
        // initializer has already made it when this body runs, although it is declared further
        // down.
        ContactsDatabase::setShared(contacts);
        // Ada has two addresses and Ben has one. The picker tests need this difference: a contact
        // with several addresses leads to a question, a contact with one does not.
        addContact("Ada", "Brook", {"ada@home.example", "ada.brook@example.com"});
        addContact("Ben", "Okafor", {"ben@example.com"});
    }

    void addContact(std::string first, std::string last, const std::vector<std::string>& addresses)
    {
        Contact contact{.firstName = std::move(first), .lastName = std::move(last)};
        for (const std::string& address : addresses)
            contact.emailAddresses.push_back({.value = address});
        EXPECT_FALSE(contacts->saveContact(contact));
    }

    // The controller is kept in a member so that tests can ask for the page on top and for the
    // number of pages.
    void showInNavigation(const Ref<ViewController>& screen)
    {
        navigation = make<NavigationController>(screen);
        device.show(Ref<ViewController>(navigation));
    }

    // Goes from the label up to the cell around it. The text has to be on screen, as the view
    // found is used at once.
    Ref<TableViewCell> row(std::string_view text) { return device.viewWithText(text)->enclosing<TableViewCell>(); }

    const Ref<LocalContactsDatabase> contacts = make<LocalContactsDatabase>();
    Ref<NavigationController> navigation;
};

class AttendeeList : public PeopleScreens {
protected:
    // The three attendees differ on purpose: a person who accepted, a room that the list must
    // leave out, and somebody whose name is written surname first with a department in brackets.
    const Ref<ZvEvent> event = addInvitation("Review", today(14), 1h, ParticipantStatus::Pending, [](ZvEvent& event) {
        event.setAttendees(
            {attendee("Ada Brook", ParticipantStatus::Accepted),
             attendee("Room One", ParticipantStatus::Accepted, ParticipantType::Room),
             ZvAttendee::attendeeWithNameEmailAddressAddress("Zola, Emil (Sales)", "ez@example.com", "")});
    });
};

TEST_F(AttendeeList, ListsPeopleWithTheAnswersThatMayBeSeenAndFollowsTheEvent)
{
    showInNavigation(make<ZvAttendeesListViewController>(event));
    // The check covers the whole screen, so the room must be absent, and "Zola, Emil (Sales)" must
    // read "Emil Zola" without the department.
    EXPECT_THAT(device.visibleTexts(), testing::UnorderedElementsAre("Invitees", "Ada Brook", "Emil Zola"));
    EXPECT_EQ(row("Ada Brook")->imageView()->image(), AcceptedImage());

    // The limit is changed before the event is delivered, because the delivery is what makes the
    // open list build its rows again. The new row then has no answer image.
    changeConstraints(event->calendar()->source(), [](auto& limits) { limits.inviteesCanSeeAttendeeStatuses = false; });
    event->setAttendees({attendee("Lin Wei")});
    ASSERT_FALSE(provider.deliverEvent(event));
    device.settle();
    EXPECT_FALSE(device.shows("Ada Brook"));
    EXPECT_FALSE(row("Lin Wei")->imageView()->image());
}

TEST_F(AttendeeList, ANameWithoutALetterOrDigitGivesWayToTheAddress)
{
    // Four people give three rows. The last one has neither a usable name nor an address, so there
    // is nothing to show.
    std::vector<Ref<ZvParticipant>> people;
    for (const auto& [name, address] :
         {std::pair(" ", "kim@example.com"), {"\"\"", "lee@example.com"}, {",", "max@example.com"}, {" ,", ""}})
        people.push_back(ZvAttendee::attendeeWithNameEmailAddressAddress(name, address, ""));
    event->setAttendees(people);
    showInNavigation(make<ZvAttendeesListViewController>(event));
    EXPECT_THAT(device.visibleTexts(),
                testing::UnorderedElementsAre("Invitees", "kim@example.com", "lee@example.com", "max@example.com"));
}

TEST_F(AttendeeList, AContactOpensWithTheInvitedAddressMarked)
{
    std::string opened;
    // The opener keeps the link instead of leaving the app. It refers to a local string, which
    // therefore has to be declared before it.
    setLinkOpener([&](const Url& url) { opened = url.absoluteString(); });
    showInNavigation(make<ZvAttendeesListViewController>(event));
    finger.tap("Ada Brook").tap("ada@home.example");
    EXPECT_EQ(opened, "mailto:ada@home.example");
    EXPECT_EQ(row("ada@home.example")->backgroundColor(), Color::white());
    EXPECT_NE(row("ada.brook@example.com")->backgroundColor(), Color::white());

    finger.tap("Edit Contact").tap("Add phone number").type("555 0100").tap("Done");
    EXPECT_TRUE(device.shows("555 0100"));
    // The lookup goes through the database, not the screen, so the edit must have been saved to
    // the existing card.
    EXPECT_EQ(contacts->contactMatchingEmailAddress("ada@home.example")->contact.phoneNumbers.size(), 1U);
}

TEST_F(AttendeeList, AStrangerWhoIsAddedToTheContactsGetsARealCard)
{
    showInNavigation(make<ZvAttendeesListViewController>(event));
    // Cancelling must leave the stranger's page as it was, with the name in its raw form.
    finger.tap("Emil Zola").tap("Create New Contact").tap("Cancel");
    EXPECT_TRUE(device.shows("Zola, Emil (Sales)"));

    finger.tap("Create New Contact").tap("Done");
    const auto match = contacts->contactMatchingEmailAddress("ez@example.com");
    ASSERT_TRUE(match);
    // When the card is made, the raw name is taken apart: "Zola, Emil (Sales)" gives the first
    // name, the surname and the department.
    EXPECT_EQ(match->contact.compositeName() + ", " + match->contact.department, "Emil Zola, Sales");
    EXPECT_EQ(match->contact.emailAddresses.size(), 1U);
    EXPECT_TRUE(as<ZvIdentityViewController>(navigation->topViewController()));
    // The real card takes the place of the stranger's page. Were it pushed on top, there would be
    // three pages instead of the list and the card.
    EXPECT_EQ(navigation->viewControllers().size(), 2U);
}

TEST_F(AttendeeList, TheHostsCellNamesEvenANamelessAttendee)
{
    // The record has no name, and "nobody" is no address to show in its place, so the cell falls
    // back to "Unknown". With no status given, the image is the pending one.
    const auto cell = make<ZvAttendeesListViewCell>(
        TableViewCellStyle::Default, "", make<ZvAttendee>(ParticipantRecord{.emailAddress = "nobody"}), true);
    EXPECT_EQ(cell->textLabel()->text(), "Unknown");
    EXPECT_EQ(cell->imageView()->image(), PendingImage());
}

class AttendeePicker : public PeopleScreens {
protected:
    // Makes a new picker on each call. Tests call it again after changing the device or a library,
    // since a picker made earlier would not show the effect.
    void show()
    {
        picker = make<ZvEventAttendeePicker>(device.window()->bounds());
        showInNavigation(picker);
    }

    // Looked up anew each time, so it belongs to the picker that is on screen now, not to an
    // earlier one.
    Ref<ComposeRecipientView> field() { return device.viewOfClass<ComposeRecipientView>(); }

    Ref<ZvEventAttendeePicker> picker;
};

TEST_F(AttendeePicker, TypingFindsContactsAndATapTakesOne)
{
    show();
    // Each further piece narrows the result: "ada" finds both of her addresses, "ada ho" just the
    // one at home.example, and "ada hox" none. Taking the x back must bring the match back for the
    // tap.
    finger.type("ada");
    EXPECT_TRUE(device.shows("ada@home.example"));
    finger.type(" ho");
    EXPECT_FALSE(device.shows("ada.brook@example.com"));
    finger.type("x");
    EXPECT_FALSE(device.shows("ada@home.example"));
    finger.pressKey(Key::Backspace);
    finger.tap("ada@home.example");
    EXPECT_THAT(picker->addresses(), ElementsAre("ada@home.example"));
    EXPECT_EQ(picker->recipients().front()->displayString(), "Ada Brook");
    EXPECT_EQ(picker->remainingText(), "");

    finger.type("b");
    EXPECT_TRUE(device.shows("Ben Okafor"));
    // With the text empty again, the results have to go too.
    finger.pressKey(Key::Backspace);
    EXPECT_FALSE(device.shows("Ben Okafor"));
}

TEST_F(AttendeePicker, ResultsOfAnEarlierSearchAreDropped)
{
    show();
    picker->composeRecipientViewTextDidChange(field(), "ada");
    picker->composeRecipientViewTextDidChange(field(), "ben");
    // Task 1 is the first search, for "ada". By now the second one runs, so this late result must
    // not reach the table.
    picker->consumeSearchResultsTypeTaskID({make<CalendarComposeRecipient>(ContactProperty::EmailAddress, "old@a.b")},
                                           ContactsSearchType::Contacts, 1);
    device.settle();
    EXPECT_THAT(device.visibleTexts(),
                testing::UnorderedElementsAre("To:", "Add Contact", "Ben Okafor", "ben@example.com"));
}

TEST_F(AttendeePicker, DirectoryResultsComeFirstAndWinAnAddress)
{
    const auto model = make<KfContactsSearchResultsModel>(ZvContactsSearchTypeCompare, ZvContactsSearchTypeCompare);
    std::vector<std::string> names;
    // The completion hands over the whole merged list, not just the new results, so the names are
    // cleared and collected again each time.
    const auto add = [&](ContactsSearchType type, std::initializer_list<const char*> addresses) {
        for (const char* address : addresses)
            model->addResultsOfType({make<CalendarComposeRecipient>(ContactProperty::EmailAddress, address)}, type);
        model->processAddedResultsOfTypeCompletion(type, [&](const ComposeRecipients& results) {
            names.clear();
            for (const auto& result : results)
                names.push_back(result->displayString());
        });
    };
    add(ContactsSearchType::Contacts, {"Mum <m@a.b>", "Ben <b@a.b>"});
    // This address equals Ben's but for its case, so the directory's entry replaces his. It also
    // comes before Mum, although the contacts were added first.
    add(ContactsSearchType::Directory, {"Dr Okafor <B@a.b>"});
    EXPECT_THAT(names, ElementsAre("Dr Okafor", "Mum"));
}

TEST_F(AttendeePicker, AddressesBecomeAtomsThatWrapAndCanBeDeleted)
{
    show();
    finger.type("one@example.com,\"Two, T\" <two@example.com>;ONE@example.com\nthree@example.com");
    picker->commitRemainingText();
    device.settle();
    EXPECT_THAT(picker->addresses(), ElementsAre("one@example.com", "two@example.com", "three@example.com"));
    EXPECT_GT(field()->frame().height, ComposeRecipientView::preferredHeight());

    finger.tap("Two, T").pressKey(Key::Backspace);
    EXPECT_THAT(picker->addresses(), ElementsAre("one@example.com", "three@example.com"));
    // Should an atom take two presses, one to select it and one to delete it, two atoms take four.
    // At least one press therefore falls on an empty field and must do no harm.
    for (int press = 0; press < 5; ++press)
        finger.pressKey(Key::Backspace);
    EXPECT_THAT(picker->addresses(), IsEmpty());
    EXPECT_EQ(field()->frame().height, ComposeRecipientView::preferredHeight());
}

TEST_F(AttendeePicker, TheLineBeingTypedStaysInViewAmongManyPeople)
{
    show();
    for (int index = 0; index < 30; ++index)
        finger.type(format("person.number.%d@example.com,", index));
    // First the empty line after thirty atoms is checked, then the line with text in it and
    // results below. A visible part as large as the whole entry means that nothing of it is
    // scrolled away or covered.
    for (const char* typed : {"", "ben"}) {
        finger.type(typed);
        EXPECT_EQ(device.visibleRectOf(field()->textEntry()).size(), field()->textEntry()->frame().size());
    }
    finger.tap("Ben Okafor");
    EXPECT_EQ(picker->addresses().size(), 31U);
}

TEST_F(AttendeePicker, OnlyConfirmedAddressesAreUnmarked)
{
    struct Cache final : Object, ZvEventAttendeePickerDelegate {
        using Picker = Ref<ZvEventAttendeePicker>;
        EmailValidationStatus eventAttendeePickerGetValidationStatusForEmailAddress(const Picker&,
                                                                                    const std::string& address) override
        {
            // An address that is not in the map gets an entry with the enum's zero value, which is
            // what the picker is told about new@x.
            return statuses[address];
        }
        void eventAttendeePickerCacheValidationStatusForEmail(const Picker&, EmailValidationStatus status,
                                                              const std::string& address) override
        {
            statuses[address] = status;
        }
        std::map<std::string, EmailValidationStatus> statuses{{"good@x", EmailValidationStatus::Valid},
                                                              {"bad@x", EmailValidationStatus::Invalid}};
    };
    const auto cache = make<Cache>();
    show();
    picker->setEmailValidationDelegate(cache);
    finger.type("good@x,bad@x,new@x,");

    std::vector<bool> marks;
    for (const auto& atom : device.viewsOfClass<ComposeRecipientAtom>())
        marks.push_back(atom->presentationOptions() == AtomPresentationOptions::Unverified);
    EXPECT_THAT(marks, ElementsAre(false, true, true));
    // A verdict that is already known must not be overwritten by a new check, while the unknown
    // address is entered as pending.
    EXPECT_EQ(cache->statuses["bad@x"], EmailValidationStatus::Invalid);
    EXPECT_EQ(cache->statuses["new@x"], EmailValidationStatus::Pending);
}

TEST_F(AttendeePicker, ThePeoplePickerAsksForAnAddressOnlyWhenThereAreSeveral)
{
    show();
    // Cancelling adds nobody. Ben is then taken at once, while Ada needs a second tap to choose
    // between her addresses.
    finger.tap("Add Contact").tap("Cancel").tap("Add Contact").tap("Ben Okafor");
    finger.tap("Add Contact").tap("Ada Brook").tap("ada.brook@example.com").type("eve@example.com\n");
    EXPECT_THAT(picker->addresses(), ElementsAre("ben@example.com", "ada.brook@example.com", "eve@example.com"));
}

TEST_F(AttendeePicker, AnAtomOpensACardOnlyOnATablet)
{
    show();
    finger.type("eve@example.com,").tap("eve@example.com");
    EXPECT_EQ(navigation->topViewController(), picker);

    device.become(Model::Tablet);
    // The picker is made again so that it is built for the tablet.
    show();
    finger.type("eve@example.com,").tap("eve@example.com").tap("Create New Contact");
    finger.tap("First name").type("Eve").tap("Done");
    EXPECT_EQ(as<PersonViewController>(navigation->topViewController())->displayedPerson()->firstName, "Eve");
}

TEST_F(AttendeePicker, WithoutContactsOrComposerNothingIsFoundAndNothingBreaks)
{
    contacts->setAuthorizationStatus(AuthorizationStatus::Denied);
    show();
    finger.type("b");
    // Access is granted while the picker is already open, and the search still finds nothing. A
    // typed address has to work all the same.
    contacts->setAuthorizationStatus(AuthorizationStatus::Authorized);
    finger.type("en");
    EXPECT_FALSE(device.shows("Ben Okafor"));
    finger.type("@x\n");
    // A copy, because show() below replaces the picker that these recipients come from.
    const ComposeRecipients typed = picker->recipients();
    EXPECT_EQ(typed.size(), 1U);

    // With no loader the composer's library is unavailable. The picker made next must still hold
    // the recipients it is given and return them unchanged.
    OptionalLibraries::shared().setLoader(OptionalLibrary::MailComposer, nullptr);
    show();
    picker->setRecipients(typed);
    picker->commitRemainingText();
    EXPECT_EQ(picker->recipients(), typed);
}

} // namespace

} // namespace vesprane
