/*
 * Checks time zones, calendar arithmetic and date formatting against fixed results. Each test gets
 * its own environment, and the expected values rely on that environment's New York zone, its
 * American formats and a present that lies in daylight saving time. Dates written without a zone
 * are read in the system's zone, while the UTC helper pins down the exact instant where a wall
 * clock would be ambiguous.
 */
#include "platform/foundation/dates/Calendar.h"
#include "platform/foundation/dates/DateFormatter.h"
#include "platform/foundation/dates/DateIntervalFormatter.h"
#include "support/environment/TestEnvironment.h"

#include <gmock/gmock.h>

namespace foundation {
namespace {

class Dates : public testing::Test {
protected:
    static Date utc(int year, int month, int day, int hour, int minute = 0)
    {
        return dateAt(TimeZone::gmt(), year, month, day, hour, minute);
    }

    TestEnvironment environment;
    const Calendar calendar;
};

TEST_F(Dates, SkippedAndRepeatedTimesAreReadWithTheEarlierOffset)
{
    // New York skips from 2:00 to 3:00 on this day, so 2:30 does not exist. Read with the earlier
    // offset of minus five hours it is 7:30 UTC, which the clocks there show as 3:30.
    EXPECT_EQ(dateAt(2026, 3, 8, 2, 30), utc(2026, 3, 8, 7, 30));
    // 1:30 occurs twice on this day. The first pass, still four hours behind UTC, is the one
    // meant.
    EXPECT_EQ(dateAt(2026, 11, 1, 1, 30), utc(2026, 11, 1, 5, 30));

    // Lord Howe moves its clocks by half an hour.
    const TimeZone island = zoneNamed("Australia/Lord_Howe");
    // The clocks jump from 2:00 to 2:30, so the missing 2:15 is the same instant as 2:45.
    EXPECT_EQ(dateAt(island, 2026, 10, 4, 2, 15), dateAt(island, 2026, 10, 4, 2, 45));
    EXPECT_EQ(dateAt(island, 2026, 4, 5, 1, 45), utc(2026, 4, 4, 14, 45));
    // At 2:00 the clocks return to 1:30. The first 1:45 is therefore followed by 15 minutes of
    // summer time and another 30 before the clocks show 2:00 for good.
    EXPECT_EQ(dateAt(island, 2026, 4, 5, 2, 0) - dateAt(island, 2026, 4, 5, 1, 45), 45 * 60);
}

TEST_F(Dates, ZoneNamesFromOutsideCannotOpenOtherFiles)
{
    // Absolute paths, a way up through a parent folder, names that are not zones, and offsets out
    // of range, such as 75 minutes, must all be refused.
    for (const char* name : {"", "/etc/localtime", "/usr/share/zoneinfo/Europe/Berlin", "Europe/../Asia/Tokyo",
                             "localtime", "file:UTC", "Europe", "Mars/Olympus", "GMT+99", "GMT+0575"})
        EXPECT_FALSE(TimeZone::named(name)) << name;

    EXPECT_EQ(zoneNamed("PST"), zoneNamed("America/Los_Angeles"));
    EXPECT_EQ(zoneNamed("GMT+5:30").secondsFromGMT(Date()), 19800);
    // The name made for a fixed offset must lead back to the same offset, here three and a half
    // hours behind.
    EXPECT_EQ(zoneNamed(TimeZone::withSecondsFromGMT(-12600).name()).secondsFromGMT(Date()), -12600);
}

TEST_F(Dates, ZonesKnowTheirTransitionsAndAbbreviations)
{
    const TimeZone newYork = TimeZone::system();
    EXPECT_EQ(newYork.nextDaylightSavingTimeTransitionAfter(utc(2026, 1, 1, 0)), utc(2026, 3, 8, 7));
    // The question is asked at the very instant of a transition, and the answer must be the one
    // after it. Otherwise a caller stepping from transition to transition would stand still.
    EXPECT_EQ(newYork.nextDaylightSavingTimeTransitionAfter(utc(2026, 3, 8, 7)), utc(2026, 11, 1, 6));
    EXPECT_EQ(newYork.nextDaylightSavingTimeTransitionAfter(utc(2060, 1, 1, 0)), utc(2060, 3, 14, 7));
    EXPECT_FALSE(zoneNamed("Asia/Tokyo").nextDaylightSavingTimeTransitionAfter(Date::now()));

    EXPECT_EQ(newYork.abbreviation(utc(2026, 1, 1, 0)), "EST");
    EXPECT_EQ(newYork.abbreviation(Date::now()), "EDT");
    EXPECT_EQ(zoneNamed("Asia/Kolkata").abbreviation(Date::now()), "GMT+5:30");
}

TEST_F(Dates, DaysKeepTheWallClockAndHoursElapse)
{
    // The night before 8 March is an hour short: one day later it is noon again, but 24 hours
    // later it is 13:00. Months and years that lack the day fall back to their last one, as 31
    // January does to 28 February. The final case starts in the second pass of the repeated hour
    // and must stay there; going by the wall clock could lead back to 5:40 UTC.
    const std::tuple<Date, DateComponents, Date> cases[] = {
        {dateAt(2026, 3, 7, 12), {.day = 1}, dateAt(2026, 3, 8, 12)},
        {dateAt(2026, 3, 7, 12), {.hour = 24}, dateAt(2026, 3, 8, 13)},
        {dateAt(2026, 1, 31), {.month = 1}, dateAt(2026, 2, 28)},
        {dateAt(2024, 2, 29), {.year = -1}, dateAt(2023, 2, 28)},
        {dateAt(2026, 12, 25), {.week = 2}, dateAt(2027, 1, 8)},
        {utc(2026, 11, 1, 6, 30), {.minute = 10}, utc(2026, 11, 1, 6, 40)},
    };
    for (const auto& [start, addend, expected] : cases)
        EXPECT_EQ(calendar.dateByAddingComponentsToDate(addend, start), expected) << addend.description();

    // Sixty minutes carry over through the hour, the day and the year.
    EXPECT_EQ(dateAt(2026, 12, 31, 23, 60), dateAt(2027, 1, 1));
}

TEST_F(Dates, WeeksAreNumberedAsTheLocaleDoes)
{
    const CalendarUnit units = CalendarUnit::Weekday | CalendarUnit::WeekOfYear | CalendarUnit::YearForWeekOfYear;
    // This is a Friday. The American week 1 is the one that contains 1 January; the German one
    // needs four days in the new year, and this week has three, so it is still week 53 of 2026.
    // The weekday number counts from Sunday in both.
    const Date newYear = dateAt(2027, 1, 1);
    EXPECT_EQ(calendar.componentsFromDate(units, newYear),
              (DateComponents{.weekday = 6, .weekOfYear = 1, .yearForWeekOfYear = 2027}));
    EXPECT_EQ(Calendar(TimeZone::system(), Locale("de-DE")).componentsFromDate(units, newYear),
              (DateComponents{.weekday = 6, .weekOfYear = 53, .yearForWeekOfYear = 2026}));
}

TEST_F(Dates, EveryPatternKindReadsAsDocumented)
{
    // The position in this list is the numeric value of the pattern kind, so the two orders must
    // stay in step.
    const char* const expected[] = {
        "Mar 8",
        "Mar 8 2026",
        "Mar 8, 2026",
        "2026",
        "Sun",
        "Sunday",
        "3/8",
        "Sun, Mar 8, 2026",
        "Sun, Mar 8",
        "Sunday, Mar 8",
        "Sunday, Mar 8, 2026",
        "March 8",
        "Sun, Mar 8, 3:30\u202fPM",
        "Sun, Mar 8, 3\u202fPM",
        "Sunday, March 8",
        "March 2026",
        "3:30",
        "3\u202fPM",
        "3",
    };
    DateFormatter formatter;
    for (int kind = 0; kind < std::ssize(expected); ++kind) {
        formatter.setDateFormat(DateFormatter::dateFormatForKind(static_cast<DatePatternKind>(kind)));
        EXPECT_EQ(formatter.stringFromDate(dateAt(2026, 3, 8, 15, 30)), expected[kind]);
    }
}

TEST_F(Dates, FormattersAreGregorianAndUseTheSystemsZoneRules)
{
    // This locale would by default count years in the Buddhist era. The year 1500 also shows that
    // the Gregorian calendar is carried back before its introduction, without a change to Julian
    // dates.
    DateFormatter formatter(Locale("th_TH"));
    formatter.setDateFormat("yyyy-MM-dd HH:mm");
    EXPECT_EQ(formatter.stringFromDate(utc(1500, 1, 1, 0), TimeZone::gmt()), "1500-01-01 00:00");

    // Kazakhstan changed its offset in 2024.
    EXPECT_EQ(formatter.stringFromDate(utc(2026, 1, 1, 0), zoneNamed("Asia/Almaty")), "2026-01-01 05:00");

    DateIntervalFormatter ranges("MMMd", Locale::current());
    // Both ends lie in the same month, so its name is printed once.
    EXPECT_EQ(ranges.stringFromDates(dateAt(2026, 3, 7), dateAt(2026, 3, 14), TimeZone::system()),
              "Mar 7\u2009–\u200914");
}

TEST_F(Dates, ALineMayEndBesideATimeButNeverInsideIt)
{
    // Inside a time every space holds, wherever its designator stands; between a date and its time, or two ends of a
    // range, a line may still end.
    const Date afternoon = dateAt(2026, 3, 11, 15, 30);
    // The locales differ in where the designator stands: after the time in English and Arabic,
    // before it in Korean. Canadian French has none but puts spaces around its hour sign.
    const struct {
        const char* locale;
        const char* fields;
        const char* expected;
    } formats[] = {
        {"en_US", "MMMEdjmm", "Wed, Mar 11, 3:30\u202fPM"},
        {"ar_EG", "MMMEdjmm", "الأربعاء، ١١ مارس، ٣:٣٠\u00a0م"},
        {"ar_EG", "j", "٣\u00a0م"},
        {"ko_KR", "MMMEdjmm", "3월 11일 (수) 오후\u00a03:30"},
        {"fr_CA", "MMMMdjmm", "11 mars à 15\u00a0h\u00a030"},
    };
    for (const auto& [locale, fields, expected] : formats) {
        EXPECT_EQ(DateFormatter::withTemplate(fields, Locale(locale)).stringFromDate(afternoon), expected)
            << locale << " " << fields;
    }
    // Formats built from styles must hold their spaces as those built from templates do.
    EXPECT_EQ(
        DateFormatter(DateFormatterStyle::Full, DateFormatterStyle::Short, Locale("ar_EG")).stringFromDate(afternoon),
        "الأربعاء، ١١ مارس ٢٠٢٦ في ٣:٣٠\u00a0م");

    // Two times in the same half of one day share a designator. Ends on different days are written
    // out in full, and the spaces around the dash between them stay breakable.
    const struct {
        const char* locale;
        const char* skeleton;
        Date end;
        const char* expected;
    } ranges[] = {
        {"ar_EG", "jm", dateAt(2026, 3, 11, 17, 0), "٣:٣٠–٥:٠٠\u00a0م"},
        {"ko_KR", "jm", dateAt(2026, 3, 11, 17, 0), "오후\u00a03:30~5:00"},
        {"ar_EG", "MMMEdjm", dateAt(2026, 3, 12, 9, 0),
         "الأربعاء، ١١ مارس، ٣:٣٠\u00a0م – الخميس، ١٢ مارس، ٩:٠٠\u00a0ص"},
        {"fr_CA", "MMMdjm", dateAt(2026, 3, 12, 9, 0),
         "11 mars, 15\u00a0h\u00a030\u2009–\u200912 mars, 09\u00a0h\u00a000"},
    };
    for (const auto& [locale, skeleton, end, expected] : ranges) {
        DateIntervalFormatter formatter(skeleton, Locale(locale));
        EXPECT_EQ(formatter.stringFromDates(afternoon, end, TimeZone::system()), expected) << locale << " " << skeleton;
    }
}

} // namespace
} // namespace foundation
