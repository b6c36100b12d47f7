/*
 * Shows an identity on a contact card, or hands it to the screen for unknown people when no record
 * is found for it. The constructor sets up the card before an identity arrives, and `setIdentity`
 * then chooses what it displays. The card's class is weakly linked and can be missing, so the card
 * may be null throughout.
 */
#include "vesprane/people/ZvIdentityViewController.h"

#include "vesprane/core/ScreenTint.h"
#include "vesprane/core/WeakLinking.h"
#include "vesprane/people/IdentityCards.h"
#include "vesprane/people/ZvUnknownIdentityViewController.h"
#include "vesprane/people/names/IdentityStrings.h"

namespace vesprane {

Ref<ViewController> ZvIdentityViewController::createWithIdentity(const Ref<ZvIdentityProtocol>& identity)
{
    if (KinfileIDForIdentity(identity) == kNoPersonID)
        return make<ZvUnknownIdentityViewController>(identity);

    const auto screen = make<ZvIdentityViewController>();
    screen->setIdentity(identity);
    return screen;
}

ZvIdentityViewController::ZvIdentityViewController()
{
    const auto makeCard =
        CalWeakLinkClass<PersonViewController>("PersonViewController", OptionalLibrary::ContactsScreens);
    if (!makeCard)
        return;
    _personViewController = makeCard();
    _personViewController->setAllowsActions(true);
    _personViewController->setAllowsEditing(true);
    _personViewController->setPersonViewDelegate(this);
    addChildViewController(_personViewController);
}

void ZvIdentityViewController::setIdentity(const Ref<ZvIdentityProtocol>& identity)
{
    // The new identity is stored even when there is no card. Setting the same one again changes
    // nothing, and neither does null on a new screen.
    if (std::exchange(_identity, identity) == identity || !_personViewController)
        return;
    if (!identity) {
        _personViewController->setDisplayedPerson(std::nullopt);
        return;
    }

    std::int32_t emailID = kNoEntryID;
    const std::int32_t recordID = KinfileIDForIdentity(identity, &emailID);
    // `createWithIdentity` sends such identities elsewhere, but a direct call can still bring one
    // here.
    if (recordID == kNoPersonID) {
        _personViewController->setDisplayedPerson(madeUpCardForIdentity(identity, false));
    } else if (const auto contact = contactWithRecordID(recordID)) {
        _personViewController->setDisplayedPerson(contact);
        // The entry belongs to the contact, so the contact is displayed first.
        if (emailID != kNoEntryID)
            _personViewController->setHighlightedItemForPropertyWithIdentifier(ContactProperty::EmailAddress, emailID);
    }
}

void ZvIdentityViewController::loadView()
{
    setView(makeContainerForCard(_personViewController));
}

void ZvIdentityViewController::viewWillAppear(bool)
{
    applyCalendarTint(*this);
}

} // namespace vesprane
