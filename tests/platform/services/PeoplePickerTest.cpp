/*
 * Saves two contact cards with one link identifier, opens a people picker that shows postal
 * addresses, and drives it by simulated taps and typing. The delegate lets a person with linked
 * cards through to the addresses and notes the street that was picked, which the test then
 * compares with the one tapped.
 */
#include "platform/services/contacts/screens/PeoplePickerNavigationController.h"
#include "support/device/DeviceTest.h"

namespace services {

namespace {

class AddressTaker final : public Object, public PeoplePickerNavigationControllerDelegate {
public:
    void peoplePickerNavigationControllerDidCancel(const Picker&) override { ADD_FAILURE(); }

    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(const Picker&, const Contact&) override
    {
        return false;
    }

    std::optional<bool> peoplePickerNavigationControllerShouldContinueAfterSelectingPersonWithLinkedPeople(
        const Picker&, const Contact&, const std::vector<Contact>& linkedPeople) override
    {
        // With the two cards saved below this is 2 > 1, so the picker goes on; a card on its own
        // would be refused.
        return linkedPeople.size() > 1;
    }

    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPersonPropertyIdentifier(
        const Picker&, const Contact& person, ContactProperty, std::int32_t identifier) override
    {
        // The identifier is looked up among this person's addresses, so the picker has to pass the
        // card that owns the entry.
        street = entryWithIdentifier(person.postalAddresses, identifier)->value.street;
        return false;
    }

    std::string street;
};

using PeoplePicker = support::DeviceTest;

TEST_F(PeoplePicker, AnAddressOfALinkedCardIsReportedWithThatCard)
{
    for (const char* street : {"1 Elm Street", "2 Oak Street"}) {
        Contact card{.firstName = "Ada",
                     .emailAddresses = {{.value = "ada@example.com"}},
                     .postalAddresses = {{.value = {.street = street}}},
                     .linkIdentifier = "ada"};
        ASSERT_FALSE(ContactsDatabase::shared()->saveContact(card));
    }
    const auto taker = make<AddressTaker>();
    const auto picker = make<PeoplePickerNavigationController>();
    picker->setPeoplePickerDelegate(taker);
    picker->setDisplayedProperties({ContactProperty::PostalAddress});
    device.show(Ref<ViewController>(picker));
    // Two cards were saved, but their common link identifier makes them one row.
    EXPECT_EQ(std::ranges::count(device.visibleTexts(), "Ada"), 1);

    finger.tap("Search").type("x");
    EXPECT_TRUE(device.shows("No Results"));
    finger.pressKey(Key::Backspace).tap("Ada");
    // The card has this address, but postal addresses are the displayed property.
    EXPECT_FALSE(device.shows("ada@example.com"));
    finger.tap("2 Oak Street");
    EXPECT_EQ(taker->street, "2 Oak Street");
}

} // namespace

} // namespace services
