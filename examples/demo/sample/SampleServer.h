#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/services/accounts/AccountSyncConnection.h"
#include "platform/tallix/objects/ZvAttachment.h"
#include "vesprane/core/Prelude.h"

#include <map>

namespace demo {

using namespace vesprane;

/// Stands in for the servers of the sample accounts. It has one file, which takes a moment to download.
class SampleServer final : public AccountSyncConnection {
public:
    /// A new attachment that refers to that file.
    static AttachmentRecord sketchesAttachment();

    void updateFolderList(const std::string& accountID, AccountDataClass dataClass, bool isUserRequested) override;
    DownloadID beginDownloadingAttachmentWithUUIDAccountIDQueueProgressBlockCompletionBlock(
        const std::string& uuid, const std::string& accountID, const Queue& queue, DownloadProgress progress,
        DownloadCompletion completion) override;
    void cancelDownloadingAttachmentWithDownloadIDError(DownloadID download, const Error& error) override;

private:
    struct Download {
        std::string uuid;
        Queue queue;
        DownloadProgress progress;
        DownloadCompletion completion;
        Subscription timer;
        int steps = 0;
    };

    void _advance(DownloadID identifier);
    void _finish(DownloadID identifier, const std::optional<Error>& error);

    std::map<DownloadID, Download> _downloads;
    DownloadID _lastDownloadID = 0;
};

} // namespace demo
