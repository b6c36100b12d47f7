/*
 * Checks screens shown over others: full-screen presentations, form sheets and popovers. The hooks
 * journal tells which screens appeared or left, while frames in the window show where they ended
 * up. The first group presents from inside a navigation controller. The second puts that
 * controller into a popover on a tablet and moves, resizes and dismisses it. Transitions are
 * settled before frames are read, except where a test acts midway on purpose.
 */
#include "Screens.h"

#include "platform/toolkit/navigation/PopoverController.h"

namespace support {
namespace {

using Modal = ScreensTest;

TEST_F(Modal, CoversThePresenterUntilEitherDismissesIt)
{
    showNavigation();
    int completions = 0;
    // Presented from within the navigation controller but covering its bar too, so B's body is the
    // one text left.
    a->presentViewControllerAnimatedCompletion(b, true, [&] { ++completions; });
    device.settle();
    EXPECT_EQ(hooks(), (Journal{"A will disappear", "B will appear", "A did disappear", "B did appear"}));
    EXPECT_EQ(device.visibleTexts(), Journal{"B body"});
    EXPECT_EQ(navigation->visibleViewController(), b);

    // Dismissed from the presented side. The two completions, one for each direction, must run
    // once each.
    b->dismissViewControllerAnimatedCompletion(true, [&] { ++completions; });
    device.settle();
    EXPECT_EQ(hooks(), (Journal{"B will disappear", "A will appear", "B did disappear", "A did appear"}));
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(a->presentedViewController());
    EXPECT_FALSE(b->view()->window());
}

TEST_F(Modal, DismissingMidwayTakesAlongWhatIsPresentedOnTop)
{
    showNavigation();
    a->presentViewControllerAnimatedCompletion(b, true);
    // The presenter is already taken, so the new screen goes on top of what it presents, and B
    // becomes its presenter.
    a->presentViewControllerAnimatedCompletion(c, true);
    EXPECT_EQ(c->presentingViewController(), b);
    device.advance(100ms);
    // Comes 100 ms into the animation and must remove both presented screens, leaving their
    // appearance states consistent.
    a->dismissViewControllerAnimatedCompletion(true);
    device.settle();

    EXPECT_EQ(device.visibleTexts(), (Journal{"A body", "A"}));
    EXPECT_TRUE(a->isAppearingOrAppeared());
    EXPECT_FALSE(b->isAppearingOrAppeared() || c->isAppearingOrAppeared());
}

TEST_F(Modal, AFormSheetIsACardOnATabletAndHoldsWhatIsPresentedInItsContext)
{
    device.become(Model::Tablet);
    showNavigation();
    b->setModalPresentationStyle(ModalPresentationStyle::ContextOrFormSheet);
    c->setModalPresentationStyle(ModalPresentationStyle::ContextOrFormSheet);
    a->presentViewControllerAnimatedCompletion(b, false);
    // The presenter gets no "disappear" hooks, since it stays visible around the card.
    EXPECT_EQ(hooks(), (Journal{"B will appear", "B did appear"}));

    b->presentViewControllerAnimatedCompletion(c, true);
    device.settle();
    // The second screen fills the card of the first. Centred on 768 by 1024 it starts at (768 -
    // 540) / 2 = 114 and (1024 - 620) / 2 = 202.
    EXPECT_EQ(frameInWindow(c->view()), Rect(114, 202, 540, 620));
    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    // The card keeps its size and is centred anew: (1024 - 540) / 2 = 242 and (768 - 620) / 2 =
    // 74.
    EXPECT_EQ(frameInWindow(c->view()), Rect(242, 74, 540, 620));
}

// Refuses rotation until a test sets the flag; the answer is read afresh on every request.
class StubbornScreen final : public ViewController {
public:
    bool shouldAutorotate() override { return rotates; }
    bool rotates = false;
};

TEST_F(Modal, ThePresentedScreenDecidesAboutRotationAndCanCatchUp)
{
    showNavigation();
    const auto stubborn = make<StubbornScreen>();
    a->presentViewControllerAnimatedCompletion(stubborn, false);
    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    // The device has turned, but the refusing screen keeps its portrait width.
    EXPECT_EQ(stubborn->view()->bounds().width, 320);

    stubborn->rotates = true;
    // Changing the answer alone moves nothing. This call makes the framework ask again, and the
    // screen catches up with the device.
    ViewController::attemptRotationToDeviceOrientation();
    device.settle();
    EXPECT_EQ(stubborn->view()->bounds().width, 568);
}

class Popover : public ScreensTest {
protected:
    Popover()
    {
        // The device becomes a tablet before anything is shown, so the layout starts from the
        // large window.
        device.become(Model::Tablet);
        device.show(Ref<ViewController>(c));
        a->setPreferredContentSize({320, 200});
    }

