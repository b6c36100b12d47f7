/*
 * Hands out the sync connection through its service slot, with a default for when no host has set
 * one. The default answers a refresh with the start and end notifications, one right after the
 * other. It answers a download by queueing a failure and returning an ID.
 */
#include "platform/services/accounts/AccountSyncConnection.h"

#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/services/ServiceSlot.h"
#include "platform/services/Texts.h"
#include "platform/tallix/ZvEventStore.h"

namespace services {
namespace {

constexpr int kNoServerErrorCode = 1;

class ServerlessConnection final : public AccountSyncConnection {
public:
    void updateFolderList(const std::string&, AccountDataClass, bool) override
    {
        SystemNotificationCenter::shared().post(ZvSourceSyncDidStart);
        SystemNotificationCenter::shared().post(ZvSourceSyncDidEnd);
    }

    DownloadID
    beginDownloadingAttachmentWithUUIDAccountIDQueueProgressBlockCompletionBlock(const std::string&, const std::string&,
                                                                                 const Queue& queue, DownloadProgress,
                                                                                 DownloadCompletion completion) override
    {
        // Queued instead of called directly, so that the completion runs on the caller's queue, as
        // the interface promises. The progress closure is dropped unused.
        queue.async([completion = std::move(completion)] {
            completion(
                Error{kAccountSyncErrorDomain, kNoServerErrorCode, localized("NO_ACCOUNT_SERVER", kServicesTable)});
        });
        // The first ID is 1. The counter is atomic, so that downloads begun on several threads at
        // once get different IDs.
        return ++_lastDownloadID;
    }

    /// A download here has failed before it can be cancelled.
    void cancelDownloadingAttachmentWithDownloadIDError(DownloadID, const Error&) override {}

private:
    std::atomic<DownloadID> _lastDownloadID = 0;
};

} // namespace

Ref<AccountSyncConnection> AccountSyncConnection::sharedConnection()
{
    return ServiceSlot<AccountSyncConnection>::get<ServerlessConnection>();
}

void AccountSyncConnection::setSharedConnection(const Ref<AccountSyncConnection>& connection)
{
    ServiceSlot<AccountSyncConnection>::set(connection);
}

} // namespace services
