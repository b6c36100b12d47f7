/*
 * Checks services that the rest of the calendar code leans on: rounding to pixels, the log file,
 * optional libraries and the alert for a failed save. The tests run on a simulated device, whose
 * screen sets the pixel grid and whose finger closes the alerts. Logging and library loading keep
 * state between calls, so the order of steps in those tests matters.
 */
#include "platform/foundation/Files.h"
#include "platform/foundation/Preferences.h"
#include "platform/tallix/Errors.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "support/device/DeviceTest.h"
#include "vesprane/core/CalendarMessageVwProxy.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/ValidationAlert.h"
#include "vesprane/core/WeakLinking.h"
#include "vesprane/core/YqLog.h"

#include <gmock/gmock.h>

namespace vesprane {
namespace {

using ProcessServices = support::DeviceTest;

TEST_F(ProcessServices, LengthsSnapToThePixelGrid)
{
    // The grid here has two pixels to a point, so results are multiples of 0.5. 2.3 is 4.6 pixels,
    // rounds to 5 and gives 2.5. -0.25 is exactly half a pixel and goes away from zero, to -0.5.
    EXPECT_EQ(CalRoundRectToScreenScale({2.3f, -0.25f, 2.2f, 3}), Rect(2.5f, -0.5f, 2, 3));
    EXPECT_EQ(CalFloorToScreenScale(-2.3f), -2.5f);
    EXPECT_EQ(CalCeilToScreenScale(2.3f), 2.5f);

    // Multiplying the largest float by the scale overflows to infinity, so a length that means "no
    // limit" has to come back unchanged.
    const float unlimited = std::numeric_limits<float>::max();
    for (const auto snap : {CalRoundToScreenScale, CalFloorToScreenScale, CalCeilToScreenScale})
        EXPECT_EQ(snap(unlimited), unlimited);

    for (const auto& [text, offset] : {std::pair("1", 0.0f), {"12", -0.5f}, {"21", 1.0f}, {"5", 0.0f}})
        EXPECT_EQ(CalOffsetToCenterNumberWithFont(text, {}), offset) << text;
}

TEST_F(ProcessServices, OnlyADebugLineNamesItsPlace)
{
    // The level has to be stored before the log is initialised below, so that the debug line is
    // let through.
    Preferences("com.norvale.vesprane").setValue("YqLogLevel", 7);
    YqLogInitIfNeeded();
    YqLog(LogLevel::Error, "first %d", 1);
    YqLog(LogLevel::Debug, "second");
    // Lines may still be waiting to be written, so they are flushed before the file is read.
    YqLogFlush();

    // What both lines start with. The debug line adds the function and the source file with its
    // line; "TestBody" is the method GoogleTest makes from a test.
    const std::string start = R"(2026-03-11 10:00:00\.000\|[0-9]+\|0x[0-9a-f]+)";
    EXPECT_THAT(
        readFile(Environment::current().folders().home + "/Library/Logs/Calendar/Vesprane.log").value(),
        testing::MatchesRegex(start + ": first 1\n" + start + R"(\|.*TestBody.*\|.*Test\.cpp:[0-9]+: second)" + "\n"));
}

TEST_F(ProcessServices, ALibraryIsLoadedOnceItCanBeAndThenKept)
{
    struct Map : Object {
        explicit Map(int initialZoom) : zoom(initialZoom) {}
        int zoom;
    };
    int attempts = 0;
    OptionalLibraries::shared().setLoader(OptionalLibrary::Maps, [&](LibraryExports& exports) {
        exports.addClass<Map, Map, int>("Map");
        // The first attempt fails although the class was already registered, and the second
        // succeeds. A failed load must therefore hide what it exported and must be tried again.
        return ++attempts > 1;
    });
    const auto mapClass = [] { return CalWeakLinkClass<Map, int>("Map", OptionalLibrary::Maps); };

    EXPECT_FALSE(mapClass());
    EXPECT_EQ(mapClass()(3)->zoom, 3);
    // "Map" is a class and not a function, so it is not found as a symbol. The library is loaded
    // by now, and the count of 2 below shows that this lookup did not load it again.
    EXPECT_FALSE(CalWeakLinkSymbol<void()>("Map", OptionalLibrary::Maps));
    EXPECT_FALSE(CalWeakLinkClass<Map>("Map", static_cast<OptionalLibrary>(13)));
    EXPECT_EQ(attempts, 2);

    OptionalLibraries::shared().setLoader(OptionalLibrary::MailComposer, nullptr);
    EXPECT_FALSE(CalendarMessageVwProxy::SearchShadowViewClass<Map>());
    EXPECT_TRUE(TestEnvironment::active().consoleContains("composer library could not be loaded"));
}

TEST_F(ProcessServices, AValidationAlertShowsOnlyTheStoresOwnMessages)
{
    // The domain decides before the code: 8 in the store's domain has its own title and shows the
    // reason, while 8 in another domain gets the general title and hides it. Code 4 has the
    // general title too, but keeps its reason.
    const std::tuple<Error, const char*, bool> cases[] = {
        {{ZvErrorDomain, 8, "Reason"}, "Alert Time", true},
        {{ZvErrorDomain, 7, "Reason"}, "Cannot Repeat Event", true},
        {{ZvErrorDomain, 4, "Reason"}, "Cannot Save Event", true},
        {{"Other", 8, "Reason"}, "Cannot Save Event", false},
    };
    for (const auto& [error, title, showsReason] : cases) {
        PresentValidationAlert(error);
        device.settle();
        EXPECT_TRUE(device.shows(title));
        EXPECT_EQ(device.shows("Reason"), showsReason);
        // The alert is closed and the screen settles before the next round, or a title or reason
        // left over would answer for the following case.
        finger.tap("OK");
        device.settle();
    }
}

} // namespace
} // namespace vesprane