    // Works for a popover that is already open too, which then moves to the new anchor. Returns
    // the content's frame, settled and in window coordinates.
    Rect present(const Rect& anchor)
    {
        popover->presentPopoverFromRectInViewAnimated(anchor, c->view(), true);
        device.settle();
        return frameInWindow(navigation->view());
    }

    Ref<PopoverController> popover = make<PopoverController>(navigation);
};

TEST_F(Popover, StaysInTheWindowBesideWhatItPointsAt)
{
    // Two corners, the right side, the bottom edge, and a wide anchor that leaves 60 and 8 points
    // at its sides, so the card has to go above or below it.
    for (const Rect anchor : {Rect(0, 0, 40, 40), Rect(728, 0, 40, 40), Rect(700, 500, 60, 30), Rect(20, 990, 60, 30),
                              Rect(60, 300, 700, 50)}) {
        const Rect card = present(anchor);
        // The preferred height of 200 is for the screen, and the navigation bar adds 44.
        EXPECT_EQ(card.size(), (Size{320, 244})) << anchor.description();
        EXPECT_TRUE(device.window()->bounds().contains(card)) << anchor.description();
        EXPECT_FALSE(card.intersects(anchor)) << anchor.description();
        // Growing the card by 13 points must make it touch the anchor, so the gap between them is
        // less than that.
        EXPECT_TRUE(card.insetBy(-13, -13).intersects(anchor)) << anchor.description();
    }
}

TEST_F(Popover, FollowsTheSizeOfItsFrontScreenAndAvoidsTheKeyboard)
{
    present({100, 800, 40, 40});
    b->setPreferredContentSize({320, 500});
    // Keeps the presentation inside the popover, which then takes the size of the presented
    // screen. No bar is added, so it gets the full 500.
    b->setModalPresentationStyle(ModalPresentationStyle::CurrentContext);
    a->presentViewControllerAnimatedCompletion(b, true);
    device.settle();
    EXPECT_TRUE(b->isInPopover());
    EXPECT_EQ(b->view()->bounds().size(), (Size{320, 500}));

    // The keyboard covers the anchor at 800, so the card has to move up and end above 760.
    device.application().setKeyboardFrame({0, 760, 768, 264});
    device.settle();
    EXPECT_LE(frameInWindow(b->view()).maxY(), 760);

    b->dismissViewControllerAnimatedCompletion(true);
    device.settle();
    EXPECT_EQ(a->view()->bounds().height, 200);
}

TEST_F(Popover, KeepsItselfAliveUntilATapOutsideUnlessItsScreenIsModal)
{
    present({100, 100, 40, 40});
    // With the fixture's reference gone, the popover must stay alive on its own while it is open.
    const Weak<PopoverController> shown(std::exchange(popover, nullptr));
    // Drops the hooks of the opening, so the journal below holds just what the taps cause.
    hooks();
    finger.tap("A body");
    a->setModalInPopover(true);
    // Neither the tap inside nor this one outside a modal screen may dismiss it, hence the empty
    // journal.
    finger.tap(Point{700, 900});
    EXPECT_EQ(hooks(), Journal());

    a->setModalInPopover(false);
    // The same tap dismisses it once the screen is no longer modal, and the popover then lets go
    // of itself.
    finger.tap(Point{700, 900});
    EXPECT_EQ(hooks(), (Journal{"A will disappear", "A did disappear"}));
    EXPECT_FALSE(shown.lock());
}

} // namespace
} // namespace support
