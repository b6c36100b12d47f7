/*
 * Drives a whole day view on a simulated device, by finger and by direct calls, and checks its
 * scroll position, its boxes and what it reports. The fixture keeps events in a store; the owner
 * reads that store when the view asks for events and turns delegate calls into strings, which the
 * tests compare in order. The clock and animations move when a test sets the time, advances the
 * device or lets it settle. Most numbers follow from one scale: midnight lies at y 10 and an hour
 * is 50 points high, so 10:00 is at 510.
 */
#include "support/screens/ScreenTest.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/timeline/ZvDayView.h"
#include "vesprane/timeline/grid/ZvDayGridView.h"

namespace vesprane {
namespace {

/// Feeds a day view from a store, and notes what the view reports.
class DayViewOwner final : public Object, public ZvDayViewDataSource, public ZvDayViewDelegate {
public:
    explicit DayViewOwner(const Ref<ZvEventStore>& store) : _store(store) {}

    Ref<CalendarOccurrencesCollection> dayViewEventsForStartDateEndDate(const Ref<ZvDayView>&,
                                                                        const ZvCalendarDate& start,
                                                                        const ZvCalendarDate& end) override
    {
        // Nothing is kept between calls, so an event added after showDay() reaches the view when
        // it asks again, as reloadData() makes it do.
        return make<CalendarOccurrencesCollection>(_store->eventsMatchingPredicate({start.date(), end.date()}));
    }
    void dayViewDidTapEmptySpace(const Ref<ZvDayView>&) override { reports.emplace_back("empty"); }
    void dayViewDidSelectEvent(const Ref<ZvDayView>&, const Ref<ZvEvent>& event) override
    {
        // A null event means that nothing is selected; recording it as a word keeps such calls
        // visible in the order of reports.
        reports.push_back(event ? event->title() : "nothing");
    }
    void dayViewDidFinishScrollingToOccurrence(const Ref<ZvDayView>&) override { reports.emplace_back("arrived"); }

    std::vector<std::string> reports;

private:
    const Ref<ZvEventStore> _store;
};

class DayView : public ScreenTest {
protected:
    void showDay(Date date = Date::now())
    {
        // A test may call this several times, and a view left in the window could still be found
        // by its texts.
        if (day)
            day->removeFromSuperview();
        day = make<ZvDayView>(device.window()->bounds(), device.window()->orientation(),
                              Calendar().componentsFromDate(kEraToDayUnits, date));
        // The source has to be in place before reloadData(), which asks it for the events.
        day->setDataSource(owner);
        day->setDelegate(owner);
        day->reloadData();
        device.show(day);
    }

    Ref<ZvDayOccurrenceView> boxOf(const Ref<ZvEvent>& event) { return day->occurrenceViewForEvent(event); }

