#pragma once

#include "platform/services/accounts/AccountStore.h"

namespace services {

/// Keeps accounts in the user's preferences. It holds no passwords.
class LocalAccountStore final : public AccountStore {
public:
    static void saveAccount(const Account& account);
    static void removeAccount(const std::string& identifier);

    std::optional<Account> accountWithIdentifier(const std::string& identifier) const override;

private:
    void reload() override;
};

} // namespace services
