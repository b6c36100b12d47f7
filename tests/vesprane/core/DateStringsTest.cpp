/*
 * Checks the texts made for dates, times, ranges, durations and numbers, through both the free Cal
 * functions and the shared string factory. Each test sets up the locale, time zone, clock or
 * device kind in the environment, at times with a separate viewing zone set by CalSetTimeZone, and
 * compares the wording that results. Most cases use one instant, afternoon, so that differences
 * between the texts come from the settings and not from the date. Settings are changed in the
 * middle of a test on purpose, because the texts must follow them.
 */
#include "vesprane/core/dates/DateStrings.h"
#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Strings.h"
#include "support/environment/TestEnvironment.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/dates/DateSymbols.h"
#include "vesprane/core/dates/LocaleProbes.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/core/dates/ZvStringFactory.h"

#include <gmock/gmock.h>

namespace vesprane {
namespace {

/// With plain spaces for the narrow ones.
std::string plain(const std::string& text)
{
    return replacingOccurrences(replacingOccurrences(text, "\u202f", " "), "\u2009", " ");
}

class DateStrings : public testing::Test {
protected:
    // The year comes last because nearly all callers stay in 2026. The hour lets a test show that
    // the time of day does not alter the name.
    std::string dayName(int month, int day, int hour = 0, int year = 2026) const
    {
        return factory->stringForDayWithLongFormatString({year, month, day, hour}, "");
    }

    // Comes first, as members are initialised in this order: the factory is fetched and the date
    // built with the test settings already in place.
    TestEnvironment environment;
    const Ref<ZvStringFactory> factory = ZvStringFactory::sharedInstance();
    // A Sunday, at a full hour, so that texts which leave out zero minutes can be told from those
    // which keep them.
    const Date afternoon = dateAt(2026, 3, 8, 15);
};

TEST_F(DateStrings, FollowAChangeOfLocaleAtOnce)
{
    // The nine fields stand in the order of texts below. In en_US the second and third differ, 3
    // PM against 3:00 PM, while the 24-hour locales write 15:00 for both.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "Sun, Mar 8, 2026|3 PM|3:00 PM|3|Mar 8 – 14|March|Sun|7|1,234"},
        {"en_GB", "Sun, 8 Mar 2026|15:00|15:00|15:00|8 – 14 Mar|March|Sun|7|1,234"},
        {"de_DE", "So., 8. März 2026|15:00|15:00|15:00|8. – 14. März|März|So|7|1.234"},
        {"ja_JP", "2026年3月8日(日)|15:00|15:00|15:00|3月8日 ～ 14日|3月|日|7|1,234"},
        {"ar_EG", "الأحد، ٨ مارس ٢٠٢٦|٣\u00a0م|٣:٠٠\u00a0م|٣|٨ – ١٤ مارس|مارس|الأحد|٧|١٬٢٣٤"},
    };
    for (const auto& [locale, expected] : cases) {
        // The texts are asked for directly after the change, so anything remembered from the
        // previous locale would show up here.
        environment.setLocale(locale);
        const std::string texts[] = {
            CalStringForDateAndDayOfWeek(afternoon, true),
            CalStringForTime(afternoon, false),
            CalStringForTime(afternoon, true),
            CalStringForHour(15),
            CalIntervalStringForDates(CalDateIntervalShortMonthDay, afternoon, afternoon + 6 * kSecondsPerDay,
                                      IntervalStringOptions::SpacedSeparators),
            CalStringForMonthNumber(3),
            CalStringAbbreviationForDayOfWeek(0),
            CalLocalizedStringForInteger(7),
            CalLocalizedStringForInteger(1234),
        };
        EXPECT_EQ(plain(join(texts, "|")), expected);
    }
}

TEST_F(DateStrings, OnlyTheSeparatorOfARangeIsSpaced)
{
    // The Swedish dates contain hyphens of their own, which must stay tight while the dash of the
    // range gets its spaces. With 0 days both ends coincide and a single date without a separator
    // is expected.
    const std::tuple<const char*, const char*, int, const char*> cases[] = {
        {"sv_SE", "yMd", 6, "2026-03-08 – 14"},
        {"en_US", "yMd", 6, "3/8/2026 – 3/14/2026"},
        {"ja_JP", "MMMd", 6, "3月8日 ～ 14日"},
        {"sv_SE", "yMd", 0, "2026-03-08"},
    };
    for (const auto& [locale, skeleton, days, expected] : cases) {
        environment.setLocale(locale);
        EXPECT_EQ(plain(CalIntervalStringForDates(skeleton, afternoon, afternoon + days * kSecondsPerDay,
                                                  IntervalStringOptions::SpacedSeparators)),
                  expected);
    }
}

TEST_F(DateStrings, ProbesDescribeTheLocale)
{
    // 24 hours, designator before, space, year before month, day before weekday, weekday first, last, right to left
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "00101100"}, {"de_DE", "10000100"}, {"ja_JP", "10011010"},
        {"ko_KR", "01111010"}, {"ar_EG", "01100101"}, {"da_DK", "10000100"},
    };
    for (const auto& [locale, expected] : cases) {
        environment.setLocale(locale);
        // Writes each answer as 0 or 1. The probes are separate questions: en_US answers yes both
        // to the day before the weekday and to the weekday first.
        EXPECT_EQ(format("%d%d%d%d%d%d%d%d", CalShow24Hours(), CalHourDesignatorsAreBeforeHour(),
                         CalSpaceBetweenDesignatorsAndHour(), CalIsYearBeforeMonth(),
                         CalIsDateNumberBeforeWeekdayName(), CalIsWeekdayNameFirst(), CalIsWeekdayNameLast(),
                         CalLocaleIsRightToLeft()),
                  expected)
            << locale;
    }
}