    const Ref<DayViewOwner> owner = make<DayViewOwner>(store);
    Ref<ZvDayView> day;
};

using testing::ElementsAre;

TEST_F(DayView, ReportsTapsOnBoxesOnTheStripAndOnEmptySpace)
{
    const auto lunch = addEvent("Lunch", today(12));
    addAllDayEvent("Holiday", today());
    showDay();

    finger.tap("Lunch");
    EXPECT_TRUE(lunch->isEqual(day->selectedEvent()));
    finger.tap("Holiday").tap(Point{200, 500}).tap(Point{10, 500}).tap(Point{10, 10});
    // The tap on the holiday gives two reports, the end of the old selection and then the new one.
    // The two taps at y 500 hit the grid and give "empty", while the one at y 10 hits the strip
    // and gives "nothing".
    EXPECT_THAT(owner->reports, ElementsAre("Lunch", "nothing", "Holiday", "empty", "empty", "nothing"));
    EXPECT_FALSE(day->selectedEvent());

    owner->reports.clear();
    day->setAllowsOccurrenceSelection(false);
    day->reloadData();
    device.settle();
    finger.tap("Lunch").tap("Holiday");
    // With selection off, a box acts like the area behind it: grid for lunch, strip for the
    // holiday.
    EXPECT_THAT(owner->reports, ElementsAre("empty", "nothing"));
}

TEST_F(DayView, BoxesAppearAsTheFingerScrollsToThem)
{
    const auto late = addEvent("Late film", today(22));
    showDay();
    EXPECT_EQ(day->firstVisibleSecond(), 9 * 3600);
    EXPECT_TRUE(boxOf(late)->isHidden());

    // 22:00 lies at 10 + 22 * 50 = 1110, below the part first shown. The drag must bring it in
    // without counting as a tap.
    finger.press(Point{200, 500}).moveBy(0, -300).release();
    device.settle();
    EXPECT_TRUE(device.shows("Late film"));
    EXPECT_TRUE(owner->reports.empty());
}

TEST_F(DayView, TheCurrentTimeMovesEachMinuteAndLeavesAtMidnight)
{
    device.environment().setNow(today(10) + 50);
    showDay();
    EXPECT_TRUE(device.shows("10:00"));
    // From 10:00:50 this passes the full minute by one second.
    device.advance(11s);
    EXPECT_TRUE(device.shows("10:01"));

    device.environment().setNow(today(24) + 30);
    device.settle();
    day->adjustForSignificantTimeChange();
    device.settle();
    EXPECT_FALSE(device.viewOfClass<ZvCurrentTimeMarkerView>());
}

TEST_F(DayView, OnDaylightSavingDaysEverythingGoesByTheWallClock)
{
    // New York skips the hour from 2:00 on the first date and repeats the one from 1:00 on the
    // second. By elapsed time 10:00 would be 9 or 11 hours into the day, so its line at 510 shows
    // that the clock reading counts.
    for (const auto& [month, dayOfMonth] : {std::pair(3, 8), std::pair(11, 1)}) {
        const auto at = [&](int hour, int minute = 0) { return dateAt(2026, month, dayOfMonth, hour, minute); };
        const auto evening = addEvent("Evening", at(19));
        device.environment().setNow(at(10));
        device.settle();
        showDay(at(10));
        EXPECT_EQ(day->firstVisibleSecond(), 9 * 3600);
        EXPECT_EQ(device.viewOfClass<ZvDayGridView>()->timeMarker()->frame().midY(), 510);

        // These times avoid the skipped and the repeated hour, where a position and a date do not
        // match one to one.
        for (const Date date : {at(0, 30), at(3), at(12), at(23, 30)}) {
            const Point point = day->pointAtDateIsAllDay(date.absoluteTime(), false);
            EXPECT_EQ(Date(day->dateAtPointIsAllDay(point)), date);
        }
        EXPECT_EQ(day->pointAtDateIsAllDay(at(19).absoluteTime(), false).y, day->rectForEvent(evening).y);

        day->setFirstVisibleSecond(0);
        day->scrollToDateAnimatedWhenFinished(at(12), false);
        // A scroll to a time leaves an hour free above it, so noon puts 11:00 at the top.
        EXPECT_EQ(day->firstVisibleSecond(), 11 * 3600);
    }
}

TEST_F(DayView, APointInTheSkippedOrRepeatedHourIsItsLaterMeaning)
{
    showDay(dateAt(2026, 3, 8));
    day->setFirstVisibleSecond(0);
    // This position reads 2:30, which does not exist on that day, so it becomes 3:00, the first
    // moment after the gap.
    EXPECT_EQ(Date(day->dateAtPointIsAllDay({100, 10 + 2.5f * 50})), dateAt(2026, 3, 8, 3));

    showDay(dateAt(2026, 11, 1));
    day->setFirstVisibleSecond(0);
    // 1:30 occurs twice here. The later one is 1800 seconds before 2:00, the earlier one 5400.
    EXPECT_EQ(Date(day->dateAtPointIsAllDay({100, 10 + 1.5f * 50})), dateAt(2026, 11, 1, 2) - 1800);
}

TEST_F(DayView, AnAnimatedScrollAlwaysEndsAndGivesTheScrollerBack)
{
    const auto early = addEvent("Early", today(3));
    showDay();

    day->scrollToEventAnimated(early, true);
    device.settle();
    EXPECT_EQ(day->firstVisibleSecond(), 2 * 3600);
    // The view is already there, so no animation runs, yet the arrival must be reported, and at
    // once, as nothing settles before the check.
    day->scrollToEventAnimated(early, true);
    EXPECT_THAT(owner->reports, ElementsAre("arrived", "arrived"));

    bool finished = false;
    day->scrollToDateAnimatedWhenFinished(today(22), true, [&] { finished = true; });
    device.advance(100ms);
    // The change of zone comes in the middle of the animation. The callback must still run and the
    // scroller must accept touches again, while the shared calendar keeps its own zone.
    day->setTimeZone(zoneNamed("Asia/Tokyo"));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(device.viewOfClass<ScrollView>()->isUserInteractionEnabled());
    EXPECT_EQ(CalCalendar().timeZone(), zoneNamed("America/New_York"));
}

TEST_F(DayView, AScrollToEventsThatAreNotLoadedYetWaitsForThem)
{
    showDay();
    // No event is loaded at this point, so the request has to be remembered until reloadData()
    // brings the one at 5:00.
    day->scrollEventsIntoViewAnimated(false);
    addEvent("Dawn", today(5));
    day->reloadData();
    device.settle();
    EXPECT_EQ(day->firstVisibleSecond(), 4 * 3600);
}

TEST_F(DayView, AFingerNearAnEdgeScrollsUntilTheDayEnds)
{
    showDay();
    const float offset = day->scrollOffset();
    EXPECT_FALSE(day->scrollTowardPoint({100, 30}));
    EXPECT_TRUE(day->scrollTowardPoint({100, 20}));
    EXPECT_FLOAT_EQ(day->scrollOffset(), offset - 3);

    for (int step = 0; step < 100; ++step)
        day->scrollTowardPoint({100, 568});
    // The furthest offset is the height of the grid less that of the view, 653; further calls must
    // stop there and return false.
    EXPECT_EQ(day->scrollOffset(), 1221 - 568);
    EXPECT_FALSE(day->scrollTowardPoint({100, 568}));
}

TEST_F(DayView, TheStripGrowsByRowsAndThenScrollsAlsoAfterARotation)
{
    Ref<ZvEvent> last;
    // Two events share a row. A second row adds 22 points, but the third adds just 7, because the
    // strip stops growing there and its boxes move into a scroll view.
    for (const float height : {27.5f, 27.5f, 49.5f, 49.5f, 56.5f, 56.5f}) {
        last = addAllDayEvent("Trip", today());
        showDay();
        EXPECT_EQ(day->allDayRegionHeight(), height);
    }
    EXPECT_TRUE(as<ScrollView>(boxOf(last)->superview()));

    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    day->setOrientation(InterfaceOrientation::LandscapeLeft);
    device.settle();
    EXPECT_EQ(boxOf(last)->superview()->frame().maxX(), 568);
}

} // namespace
} // namespace vesprane
