/*
 * Exercises buttons, switches, labels and spinners on a simulated device, through a finger or
 * their setters, and checks what their targets receive and what is shown. The fixture holds one
 * Listener, which counts calls or records switch values, so unwanted events show up as a wrong
 * tally. Tests settle the device where a motion has to end before the next touch or check. Label
 * sizes and the time until the run loop's next work are read directly.
 */
#include "platform/foundation/loop/RunLoop.h"
#include "platform/toolkit/controls/ActivityIndicator.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/controls/Switch.h"
#include "platform/toolkit/views/ScrollView.h"
#include "support/device/DeviceTest.h"

namespace {

using namespace support;

class Listener : public Object {
public:
    void count() { ++calls; }
    void readSwitch(const Ref<Switch>& sender) { values.push_back(sender->isOn()); }

    int calls = 0;
    std::vector<bool> values;
};

class Controls : public DeviceTest {
protected:
    Ref<Button> showButton()
    {
        const auto button = make<Button>();
        button->setTitleForState("Save", ControlState::Normal);
        button->setFrame({100, 100, 80, 44});
        // Targets are not kept alive by the control, so the fixture's own reference is what keeps
        // the listener there for the whole test.
        button->addTargetActionForControlEvents(listener.get(), &Listener::count, ControlEvent::TouchUpInside);
        device.show(button);
        return button;
    }

