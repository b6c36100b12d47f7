/*
 * Drives the attachment rows of the event details against a scripted connection that never
 * downloads by itself. A tap on a row begins a download, which the connection stores as a request;
 * the test then calls the request's progress and completion blocks and looks at what the screen
 * shows. A cancellation is only recorded, so the test also decides when its completion arrives,
 * even after a newer download or after the screen is gone. Files that are already local must open
 * without any request.
 */
#include "DetailsTest.h"
#include "platform/foundation/Files.h"
#include "platform/graphics/Bitmap.h"
#include "platform/toolkit/controls/ActivityIndicator.h"
#include "vesprane/details/attachments/ZvEventAttachmentCellController.h"

#include <filesystem>

namespace vesprane {

namespace {

/// Downloads as the test tells it to.
class ScriptedServer final : public AccountSyncConnection {
public:
    struct Request {
        std::string uuid;
        std::string account;
        DownloadProgress progress;
        DownloadCompletion completion;
        // Empty until the screen cancels the download. Tests hand this same error back through the
        // completion.
        std::optional<Error> cancellation;
    };

    void updateFolderList(const std::string&, AccountDataClass, bool) override {}
    DownloadID beginDownloadingAttachmentWithUUIDAccountIDQueueProgressBlockCompletionBlock(
        const std::string& uuid, const std::string& account, const Queue&, DownloadProgress progress,
        DownloadCompletion completion) override
    {
        requests.push_back({uuid, account, progress, completion, std::nullopt});
        // The identifier is the request's index, which holds because requests are only appended.
        return requests.size() - 1;
    }
    void cancelDownloadingAttachmentWithDownloadIDError(DownloadID download, const Error& error) override
    {
        requests.at(download).cancellation = error;
    }

    std::vector<Request> requests;
};

class Attachments : public DetailsTest {
protected:
    // The connection is set before a test opens a screen. The server member is already built here,
    // as members are initialised before the constructor's body runs.
    Attachments() { AccountSyncConnection::setSharedConnection(server); }

    // Writes a file under a fresh name in the cache folder. The path has no extension, so the type
    // of an attachment has to come from its file name or from the contents.
    Url fileWith(const std::string& contents)
    {
        const std::string path = device.environment().folders().cache + "/" + makeUuid();
        EXPECT_EQ(writeFileAtomically(path, contents), std::nullopt);
        return Url::fromFilePath(path);
    }

    // Leaves the download running: no block of the request has been called when this returns. It
    // uses the event member, so a test that wants another event replaces that first.
    void beginDownload()
    {
        addAttachment(event, "Agenda.txt", 4000);
        open(event);
        finger.tap("Agenda.txt");
    }

    bool spins()
    {
        device.advance(50ms);
        return static_cast<bool>(device.viewOfClass<ActivityIndicator>());
    }

