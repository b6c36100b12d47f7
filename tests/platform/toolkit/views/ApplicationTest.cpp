/*
 * Checks how the application object treats its screens: rotation, taps on the status bar and
 * changes of text size. The tests act on device.application() directly and then read what the
 * screen or an observer has recorded. Sizes are in points on a screen of 320 by 568.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/navigation/ViewController.h"
#include "platform/toolkit/views/ScrollView.h"
#include "support/device/DeviceTest.h"

#include <gmock/gmock.h>

namespace support {
namespace {

using testing::ElementsAre;

class TurningScreen final : public ViewController {
public:
    bool shouldAutorotate() override { return mayRotate; }
    void willRotateToInterfaceOrientationDuration(InterfaceOrientation, double) override { _note(); }
    void didRotateFromInterfaceOrientation(InterfaceOrientation) override { _note(); }

    bool mayRotate = false;
    std::vector<float> widths;

private:
    // Called before and after the turn, so a rotation adds the old width and then the new one.
    void _note() { widths.push_back(view()->bounds().width); }
};

using Hosting = DeviceTest;

TEST_F(Hosting, ARefusedRotationIsMadeUpForWhenTheScreenAllowsIt)
{
    const auto screen = make<TurningScreen>();
    device.application().setStatusBarHeight(20);
    device.show(screen);
    EXPECT_FALSE(device.application().rotateTo(InterfaceOrientation::LandscapeLeft));

    screen->mayRotate = true;
    ViewController::attemptRotationToDeviceOrientation();
    EXPECT_THAT(screen->widths, ElementsAre(320, 568));
    // Turned, the screen is 568 by 320, and the status bar takes 20 off the top. The refusal below
    // comes although mayRotate is set.
    EXPECT_EQ(screen->view()->frame(), Rect(0, 20, 568, 300));
    EXPECT_FALSE(device.application().rotateTo(InterfaceOrientation::PortraitUpsideDown));
}

TEST_F(Hosting, ATapOnTheStatusBarScrollsToTheTop)
{
    const auto list = make<ScrollView>();
    device.application().setStatusBarHeight(20);
    device.show(list);
    list->setContentSize({320, 3000});
    list->setContentOffset({0, 1000});
    finger.tap({160, 10});
    EXPECT_EQ(list->contentOffset().y, 0);
}

TEST_F(Hosting, ANewTextSizeIsAnnouncedOnceTheFontsHaveChanged)
{
    std::vector<float> sizes;
    const auto observation =
        NotificationCenter::defaultCenter().addObserver(TextSizeDidChangeNotification, [&](const Notification&) {
            // Reads the font inside the notification, so it gets the large size only if the fonts
            // changed first. Setting Standard adds no entry.
            sizes.push_back(Font::preferred(TextStyle::Body).pointSize);
        });
    device.application().setTextSize(TextSize::Standard);
    device.application().setTextSize(TextSize::Large);
    EXPECT_THAT(sizes, ElementsAre(19));
}

} // namespace
} // namespace support
