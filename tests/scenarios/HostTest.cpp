/*
 * Opens each popover screen of the demo on a tablet, then lets go of the window's root and of the
 * host, and expects the popover and its controller to go with them.
 */
#include "demo/DemoHost.h"
#include "platform/foundation/text/Strings.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/details/ZvEventViewController.h"
#include "vesprane/editor/ZvEventEditViewController.h"

namespace demo {
namespace {

struct PopoverCase {
    // Looked up by findScreen() and also used as the test's name.
    const char* screen;
    /// What to tap on the screen for its popover, if it does not open in one.
    const char* tap;
};

// Finds the controller under test through the views on the device, so it does not depend on how
// the host keeps it.
class HostLettingGo : public ScreenTest, public testing::WithParamInterface<PopoverCase> {
protected:
    /// The editor or the details that show, whichever is in front.
    Weak<ViewController> shownScreen()
    {
        // Overwritten by each later match, so the last one in the order of the views wins. It is
        // returned as a weak reference, since a strong one would keep alive what the test expects
        // to be freed.
        Ref<ViewController> shown;
        for (const auto& view : device.viewsOfClass<View>()) {
            if (const auto owner = as<ViewController>(view->owner());
                as<ZvEventEditViewController>(owner) || as<ZvEventViewController>(owner))
                shown = owner;
        }
        return shown;
    }
};

TEST_P(HostLettingGo, TakesItsPopoverAwayOnATablet)
{
    device.become(Model::Tablet);
    auto host = DemoHost::install();
    findScreen(GetParam().screen)->open(*host);
    device.settle();
    if (GetParam().tap)
        finger.tap(GetParam().tap);
    const auto shown = shownScreen();
    ASSERT_TRUE(shown.lock() && shown.lock()->isInPopover());

    // The window and `host` are both let go, as either could keep the screens alive.
    device.window()->setRootViewController(nullptr);
    host = nullptr;
    device.settle();
    EXPECT_FALSE(shown.lock());
    EXPECT_TRUE(device.window()->subviews().empty());
}

// Hyphens are not allowed in test names, so "new-event" becomes "new_event".
INSTANTIATE_TEST_SUITE_P(, HostLettingGo,
                         testing::Values(PopoverCase{"editor", nullptr}, PopoverCase{"new-event", nullptr},
                                         PopoverCase{"day", "Design review"}),
                         [](const auto& instance) { return replacingOccurrences(instance.param.screen, "-", "_"); });

} // namespace
} // namespace demo
