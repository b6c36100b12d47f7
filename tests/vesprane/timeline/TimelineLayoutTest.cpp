/*
 * Lays out events on a canvas of one or more day columns and checks the frames that result, then
 * tests the grid's arithmetic and the layout's buckets on their own. layOut() is the common path:
 * it builds a new canvas, hands it the events, declares its whole area visible and forces the
 * layout, after which frameOf() and spanOf() read the boxes. Vertical positions come from the time
 * at 50 points an hour below a top margin of 10; horizontal ones depend on which events run
 * together and on how wide their texts are.
 */
#include "support/screens/ScreenTest.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/timeline/ZvDayViewContent.h"
#include "vesprane/timeline/grid/ZvDayGridView.h"
#include "vesprane/timeline/layout/YqSingleDayTimelineLayout.h"

#include <random>

namespace vesprane {
namespace {

// A day takes up 302 points, this margin and the column after it, so the third day starts at 604.
constexpr float kColumnLeft = 2;
constexpr float kColumnWidth = 300;
constexpr float kIndent = 3.5f;

class TimelineLayout : public ScreenTest {
protected:
    // A new canvas for each call keeps boxes of an earlier layout out of the result. The events
    // must be set before the area is declared visible and the layout is forced.
    void layOut(const std::vector<Ref<ZvEvent>>& events, unsigned days = 1)
    {
        canvas = make<ZvDayViewContent>(Rect(0, 0, days * (kColumnLeft + kColumnWidth), 0),
                                        InterfaceOrientation::Portrait, Color::white(), true, days);
        canvas->setOccurrences(events);
        canvas->rectBecameVisible(canvas->bounds());
        canvas->layoutIfNeeded();
    }

    Rect frameOf(const Ref<ZvEvent>& event) { return canvas->occurrenceViewForEvent(event)->frame(); }
    /// The x within the column, and the width.
    std::pair<float, float> spanOf(const Ref<ZvEvent>& event)
    {
        // The first column's margin is taken off, so the result fits events of the first day; for
        // later days compare frames instead.
        return {frameOf(event).x - kColumnLeft, frameOf(event).width};
    }

