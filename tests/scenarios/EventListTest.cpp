/*
 * Checks the demo's event list and its search, and that the sample store is filled once yet still
 * offers something to open after a deletion.
 */
#include "demo/DemoHost.h"
#include "demo/SampleData.h"
#include "support/screens/ScreenTest.h"

namespace demo {
namespace {

using EventList = ScreenTest;

TEST_F(EventList, OpensAtTodayAndIsSearched)
{
    const auto host = DemoHost::install();
    findScreen("list")->open(*host);
    device.advance(2s);
    EXPECT_TRUE(device.shows("It’s Maya Lindqvist’s birthday."));
    EXPECT_TRUE(device.shows("Morning run"));

    // The search matches a title but the check reads an address, so the whole row must show, while
    // events that do not match go.
    finger.tap("Search").type("dentist");
    EXPECT_TRUE(device.shows("88 Court Street"));
    EXPECT_FALSE(device.shows("Morning run"));
    finger.tap("Cancel");
    EXPECT_TRUE(device.shows("Morning run"));
}

TEST_F(EventList, TheSampleIsFilledOnceAndAlwaysHasSomethingToOpen)
{
    const auto sample = openSampleStore();
    EXPECT_FALSE(device.environment().consoleContains("not stored"));
    EXPECT_EQ(richSampleEvent(sample)->title(), "Design review");
    // Takes away the calendar that holds the rich event, so the second opening has to come up with
    // another one.
    ASSERT_FALSE(
        sample->deleteCalendarForEntityTypeError(richSampleEvent(sample)->calendar(), ObjectEntityType::Event));

    const auto reopened = openSampleStore();
    // The deleted event must not be filled in again.
    EXPECT_FALSE(occurrence("Design review", today()));
    EXPECT_TRUE(richSampleEvent(reopened)->isEditable());
    EXPECT_TRUE(unansweredSampleInvitation(reopened)->canBeRespondedTo());
    EXPECT_FALSE(sharedSampleCalendar(reopened)->sharees().empty());
}

} // namespace
} // namespace demo