    Ref<Listener> listener = make<Listener>();
};

TEST_F(Controls, AButtonFiresOnlyWhenEnabledAndTheFingerLiftsNearIt)
{
    const auto button = showButton();
    finger.tap("Save");
    EXPECT_EQ(listener->calls, 1);

    finger.press("Save");
    EXPECT_TRUE(button->isHighlighted());
    // Dragging 200 away drops the highlight, and lifting the finger out there does not fire. The
    // cancelled press that follows must not fire either.
    finger.moveBy(0, 200);
    EXPECT_FALSE(button->isHighlighted());
    finger.release();
    finger.press("Save").cancel();
    finger.press("Save");
    // Disabling in the middle of a press ends that press too: neither this release nor the tap
    // after it may raise the count above 1.
    button->setEnabled(false);
    finger.release().tap("Save");
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(button->state(), ControlState::Disabled);
}

TEST_F(Controls, AButtonMayBeReleasedByItsOwnAction)
{
    // Only a weak reference is held here. A strong one would keep the button alive through its own
    // action and the test would no longer cover its release.
    Weak<Button> weak = showButton();
    weak.lock()->addTargetActionForControlEvents(
        listener.get(), [&] { weak.lock()->removeFromSuperview(); }, ControlEvent::TouchUpInside);
    finger.tap("Save");
    EXPECT_FALSE(device.shows("Save"));
}

TEST_F(Controls, TargetsAreCountedOnceAndAreNotKeptAlive)
{
    const auto control = make<Control>();
    auto other = make<Listener>();
    // The listener is in the list twice on purpose. The list holds references of its own, but only
    // until the loop ends, so resetting other below drops the last one.
    for (const auto& target : {listener, listener, other})
        control->addTargetActionForControlEvents(target.get(), &Listener::count, ControlEvent::ValueChanged);
    control->addTargetActionForControlEvents(listener.get(), &Listener::count, ControlEvent::TouchDown);
    EXPECT_EQ(control->allTargets().size(), 2U);

    other = nullptr;
    control->sendActionsForControlEvents(ControlEvent::ValueChanged);
    // One call in all: the double registration fires once and the released target is skipped.
    EXPECT_EQ(listener->calls, 1);

    control->removeTargetForControlEvents(listener.get(), ControlEvent::ValueChanged);
    // The listener is still registered for TouchDown, so it stays a target until it is removed for
    // that event as well.
    EXPECT_EQ(control->allTargets().size(), 1U);
    control->removeTargetForControlEvents(listener.get(), ControlEvent::All);
    EXPECT_TRUE(control->allTargets().empty());
}

TEST_F(Controls, AStateWithoutATitleFallsBackToTheSelectedOrTheNormalOne)
{
    const auto button = showButton();
    button->setTitleForState("Saved", ControlState::Selected);
    button->setHighlighted(true);
    EXPECT_EQ(button->titleLabel()->text(), "Save");
    button->setSelected(true);
    // Now highlighted and selected at once. That combination has no title of its own, and the
    // selected title wins over the normal one.
    EXPECT_EQ(button->titleLabel()->text(), "Saved");
}

TEST_F(Controls, ASwitchFlipsByTapAndBySlideButLetsItsListScroll)
{
    const auto list = make<ScrollView>();
    list->setContentSize({320, 2000});
    const auto toggle = make<Switch>(Rect(200, 300, 0, 0));
    toggle->addTargetActionForControlEvents(listener.get(), &Listener::readSwitch, ControlEvent::ValueChanged);
    list->addSubview(toggle);
    device.show(list);

    // Setting the value in code is not reported. The tap then reports false and the first slide to
    // the right reports true; the second slide finds the switch already on and reports nothing.
    toggle->setOn(true);
    finger.tap(toggle);
    finger.press(toggle).moveBy(40, 0).release();
    device.settle();
    finger.press(toggle).moveBy(40, 0).release();
    device.settle();
    // A vertical drag that begins on the switch belongs to the list: it scrolls, and the switch
    // keeps its value.
    finger.press(toggle).moveBy(0, -100).release();
    EXPECT_EQ(listener->values, (std::vector{false, true}));
    EXPECT_GT(list->contentOffset().y, 50);
}

TEST_F(Controls, ALabelWrapsOnlyWhenItMayHaveSeveralLines)
{
    const auto label = make<Label>();
    EXPECT_EQ(label->sizeThatFits({100, 100}), Size());

    label->setText("Quarterly planning with the whole design team");
    // With a single line the width of 100 does not wrap or cut the measured text, so the result is
    // the full line, over 300 wide.
    const Size line = label->sizeThatFits({100, 0});
    EXPECT_GT(line.width, 300);
    // The width is 2 to the power of 31, one more than a 32-bit int can hold, so the measuring
    // must cope with sizes outside that range.
    EXPECT_EQ(label->sizeThatFits({2147483648.f, kUnlimited}), line);

    label->setNumberOfLines(2);
    EXPECT_NEAR(label->sizeThatFits({100, 0}).height, 2 * line.height, 1);
    // Zero lifts the limit on lines. A text over 300 wide needs more than three lines to fit into
    // 100.
    label->setNumberOfLines(0);
    EXPECT_LE(label->sizeThatFits({100, 0}).width, 100);
    EXPECT_GT(label->sizeThatFits({100, 0}).height, 3 * line.height);
}

TEST_F(Controls, SpinnersMoveOnlyWhileTheyAreInAWindow)
{
    const auto first = Image::named("control-plus");
    const auto second = Image::named("control-clear");
    const auto images = make<ImageView>(first);
    images->setAnimationImages({first, second});
    images->setAnimationDuration(1);
    images->startAnimating();
    const auto spinner = make<ActivityIndicator>();
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();

    device.show(images);
    device.show(spinner);
    // Two images share one second, so each is shown for half of it and 600 ms falls into the
    // second one.
    device.advance(600ms);
    EXPECT_EQ(images->layer()->contents(), second);
    // An empty result means that no work is waiting; the fallback of a whole day lets it count as
    // a very long wait. A running spinner needs its next step within 0.1 seconds.
    EXPECT_LT(RunLoop::main().timeUntilNextWork().value_or(kSecondsPerDay), 0.1);

    images->removeFromSuperview();
    spinner->removeFromSuperview();
    device.settle();
    EXPECT_GT(RunLoop::main().timeUntilNextWork().value_or(kSecondsPerDay), 1);
    images->stopAnimating();
    // Stopping brings back the view's plain image, whichever frame was on show.
    EXPECT_EQ(images->layer()->contents(), first);
}

} // namespace