    Ref<ZvDayViewContent> canvas;
};

TEST_F(TimelineLayout, TheGridSnapsShortSpansAndTrimsHalfHours)
{
    const auto grid = make<ZvDayGridView>(Rect(0, 0, 300, 1221));
    // 9:00 is minute 540, at 10 + 9 * 50 = 460. A half hour loses a little of its 25 points, and
    // 35 minutes, about 29 points, grows to 38, close to three quarters of an hour. The last two
    // spans cross midnight and are cut to the hour inside the day.
    const struct {
        int startMinute, minutes;
        float y, height;
    } cases[] = {{540, 60, 460, 50},    {540, 30, 460, 24.5f}, {570, 30, 485, 24},   {540, 35, 460, 38},
                 {540, 15, 460, 12.5f}, {-10, 70, 10, 50},     {1380, 120, 1160, 50}};
    for (const auto& [start, minutes, y, height] : cases)
        EXPECT_EQ(grid->rectForStartSecondsEndSeconds(start * 60, (start + minutes) * 60), Rect(0, y, 0, height))
            << start;
    EXPECT_EQ(grid->secondAtPosition(5), 0);
    // Positions above midnight give 0, but there is no such limit at the bottom: (1220 - 10) * 72
    // = 87120, which is more than a day has.
    EXPECT_EQ(grid->secondAtPosition(1220), 87120);
}

TEST_F(TimelineLayout, TwoThatStartTogetherSplitTheColumnAndALaterOneMergesItAgain)
{
    const auto shorter = addEvent("B", today(9), 1h);
    const auto longer = addEvent("A", today(9), 2h);
    const auto later = addEvent("C", today(10, 30), 1h);
    // The events go in out of order, so the result must come from their times: of two that start
    // together, the longer one goes left.
    layOut({later, shorter, longer});

    EXPECT_EQ(spanOf(longer), std::pair(0.f, 150.f));
    EXPECT_EQ(spanOf(shorter), std::pair(150.f, 150.f));
    // The longer event still runs at 10:30, but its text is above that point, so the later box may
    // cover it, all but the indent.
    EXPECT_EQ(spanOf(later), std::pair(kIndent, kColumnWidth - kIndent));
}

TEST_F(TimelineLayout, OneThatStartsBelowARunningTextIsIndentedAndCutsItOff)
{
    const auto running = addEvent("A", today(9), 3h);
    const auto first = addEvent("B", today(10), 30min);
    const auto second = addEvent("C", today(10, 45), 15min);
    layOut({running, first, second});

    EXPECT_EQ(frameOf(running), Rect(kColumnLeft, 460, kColumnWidth, 150));
    EXPECT_EQ(spanOf(first), std::pair(kIndent, kColumnWidth - kIndent));
    // The first has ended at 10:30, so the second is indented once from the running event and not
    // a further step.
    EXPECT_EQ(spanOf(second), spanOf(first));
    // The text may fill the box from 9:00 to 10:00, where the first box starts covering it: 510 -
    // 460 = 50.
    EXPECT_EQ(canvas->occurrenceViewForEvent(running)->contentView()->frame().height, 50);
}

TEST_F(TimelineLayout, EachOfThreeGetsTheWidthOfItsOwnTextUnlessTheyDoNotFit)
{
    const auto a = addEvent("Tea", today(9));
    const auto b = addEvent("Design review", today(9));
    const auto c = addEvent("Gym", today(9));
    layOut({a, b, c});
    // Widths follow the titles: the short one gets clearly less than the long one, while the three
    // boxes still join up and fill the column.
    EXPECT_LT(frameOf(a).width + 40, frameOf(b).width);
    EXPECT_EQ(frameOf(b).x, frameOf(a).maxX());
    EXPECT_EQ(frameOf(c).maxX(), kColumnLeft + kColumnWidth);

    b->setTitle("A design review with a title that is much too long");
    // This title cannot fit next to the others, so the column falls back to equal thirds of 100.
    layOut({a, b, c});
    EXPECT_EQ(spanOf(a), std::pair(0.f, 100.f));
    EXPECT_EQ(spanOf(b), std::pair(100.f, 100.f));
    EXPECT_EQ(spanOf(c), std::pair(200.f, 100.f));
}

TEST_F(TimelineLayout, OnRandomDaysEveryEventHasABoxInsideItsColumn)
{
    // A fixed seed makes a failure repeatable. The order in which the arguments below draw their
    // numbers is up to the compiler, so another compiler may produce other days.
    std::minstd_rand random(7);
    for (const int count : {3, 5, 8, 12, 20, 40, 40, 100, 400}) {
        std::vector<Ref<ZvEvent>> events;
        for (int index = 0; index < count; ++index) {
            // Starts fall on any minute of the day. About a quarter of the events last up to 599
            // minutes and may cross midnight; the rest last 0 to 60 minutes in quarter hours, so
            // events without length occur too.
            events.push_back(newEvent(std::string(1 + random() % 30, 'n'), today() + random() % 1440 * 60,
                                      std::chrono::minutes(random() % 4 == 0 ? random() % 600 : random() % 5 * 15)));
        }
        layOut(events);

        ASSERT_EQ(std::ssize(canvas->occurrenceViews()), count);
        for (const auto& box : canvas->occurrenceViews()) {
            ASSERT_FALSE(box->frame().isEmpty() || box->isHidden()) << box->description();
            ASSERT_TRUE(Rect(kColumnLeft, 0, kColumnWidth, 1221).contains(box->frame())) << box->description();
        }
    }
}

TEST_F(TimelineLayout, ALaterColumnIsLaidOutLikeTheFirst)
{
    std::vector<Ref<ZvEvent>> events;
    for (const int day : {0, 2}) {
        // The second event starts 1260 seconds, or 21 minutes, after the first, which ended at
        // 9:05. It must still be indented, because the first one's line of text reaches down that
        // far.
        const Date nine = today(9) + day * kSecondsPerDay;
        // The first is so short that its one line of text hangs below its end.
        events.insert(events.end(), {addEvent("A", nine, 5min), addEvent("B", nine + 1260, 1h)});
    }
    layOut(events, 3);

    // Entries 1 and 3 are the same event two days apart, so their frames differ by two column
    // widths and nothing else.
    EXPECT_EQ(frameOf(events[3]), frameOf(events[1]).offsetBy(2 * (kColumnLeft + kColumnWidth), 0));
    EXPECT_GT(frameOf(events[1]).x, frameOf(events[0]).x);
}

TEST_F(TimelineLayout, AnEventGetsOneBoxForEachDayThatItTouches)
{
    // A day includes its first moment but not its last: 22:00 plus two hours stays in one day, and
    // an event that ends as the first day begins gets no box. An event without length at midnight
    // still gets one, and the 100 hours are cut to the three days shown.
    const struct {
        Date start;
        Duration length;
        std::size_t boxes;
    } cases[] = {{today(22), 4h, 2},      {today(22), 2h, 1},        {today(), 0h, 1},  {today() - 3600, 1h, 0},
                 {today() - 7200, 1h, 0}, {today() - 3600, 100h, 3}, {today(72), 1h, 0}};
    for (const auto& [start, length, boxes] : cases) {
        layOut({newEvent("A", start, length)}, 3);
        EXPECT_EQ(canvas->occurrenceViews().size(), boxes) << start.description() << " " << length.count();
    }
}

TEST_F(TimelineLayout, WithoutAWidthEveryPointIsInTheFirstColumnAndTheZoneIsTheCanvassOwn)
{
    // With no width there is nothing to divide x by, so the date must come from y alone: (610 -
    // 10) / 50 = 12 hours.
    canvas = make<ZvDayViewContent>(Rect(), InterfaceOrientation::Portrait);
    EXPECT_EQ(Date(canvas->dateForPoint({40, 610})), today(12));

    canvas->setTimeZone(zoneNamed("Asia/Tokyo"));
    EXPECT_EQ(CalCalendar().timeZone(), zoneNamed("America/New_York"));
}

TEST_F(TimelineLayout, ABucketsFitnessFollowsItsTrials)
{
    const auto itemWithTitle = [](const std::string& title) {
        const auto item = make<ZvDayViewContentItem>(title.size());
        item->setView(make<ZvDayOccurrenceView>());
        item->view()->setTitle(title);
        return item;
    };
    // The strip gives the bucket 100 points, which its items share equally. An item's fitness is
    // its share divided by the width its text wants, at most 1, and the bucket's is the average.
    const auto strip = make<YqSingleDayTimelineLayoutPartition>();
    strip->setRightBoundary(100);
    const auto wide = itemWithTitle("A title that needs a lot of room");
    const auto bucket = make<YqSingleDayTimelineOccurrenceBucket>(ContentItems{itemWithTitle("Tea")}, strip);

    bucket->addOccurrenceTemporarilyToEnd(wide);
    // One trial at the end is already pending, so this one is ignored and the fitness still counts
    // two items with 50 points each.
    bucket->addOccurrenceTemporarilyToEnd(itemWithTitle("Refused"));
    EXPECT_NEAR(bucket->fitnessLevel(), (1 + 50 / wide->view()->unconstrainedWidth()) / 2, 1e-4);
    bucket->revertTemporaryChanges();
    EXPECT_EQ(bucket->fitnessLevel(), 1);

    const double alone = 100 / wide->view()->unconstrainedWidth();
    bucket->addOccurrenceTemporarilyToBeginning(wide);
    EXPECT_NEAR(bucket->fitnessLevel(), (1 + 50 / wide->view()->unconstrainedWidth()) / 2, 1e-4);
    // Trials at the two ends can be pending together: with the new item in front and the old one
    // gone, the wide title has the full 100 points.
    bucket->removeOccurrenceAtEndTemporarily();
    EXPECT_NEAR(bucket->fitnessLevel(), alone, 1e-4);
    bucket->makeTemporaryChangesPermanent();
    EXPECT_EQ(bucket->occurrences(), ContentItems{wide});
    EXPECT_NEAR(bucket->fitnessLevel(), alone, 1e-4);

    bucket->removeOccurrenceAtBeginningTemporarily();
    bucket->makeTemporaryChangesPermanent();
    // An empty bucket counts as a perfect fit, which also avoids an average over no items.
    EXPECT_EQ(bucket->fitnessLevel(), 1);
}

} // namespace
} // namespace vesprane
