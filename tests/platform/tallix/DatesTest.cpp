/*
 * Checks date arithmetic in real time zones, mainly around the days on which clocks change, when a
 * day has 23 or 25 hours. Dates are paired with a zone, moved or compared by calendar units, and
 * matched against wall-clock times. The last test covers which zone the store uses.
 */
#include "platform/tallix/StoreTest.h"

namespace tallix {
namespace {

using Dates = StoreTest;

ZvCalendarDate inNewYork(Date date)
{
    return {date, zoneNamed("America/New_York")};
}

TEST_F(Dates, DaysAndSecondsAreAddedOnTheWallClock)
{
    const TimeZone zone = store->timeZone();
    const auto add = [&](Date date, CalGregorianUnits units) {
        return Date(CalAbsoluteTimeAddGregorianUnits(date.absoluteTime(), zone, units));
    };
    // New York skips an hour on 8 March 2026, so ten hours on the wall clock are nine that pass.
    EXPECT_EQ(add(march(8), {.seconds = 36000}), march(8, 10));
    EXPECT_EQ(add(march(9, 9), {.days = -2}), march(7, 9));
    // February has no 31st, so the day is cut to the 28th.
    EXPECT_EQ(add(dateAt(2026, 1, 31, 9), {.months = 1}), dateAt(2026, 2, 28, 9));
    // Calendar days are counted, not spans of 24 hours: little more than 23 hours pass here, yet
    // the answer is 2.
    EXPECT_EQ(inNewYork(march(9, 0, 10)).differenceInDays(inNewYork(march(7, 23, 50))), 2);
    EXPECT_EQ(inNewYork(march(8)).differenceInDays(inNewYork(march(9))), -1);
}

TEST_F(Dates, PeriodsEndOnTheirLastSecond)
{
    const ZvCalendarDate wednesday = inNewYork(march(11, 10));
    // The two numberings differ: here Sunday is 1, below Monday is 1.
    EXPECT_EQ(wednesday.dayOfWeek(), 4);
    EXPECT_EQ(CalGregorianDateGetDayOfWeek(wednesday.gregorianDate()), 3);
    EXPECT_EQ(wednesday.calendarDateForWeekWithWeekStart(1).date(), march(8));
    // A week that starts on Thursday began on the 5th, before this Wednesday.
    EXPECT_EQ(wednesday.calendarDateForWeekWithWeekStart(5).date(), march(5));
    EXPECT_EQ(wednesday.calendarDateForEndOfWeekWithWeekStart(2).date(), march(16) - 1.0);
    EXPECT_EQ(wednesday.calendarDateForMonth().date(), march(1));
    EXPECT_EQ(wednesday.calendarDateForEndOfMonth().date(), dateAt(2026, 4, 1) - 1.0);

    // In Santiago the clock skips a midnight, and repeats the hour before another.
    const TimeZone santiago = zoneNamed("America/Santiago");
    // The day starts at 1:00, as its midnight does not exist.
    EXPECT_EQ(ZvCalendarDate(dateAt(santiago, 2026, 9, 6, 12), santiago).calendarDateForDay().gregorianDate(),
              (CalGregorianDate{2026, 9, 6, 1}));
    const ZvCalendarDate longDay(dateAt(santiago, 2026, 4, 4, 12), santiago);
    // The repeated hour makes 25, less the one second by which a day's end precedes the next day.
    EXPECT_EQ(longDay.calendarDateForEndOfDay().date() - longDay.calendarDateForDay().date(), 25 * 3600 - 1);
}

TEST_F(Dates, AddingADifferenceUndoesItInBothDirections)
{
    const Date dates[] = {
        dateAt(2024, 2, 29, 23), dateAt(2026, 1, 31, 9, 30), dateAt(2026, 2, 28, 8), march(8, 12), march(31, 7),
        dateAt(2027, 11, 30)};
    for (const Date from : dates) {
        for (const Date to : dates) {
            // Runs over every ordered pair, so the units may be negative, and month ends and the
            // leap day are met from both sides.
            const auto units = inNewYork(to).differenceAsGregorianUnitsFlags(inNewYork(from), GregorianUnitFlags::All);
            EXPECT_EQ(inNewYork(from).calendarDateByAddingGregorianUnits(units).date(), to) << from.description();
        }
    }
    // From 7 March 1:00 to 9 April 0:00 is an hour short of 33 days; the rest is dropped, as days
    // alone are asked for.
    EXPECT_EQ(
        inNewYork(dateAt(2026, 4, 9)).differenceAsGregorianUnitsFlags(inNewYork(march(7, 1)), GregorianUnitFlags::Days),
        CalGregorianUnits{.days = 32});
}

TEST_F(Dates, TheViewingZoneFollowsTheSystemUntilOneIsChosen)
{
    const auto listening = listen(kCalTimeZoneChangedNotification, nullptr);
    CalSetTimeZone(zoneNamed("Europe/Berlin"));
    environment.setTimeZone("Asia/Tokyo");
    EXPECT_EQ(store->timeZone(), zoneNamed("Europe/Berlin"));
    CalSetTimeZone(std::nullopt);
    EXPECT_EQ(store->timeZone(), zoneNamed("Asia/Tokyo"));
    // Three changes but two notices: the system's move to Tokyo left the chosen Berlin in force.
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace
} // namespace tallix
