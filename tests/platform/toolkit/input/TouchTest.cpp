/*
 * Checks how taps, long presses, scrolling and plain touches compete for the same finger. A Pad
 * inside a scroll view logs the touches it receives, and the recognizers log to the same list, so
 * its order shows who got the touch and when. Tests add the recognizers they need, move one or two
 * fingers and compare the log. A missing entry says as much as a present one, since touches may be
 * withheld or cancelled.
 */
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/input/LongPressGestureRecognizer.h"
#include "platform/toolkit/input/TapGestureRecognizer.h"
#include "platform/toolkit/views/ScrollView.h"
#include "support/device/DeviceTest.h"

#include <gmock/gmock.h>

namespace support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Pad final : public View {
public:
    // The pad keeps a reference to the log, which must therefore outlive it. Two pads may share
    // one log.
    Pad(const Rect& frame, std::vector<std::string>& log) : View(frame), _log(log) {}

    void touchesBeganWithEvent(const Touches&, const TouchEvent&) override { _log.emplace_back("down"); }
    void touchesEndedWithEvent(const Touches&, const TouchEvent&) override { _log.emplace_back("up"); }
    void touchesCancelledWithEvent(const Touches&, const TouchEvent&) override { _log.emplace_back("cancelled"); }

private:
    std::vector<std::string>& _log;
};

class Touching : public DeviceTest {
protected:
    Touching()
    {
        // The pad is 5000 points tall, far more than the window, so a vertical drag has room to
        // scroll.
        scroller->setContentSize(pad->frame().size());
        scroller->addSubview(pad);
        device.show(scroller);
    }

    Ref<TapGestureRecognizer> addTap()
    {
        const auto tap = make<TapGestureRecognizer>([this](const auto&) { log.emplace_back("tap"); });
        pad->addGestureRecognizer(tap);
        return tap;
    }

    Ref<LongPressGestureRecognizer> addLongPress()
    {
        const auto press = make<LongPressGestureRecognizer>([this](const Ref<GestureRecognizer>& recognizer) {
            // Indexed by the numeric gesture state, so the names must stay in the order of that
            // enumeration.
            const char* const names[] = {"possible", "press", "drag", "drop", "abort"};
            const char* const name = names[static_cast<int>(recognizer->state())];
            // A drag can report many changes; repeats of the last entry are dropped so that the
            // log doesn't depend on their number.
            if (log.empty() || log.back() != name)
                log.emplace_back(name);
            // Lets a test play a client that turns the gesture down as soon as it hears of it. The
            // cancellation is then logged as "abort".
            if (refusesPresses)
                recognizer->setState(GestureState::Cancelled);
        });
        // Keeps the touch from the pad until this recognizer has failed. It sits on the scroller,
        // so it also sees touches that land on the pad.
        press->setDelaysTouchesBegan(true);
        scroller->addGestureRecognizer(press);
        return press;
    }

    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    // Declared before the pad, which refers to it, so that it is constructed first and destroyed
    // last.
    std::vector<std::string> log;
    bool refusesPresses = false;
    Ref<ScrollView> scroller = make<ScrollView>();
    Ref<Pad> pad = make<Pad>(Rect(0, 0, 320, 5000), log);
};

TEST_F(Touching, AScrollIsNeverAlsoATap)
{
    finger.tap({100, 300});
    EXPECT_THAT(takeLog(), ElementsAre("down", "up"));

    addTap();
    // The finger ends where it started, yet having scrolled in between it must not count as a tap.
    finger.press({100, 300}).moveBy(0, -100).moveBy(0, 100).release();
    EXPECT_THAT(takeLog(), IsEmpty());
    // After a second at rest the pad has been given the touch, so the scroll that follows has to
    // cancel it.
    finger.press({100, 300}).hold(1s).moveBy(0, -100).release();
    EXPECT_THAT(takeLog(), ElementsAre("down", "cancelled"));

    // The list is still coasting when the next tap comes. That tap stops it and does nothing else,
    // and the one after it counts again.
    finger.press({100, 300}).fling(0, -200).hold(100ms);
    finger.tap({100, 300});
    EXPECT_THAT(takeLog(), IsEmpty());
    finger.tap({100, 300});
    EXPECT_THAT(takeLog(), ElementsAre("tap"));
}

