/*
 * Checks which spans of days the loader reads from the store, in which order, and what it answers
 * before they arrive. A request returns at once with what is known unless it is told to wait;
 * loaded spans are then reported to the listener as the clock is moved on. Tests therefore ask for
 * days, settle, and compare the recorded batches or the titles found. Many settle first, so that
 * notices of their own additions are not mixed up with the loads under test.
 */
#include "vesprane/model/CalendarEventLoader.h"
#include "support/screens/ScreenTest.h"

namespace vesprane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Listener final : Object, CalendarEventLoaderDelegate {
    void calendarEventLoaderOccurrencesDidUpdateBetweenStartEnd(const Ref<CalendarEventLoader>&, AbsoluteTime start,
                                                                AbsoluteTime end) override
    {
        // Recorded before the reaction runs, so a reaction that looks at the number of batches
        // already counts this one.
        batches.emplace_back(Date(start), Date(end));
        if (reaction)
            reaction();
    }

    std::vector<std::pair<Date, Date>> batches;
    std::function<void()> reaction;
};

class EventLoader : public ScreenTest {
protected:
    EventLoader()
    {
        loader->setDelegate(listener);
        loader->setSelectedCalendars({store->defaultCalendarForNewEvents()});
    }

    // Days are counted from 11 March 2026 and may lie far outside March, such as -800 or 200, so
    // dateAt has to carry them over into other months.
    static Date day(int offset, int hour = 0) { return dateAt(2026, 3, 11 + offset, hour); }
    // Both days are included and the end is the last second of the last one: days(1, 2) runs from
    // 12 March 00:00:00 to 13 March 23:59:59.
    static std::pair<Date, Date> days(int first, int last) { return {day(first), day(last + 1) - 1.0}; }

    // Without wait this gives what the loader holds at the moment, which may be nothing, and
    // starts the load. With wait the days asked for are loaded before it returns.
    std::vector<std::string> titlesOn(int offset, bool wait = false)
    {
        const auto [start, end] = days(offset, offset);
        const auto found = loader->occurrencesForStartDateEndDatePreSortedWaitForLoad(start, end, true, wait);
        std::vector<std::string> titles;
        for (const auto& event : found->occurrences())
            titles.push_back(event->title());
        return titles;
    }

    void settle() { device.environment().advance(1); }

    const Ref<Listener> listener = make<Listener>();
    const Ref<CalendarEventLoader> loader = make<CalendarEventLoader>(store);
};

TEST_F(EventLoader, LoadsTheRequestFirstAndItsPaddingAMomentLater)
{
    addEvent("Over", day(-1, 23));
    addEvent("Night", day(0, 22), 4h);
    addEvent("Tomorrow", day(1));
    addAllDayEvent("Holiday", day(0));
    settle();
    loader->setPadding(2);

    EXPECT_THAT(titlesOn(0), IsEmpty());
    EXPECT_FALSE(loader->loadIsComplete());
    device.environment().advance(0.29);
    EXPECT_THAT(listener->batches, ElementsAre(days(0, 0)));
    settle();
    // The two days of padding after the request come before the two ahead of it. Night runs from
    // 22:00 to 2:00 and so is found on both days, while Over ends at midnight and is not part of
    // day 0.
    EXPECT_THAT(listener->batches, ElementsAre(days(0, 0), days(1, 2), days(-2, -1)));
    EXPECT_TRUE(loader->loadIsComplete());
    EXPECT_THAT(titlesOn(0), ElementsAre("Holiday", "Night"));
    EXPECT_THAT(titlesOn(1), ElementsAre("Night", "Tomorrow"));
}

TEST_F(EventLoader, RoundsRequestsOutToWeeksAndToTheGridOfAMonth)
{
    settle();
    loader->setComponentForExpandingRequests(CalendarUnit::Week);
    titlesOn(0);
    loader->setComponentForExpandingRequests(CalendarUnit::Month);
    settle();
    // The week is Sunday 8 to Saturday 14 March. The month's grid runs from 1 March to 4 April,
    // and of that only the parts on either side of the week are loaded. Setting the unit is enough
    // to start this; no new request is made.
    EXPECT_THAT(listener->batches, ElementsAre(days(-3, 3), days(4, 24), days(-10, -4)));
}

