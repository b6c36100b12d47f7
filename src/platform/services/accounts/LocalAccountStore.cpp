/*
 * Keeps each account as one dictionary in a preferences domain, under the account's identifier,
 * and rebuilds the account from it on lookup.
 */
#include "platform/services/accounts/LocalAccountStore.h"

#include "platform/foundation/Preferences.h"

namespace services {
namespace {

constexpr const char* kAccountsDomain = "com.norvale.accounts";

} // namespace

void LocalAccountStore::saveAccount(const Account& account)
{
    // The identifier is the key and isn't repeated in the record. The names used here must match
    // those that accountWithIdentifier() reads.
    const Value::Dictionary record = {
        {"description", account.accountDescription},
        {"type", account.accountTypeDescription},
        {"managed", account.isManaged},
        {"parent", account.parentIdentifier},
    };
    Preferences(kAccountsDomain).setValue(account.identifier, record);
}

void LocalAccountStore::removeAccount(const std::string& identifier)
{
    Preferences(kAccountsDomain).removeValue(identifier);
}

std::optional<Account> LocalAccountStore::accountWithIdentifier(const std::string& identifier) const
{
    const Value record = Preferences(kAccountsDomain).value(identifier);
    if (record.isNull())
        return std::nullopt;
    // Only a missing record means that there is no account. A field that yields no string or
    // boolean becomes empty or false, so a partial record still gives an account.
    return Account{
        .identifier = identifier,
        .accountDescription = record["description"].asString().value_or(""),
        .accountTypeDescription = record["type"].asString().value_or(""),
        .isManaged = record["managed"].asBool().value_or(false),
        .parentIdentifier = record["parent"].asString().value_or(""),
    };
}

void LocalAccountStore::reload()
{
    Preferences(kAccountsDomain).synchronize();
}

} // namespace services
