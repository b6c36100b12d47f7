#pragma once

#include "platform/services/Prelude.h"

#include <optional>
#include <string>

namespace services {

/// One of the user's accounts. A source of the event store names it by its external identifier.
struct Account {
    std::string identifier;
    /// What the user calls it.
    std::string accountDescription;
    /// What kind of service it is, such as "Skyfold".
    std::string accountTypeDescription;
    /// Whether an organization's device management controls it.
    bool isManaged = false;
    /// The account that this one is a part of, and is shown as; empty for most.
    std::string parentIdentifier;

    bool operator==(const Account&) const = default;
};

/// Where accounts are looked up: the host's, or else a `LocalAccountStore`.
class AccountStore : public Object {
public:
    /// The store, with all that has changed in it read afresh.
    static Ref<AccountStore> open();
    static void setShared(const Ref<AccountStore>& store);

    virtual std::optional<Account> accountWithIdentifier(const std::string& identifier) const = 0;

    /// What the calendars that belong to no account are listed under.
    virtual std::string localSourceTitle(bool forBeginningOfSentence) const;

    /// The account that the user knows this one as: its parent, or else itself.
    Account displayAccount(const Account& account) const;

protected:
    /// Drops whatever the store has cached.
    virtual void reload() {}
};

} // namespace services
