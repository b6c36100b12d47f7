/*
 * Gets the account store from its service slot, reloads it before handing it out, and builds the
 * parent lookup on the store's own accountWithIdentifier().
 */
#include "platform/services/accounts/AccountStore.h"

#include "platform/services/ServiceSlot.h"
#include "platform/services/Texts.h"
#include "platform/services/accounts/LocalAccountStore.h"

namespace services {

Ref<AccountStore> AccountStore::open()
{
    Ref<AccountStore> store = ServiceSlot<AccountStore>::get<LocalAccountStore>();
    store->reload();
    return store;
}

void AccountStore::setShared(const Ref<AccountStore>& store)
{
    ServiceSlot<AccountStore>::set(store);
}

std::string AccountStore::localSourceTitle(bool forBeginningOfSentence) const
{
    return localized(forBeginningOfSentence ? "LOCAL_SOURCE_TITLE" : "LOCAL_SOURCE_MID_SENTENCE_TITLE", kServicesTable);
}

Account AccountStore::displayAccount(const Account& account) const
{
    // Goes up one level only: a parent that has a parent itself is returned as it is. If the store
    // doesn't find the parent, the account stands for itself.
    return account.parentIdentifier.empty() ? account
                                            : accountWithIdentifier(account.parentIdentifier).value_or(account);
}

} // namespace services
