/*
 * Checks view animations against what a simulated device shows and against the completions they
 * report. The fixture puts one black view on the screen; moveTo starts a linear move of one
 * second, device.advance stops in the middle of it and device.settle runs it to the end.
 * Completions append their finished flag to a shared vector, so its size and order tell when and
 * how the animations ended. The spring test needs no device and samples the progress directly.
 */
#include "platform/toolkit/animation/Animation.h"

#include "platform/toolkit/animation/SpringAnimation.h"
#include "support/device/DeviceTest.h"

#include <gmock/gmock.h>

namespace support {
namespace {

using testing::ElementsAre;

class Animations : public DeviceTest {
protected:
    Animations()
    {
        view->setBackgroundColor(Color::black());
        device.show(view);
    }

    void moveTo(float x)
    {
        animate(
            {.duration = 1, .curve = AnimationCurve::Linear},
            [&] {
                view->setCenter({x, 10});
            },
            record());
    }
    AnimationCompletion record()
    {
        return [this](bool finished) { completions.push_back(finished); };
    }
    // Reads the presentation, which trails the model during an animation; view->center() already
    // gives the target.
    float shownX() const { return view->layer()->presentation().position.x; }

    Ref<View> view = make<View>(Rect(0, 0, 20, 20));
    std::vector<bool> completions;
};

TEST_F(Animations, TheModelJumpsTheScreenFollowsAndThenEverythingSleeps)
{
    moveTo(110);
    EXPECT_EQ(view->center().x, 110);
    device.advance(500ms);
    // The center starts at 10, so half of the way to 110 puts it at 60, and x 110 still shows the
    // white background.
    EXPECT_EQ(device.colorAt({60, 10}), Color::black());
    EXPECT_EQ(device.colorAt({110, 10}), Color::white());
    EXPECT_TRUE(completions.empty());

    device.settle();
    EXPECT_THAT(completions, ElementsAre(true));
    EXPECT_EQ(device.colorAt({110, 10}), Color::black());
    EXPECT_FALSE(device.application().needsFrame());
}

TEST_F(Animations, AnInterruptionGoesOnFromTheScreenAndReportsLater)
{
    moveTo(110);
    device.advance(500ms);
    moveTo(10);
    EXPECT_NEAR(shownX(), 60, 0.01);
    EXPECT_TRUE(completions.empty());
    device.settle();
    EXPECT_THAT(completions, ElementsAre(false, true));
}

TEST_F(Animations, TheCompletionComesLaterWithoutChangesWithAnimationsOffAndWithoutTheView)
{
    // Three animations with nothing left to show: an empty block, animations off, and a view that
    // is gone. Each still owes its completion, but not before the device settles.
    animateWithDuration(
        1, [] {}, record());
    setAnimationsEnabled(false);
    moveTo(110);
    EXPECT_EQ(shownX(), 110);
    setAnimationsEnabled(true);
    moveTo(10);
    std::exchange(view, nullptr)->removeFromSuperview();

    EXPECT_TRUE(completions.empty());
    device.settle();
    EXPECT_THAT(completions, ElementsAre(true, true, true));
}

TEST_F(Animations, AViewThatIsMovedMeanwhileTakesItsMotionAlong)
{
    moveTo(110);
    device.advance(500ms);
    view->setCenter({210, 10});
    // Half way the view is 50 short of its target, and that distance is kept: 210 - 50 = 160.
    EXPECT_NEAR(shownX(), 160, 0.01);
}

TEST_F(Animations, ACrossDissolveShowsBothLooks)
{
    crossDissolve(
        view, 1, [&] { view->setBackgroundColor(Color::rgb(1, 0, 0)); }, record());
    device.advance(500ms);
    EXPECT_NEAR(device.colorAt({10, 10}).red, 0.5, 0.02);
    EXPECT_NEAR(device.colorAt({10, 10}).green, 0, 0.02);
    device.settle();
    EXPECT_THAT(completions, ElementsAre(true));
}

TEST(Springs, OvershootOnlyWhenLightlyDampedAndNeverCreep)
{
    const auto spring = make<SpringAnimation>(KeyPath::Position);
    spring->setMass(2);
    spring->setStiffness(300);
    spring->setDuration(0.91);
    const auto highest = [&] {
        double progress = 0;
        for (double time = 0; time < 0.9; time += 0.01)
            progress = std::max(progress, spring->progressAt(time));
        return progress;
    };

    // Critical damping is 2 * sqrt(300 * 2), about 49, so 10 overshoots. At 400 a plain spring
    // would be only about half way by 0.9; the expected 0.999 to 1 rules that out.
    spring->setDamping(10);
    EXPECT_GT(highest(), 1.3);
    spring->setDamping(400);
    EXPECT_NEAR(highest(), 0.9995, 0.0005);

    spring->setTimingFunction(TimingFunction::easeIn());
    spring->setInitialVelocity(8);
    // A velocity of 8 covers 0.008 in 0.001, whereas an ease-in applied on top would start far
    // slower.
    EXPECT_NEAR(spring->progressAt(0.001), 0.008, 0.0005);
}

} // namespace
} // namespace support