TEST_F(DateStrings, WhatIsOutOfRangeGivesNothing)
{
    // Months run from 1 to 12 and weekdays from 0, Sunday, to 6, so the values just outside each
    // end are tried. A missing date and an empty skeleton give an empty text as well.
    for (const std::string& text :
         {CalStringForMonthNumber(0), CalStringForMonthNumber(13), CalStringForDayOfWeek(-1), CalStringForDayOfWeek(7),
          CalStringForHour(25), CalStringForDate(std::nullopt, true),
          CalStringForTimeWithTZIfDivergent(std::nullopt, false), CalIntervalStringForDates("", afternoon, afternoon)})
        EXPECT_EQ(text, "");
    // Hour 24 is still valid, as the midnight that ends a day, and reads 12.
    EXPECT_EQ(CalStringForHour(24), "12");
    // A very long skeleton must still produce a text.
    EXPECT_NE(CalIntervalStringForDates("yMMMd" + std::string(300, ' '), afternoon, afternoon + kSecondsPerDay), "");
}

TEST_F(DateStrings, EachFunctionWritesInItsOwnZone)
{
    // The viewing zone now differs from the device's. 3 PM on the device is 19:00 GMT and 12:30 AM
    // on March 9 in Kolkata, so the day alone shows which zone a function used.
    CalSetTimeZone(zoneNamed("Asia/Kolkata"));
    EXPECT_EQ(CalStringForDate(afternoon, false), "Mar 9");
    EXPECT_EQ(CalStringForDateAndDayOfWeekSystemTime(afternoon, false), "Sun, Mar 8");
    EXPECT_EQ(plain(CalLongStringForDateAndTime(afternoon)), "Sun, Mar 8, 3:00 PM");
    EXPECT_EQ(plain(CalStringForTimeWithTZIfDivergent(afternoon, false)), "12:30 AM (GMT+5:30)");
    // Components carry their own day, so nothing is converted.
    EXPECT_EQ(CalShortStringForDayWithDateComponents({.year = 2026, .month = 3, .day = 9}, CalCalendar()), "3/9/26");

    // Minutes are left out by the clock that is written, not by the viewing zone's.
    EXPECT_EQ(plain(CalStringForGMTTime(dateAt(TimeZone::gmt(), 2026, 3, 8, 9, 30), false)), "9:30 AM");
    EXPECT_EQ(plain(CalStringForSystemTime(afternoon, false)), "3 PM");

    // Without a viewing zone the device's zone counts, and as the two no longer diverge, the
    // zone's name is left out.
    CalSetTimeZone(std::nullopt);
    environment.setTimeZone("America/Los_Angeles");
    EXPECT_EQ(plain(CalStringForTimeWithTZIfDivergent(afternoon, false)), "12 PM");
    EXPECT_EQ(CalStringForTimeWithoutDesignator(afternoon), "12:00");
}

TEST_F(DateStrings, DurationsDependOnDeviceAndZones)
{
    // 5400 seconds are an hour and a half. The full hour drops its minutes and the half hour keeps
    // them.
    EXPECT_EQ(plain(CalDurationStringForDates(afternoon, afternoon + 5400)), "from 3 PM to 4:30 PM");
    environment.setDeviceKind(DeviceKind::Tablet);
    // The tablet text goes without "from", and the zone is added because Chicago, an hour behind,
    // differs from the device.
    CalSetTimeZone(zoneNamed("America/Chicago"));
    EXPECT_EQ(plain(CalDurationStringForDates(afternoon, afternoon + 5400)), "2 PM to 3:30 PM (CDT)");
}

