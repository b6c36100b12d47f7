/*
 * Checks a navigation controller: its stack, the order of appearance hooks, the bars around a
 * screen and the tints in them. The fixture's journal collects the hooks, and reading it also
 * empties it, so every comparison covers what happened since the last one. Animated changes send
 * their "will" hooks at once and their "did" hooks when the movement ends, which is why tests
 * settle the device in between. The last tests run once for either way in which a host can set its
 * tint.
 */
#include "Screens.h"

namespace support {
namespace {

using Navigation = ScreensTest;

TEST_F(Navigation, PushingAndGoingBackPairUpTheHooksAndReleaseTheScreen)
{
    device.show(Ref<ViewController>(navigation));
    EXPECT_EQ(hooks(), (Journal{"A will appear", "A did appear"}));

    navigation->pushViewControllerAnimated(b, true);
    EXPECT_EQ(hooks(), (Journal{"A will disappear", "B will appear"}));
    device.settle();
    EXPECT_EQ(hooks(), (Journal{"A did disappear", "B did appear"}));
    EXPECT_FALSE(device.shows("A body"));
    // The bar takes 44 points of the 568, which leaves 524 for the screen.
    EXPECT_EQ(frameInWindow(b->view()), Rect(0, 44, 320, 524));

    // The exchange gives up the fixture's reference, so the stack must be what keeps the screen
    // alive, and popping must release it.
    const Weak<ViewController> popped(std::exchange(b, nullptr));
    // The way back carries the title of the previous screen. The tap also lets the transition
    // finish, so the "did" hooks are in the journal already.
    finger.tap("A");
    EXPECT_EQ(hooks(), (Journal{"B will disappear", "A will appear", "B did disappear", "A did appear"}));
    EXPECT_TRUE(device.shows("A body"));
    EXPECT_FALSE(popped.lock());
}

TEST_F(Navigation, AScreenBeingPoppedIsOutOfTheStackAndCannotPopAnother)
{
    navigation->setViewControllers({a, b, c});
    showNavigation();
    // The stack is changed before the hook runs, so B is on top by now. The pop asked for here
    // must return nothing, or B would go too.
    c->onWillDisappear = [&] {
        EXPECT_EQ(navigation->topViewController(), b);
        EXPECT_FALSE(c->navigationController()->popViewControllerAnimated(true));
    };
    finger.tap("B");
    EXPECT_TRUE(device.shows("B body"));
    EXPECT_FALSE(c->navigationController());
}

TEST_F(Navigation, ChangesDuringATransitionOrFromItsHooksEndOnTheTopScreen)
{
    showNavigation();
    // Runs at the end of the second push, when the controller is still busy with that transition.
    c->onDidAppear = [&] { navigation->popToRootViewControllerAnimated(true); };
    navigation->pushViewControllerAnimated(b, true);
    // Requested while the first push is moving. It waits its turn: B gets its "did appear" before
    // its "will disappear".
    navigation->pushViewControllerAnimated(c, true);
    device.settle();
    EXPECT_EQ(hooks(), (Journal{"A will disappear", "B will appear", "A did disappear", "B did appear",
                                "B will disappear", "C will appear", "B did disappear", "C did appear",
                                "C will disappear", "A will appear", "C did disappear", "A did appear"}));
    // The body and the bar title of the root remain, with no leftover from the screens in between.
    EXPECT_EQ(device.visibleTexts(), (Journal{"A body", "A"}));
    EXPECT_EQ(navigation->childViewControllers().size(), 1U);
}

TEST_F(Navigation, ASecondTapOnBackWhileTheScreensMoveIsIgnored)
{
    navigation->setViewControllers({a, b, c});
    showNavigation();
    // Press and release leave the transition running, whereas a tap would let it finish. After 250
    // ms the second tap lands in mid-movement and must not pop B as well.
    finger.press(Point{20, 22}).release();
    device.advance(250ms);
    finger.tap(Point{20, 22});
    EXPECT_EQ(navigation->topViewController(), b);
}

TEST_F(Navigation, BarItemsActWhileEnabledAndReplaceTheWayBack)
{
    int saves = 0;
    const auto done = make<BarButtonItem>(BarButtonSystemItem::Done, [&] { ++saves; });
    navigation->setViewControllers({a, b});
    showNavigation();
    // The space comes first in the list, but the single-item getter below skips it and returns the
    // Done item.
    b->navigationItem()->setRightBarButtonItems({make<BarButtonItem>(BarButtonSystemItem::FixedSpace), done});
    // A left item takes the place of the way back, so "A" is no longer shown.
    b->navigationItem()->setLeftBarButtonItem(b->editButtonItem());
    EXPECT_EQ(b->navigationItem()->rightBarButtonItem(), done);

    finger.tap("Done");
    done->setEnabled(false);
    // The tap on the disabled item must not count, so saves stays at 1. The tap on Edit starts
    // editing and changes that button's label.
    finger.tap("Done").tap("Edit");
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(b->isEditing());
    EXPECT_FALSE(device.shows("Edit"));
    EXPECT_FALSE(device.shows("A"));
}

TEST_F(Navigation, ALongTitleShortensTheWayBackAndClearsTheItems)
{
    // Too long for the bar, so the way back falls back to the plain word "Back".
    a->setTitle("A rather long first title");
    b->navigationItem()->setRightBarButtonItem(make<BarButtonItem>(BarButtonSystemItem::Done));
    navigation->setViewControllers({a, b});
    showNavigation();
    EXPECT_TRUE(device.shows("Back"));

    b->setTitle("A second title that is much too long for any phone");
    // The title is found by its full text even when it is cut to fit, and must lie between the two
    // buttons without touching either.
    const Rect title = frameInWindow(device.viewWithText(b->title()));
    EXPECT_GE(title.x, frameInWindow(device.viewWithText("Back")).maxX());
    EXPECT_LE(title.maxX(), frameInWindow(device.viewWithText("Done")).x);
}

// Notes the states it is told as a custom view in the toolbar, where true means the low bars of
// landscape.
class MiniBarWatcher final : public View, public MiniBarStateObserver {
public:
    void updateForMiniBarState(bool isMini) override { states.push_back(isMini); }
    std::vector<bool> states;
};

TEST_F(Navigation, TheScreenLiesBetweenTheBarsThatShowAlsoAfterRotating)
{
    const auto watcher = make<MiniBarWatcher>();
    a->setToolbarItems({make<BarButtonItem>(watcher)});
    navigation->setToolbarHidden(false);
    showNavigation();
    // Two bars of 44 points leave 568 - 88 = 480.
    EXPECT_EQ(frameInWindow(a->view()), Rect(0, 44, 320, 480));

    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(hooks(), Journal{"A rotates to 568"});
    // In landscape both bars shrink to 32 points, which leaves 320 - 64 = 256.
    EXPECT_EQ(frameInWindow(a->view()), Rect(0, 32, 568, 256));
    EXPECT_EQ(watcher->states, (std::vector{false, true}));

    b->setToolbarItems({make<BarButtonItem>(BarButtonSystemItem::Refresh)});
    // Outweighs the toolbar items just set: the pushed screen hides the toolbar although it has
    // something to put there.
    b->setHidesBottomBarWhenPushed(true);
    navigation->pushViewControllerAnimated(b, true);
    // Hidden while the push is still running, so the screen must end up with the whole window.
    navigation->setNavigationBarHidden(true);
    device.settle();
    EXPECT_EQ(frameInWindow(b->view()), Rect(0, 0, 568, 320));
}

TEST_F(Navigation, ChildrenAppearWithTheirParentAndAReplacedViewKeepsItsPlace)
{
    a->addChildViewController(b);
    a->view()->addSubview(b->view());
    device.show(Ref<ViewController>(navigation));
    EXPECT_EQ(hooks(), (Journal{"A will appear", "B will appear", "A did appear", "B did appear"}));
    // The child isn't on the stack itself and finds the controller through its parent.
    EXPECT_EQ(b->navigationController(), navigation);

    b->removeFromParentViewController();
    b->view()->removeFromSuperview();
    // The new view has no frame of its own and is swapped in while on screen, so it must take over
    // the old one's place under the bar.
    a->setView(make<View>());
    EXPECT_EQ(hooks(), (Journal{"B will disappear", "B did disappear"}));
    EXPECT_EQ(device.visibleRectOf(a->view()), Rect(0, 44, 320, 524));
}

// One way for a host to set its tint, with a name that becomes part of the test's name.
struct HostTint {
    const char* name;
    std::function<void(NavigationController&, const Color&)> give;
};

class NavigationTints : public ScreensTest, public testing::WithParamInterface<HostTint> {
protected:
    /// The tint that the way back is drawn in.
    Color backTint(const std::string& title) { return device.viewWithText(title)->tintColor(); }
};

TEST_P(NavigationTints, TheHostsTintStaysOnItsScreensAndComesBackAfterALentOne)
{
    const Color host = Color::rgb(0.8f, 0.1f, 0.1f);
    const Color lent = Color::rgb(0.1f, 0.6f, 0.2f);
    navigation->setViewControllers({a, b});
    // Given before the controller is shown, so the tint must survive the first appearance.
    GetParam().give(*navigation, host);
    showNavigation();
    EXPECT_EQ(backTint("A"), host);

    // Belongs to the pushed screen and applies just while that one is on top.
    c->setBarTintColor(lent);
    navigation->pushViewControllerAnimated(c, false);
    device.settle();
    EXPECT_EQ(backTint("B"), lent);

    // A tint that the host changes meanwhile waits for its screens.
    const Color later = Color::rgb(0.2f, 0.2f, 0.7f);
    // Changed while the lent tint shows. It must be kept without being drawn, and the pop must
    // bring back this one rather than the first.
    GetParam().give(*navigation, later);
    EXPECT_EQ(backTint("B"), lent);
    navigation->popViewControllerAnimated(false);
    device.settle();
    EXPECT_EQ(backTint("A"), later);
}

// The empty first argument leaves the suite without a prefix. The last one names the instances
// after the parameter, so the names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , NavigationTints,
    testing::Values(HostTint{"OnTheBar", [](NavigationController& navigation,
                                            const Color& tint) { navigation.navigationBar()->setTintColor(tint); }},
                    HostTint{"AsTheControllersBarTint", [](NavigationController& navigation,
                                                           const Color& tint) { navigation.setBarTintColor(tint); }}),
    [](const auto& instance) { return std::string(instance.param.name); });

} // namespace
} // namespace support