    Ref<ScriptedServer> server = make<ScriptedServer>();
    Ref<ZvEvent> event = addEvent("Review", today(14), 1h, workCalendar());
};

TEST_F(Attachments, ADownloadShowsItsProgressAndThenTheFile)
{
    beginDownload();
    // A second tap while the download runs must not begin another.
    finger.tap("Agenda.txt");
    ASSERT_EQ(server->requests.size(), 1U);
    // This reference into the vector holds only until the next request is appended, which may move
    // the elements. It is last used before that happens.
    const auto& request = server->requests[0];
    EXPECT_EQ(request.account, "Office");

    // Both amounts appear only when something has arrived and something is left. With nothing
    // loaded or all of it, the total stands alone; with a total of 0, meaning unknown here, the
    // loaded amount does.
    for (const auto& [downloaded, total, text] : {std::tuple(0, 4000, "4\u00a0kB"),
                                                  {2000, 0, "2\u00a0kB"},
                                                  {3000, 4000, "3\u00a0kB of 4\u00a0kB"},
                                                  {4000, 4000, "4\u00a0kB"}}) {
        request.progress(downloaded, total);
        EXPECT_TRUE(spins());
        // Contains compares whole texts, so "4 kB" is not satisfied by "3 kB of 4 kB".
        EXPECT_THAT(device.visibleTexts(), testing::Contains(text));
    }

    const Url file = fileWith("First item");
    // The completion carries no path, so the file's place must be in the store before it is
    // called.
    ASSERT_EQ(provider.setAttachmentLocalURL(request.uuid, file), std::nullopt);
    request.completion(std::nullopt);
    device.settle();
    EXPECT_TRUE(device.shows("First item"));

    int endings = 0;
    const auto observation = NotificationCenter::defaultCenter().addObserver(ZvDocumentGlimmetWillEndNotification,
                                                                             [&](const Notification&) { ++endings; });
    finger.tap("Done");
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(device.shows("Event Details"));
    EXPECT_FALSE(spins());

    // Once on disk it opens without the network.
    finger.tap("Agenda.txt");
    EXPECT_TRUE(device.shows("First item"));
    EXPECT_EQ(server->requests.size(), 1U);

    finger.tap("Done");
    // The store still holds the local URL, but with the file gone the tap has to download again.
    std::filesystem::remove(file.path());
    finger.tap("Agenda.txt");
    EXPECT_EQ(server->requests.size(), 2U);
}

TEST_F(Attachments, ASizeSaysItsUnitInTheLanguageOfTheOtherTextsAndItsAmountInTheLocalesDigits)
{
    addAttachment(event, "Agenda.txt", 117);
    for (const auto& [locale, size, progress] : {std::tuple("de_DE", "117\u00a0bytes", "2\u00a0kB of 4\u00a0kB"),
                                                 {"ar_EG", "١١٧\u00a0bytes", "٢\u00a0kB of ٤\u00a0kB"}}) {
        device.environment().setLocale(locale);
        open(event);
        EXPECT_TRUE(device.shows(size)) << locale;
        finger.tap("Agenda.txt");
        // The total shown is the one the connection reports, 4000, and not the 117 bytes of the
        // attachment's record.
        server->requests.back().progress(2000, 4000);
        device.settle();
        EXPECT_TRUE(device.shows(progress)) << locale;
    }
}

TEST_F(Attachments, EveryEndOfADownloadStopsTheSpinnerAndOnlyAFailureAlerts)
{
    beginDownload();
    // A completion without an error and without a stored file ends the spinner and leaves the row
    // ready for another tap.
    server->requests[0].completion(std::nullopt);
    EXPECT_FALSE(spins());

    finger.tap("Agenda.txt");
    server->requests[1].progress(1000, 4000);
    server->requests[1].completion(Error{"Network", 1, "Offline"});
    device.settle();
    EXPECT_TRUE(device.shows("couldn’t be downloaded"));
    finger.tap("OK");
    EXPECT_FALSE(spins() || device.shows("1\u00a0kB"));

    finger.tap("Agenda.txt");
    changeElsewhere(event, [](ZvEvent& theirs) { theirs.setTitle("Renamed"); });
    // A change from elsewhere cancels the running download; value() throws if it did not. The
    // cancellation error coming back must not raise an alert.
    server->requests[2].completion(server->requests[2].cancellation.value());
    EXPECT_FALSE(spins() || device.shows("Cannot Open"));
}

TEST_F(Attachments, ALateWordFromACancelledDownloadLeavesTheNextAlone)
{
    beginDownload();
    changeElsewhere(event, [](ZvEvent& theirs) { theirs.setTitle("Renamed"); });
    finger.tap("Agenda.txt");
    // The first download's completion arrives while the second runs, and must not stop the second
    // one's spinner.
    server->requests[0].completion(server->requests[0].cancellation.value());
    EXPECT_TRUE(spins());

    device.show(make<ViewController>());
    // The fixture's own references would keep the screen alive, so both are dropped before the
    // cancellation is checked. The completion that follows then reaches a screen that is gone.
    details = nullptr;
    navigation = nullptr;
    ASSERT_TRUE(server->requests.at(1).cancellation);
    server->requests[1].completion(server->requests[1].cancellation);
    device.settle();
}

TEST_F(Attachments, LocalFilesOpenAtOnceIfTheirTypeCanBeShown)
{
    const auto local = [&](const char* name, const std::string& contents) {
        return make<ZvAttachment>(AttachmentRecord{.fileName = name, .localURL = fileWith(contents)});
    };
    const std::string png = make<Bitmap>(Size{8, 8}, 1.f)->png();
    // The upper-case extension must be recognised, Broken.png has a fitting name but no image in
    // it, and Budget.ods is of a type that cannot be shown. Nowhere.txt has no local file and is
    // not listed.
    event->setAttachments({local("Photo.PNG", png), local("Broken.png", "?"), local("Budget.ods", "?"),
                           make<ZvAttachment>(AttachmentRecord{.fileName = "Nowhere.txt"})});
    ASSERT_EQ(provider.deliverEvent(event), std::nullopt);
    open(event);
    EXPECT_FALSE(device.shows("Nowhere.txt"));

    for (const char* name : {"Broken.png", "Budget.ods"}) {
        finger.tap(name);
        EXPECT_TRUE(device.shows("can’t be shown")) << name;
        finger.tap("OK");
    }
    finger.tap("Photo.PNG");
    EXPECT_TRUE(details->presentedViewController());
    EXPECT_TRUE(server->requests.empty());
}

TEST_F(Attachments, WithoutAnAccountNothingIsDownloaded)
{
    // Replaces the fixture's event, whose calendar belongs to the account "Office", before the
    // download is begun.
    event = addEvent("Private", today(9));
    beginDownload();
    EXPECT_TRUE(device.shows("couldn’t be downloaded"));
    EXPECT_TRUE(server->requests.empty());
}

} // namespace

} // namespace vesprane
