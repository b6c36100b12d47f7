/*
 * Scrolls a 320 by 568 list nested in a sideways pager with simulated touches, wheel notches and
 * animations, then compares offsets and delegate calls. The fixture builds and shows the pair, and
 * a listener on the list logs offsets and phase names as they are reported. Tests act through the
 * finger or set an offset directly, let the device's time run on, and read the result. The logs
 * grow over a whole test, so expected call lists cover what happened since the start.
 */
#include "platform/toolkit/views/ScrollView.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/animation/ScrollAnimation.h"
#include "support/device/DeviceTest.h"

#include <gmock/gmock.h>

namespace support {
namespace {

using testing::ElementsAre;

class Listener final : public Object, public ScrollViewDelegate {
public:
    void scrollViewDidScroll(const Ref<ScrollView>& view) override { offsets.push_back(view->contentOffset()); }
    void scrollViewWillBeginDragging(const Ref<ScrollView>&) override { calls.emplace_back("drag"); }
    void scrollViewWillEndDraggingWithVelocityTargetContentOffset(const Ref<ScrollView>&, Point, Point& target) override
    {
        // Without a forced target the proposed one is written back unchanged, so the listener
        // steers only the tests that set it.
        target = forcedTarget.value_or(target);
    }
    void scrollViewDidEndDraggingWillDecelerate(const Ref<ScrollView>&, bool decelerate) override
    {
        calls.emplace_back(decelerate ? "throw" : "lift");
    }
    void scrollViewWillBeginDecelerating(const Ref<ScrollView>&) override { calls.emplace_back("coast"); }
    void scrollViewDidEndDecelerating(const Ref<ScrollView>&) override { calls.emplace_back("rest"); }
    void scrollViewDidEndScrollingAnimation(const Ref<ScrollView>&) override { calls.emplace_back("arrive"); }

    std::vector<Point> offsets;
    std::vector<std::string> calls;
    std::optional<Point> forcedTarget;
};

class Scrolling : public DeviceTest {
protected:
    Scrolling()
    {
        pager->setPagingEnabled(true);
        // Zero content height leaves the pager no vertical range of its own; its pages start at 0,
        // 320 and 640.
        pager->setContentSize({3 * 320, 0});
        pager->addSubview(list);
        // The furthest resting offset is 3000 - 568 = 2432, the number the edge tests rely on.
        list->setContentSize({320, 3000});
        list->setDelegate(listener);
        device.show(pager);
    }

    float y() const { return list->contentOffset().y; }

