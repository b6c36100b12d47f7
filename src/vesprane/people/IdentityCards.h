#pragma once

#include "platform/services/contacts/Contact.h"
#include "platform/tallix/objects/ZvIdentityProtocol.h"
#include "platform/toolkit/navigation/ViewController.h"
#include "vesprane/core/Prelude.h"

// What the screens of people have in common.
namespace vesprane {

/// Nothing without access to the contacts, or when the contact is gone.
std::optional<Contact> contactWithRecordID(std::int32_t recordID);
/// An unsaved record with the identity's address and name.
Contact madeUpCardForIdentity(const Ref<ZvIdentityProtocol>& identity, bool withDepartment);
/// A view that the card fills; an empty one when there is no card.
Ref<View> makeContainerForCard(const Ref<ViewController>& card);
/// Puts a screen in the place of the top one, without animation.
void replaceTopScreen(const Ref<NavigationController>& navigation, const Ref<ViewController>& screen);

} // namespace vesprane
