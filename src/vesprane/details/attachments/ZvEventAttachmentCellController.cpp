/*
 * Carries a tap on an attachment's row through to a preview of the file. cellSelected opens a file
 * that is at hand, or else finds an account and starts a download, whose reports return through
 * the main queue to update the cell. _downloadID is set while a download runs and blocks a second
 * one, and _downloadCount numbers the downloads so that stale reports can be dropped. The delegate
 * supplies the event and the presenting screen; without it no download starts and no finished one
 * opens.
 */
#include "vesprane/details/attachments/ZvEventAttachmentCellController.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/text/NumberFormatter.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/navigation/ViewController.h"
#include "vesprane/core/Resources.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr int kCancelledErrorCode = 1;

void showCannotOpenAlert(const char* messageKey)
{
    make<AlertView>(localized("CANNOT_OPEN_ATTACHMENT", kGeneralTable), localized(messageKey, kGeneralTable), nullptr,
                    localized("OK", kEventEditingTable))
        ->show();
}

// Empty when the calendar or its source is missing, which callers treat as having no account.
std::string accountOf(const Ref<ZvCalendar>& calendar)
{
    const auto source = calendar ? calendar->source() : nullptr;
    return source ? source->externalID() : std::string();
}

} // namespace

bool ZvEventAttachmentCellController::_attachmentIsViewable(const Ref<ZvAttachment>& attachment)
{
    return attachment && (attachment->localURL() || attachment->remoteURL());
}

// With rows for A and B and the attachments B, C and A, the result is A, B, C: kept rows hold
// their old order and new ones follow. A kept controller goes on using its own attachment object,
// refreshed, rather than the equal one passed in.
ZvEventAttachmentCellController::List
ZvEventAttachmentCellController::cellControllersForAttachmentsGivenExistingControllers(
    const std::vector<Ref<ZvAttachment>>& attachments, const List& existing)
{
    std::vector<Ref<ZvAttachment>> wanted;
    std::ranges::copy_if(attachments, std::back_inserter(wanted), _attachmentIsViewable);

    List controllers;
    for (const auto& controller : existing) {
        const auto match = std::ranges::find_if(
            wanted, [&](const auto& attachment) { return isEqual(attachment, controller->attachment()); });
        // A failed refresh leaves the attachment in the wanted list, so the old controller is torn
        // down and a new one takes its place.
        if (match != wanted.end() && controller->attachment()->refresh()) {
            // Each match is used up, so that two controllers cannot claim one attachment and no
            // second row is made for it below.
            wanted.erase(match);
            controllers.push_back(controller);
        } else {
            controller->tearDown();
        }
    }
    for (const auto& attachment : wanted)
        controllers.push_back(make<ZvEventAttachmentCellController>(attachment));
    return controllers;
}

ZvEventAttachmentCellController::ZvEventAttachmentCellController(const Ref<ZvAttachment>& attachment)
    : _cell(make<ZvEventAttachmentCell>()), _attachment(attachment)
{
    _cell->setAttachment(attachment);
}

ZvEventAttachmentCellController::~ZvEventAttachmentCellController()
{
    tearDown();
}

void ZvEventAttachmentCellController::setDelegate(Weak<ZvEventAttachmentCellControllerDelegate> delegate)
{
    // A delegate that has already expired counts as null here.
    if (!delegate.lock())
        tearDown();
    _delegate = std::move(delegate);
}

void ZvEventAttachmentCellController::tearDown()
{
    if (!_downloadID)
        return;
    // The error carries the domain for which _downloadDidComplete shows no alert.
    AccountSyncConnection::sharedConnection()->cancelDownloadingAttachmentWithDownloadIDError(
        *_downloadID, {ZvAttachmentDomain, kCancelledErrorCode, {}});
    _clearDownloadID();
}

void ZvEventAttachmentCellController::cellSelected()
{
    if (!_attachment || _downloadID)
        return;
    // A file already on disk opens without the network, even when it came from one.
    const auto local = _attachment->localURL();
    // A local address with no remote one is opened without a look at the disk. If there is a
    // remote one too, the local file must exist; otherwise it is downloaded again.
    if (local && (!_attachment->remoteURL() || (local->isFileUrl() && fileExists(local->path())))) {
        _presentPreviewWithURLFilename(*local, displayNameOfAttachment(*_attachment));
    } else if (!_attachment->remoteURL()) {
        return;
    } else if (const std::string account = _accountID(); account.empty()) {
        // Without an account there is nobody to download as, so the tap ends in the same alert as
        // a failed download.
        showCannotOpenAlert("ATTACHMENT_DOWNLOAD_ERROR");
    } else {
        _beginDownload(account);
    }
}

