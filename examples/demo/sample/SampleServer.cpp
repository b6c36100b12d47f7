/*
 * Plays a sync server inside the process. A download is a record in a map plus a repeating
 * main-loop timer: ticks report progress, and the last one writes the built-in drawing to the
 * cache and records its path on the attachment. Success, refusal and cancellation all end in
 * _finish(), which removes the record and queues the completion.
 */
#include "demo/sample/SampleServer.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/Tallix.h"
#include "platform/tallix/ZvAccountProvider.h"

namespace demo {

namespace {

// Eight steps of 0.15 s make a download last about 1.2 s: seven progress reports, then delivery.
constexpr int kStepCount = 8;
constexpr TimeInterval kStepDuration = 0.15;

constexpr std::string_view kSketches = R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="500">
<g fill="#fff" stroke="#55565c" stroke-width="4" stroke-linecap="round">
<rect x="50" y="40" width="220" height="420" rx="28"/><rect x="330" y="40" width="220" height="420" rx="28"/>
<circle cx="160" cy="170" r="56" fill="#fde3c4"/><path d="M95 270h130M115 300h90M425 125h90M425 205h70M425 285h80"/>
<g fill="#d5e6fb"><circle cx="385" cy="125" r="22"/><circle cx="385" cy="205" r="22"/><circle cx="385" cy="285" r="22"/></g>
<g fill="#ee3b35" stroke="none"><rect x="85" y="380" width="150" height="44" rx="22"/>
<rect x="365" y="380" width="150" height="44" rx="22"/></g></g></svg>
)";

/// The file gets a name of the server's choosing, never one that came with the attachment.
[[nodiscard]] std::optional<Error> deliverFile(const std::string& uuid)
{
    // The identifier is escaped before it becomes part of the path, so that its characters cannot
    // act as path separators.
    const std::string path =
        Environment::current().folders().cache + "/attachments/" + escapedForUrlComponent(uuid) + ".download";
    // The file has to exist before the attachment refers to it. If writing fails, the error is
    // returned and no local URL is set.
    if (auto error = writeFileAtomically(path, kSketches))
        return error;
    return ZvAccountProvider(make<ZvEventStore>()).setAttachmentLocalURL(uuid, Url::fromFilePath(path));
}

} // namespace

AttachmentRecord SampleServer::sketchesAttachment()
{
    // The size is that of the drawing itself, so it agrees with the total that _advance() reports.
    // The URL is what a download request is later checked against.
    return {.fileName = "Sketches.svg",
            .fileSize = std::ssize(kSketches),
            .remoteURL = Url::parse("https://example.com/files/sketches.svg")};
}

void SampleServer::updateFolderList(const std::string&, AccountDataClass, bool)
{
    // There is nothing to fetch, so start and end are posted back to back for observers that wait
    // for the pair.
    SystemNotificationCenter::shared().post(ZvSourceSyncDidStart);
    SystemNotificationCenter::shared().post(ZvSourceSyncDidEnd);
}

SampleServer::DownloadID SampleServer::beginDownloadingAttachmentWithUUIDAccountIDQueueProgressBlockCompletionBlock(
    const std::string& uuid, const std::string&, const Queue& queue, DownloadProgress progress,
    DownloadCompletion completion)
{
    const DownloadID identifier = ++_lastDownloadID;
    auto timer = RunLoop::main().every(kStepDuration, weakly(this, [this, identifier] { _advance(identifier); }));
    _downloads.emplace(identifier, Download{uuid, queue, std::move(progress), std::move(completion), std::move(timer)});

    const auto attachment = make<ZvEventStore>()->attachmentWithUUID(uuid);
    // The record is already in the map at this point, because _finish() takes the completion and
    // its queue from there.
    if (!attachment || attachment->remoteURL() != sketchesAttachment().remoteURL)
        _finish(identifier, Error{kAccountSyncErrorDomain, 404, "The sample server does not have this file."});
    return identifier;
}

void SampleServer::cancelDownloadingAttachmentWithDownloadIDError(DownloadID download, const Error& error)
{
    _finish(download, error);
}

void SampleServer::_advance(DownloadID identifier)
{
    // at() throws for an unknown identifier, so no tick may arrive once _finish() has removed the
    // record.
    Download& download = _downloads.at(identifier);
    if (++download.steps == kStepCount) {
        // The file is delivered while the record still owns the uuid. After _finish() the
        // reference is dangling, hence the return.
        _finish(identifier, deliverFile(download.uuid));
        return;
    }
    const std::int64_t total = std::ssize(kSketches);
    // Multiplies before dividing: step 2 reports a quarter of the total, whereas 2 / 8 in integers
    // would be 0.
    download.queue.async(std::bind_front(download.progress, total * download.steps / kStepCount, total));
}

void SampleServer::_finish(DownloadID identifier, const std::optional<Error>& error)
{
    // extract() takes the record out of the map, so a second call for the same download does
    // nothing and the completion is queued at most once.
    if (const auto download = _downloads.extract(identifier))
        download.mapped().queue.async(std::bind_front(download.mapped().completion, error));
}

} // namespace demo