TEST_F(EventLoader, OldOccurrencesAndPendingChangesAnswerUntilTheReloadArrives)
{
    const auto doomed = addEvent("Doomed", day(0, 9));
    const auto renamed = addEvent("Old", day(0, 10));
    settle();
    titlesOn(0, true);

    // Neither the new title nor the deletion is saved. They show in the old answers while the
    // reload is under way, and once it has arrived the store's own state is back.
    renamed->setTitle("New");
    loader->addOccurrenceAwaitingRefresh(renamed);
    loader->addOccurrenceAwaitingDeletion(doomed);
    loader->timeZoneChanged();
    EXPECT_THAT(titlesOn(0), ElementsAre("New"));
    EXPECT_THAT(titlesOn(0, true), ElementsAre("Doomed", "Old"));

    loader->setSelectedCalendars({});
    EXPECT_THAT(titlesOn(0, true), IsEmpty());
}

TEST_F(EventLoader, AChangeLoadsAgainEveryDayWhoseCollectionIsStillHeld)
{
    settle();
    const auto [start, end] = days(0, 0);
    // The variable keeps the collection alive, and with it the interest in day 0. The one made
    // inside titlesOn is dropped, but day -1 is loaded again as the last request.
    auto shown = loader->occurrencesForStartDateEndDatePreSortedWaitForLoad(start, end, false, true);
    titlesOn(-1, true);
    settle();
    listener->batches.clear();

    addEvent("Lunch", day(0, 12));
    settle();
    EXPECT_THAT(listener->batches, ElementsAre(days(-1, -1), days(0, 0)));

    shown = nullptr;
    listener->batches.clear();
    addEvent("Tea", day(0, 16));
    settle();
    EXPECT_THAT(listener->batches, ElementsAre(days(-1, -1)));
}

TEST_F(EventLoader, AfterAChangeTheLastRequestComesFirstAndOnlyWhatTheCacheKeepsIsLoaded)
{
    // A list of a year that a host still holds, far behind the day asked for last.
    settle();
    const auto list =
        loader->occurrencesForStartDateEndDatePreSortedWaitForLoad(day(-800), day(-435) - 1.0, false, true);
    addEvent("Long ago", day(-600, 9));
    titlesOn(0, true);
    settle();
    listener->batches.clear();

    addEvent("Lunch", day(0, 12));
    settle();
    // The last request comes first. The second batch runs from the start of the list right up to
    // that day, so it also takes in the days between them.
    EXPECT_THAT(listener->batches, ElementsAre(days(0, 0), days(-800, -1)));

    // Beyond the cache limit the list would be trimmed away at once; only what the limit keeps is loaded.
    loader->setCacheLimit(30);
    titlesOn(0, true);
    settle();
    listener->batches.clear();
    addEvent("Tea", day(0, 16));
    settle();
    EXPECT_THAT(listener->batches, ElementsAre(days(0, 0)));
    EXPECT_THAT(titlesOn(0), ElementsAre("Lunch", "Tea"));
}

TEST_F(EventLoader, TrimmingKeepsWhatStillRunsAndLoadsTheRestAgainWhenAsked)
{
    addEvent("Early", day(0, 9));
    addEvent("Voyage", day(0, 12), 240h);
    settle();
    loader->setCacheLimit(1);
    // With a limit of one day each step pushes out the day before. Voyage lasts ten days and stays
    // because it reaches into the day that is kept; Early does not and has to be loaded again.
    for (int offset = 0; offset <= 4; ++offset)
        EXPECT_THAT(titlesOn(offset, true), testing::Contains("Voyage")) << offset;
    EXPECT_THAT(titlesOn(0), ElementsAre("Voyage"));
    EXPECT_THAT(titlesOn(0, true), ElementsAre("Early", "Voyage"));
}

TEST_F(EventLoader, CancelledAndRefusedBatchesLeaveNoDayEmpty)
{
    addEvent("Today", day(0, 9));
    addEvent("Later", day(1));
    settle();
    titlesOn(0, true);
    titlesOn(1);
    loader->cancelAllLoads();
    EXPECT_TRUE(loader->loadIsComplete());
    // Day 0 is covered up to 23:59:59, so of this request only midnight of day 1 is left. Such a
    // span starts and ends on the same second and is refused. It must not count as loaded, or
    // Later would be lost below.
    loader->occurrencesForStartDateEndDatePreSortedWaitForLoad(day(0), day(1), false, false);
    EXPECT_TRUE(device.environment().consoleContains("start >= end"));

    titlesOn(2);
    EXPECT_THAT(titlesOn(1, true), ElementsAre("Later"));
    EXPECT_THAT(titlesOn(0), ElementsAre("Today"));
}

