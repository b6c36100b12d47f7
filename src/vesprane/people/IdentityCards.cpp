/*
 * Gives the screens of people shared helpers for finding a contact, building a card from a bare
 * identity, framing a card's view and swapping the top screen. The helpers keep no state of their
 * own; missing contacts, names or cards lead to an empty result rather than an error.
 */
#include "vesprane/people/IdentityCards.h"

#include "platform/foundation/text/Strings.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/people/names/IdentityStrings.h"
#include "vesprane/people/names/NameDecomposition.h"

namespace vesprane {

std::optional<Contact> contactWithRecordID(std::int32_t recordID)
{
    // Stays empty unless the block gets a database and the lookup finds the record.
    std::optional<Contact> contact;
    performWithContacts([&](const Ref<ContactsDatabase>& contacts) {
        if (contacts)
            contact = contacts->contactWithRecordID(recordID);
    });
    return contact;
}

Contact madeUpCardForIdentity(const Ref<ZvIdentityProtocol>& identity, bool withDepartment)
{
    Contact card;
    // An identity without an address adds no entry, so the card does not show a blank line.
    if (const std::string address = identity->emailAddress(); !address.empty())
        card.emailAddresses.push_back({.value = address, .label = kContactLabelWork});

    // Without a meaningful name the name fields stay empty. Otherwise the name is split, and each
    // part that the split does not find becomes an empty string.
    if (const auto name = MeaningfulNameForIdentity(*identity)) {
        const DecomposedName parts = DecomposedAttendeeName(*name);
        card.firstName = parts.firstName.value_or("");
        card.lastName = parts.lastName.value_or("");
        if (withDepartment)
            card.department = parts.department.value_or("");
    }
    return card;
}

Ref<View> makeContainerForCard(const Ref<ViewController>& card)
{
    const auto container = make<View>(Application::shared().applicationFrame());
    container->setAutoresizingMask(Autoresizing::FlexibleSize);
    container->setBackgroundColor(Color::groupedBackground());
    if (card) {
        // The card takes the container's bounds and, through its mask, follows later changes of
        // size. Only its view is attached here, so the controller's lifetime remains the caller's
        // concern.
        card->view()->setFrame(container->bounds());
        card->view()->setAutoresizingMask(Autoresizing::FlexibleSize);
        container->addSubview(card->view());
    }
    return container;
}

void replaceTopScreen(const Ref<NavigationController>& navigation, const Ref<ViewController>& screen)
{
    auto stack = navigation->viewControllers();
    // The stack must not be empty, since back() needs an element. The change is made on a copy and
    // takes effect when the whole stack is set again.
    stack.back() = screen;
    navigation->setViewControllers(std::move(stack));
}

} // namespace vesprane