    Ref<Listener> listener = make<Listener>();
    Ref<ScrollView> pager = make<ScrollView>();
    Ref<ScrollView> list = make<ScrollView>(Rect(0, 0, 320, 568));
};

TEST_F(Scrolling, TheContentFollowsTheFingerWithoutAJumpAndStaysWhereItRests)
{
    finger.press({100, 400}).moveBy(0, -120, 1s).release();
    // Distance held back while the drag was being recognised must not arrive in one step, yet the
    // full 120 points must be there at the end.
    EXPECT_LT(listener->offsets.front().y, 4);
    EXPECT_NEAR(y(), 120, 0.01);
    EXPECT_THAT(listener->calls, ElementsAre("drag", "lift"));
}

TEST_F(Scrolling, AFlingCoastsOnFromTheFingersSpeedToThePromisedPlace)
{
    finger.press({100, 400}).fling(0, -100, 100ms);
    // Velocity counts points per millisecond: 100 points in 100 ms give 1, positive because the
    // offset grows as the finger moves up.
    EXPECT_NEAR(list->currentVelocity().y, 1, 0.01);
    const float promised = list->decelerationTargetOffset().y;
    device.settle();
    EXPECT_NEAR(y(), promised, 6);
    // 100 points come from the drag itself and about 500 from coasting.
    EXPECT_NEAR(y(), 600, 10);
    EXPECT_THAT(listener->calls, ElementsAre("drag", "throw", "coast", "rest"));
}

TEST_F(Scrolling, EdgesResistAndSpringBack)
{
    finger.press({100, 100}).moveBy(0, 200);
    // Past the top edge 200 points of finger travel move the content by only about 92.
    EXPECT_NEAR(y(), -92, 1);
    finger.release();
    device.settle();
    EXPECT_EQ(y(), 0);

    // Only 232 points remain before the end at 2432, so the fling overshoots and must spring back
    // exactly.
    list->setContentOffset({0, 2200});
    finger.press({100, 400}).fling(0, -200);
    device.settle();
    EXPECT_GT(std::ranges::max(listener->offsets, {}, &Point::y).y, 2432 + 20);
    EXPECT_EQ(y(), 2432);

    list->setBounces(false);
    finger.press({100, 400}).moveBy(0, -100);
    EXPECT_EQ(y(), 2432);
}

TEST_F(Scrolling, ATouchStopsTheCoastingAndTheDelegateMayChooseWhereItEnds)
{
    finger.press({100, 400}).fling(0, -200).hold(100ms).press({100, 400});
    const float caught = y();
    finger.hold(1s).release();
    EXPECT_EQ(y(), caught);
    // The catching touch ends the coasting, and lifting a finger that never moved adds no "lift"
    // or "throw" after it.
    EXPECT_EQ(listener->calls.back(), "rest");

    listener->forcedTarget = Point{0, 880};
    finger.press({100, 400}).fling(0, -100);
    device.settle();
    EXPECT_EQ(y(), 880);
}

TEST_F(Scrolling, SidewaysDragsGoToThePagerWhichEndsOnAPage)
{
    // Rows build on each other, each starting on the page where the last one ended. A slow drag of
    // 100 is under half a page (160) and falls back, while 200 turns the page. A fling turns it
    // after only 60 points, but cannot go beyond the last page at 640.
    const struct {
        float dx;
        bool isFling;
        float expected;
    } swipes[] = {{-100, false, 0}, {-200, false, 320}, {-60, true, 640}, {-200, true, 640}, {60, true, 320}};
    for (const auto& [dx, isFling, expected] : swipes) {
        finger.press({250, 300});
        isFling ? finger.fling(dx, 20) : finger.moveBy(dx, 20).release();
        device.settle();
        EXPECT_EQ(pager->contentOffset(), (Point{expected, 0})) << dx;
    }
    // The 20 vertical points in each swipe must not leak into the list.
    EXPECT_EQ(y(), 0);
}

TEST_F(Scrolling, ADragCarriesOnFromAnOffsetSetMeanwhileAndFromWhatAnAnimationShows)
{
    finger.press({100, 400}).moveBy(0, -100);
    list->setContentOffset({0, 1000});
    // The remaining 50 points add to the offset set under the finger: 1000 + 50, not 150.
    finger.moveBy(0, -50).release();
    EXPECT_NEAR(y(), 1050, 0.01);

    listener->offsets.clear();
    animate({.duration = 100, .curve = AnimationCurve::Linear, .allowUserInteraction = true}, [&] {
        list->setContentOffset({0, 1150});
    });
    device.advance(50s);
    // The offset takes its final value at once, so the delegate hears of one change and not of the
    // animated steps.
    EXPECT_EQ(listener->offsets.size(), 1U);
    finger.press({100, 400}).moveBy(0, -100).release();
    // Halfway from 1050 to 1150 the screen shows 1100, and the drag adds 100. Starting from the
    // stored 1150 would end at 1250.
    EXPECT_NEAR(y(), 1200, 1);
    EXPECT_FALSE(list->layer()->hasAnimations());
}

TEST_F(Scrolling, ARestingOffsetIsKeptInRange)
{
    list->setContentInset({.top = 50});
    // The list rests at the top, so it moves along when the inset lowers the smallest offset.
    EXPECT_EQ(y(), -50);
    list->scrollRectToVisibleAnimated({0, 2900, 10, 100}, true);
    device.settle();
    EXPECT_EQ(y(), 2432);
    EXPECT_THAT(listener->calls, ElementsAre("arrive"));
    list->setContentSize({320, 1000});
    // Shrinking the content pulls the offset back to the new end, 1000 - 568.
    EXPECT_EQ(y(), 432);
}

TEST_F(Scrolling, WheelNotchesAddUpAndOneSweepTurnsOnePage)
{
    for (const Point notch : {Point{0, 40}, Point{40, 0}}) {
        for (int count = 0; count < 5; ++count) {
            device.application().handleWheel({100, 100}, notch);
            device.advance(30ms);
        }
        device.settle();
    }
    EXPECT_NEAR(y(), 200, 0.01);
    // Five sideways notches also add up to 200 points, but at 30 ms apart they count as one sweep
    // and turn one page, not five.
    EXPECT_EQ(pager->contentOffset().x, 320);
}

TEST_F(Scrolling, StoppingAScrollAnimationRunsItsActionOnce)
{
    std::vector<std::string> calls;
    const auto animation = make<ScrollAnimation>(list, Point{0, 1000}, 1.0);
    animation->setAction([&] { calls.emplace_back("action"); });
    animation->setCompletion([&](bool finished) { calls.emplace_back(finished ? "finished" : "stopped"); });
    animation->start();
    device.advance(500ms);
    animation->stop();
    animation->stop();
    device.settle();
    EXPECT_NEAR(y(), 500, 35);
    // Stopping runs the action before the completion, which receives false; the second stop adds
    // nothing.
    EXPECT_THAT(calls, ElementsAre("action", "stopped"));
}

} // namespace
} // namespace support