TEST_F(EventLoader, PaddingAfterARefusedSecondStillLoadsThatSecond)
{
    addEvent("Midnight", day(2), 0min);
    settle();
    loader->setPadding(1);
    titlesOn(0, true);
    settle();
    // Ends on the second after what is covered, which alone is too short to be loaded.
    loader->occurrencesForStartDateEndDatePreSortedWaitForLoad(day(0), day(2), false, false);
    settle();
    EXPECT_TRUE(device.environment().consoleContains("start >= end"));
    // The event has no length and sits exactly on the refused second. If the padding began after
    // that second, it would never be found.
    EXPECT_THAT(titlesOn(2, true), ElementsAre("Midnight"));
}

TEST_F(EventLoader, ADisownedBatchClearsNothingThatItWouldHaveReplaced)
{
    const auto doomed = addEvent("Doomed", day(0, 9));
    addEvent("Kept", day(0, 11));
    settle();
    titlesOn(0, true);
    titlesOn(1);
    loader->timeZoneChanged();
    // Doomed is still in the store and is hidden only by this mark. If the batch that was called
    // off cleared the mark on arriving late, Doomed would appear again.
    loader->addOccurrenceAwaitingDeletion(doomed);
    loader->cancelAllLoads();
    device.environment().drain();
    EXPECT_THAT(titlesOn(0), ElementsAre("Kept"));
}

TEST_F(EventLoader, AFarRequestDisownsTheBatchesBeforeItAndSkipsTheDaysBetween)
{
    settle();
    loader->setCacheLimit(7);
    loader->setPreferredReloadStartDateEndDate(days(0, 0).first, days(0, 0).second);
    titlesOn(0);
    titlesOn(100);
    settle();
    // Neither day 0, whose batch was still waiting, nor the 99 days between are loaded.
    EXPECT_THAT(listener->batches, ElementsAre(days(100, 100)));
}

TEST_F(EventLoader, TheLimitGrowsForALongRequestAndBoundsThePadding)
{
    loader->setPadding(5);
    loader->setCacheLimit(2);
    settle();
    loader->occurrencesForStartDateEndDatePreSortedWaitForLoad(day(0), day(10) - 1.0, false, false);
    settle();
    EXPECT_TRUE(device.environment().consoleContains("limit to 2 days, which is < the amount of padding (5)"));
    // Ten days less one second count as 9 whole days. The padding asked for is 5 days, but the
    // last batch shows that it was held to the limit of 2.
    EXPECT_TRUE(device.environment().consoleContains("range (9) larger than cache limit (2)"));
    EXPECT_EQ(listener->batches.back(), days(-2, -1));
}

TEST_F(EventLoader, NoSettingMakesItLoadWithoutEnd)
{
    constexpr std::size_t kRunaway = 60;
    addRepeatingEvent("Daily", day(-5, 9), 1h, RecurrenceFrequency::Daily);
    settle();
    const auto showThreeDays = [&] {
        // Stops asking once the count is reached, so that an endless chain of loads ends in a
        // failed check and not in a test that hangs.
        if (listener->batches.size() < kRunaway)
            return titlesOn(-1).size() + titlesOn(0).size() + titlesOn(1).size();
        return std::size_t();
    };
    std::size_t shown = 0;
    // Asks again from inside the report, as a screen that redraws does. With a limit below three
    // days, an answer for one day could push out another and set off the next load without end.
    listener->reaction = [&] { shown = showThreeDays(); };
    loader->setPreferredReloadStartDateEndDate(day(200), day(201));

    for (const std::uint32_t limit : {0, 1, 30}) {
        for (const std::uint32_t padding : {0, 40}) {
            for (const CalendarUnit unit : {CalendarUnit(), CalendarUnit::Month}) {
                listener->batches.clear();
                loader->setCacheLimit(limit);
                loader->setPadding(padding);
                loader->setComponentForExpandingRequests(unit);
                // Forces a reload in each round, so that there is a report to react to whatever
                // the settings. Daily has one occurrence on each of the three days, hence the 3.
                loader->timeZoneChanged();
                device.environment().advance(30);
                EXPECT_LT(listener->batches.size(), kRunaway) << limit << " " << padding;
                EXPECT_EQ(shown, 3u);
            }
        }
    }
}

} // namespace
} // namespace vesprane
