#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/services/Prelude.h"

#include <cstdint>

namespace services {

inline constexpr const char* kAccountSyncErrorDomain = "AccountSyncErrorDomain";

enum class AccountDataClass { Calendars = 4 };

/// The way to whatever synchronizes the user's accounts. Without a host's connection there are no servers: a refresh
/// ends at once with nothing new, and a download fails.
class AccountSyncConnection : public Object {
public:
    using DownloadID = std::uint64_t;
    /// The total is 0 while it is unknown.
    using DownloadProgress = std::function<void(std::int64_t downloadedBytes, std::int64_t totalBytes)>;
    using DownloadCompletion = std::function<void(const std::optional<Error>&)>;

    static Ref<AccountSyncConnection> sharedConnection();
    static void setSharedConnection(const Ref<AccountSyncConnection>& connection);

    /// Fetches the account's list of calendars, between `ZvSourceSyncDidStart` and `ZvSourceSyncDidEnd`.
    virtual void updateFolderList(const std::string& accountID, AccountDataClass dataClass, bool isUserRequested) = 0;

    /// Both closures run on `queue`, the completion exactly once. After a success the stored attachment has a local
    /// URL.
    virtual DownloadID beginDownloadingAttachmentWithUUIDAccountIDQueueProgressBlockCompletionBlock(
        const std::string& uuid, const std::string& accountID, const Queue& queue, DownloadProgress progress,
        DownloadCompletion completion) = 0;

    /// A download that is still running completes with `error`.
    virtual void cancelDownloadingAttachmentWithDownloadIDError(DownloadID download, const Error& error) = 0;
};

} // namespace services
