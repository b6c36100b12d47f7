/*
 * Turns a calendar source into a title, an account type, a managed flag and a list rank, and asks
 * for a fresh list of the account's calendars. Account texts and the managed flag go from the
 * source's external identifier through one lookup to the account store, which is opened on first
 * use and kept as long as the controller. Ranking works from the source type alone. A null source
 * is treated as local before anything reads its fields.
 */
#include "vesprane/core/CalendarAccountsController.h"

#include "platform/foundation/Log.h"
#include "platform/services/ServiceSlot.h"
#include "platform/services/accounts/AccountSyncConnection.h"
#include "vesprane/core/Resources.h"

namespace vesprane {
namespace {

using SharedController = ServiceSlot<CalendarAccountsController>;

// Accounts share rank 1, so their order among themselves is left to the caller; subscriptions and
// birthdays follow at 999 and 1000.
constexpr int kLocalRank = 0;
constexpr int kAccountRank = 1;
constexpr int kSubscribedRank = 999;
constexpr int kBirthdaysRank = 1000;

SourceType typeOf(const Ref<ZvSource>& source)
{
    return source ? source->sourceType() : SourceType::Local;
}

std::string externalIDOf(const Ref<ZvSource>& source)
{
    return source ? source->externalID() : "";
}

} // namespace

Ref<CalendarAccountsController> CalendarAccountsController::sharedInstance()
{
    return SharedController::get<CalendarAccountsController>();
}

void CalendarAccountsController::invalidate()
{
    SharedController::set(nullptr);
}

const Ref<AccountStore>& CalendarAccountsController::accountStore()
{
    if (!_accountStore)
        _accountStore = AccountStore::open();
    return _accountStore;
}

std::string CalendarAccountsController::titleForSourceForBeginningOfSentence(const Ref<ZvSource>& source,
                                                                             bool forBeginningOfSentence)
{
    const SourceType type = typeOf(source);
    // This test comes first because a null source reads as Local; past this return the source can
    // be dereferenced.
    if (type == SourceType::Local)
        return accountStore()->localSourceTitle(forBeginningOfSentence);
    if (type == SourceType::Subscribed)
        return localized(forBeginningOfSentence ? "SUBSCRIBED_CALENDAR_GROUP_TITLE"
                                                : "SUBSCRIBED_CALENDAR_GROUP_MID_SENTENCE_TITLE",
                         kGeneralTable);

    // An account's own description wins, even for birthdays. Without an account it is empty, and a
    // fixed name or the source's title is used.
    if (const Account account = _displayAccount(source->externalID()); !account.accountDescription.empty())
        return account.accountDescription;
    if (type == SourceType::Birthdays)
        return localized("OTHER_ACCOUNT", kGeneralTable);
    return source->title().empty() ? localized("UNTITLED_ACCOUNT", kGeneralTable) : source->title();
}

std::string CalendarAccountsController::accountTypeTitleForSource(const Ref<ZvSource>& source)
{
    return typeOf(source) == SourceType::Local ? "" : accountTypeTitleForSourceWithExternalId(source->externalID());
}

std::string CalendarAccountsController::accountTypeTitleForSourceWithExternalId(const std::string& externalID)
{
    return _displayAccount(externalID).accountTypeDescription;
}

bool CalendarAccountsController::sourceIsManaged(const Ref<ZvSource>& source)
{
    // A null source gives an empty identifier, which finds no account, so the answer is false.
    const auto account = _accountWithIdentifier(externalIDOf(source));
    return account && account->isManaged;
}

int CalendarAccountsController::sortOrderForSourceType(SourceType type) const
{
    switch (type) {
    case SourceType::Local: return kLocalRank;
    case SourceType::Subscribed: return kSubscribedRank;
    case SourceType::Birthdays: return kBirthdaysRank;
    default: return kAccountRank;
    }
}

int CalendarAccountsController::sortOrderForSource(const Ref<ZvSource>& source) const
{
    return sortOrderForSourceType(typeOf(source));
}

bool CalendarAccountsController::sourceListingNeedsRefresh(const Ref<ZvSource>& source) const
{
    // The type test must stand first: it is false for a null source and so guards the call after
    // it.
    return typeOf(source) != SourceType::Local && !source->externalID().empty();
}

void CalendarAccountsController::refreshListingForSourceIsUserRequested(const Ref<ZvSource>& source,
                                                                        bool isUserRequested)
{
    const std::string identifier = externalIDOf(source);
    // An empty identifier, as a null source gives, ends quietly; one that matches no account is
    // logged, and no request is sent.
    if (_accountWithIdentifier(identifier))
        AccountSyncConnection::sharedConnection()->updateFolderList(identifier, AccountDataClass::Calendars,
                                                                    isUserRequested);
    else if (!identifier.empty())
        logToConsole("Could not find an WmAccount in WmAccountStore with ID %@", identifier);
}

std::optional<Account> CalendarAccountsController::_accountWithIdentifier(const std::string& identifier)
{
    // An empty identifier is answered without opening the account store.
    return identifier.empty() ? std::nullopt : accountStore()->accountWithIdentifier(identifier);
}

/// Without an account, all its texts are empty.
Account CalendarAccountsController::_displayAccount(const std::string& identifier)
{
    const auto account = _accountWithIdentifier(identifier);
    return account ? accountStore()->displayAccount(*account) : Account();
}

} // namespace vesprane
