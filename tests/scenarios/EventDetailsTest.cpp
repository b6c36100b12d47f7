/*
 * Walks through the demo's details and import screens with taps, then asks the store whether the
 * download or the import took effect.
 */
#include "demo/DemoHost.h"
#include "platform/toolkit/tables/TableView.h"
#include "support/screens/ScreenTest.h"

namespace demo {
namespace {

using EventDetails = ScreenTest;

TEST_F(EventDetails, OpenFromTheListAndDownloadAnAttachment)
{
    const auto host = DemoHost::install();
    findScreen("list")->open(*host);
    device.advance(2s);
    finger.tap("Design review");
    ASSERT_TRUE(device.shows("Event Details"));

    // Scrolls down first, so that the attachment's row is on screen for the tap.
    device.viewOfClass<TableView>()->setContentOffset({0, 300});
    finger.tap("Sketches.svg");
    device.advance(3s);
    EXPECT_FALSE(device.shows("Event Details"));
    finger.tap("Done");
    // A local URL on the last attachment shows that the download has reached the store, not just
    // the preview.
    EXPECT_TRUE(occurrence("Design review", today())->attachments().back()->localURL());
}

TEST_F(EventDetails, TheSampleFileIsImportedAndThePreviewClosed)
{
    const auto host = DemoHost::install();
    findScreen("import")->open(*host);
    device.settle();
    // Counted beforehand, so that the sample's own events do not matter to the seven added.
    const std::size_t before = storedEvents().size();
    finger.tap("Add All").tap("Done");
    EXPECT_EQ(storedEvents().size(), before + 7);
    finger.tap("Done");
    EXPECT_FALSE(host->presentedViewController());
}

} // namespace
} // namespace demo
