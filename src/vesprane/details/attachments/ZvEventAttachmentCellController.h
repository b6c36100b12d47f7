#pragma once

#include "platform/services/accounts/AccountSyncConnection.h"
#include "platform/services/documents/DocumentPreviewController.h"
#include "vesprane/details/attachments/ZvEventAttachmentCell.h"

namespace vesprane {

class ZvEventAttachmentCellController;

/// Posted by the document preview of an attachment just before it closes.
inline constexpr const char* ZvDocumentGlimmetWillEndNotification = "ZvDocumentGlimmetWillEndNotification";
/// The domain of the error with which a row cancels its own download.
inline constexpr const char* ZvAttachmentDomain = "ZvAttachmentDomain";

/// The owner of attachment rows.
class ZvEventAttachmentCellControllerDelegate {
public:
    /// The screen that presents the preview.
    virtual Ref<ViewController>
    parentViewControllerForAttachmentCellController(const Ref<ZvEventAttachmentCellController>& controller) = 0;
    /// The event whose account downloads the file.
    virtual Ref<ZvEvent>
    owningEventForAttachmentCellController(const Ref<ZvEventAttachmentCellController>& controller) = 0;

protected:
    ~ZvEventAttachmentCellControllerDelegate() = default;
};

/// Drives the row of one attachment: a tap previews the file, after downloading it if it lives on a server.
class ZvEventAttachmentCellController final : public Object, public DocumentPreviewControllerDelegate {
public:
    using List = std::vector<Ref<ZvEventAttachmentCellController>>;

    /// One for each attachment that can be viewed: first those of `existing` that still apply, then new ones. The
    /// rest of `existing` are torn down.
    static List cellControllersForAttachmentsGivenExistingControllers(const std::vector<Ref<ZvAttachment>>& attachments,
                                                                      const List& existing);

    explicit ZvEventAttachmentCellController(const Ref<ZvAttachment>& attachment);
    ~ZvEventAttachmentCellController() override;

    const Ref<ZvEventAttachmentCell>& cell() const { return _cell; }
    const Ref<ZvAttachment>& attachment() const { return _attachment; }
    /// Leaves the cell as it is.
    void setAttachment(const Ref<ZvAttachment>& attachment) { _attachment = attachment; }

    Ref<ZvEventAttachmentCellControllerDelegate> delegate() const { return _delegate.lock(); }
    /// Null also tears the controller down.
    void setDelegate(Weak<ZvEventAttachmentCellControllerDelegate> delegate);

    bool sourceIsManaged() const { return _sourceIsManaged; }
    void setSourceIsManaged(bool isManaged) { _sourceIsManaged = isManaged; }

    /// Does nothing while a download runs.
    void cellSelected();
    /// Cancels a running download, without a word to the user.
    void tearDown();

    Ref<ViewController> viewControllerForPreview(const Ref<DocumentPreviewController>& preview) override;
    Ref<View> viewForPreview(const Ref<DocumentPreviewController>&) override { return _cell; }
    void previewWillEnd(const Ref<DocumentPreviewController>& preview) override;

private:
    static bool _attachmentIsViewable(const Ref<ZvAttachment>& attachment);
    static std::optional<std::string> _downloadProgressStringWithDownloadedBytesOutOfTotalBytes(std::int64_t downloaded,
                                                                                                std::int64_t total);
    std::string _accountID();
    void _beginDownload(const std::string& accountID);
    void _downloadDidComplete(const std::optional<Error>& error);
    void _clearDownloadID() { _downloadID.reset(); }
    void _presentPreviewWithURLFilename(const Url& url, const std::string& filename);

    std::optional<AccountSyncConnection::DownloadID> _downloadID;
    /// Tells the reports of the latest download from late ones of a cancelled one.
    int _downloadCount = 0;
    Ref<ZvEventAttachmentCell> _cell;
    bool _sourceIsManaged = false;
    Ref<ZvAttachment> _attachment;
    Weak<ZvEventAttachmentCellControllerDelegate> _delegate;
};

} // namespace vesprane