// Prefers the account of the event's own calendar, and falls back on that of the store's default
// calendar when the first is empty.
std::string ZvEventAttachmentCellController::_accountID()
{
    const auto owner = delegate();
    const auto event = owner ? owner->owningEventForAttachmentCellController(this) : nullptr;
    if (!event)
        return {};
    const std::string account = accountOf(event->calendar());
    const auto store = event->eventStore();
    return account.empty() && store ? accountOf(store->defaultCalendarForNewEvents()) : account;
}

// Progress and completion are handed to a global queue and passed on to the main one. As they are
// queued there, a download that ends at once still completes after this method has returned on the
// main thread, so its ID is stored before it is cleared.
void ZvEventAttachmentCellController::_beginDownload(const std::string& accountID)
{
    // The controller is only ever locked on the main thread, so that its views are never released on another.
    const auto onMainThread =
        [whileCurrent = weakly(this, [this, download = ++_downloadCount](const Queue::Work& work) {
             if (download == _downloadCount)
                 work();
         })](Queue::Work work) { Queue::main().async([whileCurrent, work = std::move(work)] { whileCurrent(work); }); };
    const auto progress = [this, onMainThread](std::int64_t downloaded, std::int64_t total) {
        onMainThread([this, downloaded, total] {
            const auto text = _downloadProgressStringWithDownloadedBytesOutOfTotalBytes(downloaded, total);
            // Progress that arrives after the ID is cleared must not overwrite the size that the
            // finished row shows again.
            if (text && _downloadID)
                _cell->detailTextLabel()->setText(*text);
        });
    };
    const auto completion = [this, onMainThread](const std::optional<Error>& error) {
        onMainThread([this, error] { _downloadDidComplete(error); });
    };

    _cell->showSpinner(true);
    _downloadID = AccountSyncConnection::sharedConnection()
                      ->beginDownloadingAttachmentWithUUIDAccountIDQueueProgressBlockCompletionBlock(
                          _attachment->UUID(), accountID, Queue::global(), progress, completion);
}

std::optional<std::string>
ZvEventAttachmentCellController::_downloadProgressStringWithDownloadedBytesOutOfTotalBytes(std::int64_t downloaded,
                                                                                           std::int64_t total)
{
    // Nothing has arrived yet, so the label keeps the text it has.
    if (downloaded == 0)
        return std::nullopt;
    const std::string part = stringForByteCount(downloaded);
    const std::string whole = stringForByteCount(total);
    // A total of zero is taken as unknown and leaves just the downloaded part. The same goes for
    // two counts that read alike once formatted, where "x of x" would tell the user nothing.
    return total == 0 || part == whole ? part : localized("ATTACHMENT_DOWNLOAD_PROGRESS", kGeneralTable, part, whole);
}

void ZvEventAttachmentCellController::_downloadDidComplete(const std::optional<Error>& error)
{
    // The ID goes first, so that the row can be tapped again whatever the outcome.
    _clearDownloadID();
    _cell->showSpinner(false);
    if (!error)
        _attachment->refresh();
    // This replaces the progress text with the file size, and comes after the refresh so that it
    // shows the attachment's new state.
    _cell->setAttachment(_attachment);

    // A cancellation by this class gets neither alert nor preview: its domain skips the first
    // branch and the error itself fails the second. After a success the preview also needs a local
    // file and a living delegate.
    if (error && error->domain != ZvAttachmentDomain)
        showCannotOpenAlert("ATTACHMENT_DOWNLOAD_ERROR");
    else if (const auto url = _attachment->localURL(); !error && url && delegate())
        _presentPreviewWithURLFilename(*url, displayNameOfAttachment(*_attachment));
}

void ZvEventAttachmentCellController::_presentPreviewWithURLFilename(const Url& url, const std::string& filename)
{
    const auto preview = make<DocumentPreviewController>(DocumentPreviewItem{url, filename, _sourceIsManaged});
    // The preview asks this controller for its parent screen and source view, so the delegate must
    // be set before presenting.
    preview->setDelegate(this);
    if (!preview->presentPreviewAnimated(true))
        showCannotOpenAlert("ATTACHMENT_FILE_TYPE_ERROR");
}

Ref<ViewController> ZvEventAttachmentCellController::viewControllerForPreview(const Ref<DocumentPreviewController>&)
{
    const auto owner = delegate();
    return owner ? owner->parentViewControllerForAttachmentCellController(this) : nullptr;
}

void ZvEventAttachmentCellController::previewWillEnd(const Ref<DocumentPreviewController>& preview)
{
    NotificationCenter::defaultCenter().post(ZvDocumentGlimmetWillEndNotification, preview);
}

} // namespace vesprane