TEST_F(DateStrings, ValuePartsNameTheComponentsOwnDayInAnyZone)
{
    CalSetTimeZone(zoneNamed("Asia/Tokyo"));
    // No zone is given, so Tokyo as the viewing zone must shift neither the day nor the hour.
    const DateComponents morning{.year = 2026, .month = 3, .day = 9, .hour = 8};
    const auto parts = [&](const std::optional<DateComponents>& reference, bool allDay, bool shortDay) {
        const auto [date, time] = StringValuePartsForDateComponents(morning, reference, allDay, shortDay);
        return plain(date + "|" + time);
    };
    EXPECT_EQ(parts(std::nullopt, false, false), "Mar 9, 2026|8:00 AM");
    EXPECT_EQ(parts(std::nullopt, false, true), "3/9/26|8:00 AM");
    // With a reference on the same day the date is superfluous, so the time moves into the first
    // part and the second stays empty.
    EXPECT_EQ(parts(morning, false, false), "8:00 AM|");
    EXPECT_EQ(parts(morning, true, false), "Mon, Mar 9, 2026|");
}

TEST_F(DateStrings, DaysAreNamedFromToday)
{
    // Today is Wednesday, March 11. The expected names fit a week from Monday to Sunday: the 9th
    // and 15th belong to this one, the 8th to the last and the 17th to the next. The 18th, a full
    // week away, is written out.
    EXPECT_EQ(dayName(3, 11, 23), "Today");
    EXPECT_EQ(dayName(3, 10), "Yesterday");
    EXPECT_EQ(dayName(3, 12, 23), "Tomorrow");
    EXPECT_EQ(dayName(3, 9, 23), "This past Monday");
    EXPECT_EQ(dayName(3, 8), "Last Sunday");
    EXPECT_EQ(dayName(3, 15), "This Sunday");
    EXPECT_EQ(dayName(3, 17), "Next Tuesday");
    EXPECT_EQ(dayName(3, 18), "Wednesday, March 18, 2026");

    // Midnight here is still the evening of March 10 in Los Angeles, yet the components name the
    // 11th and must read as today.
    CalSetTimeZone(zoneNamed("America/Los_Angeles"));
    EXPECT_EQ(dayName(3, 11), "Today");
}

TEST_F(DateStrings, WeeksAreToldApartAcrossNewYear)
{
    // December 31, 2026 is a Thursday, so its week runs on to Sunday, January 3. Saturday the 2nd
    // is therefore in this week and Monday the 4th in the next, although the year differs.
    environment.setNow(dateAt(2026, 12, 31, 12));
    environment.drain();
    EXPECT_EQ(dayName(1, 2, 0, 2027), "This Saturday");
    EXPECT_EQ(dayName(1, 4, 0, 2027), "Next Monday");

    environment.setNow(dateAt(2027, 1, 5, 12));
    environment.drain();
    EXPECT_EQ(dayName(12, 31), "Last Thursday");
}

TEST_F(DateStrings, DatesAndInvitationsReadInRelativeTerms)
{
    const Date today = dateAt(2026, 3, 11, 15, 30);
    const Date friday = dateAt(2026, 3, 13, 10);
    EXPECT_EQ(plain(factory->dateStringForDateAllDayShortFormat(today.absoluteTime(), false, true)), "3:30 pm");
    EXPECT_EQ(factory->dateStringForDateAllDayShortFormat(friday.absoluteTime(), false, true), "This Fri");
    EXPECT_EQ(plain(factory->dateStringForDateAllDayStandaloneShortFormat(friday.absoluteTime(), false, false, false)),
              "this Friday at 10:00 am");
    // The zone is asked for as PST but written PDT, since daylight saving time has begun by March
    // 11; 3:30 pm becomes 12:30 pm.
    EXPECT_EQ(plain(factory->timeStringForDateInTimeZone(today.absoluteTime(), zoneNamed("PST"))), "12:30 pm PDT");

    const auto invitation = [&](Date start, Date end, bool allDay) {
        return plain(factory->dateStringForEventInvitationWithStartDateEndDateTimeZoneAllDay(start, end,
                                                                                             zoneNamed("PST"), allDay));
    };
    // Within one day the day's name is followed by the times on a second line; across days each
    // end carries its own date, and an all-day event has no times.
    EXPECT_EQ(invitation(today, today + 1800, false), "Today\nfrom 12:30 PM to 1 PM");
    EXPECT_EQ(invitation(today, friday, false), "from Wed, Mar 11, 12:30 PM to Fri, Mar 13, 7 AM");
    EXPECT_EQ(invitation(friday, friday, true), "This Friday");

    environment.setLocale("de_DE");
    // The weekday and the clock follow the new locale, while the surrounding words stay English.
    EXPECT_EQ(invitation(friday, friday + 3600, false), "This Freitag\nfrom 07:00 to 08:00");
}

} // namespace
} // namespace vesprane
