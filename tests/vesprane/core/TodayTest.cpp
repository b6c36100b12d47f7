/*
 * Checks what the shared calendar answers for today, now and the current week while a test
 * environment controls clock, locale and zone. The fixture records two notifications in the order
 * they arrive, so a test can compare both the answers and what was announced. The clock starts at
 * 10:00 on 11 March 2026, and expected times are counted from there.
 */
#include "vesprane/core/dates/Today.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "support/environment/TestEnvironment.h"
#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/TimeStrings.h"

#include <gmock/gmock.h>

namespace vesprane {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class TodayAndWeeks : public testing::Test {
protected:
    TodayAndWeeks()
    {
        for (const char* name : {CalTodayChangedNotification, CalLocaleChangedNotification})
            observations.push_back(NotificationCenter::defaultCenter().addObserver(
                name, [this](const Notification& notification) { heard.push_back(notification.name); }));
    }

    // The environment is declared first, so it exists before the shared preferences are fetched
    // and is destroyed after the subscriptions, whose callbacks write to heard.
    TestEnvironment environment;
    const Ref<CalendarPreferences> preferences = CalendarPreferences::sharedPreferences();
    std::vector<std::string> heard;
    std::vector<Subscription> observations;
};

TEST_F(TodayAndWeeks, TodayMovesOnAtMidnightWithoutAnyonesHelp)
{
    EXPECT_EQ(CalTodayDate(), dateAt(2026, 3, 11));
    environment.advance(14h + 5min);
    EXPECT_EQ(CalTodayDate(), dateAt(2026, 3, 12));
    EXPECT_EQ(CalNowDate(), dateAt(2026, 3, 12, 0, 5));
    EXPECT_TRUE(CalQoDateIsToday(dateAt(2026, 3, 12, 23, 59)));
    EXPECT_FALSE(CalQoDateIsThisYear(dateAt(2025, 3, 12)));
    EXPECT_TRUE(heard.empty());
}

TEST_F(TodayAndWeeks, AViewingZoneHasItsOwnMidnight)
{
    // It is 23:00 in Tokyo.
    CalTodayDate();
    CalSetTimeZone(zoneNamed("Asia/Tokyo"));
    EXPECT_THAT(heard, ElementsAre(CalTodayChangedNotification, CalLocaleChangedNotification));

    heard.clear();
    environment.advance(59min);
    EXPECT_TRUE(heard.empty());
    environment.advance(1min);
    EXPECT_EQ(CalTodayComponents().day, 12);
    // Both zones are in play: an hour after 10:00 it is 11:00 in the system zone and already
    // midnight of the 12th in Tokyo.
    EXPECT_EQ(CalNowComponentsSystemTime().hour, 11);
    environment.advance(24h);
    EXPECT_THAT(heard, ElementsAre(CalTodayChangedNotification, CalTodayChangedNotification));
}

TEST_F(TodayAndWeeks, ASimulatedDayKeepsTheRealTime)
{
    CalTodayDate();
    preferences->setSimulatedCurrentDate(dateAt(2030, 7, 4, 18));
    EXPECT_TRUE(CalInvalidateTodayAndDetermineIfChanged());
    // Only the day is simulated: 18:00 is dropped and the real 10:00 kept, hence 36000 seconds
    // since midnight below.
    EXPECT_EQ(CalNowDate(), dateAt(2030, 7, 4, 10));
    EXPECT_EQ(CalNumberOfSecondsForCurrentTime(), 10 * 3600);
    EXPECT_FALSE(CalInvalidateTodayAndDetermineIfChanged());
}

TEST_F(TodayAndWeeks, NowIsRightInTheRepeatedHour)
{
    // Clocks go back on this night, so 1:30 comes twice and the added 3600 seconds select the
    // second one. A now rebuilt from year to minute alone could not tell them apart.
    environment.setNow(dateAt(2026, 11, 1, 1, 30) + 3600);
    EXPECT_EQ(CalNowDate(), Date::now());

    const auto [start, end] = CalGetDefaultStartAndEndTimeForDate(dateAt(2026, 12, 24, 20));
    EXPECT_EQ(start, dateAt(2026, 12, 24, 1));
    EXPECT_EQ(end, dateAt(2026, 12, 24, 2));
}

TEST_F(TodayAndWeeks, WeeksFollowThePreferenceAndElseTheLocale)
{
    const TimeZone zone = TimeZone::system();
    const CalGregorianDate sunday{2026, 3, 8, 15};

    // The very first question already sees the locale's Monday.
    environment.setLocale("de_DE");
    EXPECT_EQ(CalWeekStartDateForDate(sunday, zone), (CalGregorianDate{2026, 3, 2, 15}));
    EXPECT_EQ(CalFirstWorkDayOfWeekForDate({2026, 3, 3}, zone), (CalGregorianDate{2026, 3, 8}));
    // 1 March 2026 is a Sunday, so a Monday-based month starts with six empty places: 6 + 31 = 37
    // places need six rows.
    EXPECT_EQ(RowsNeededForMonth(sunday), 6);
    EXPECT_EQ(CalWeekStart(), 1);

    // The two numberings differ: the preference's 1 means Sunday, while CalWeekStart gave 1 for
    // Monday above.
    preferences->setWeekStart(1);
    environment.drain();
    EXPECT_THAT(heard, ElementsAre(CalLocaleChangedNotification));
    EXPECT_EQ(CalWeekStartDateForDate(sunday, zone), sunday);
    EXPECT_EQ(RowsNeededForMonth({2026, 2, 20}), 4);

    preferences->setWeekStart(12);
    EXPECT_EQ(CalWeekStartForDisplay(), 1);
}

TEST_F(TodayAndWeeks, OnlyTheStartOfAWeeksLastDayIsInside)
{
    const auto isInside = [](const CalGregorianDate& date) {
        return CalIsDateInsideWeek(date, {2026, 3, 8}, TimeZone::system());
    };
    EXPECT_FALSE(isInside({2026, 3, 7, 23}));
    EXPECT_TRUE(isInside({2026, 3, 8}));
    EXPECT_TRUE(isInside({2026, 3, 14}));
    EXPECT_FALSE(isInside({2026, 3, 14, 12}));
}

TEST_F(TodayAndWeeks, ComponentsAddOnTheWallClock)
{
    const DateComponents start{
        .year = 2026, .month = 3, .day = 7, .hour = 2, .minute = 30, .timeZone = TimeZone::system()};
    // 2:30 on 8 March is skipped when clocks go forward, so adding 24 hours of elapsed time would
    // not yield it; the sum has to stay in components.
    const DateComponents next = dateComponentsByAddingDaysCalendar(start, kEraToSecondUnits, 1, CalCalendar());
    EXPECT_EQ(gregorianDate(next), (CalGregorianDate{2026, 3, 8, 2, 30}));
    EXPECT_EQ(gregorianDate(dateComponentsForDateOnly(next)), (CalGregorianDate{2026, 3, 8}));
    EXPECT_FALSE(hasTimeComponents(dateComponentsFromGregorianDate({2026, 1, 1})));
    EXPECT_TRUE(hasTimeComponents(dateComponentsFromGregorianDate({2026, 1, 1, 0, 1})));
}

TEST(TodayThreads, BackgroundReadersSurviveInvalidation)
{
    TestEnvironment environment(Threading::Real);
    const Date now = Date::now();
    for (int job = 0; job < 100; ++job) {
        Queue::global().async([now] {
            // The expectations hold under both locales, since a job may run before or after any of
            // the switches.
            EXPECT_EQ(CalNowDate(), now);
            EXPECT_THAT(CalStringForTime(now, true), testing::StartsWith("10:00"));
            EXPECT_EQ(CalLocalizedStringForInteger(7), "7");
        });
        environment.setLocale(job % 2 == 0 ? "de_DE" : "en_GB");
    }
    environment.drain();
}

} // namespace
} // namespace vesprane
