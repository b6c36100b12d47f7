/*
 * Shows an identity without a contact record on a card from which it can be added to the contacts.
 * Once the card reports a person, the screen replaces itself with whatever
 * `ZvIdentityViewController::createWithIdentity` chooses. As there, the card's class may be
 * missing.
 */
#include "vesprane/people/ZvUnknownIdentityViewController.h"

#include "vesprane/core/ScreenTint.h"
#include "vesprane/core/WeakLinking.h"
#include "vesprane/people/IdentityCards.h"
#include "vesprane/people/ZvIdentityViewController.h"
#include "vesprane/people/names/IdentityStrings.h"

namespace vesprane {

ZvUnknownIdentityViewController::ZvUnknownIdentityViewController(const Ref<ZvIdentityProtocol>& identity)
{
    const auto makeCard =
        CalWeakLinkClass<UnknownPersonViewController>("UnknownPersonViewController", OptionalLibrary::ContactsScreens);
    if (makeCard) {
        _unknownPersonViewController = makeCard();
        _unknownPersonViewController->setUnknownPersonViewDelegate(this);
        _unknownPersonViewController->setAllowsActions(true);
        _unknownPersonViewController->setAllowsAddingToContacts(true);
        addChildViewController(_unknownPersonViewController);
    }
    // Comes last: without the card in place `setIdentity` would store the identity and return, and
    // a later call with the same one would not fill the card.
    setIdentity(identity);
}

void ZvUnknownIdentityViewController::setIdentity(const Ref<ZvIdentityProtocol>& identity)
{
    const auto& card = _unknownPersonViewController;
    if (std::exchange(_identity, identity) == identity || !card)
        return;
    if (!identity) {
        card->setDisplayedPerson(std::nullopt);
        return;
    }

    std::int32_t recordID = kNoPersonID;
    // Called for the record ID it writes; the string it returns is not used.
    DisplayStringForIdentity(identity, true, &recordID);
    if (recordID == kNoPersonID) {
        card->setAlternateName(MeaningfulNameForIdentity(*identity).value_or(""));
        card->setDisplayedPerson(madeUpCardForIdentity(identity, true));
    } else if (const auto contact = contactWithRecordID(recordID)) {
        // Clears the name that an earlier identity without a record may have left on the card.
        card->setAlternateName({});
        card->setDisplayedPerson(contact);
    }
}

void ZvUnknownIdentityViewController::loadView()
{
    setView(makeContainerForCard(_unknownPersonViewController));
}

void ZvUnknownIdentityViewController::viewWillAppear(bool)
{
    applyCalendarTint(*this);
}

void ZvUnknownIdentityViewController::unknownPersonViewControllerDidResolveToPerson(
    const Ref<UnknownPersonViewController>&, const std::optional<Contact>& person)
{
    // The card can also finish without a person, and then this screen stays. The identity is
    // looked up afresh, so if no record is found for it the replacement is again a screen for
    // unknown people.
    if (const auto navigation = navigationController(); navigation && person)
        replaceTopScreen(navigation, ZvIdentityViewController::createWithIdentity(_identity));
}

} // namespace vesprane
