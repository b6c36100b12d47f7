/*
 * Shows alerts, action sheets and the access-denied view on a test device and checks their button
 * order, indices and delegate reports. A Listener acts as delegate for both kinds of dialog and
 * turns its callbacks into short strings such as "clicked 1". The fixture hands these over and
 * empties the list, so a test can go through several dialogs and compare just the latest reports.
 * Dialogs are mostly created without keeping a reference, which leaves them to stay alive while
 * they show.
 */
#include "platform/toolkit/dialogs/AccessDeniedView.h"
#include "platform/toolkit/dialogs/ActionSheet.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "support/device/DeviceTest.h"

namespace support {
namespace {

using Texts = std::vector<std::string>;

class Listener final : public Object, public AlertViewDelegate, public ActionSheetDelegate {
public:
    Texts reports;

    void alertViewClickedButtonAtIndex(const Ref<AlertView>&, int index) override { _note("clicked", index); }
    void alertViewDidDismissWithButtonIndex(const Ref<AlertView>&, int index) override { _note("dismissed", index); }
    void actionSheetClickedButtonAtIndex(const Ref<ActionSheet>& sheet, int index) override
    {
        _note("clicked", index);
        // The sheet is dismissed from its click callback with the same index, and "dismissed" is
        // reported after "clicked". The alert callback has no such call, yet an answered alert
        // reports both as well.
        sheet->dismissWithClickedButtonIndexAnimated(index, true);
    }
    void actionSheetDidDismissWithButtonIndex(const Ref<ActionSheet>&, int index) override
    {
        _note("dismissed", index);
    }

private:
    void _note(const std::string& what, int index) { reports.push_back(what + " " + std::to_string(index)); }
};

class Dialogs : public DeviceTest {
protected:
    // Takes the reports and leaves an empty list, so the next comparison starts afresh.
    Texts reports() { return std::exchange(listener->reports, {}); }
    Rect rectOf(std::string_view text) { return device.visibleRectOf(device.viewWithText(text)); }

    // The buttons are numbered Delete 0, Keep 1 and Cancel 2, although Cancel comes first among
    // the button arguments.
    void showSheet(const Ref<View>& view)
    {
        make<ActionSheet>("Really?", listener, "Cancel", "Delete", Texts{"Keep"})->showInView(view);
        device.settle();
    }

    Ref<Listener> listener = make<Listener>();
};

TEST_F(Dialogs, AnAlertLivesUntilItIsAnsweredAndIsAnsweredOnce)
{
    auto alert = make<AlertView>("Title", "Message", listener, "Cancel", Texts{"OK"});
    alert->show();
    // The exchange clears the test's own reference, so from here on the alert lives by being
    // shown. The weak reference tells when it is gone.
    const Weak<AlertView> shown(std::exchange(alert, nullptr));
    device.settle();
    // Measured now because the button can't be found by its text once the alert has been answered.
    const Rect cancel = rectOf("Cancel");
    EXPECT_LT(cancel.maxX(), rectOf("OK").x);

    // The tap outside does nothing and OK answers with index 1. The last tap hits the place where
    // Cancel was and must not add a second answer.
    finger.tap(Point{5, 5}).press("OK").release().tap(cancel.center());
    EXPECT_EQ(reports(), (Texts{"clicked 1", "dismissed 1"}));
    EXPECT_FALSE(shown.lock());
}

TEST_F(Dialogs, DismissingByCodeReportsNoClick)
{
    const auto alert = make<AlertView>("Title", "", listener, "OK");
    alert->show();
    alert->dismissWithClickedButtonIndexAnimated(alert->cancelButtonIndex(), false);
    // The second call meets an alert that is already dismissed, so a single "dismissed 0" is
    // expected.
    alert->dismissWithClickedButtonIndexAnimated(alert->cancelButtonIndex(), true);
    device.settle();
    EXPECT_EQ(reports(), Texts{"dismissed 0"});
    EXPECT_FALSE(device.shows("Title"));
}

TEST_F(Dialogs, StackedButtonsEndWithCancelAndStayInReachUnderAnyMessage)
{
    std::string message;
    // The phrase has 15 characters, so 200 repeats reach exactly 3000, far more than fits on a
    // phone in landscape.
    while (message.size() < 3000)
        message += "So many words. ";
    make<AlertView>("Title", message, listener, "Cancel", Texts{"One", "All"})->show();
    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    EXPECT_LT(rectOf("One").y, rectOf("All").y);
    // Cancel is drawn last in the stack but keeps index 0, as the reports below show.
    EXPECT_LT(rectOf("All").y, rectOf("Cancel").y);
    finger.tap("Cancel");
    EXPECT_EQ(reports(), (Texts{"clicked 0", "dismissed 0"}));
}

TEST_F(Dialogs, ASheetNumbersDestructiveFirstAndCancelsOnATapOutsideOrEscape)
{
    showSheet(device.window());
    finger.tap("Delete");
    EXPECT_EQ(reports(), (Texts{"clicked 0", "dismissed 0"}));
    showSheet(device.window());
    // A tap outside counts as a click on Cancel, so both callbacks arrive with its index 2.
    finger.tap(Point{100, 50});
    EXPECT_EQ(reports(), (Texts{"clicked 2", "dismissed 2"}));
    showSheet(device.window());
    finger.pressKey(Key::Escape);
    EXPECT_EQ(reports(), (Texts{"clicked 2", "dismissed 2"}));
}

TEST_F(Dialogs, ASheetStaysInsideAPopoverThatHasRoomForIt)
{
    device.become(Model::Tablet);
    const auto content = make<ViewController>();
    make<PopoverController>(content)->presentPopoverFromRectInViewAnimated({10, 200, 20, 20}, device.window(), false);
    // At 400 the popover has room for the sheet; at 160 it has not, and Cancel must lie outside
    // the content.
    for (const float height : {400.f, 160.f}) {
        content->setPreferredContentSize({320, height});
        device.settle();
        showSheet(content->view());
        EXPECT_EQ(device.visibleRectOf(content->view()).contains(rectOf("Cancel")), height == 400);
        // The sheet has to work in either place, and this also closes it before the next round.
        finger.tap("Keep");
        EXPECT_EQ(reports(), (Texts{"clicked 1", "dismissed 1"}));
    }
}

TEST_F(Dialogs, TheAccessDeniedViewTellsHowToAllowAccessUnlessGivenAMessage)
{
    const auto view = make<AccessDeniedView>();
    device.show(Ref<View>(view));
    EXPECT_TRUE(device.shows("privacy settings"));
    // Even a blank message counts as given and replaces the default advice.
    view->setMessage(" ");
    EXPECT_FALSE(device.shows("privacy settings"));
}

} // namespace
} // namespace support
