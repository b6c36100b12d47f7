#pragma once

#include "platform/services/accounts/AccountStore.h"
#include "platform/tallix/objects/ZvSource.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Names and ranks the event store's sources by the accounts behind them. A null source counts as the local one.
class CalendarAccountsController final : public Object {
public:
    static Ref<CalendarAccountsController> sharedInstance();

    /// Drops the shared instance, so that the next one reads the accounts afresh.
    static void invalidate();

    const Ref<AccountStore>& accountStore();

    std::string titleForSourceForBeginningOfSentence(const Ref<ZvSource>& source, bool forBeginningOfSentence);

    /// The kind of service, such as "Skyfold"; empty without an account.
    std::string accountTypeTitleForSource(const Ref<ZvSource>& source);
    std::string accountTypeTitleForSourceWithExternalId(const std::string& externalID);

    bool sourceIsManaged(const Ref<ZvSource>& source);

    /// Lower ranks are listed first: the local source, accounts, subscriptions, birthdays.
    int sortOrderForSourceType(SourceType type) const;
    int sortOrderForStoreType(SourceType type) const { return sortOrderForSourceType(type); }
    int sortOrderForSource(const Ref<ZvSource>& source) const;

    /// Whether the source has a server whose list of calendars may have changed.
    bool sourceListingNeedsRefresh(const Ref<ZvSource>& source) const;
    void refreshListingForSourceIsUserRequested(const Ref<ZvSource>& source, bool isUserRequested);

private:
    std::optional<Account> _accountWithIdentifier(const std::string& identifier);
    Account _displayAccount(const std::string& identifier);

    Ref<AccountStore> _accountStore;
};

} // namespace vesprane