TEST_F(Touching, ADoubleTapNeedsTwoQuickTaps)
{
    addTap()->setNumberOfTapsRequired(2);
    // Two separate taps are too far apart and reach the pad as ordinary touches.
    finger.tap({100, 300}).tap({100, 300});
    EXPECT_THAT(takeLog(), ElementsAre("down", "up", "down", "up"));
    finger.doubleTap({100, 300});
    // The first half is delivered as a touch; the second completes the gesture and is logged as
    // "tap" instead.
    EXPECT_THAT(takeLog(), ElementsAre("down", "up", "tap"));
}

TEST_F(Touching, ALongPressWithholdsTheTouchUntilItFailsAndShutsOutTheScroll)
{
    addLongPress();
    // 300 ms is too short for a long press but long enough to show that the pad hears nothing yet.
    // On release the withheld "down" is delivered, followed by "up".
    finger.press({100, 300}).hold(300ms);
    EXPECT_THAT(log, IsEmpty());
    finger.release();
    EXPECT_THAT(takeLog(), ElementsAre("down", "up"));

    // After 600 ms the press is recognized, so the movement becomes a drag and the scroll offset
    // stays at 0.
    finger.press({100, 300}).hold(600ms).moveBy(0, -100).release();
    EXPECT_THAT(takeLog(), ElementsAre("press", "drag", "drop"));
    EXPECT_EQ(scroller->contentOffset().y, 0);
}

TEST_F(Touching, AGestureCanBeCancelledByItsClientOrByTheSystem)
{
    const auto press = addLongPress();
    // With no minimum the gesture begins as soon as the finger is down.
    press->setMinimumPressDuration(0);
    finger.press({100, 300}).cancel();
    EXPECT_THAT(takeLog(), ElementsAre("press", "abort"));

    refusesPresses = true;
    // Once refused, the movement yields neither a "drag" nor a scroll, and the recognizer is ready
    // again after the release.
    finger.press({100, 300}).moveBy(0, -100).release();
    EXPECT_THAT(takeLog(), ElementsAre("press", "abort"));
    EXPECT_EQ(press->state(), GestureState::Possible);
    EXPECT_EQ(scroller->contentOffset().y, 0);
}

TEST_F(Touching, ASecondFingerNeitherFreezesADragNorTapsDuringIt)
{
    // Covers the right part of the first pad, so the two fingers land on different views that
    // share one log.
    const auto other = make<Pad>(Rect(200, 0, 120, 5000), log);
    scroller->addSubview(other);
    Finger second(device, 2);

    finger.press({100, 400});
    second.press({250, 300});
    finger.moveBy(0, -100);
    second.release().tap({250, 300});
    // The first finger moves 100 points twice, and both moves must count, making 200 in spite of
    // the second finger's release and tap between them.
    finger.moveBy(0, -100).release();
    EXPECT_NEAR(scroller->contentOffset().y, 200, 0.01);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Touching, AViewThatIsAnimatedOrRemovedDoesNotAct)
{
    // The tap follows without settling, so it falls into the running animation and is ignored.
    animateWithDuration(1, [&] { pad->setAlpha(0.5f); });
    finger.tap({100, 300});
    EXPECT_THAT(log, IsEmpty());

    finger.press({100, 300}).hold(200ms);
    // Removing the pad under the finger cancels its touch at once, so the release brings no "up".
    pad->removeFromSuperview();
    finger.release();
    EXPECT_THAT(log, ElementsAre("down", "cancelled"));
}

} // namespace
} // namespace support
