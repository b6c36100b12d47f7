/*
 * Checks the arithmetic behind the calendar's animations: snapping a dragged time, pairing two
 * rows of labels for a cross-fade and limiting a spring's speed. The rows are built at even steps,
 * so the place a label should start from or end at can be worked out from its index and the width.
 */
#include "platform/toolkit/animation/SpringAnimation.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/interaction/animation/CalendarEventGestures.h"
#include "vesprane/interaction/animation/CrossFadeView.h"
#include "vesprane/interaction/animation/SpringFactory.h"

namespace vesprane {
namespace {

class AnimationHelpers : public DeviceTest {
protected:
    // Places label n at n times the width; the size is read before the new label is added.
    static std::vector<Ref<Label>> row(std::initializer_list<const char*> texts, float width)
    {
        std::vector<Ref<Label>> labels;
        for (const char* text : texts)
            labels.emplace_back(make<Label>(Rect(labels.size() * width, 0, width, 20)))->setText(text);
        return labels;
    }

    static std::vector<Ref<CrossFadeView>> morph(const std::vector<Ref<Label>>& from, const std::vector<Ref<Label>>& to)
    {
        return createCrossFadeViewsFromViews({from.begin(), from.end()}, {to.begin(), to.end()},
                                             synchronizationOffsetForLabels(from, to));
    }
};

TEST_F(AnimationHelpers, TimesSnapToTheNearestInterval)
{
    // Times are in seconds. 2279 is 37 minutes 59 seconds and counts as 37, nearer to 30 than to
    // 45, while 2280 is 38 minutes and goes up to 2700. An exact half goes up, as 25 minutes to
    // 30; a negative time or an interval of zero gives 0.
    const struct {
        double time;
        int minutes;
        double snapped;
    } cases[] = {{2279, 15, 1800}, {2280, 15, 2700}, {450, 15, 0}, {-5000, 15, 0}, {1500, 10, 1800}, {1500, 0, 0}};
    for (const auto& [time, minutes, snapped] : cases)
        EXPECT_EQ(CalSnapHourToInterval(time, minutes), snapped) << time;
}

TEST_F(AnimationHelpers, LabelsArePairedByTheirTextsAndTheRestMoveToEstimatedPlaces)
{
    const auto fades = morph(row({"Mon", "Tue", "Wed"}, 40), row({"Sat", "Sun", "Mon", "Tue"}, 80));
    ASSERT_EQ(fades.size(), 5u);
    // Mon has index 0 in the old row and 2 in the new, so the rows are two places apart. Sat
    // therefore starts at -2 times 40, and Wed, fifth in the joined row, ends at 4 times 80.
    EXPECT_EQ(fades[0]->startFrame(), Rect(-80, 0, 40, 20));
    EXPECT_EQ(fades[2]->endFrame(), Rect(160, 0, 80, 20));
    EXPECT_EQ(fades[4]->endFrame(), Rect(320, 0, 80, 20));

    bool finished = false;
    device.show(fades[2]);
    fades[2]->springAnimateToEndStateWithTimingFunctionCompletion(0, [&] { finished = true; });
    device.settle();
    EXPECT_TRUE(finished);
    EXPECT_EQ(fades[2]->frame(), fades[2]->endFrame());
    EXPECT_EQ(fades[2]->startView()->alpha(), 0);
}

TEST_F(AnimationHelpers, RowsWithNoTextInCommonFollowEachOther)
{
    const auto fades = morph(row({"Mon", "Tue"}, 40), row({"Fri"}, 80));
    ASSERT_EQ(fades.size(), 3u);
    // With nothing to align, Fri is placed after the two old labels, at 2 times 40.
    EXPECT_EQ(fades[2]->startFrame(), Rect(80, 0, 40, 20));
}

TEST_F(AnimationHelpers, AThrownSpringIsLimitedInSpeedAndSlowMotionDoesWithoutIt)
{
    const auto factory = make<ScrollSpringFactory>();
    factory->setInitialVelocity(-35);
    // Makes a new animation at each call, so the coefficient set later takes effect.
    const auto animation = [&] { return factory->_basicAnimationForViewWithKeyPath(nullptr, KeyPath::Bounds); };
    EXPECT_EQ(as<SpringAnimation>(animation())->initialVelocity(), -20);

    setSlowAnimationCoefficient(2);
    EXPECT_FALSE(as<SpringAnimation>(animation()));
    EXPECT_NEAR(animation()->duration(), 1.82, 1e-6);
}

} // namespace
} // namespace vesprane
