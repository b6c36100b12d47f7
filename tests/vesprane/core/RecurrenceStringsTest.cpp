/*
 * Checks how a recurrence rule is put into words and how it is sorted into the repeat types of the
 * editor. A rule is built from a pattern and then judged together with a start date and a time
 * zone, because the same pattern can be plain from one start and custom from another. Text and
 * type come from separate functions, so a rule may read "Every Day" and still be custom. Further
 * tests cover the zone, the locale, the end of a rule and ordinals.
 */
#include "vesprane/core/items/RecurrenceStrings.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/objects/ZvRecurrenceRule.h"
#include "support/environment/TestEnvironment.h"
#include "vesprane/core/items/RepeatTypes.h"

#include <gmock/gmock.h>

namespace vesprane {
namespace {

using enum RecurrenceFrequency;

/// English times put a narrow space before AM and PM.
std::string plain(const std::string& text)
{
    // Lets the expected texts be written with ordinary spaces. No-break spaces, as in the Arabic
    // times, are left as they are.
    return replacingOccurrences(text, "\u202f", " ");
}

// The start dates lie at 22:00 on purpose of the cases below: rules without hours take this hour,
// and read in GMT the same moment already belongs to the next day.
class RecurrenceStrings : public testing::Test {
protected:
    /// March 2026 starts on a Sunday.
    static Date march(int day) { return dateAt(2026, 3, day, 22); }

    TestEnvironment environment;
};

TEST_F(RecurrenceStrings, RulesAreSortedAndDescribed)
{
    // One rule with its start, and both results expected for it. The last two fields have
    // defaults, so most rows leave them out.
    struct Case {
        // Rows without field names give frequency, interval, days of the week and days of the
        // month, in that order. Weekdays count from 1 for Sunday to 7 for Saturday. A second
        // number picks one of them in the period: {3, 2} is the second Tuesday, {6, -1} the last
        // Friday.
        RecurrencePattern pattern;
        // The day in March 2026, where the 10th is a Tuesday. It is 0 in rows that give a full
        // start date, which then replaces it.
        int startDay;
        // The repeat type the editor would show. It can be Custom even where the text names a
        // plain frequency.
        RepeatType type;
        // Compared after narrow spaces have been replaced, so AM and PM follow an ordinary space
        // here.
        const char* text;
        /// In place of the day in March.
        std::optional<Date> start = std::nullopt;
        // For an all-day event the hours of a rule mean nothing: 9 and 17 then add no times, and
        // the text is "Every Day", while the type stays custom.
        bool allDay = false;
    };
    const RepeatType custom = RepeatType::Custom;
    // A set position of -1 takes the last of these days that a month has: the 31st, the 30th, or
    // February 28 or 29. The rows at the end of the table try this rule from five different
    // starts.
    const RecurrencePattern lateDays{.frequency = Monthly, .daysOfTheMonth = {28, 29, 30, 31}, .setPositions = {-1}};
    // Whether a rule is plain depends on its start. Tuesday in a weekly rule says nothing new from
    // Tuesday the 10th, so it is "Every Week", but Monday has to be named. Monthly from the 15th
    // is plain, while from the 31st it skips shorter months and is custom. Lists are put in order
    // first: days of the year 200, -1, 1, 100, 1 and 0 lose the 0 and the second 1, and read 1,
    // 100, 200 and 1 from the end. Hours 22, 22 and 24 leave just 22, the start's own hour.
    const Case cases[] = {
        {{Daily}, 10, RepeatType::Daily, "Every Day"},
        {{Daily, 3}, 10, custom, "Every 3 Days"},
        {{Weekly, 1, {{3}}}, 10, RepeatType::Weekly, "Every Week"},
        {{Weekly, 2}, 10, RepeatType::Biweekly, "Every 2 Weeks"},
        {{Weekly, 1, {{2}}}, 10, custom, "Every week on Monday"},
        {{Weekly, 1, {{2}, {4}}}, 10, custom, "Every week on Monday and Wednesday"},
        {{Weekly, 3, {{2}, {4}, {7}}}, 10, custom, "Every 3 weeks on Monday, Wednesday, and Saturday"},
        {{Weekly, 1, {{2}, {3}, {4}, {5}, {6}}}, 10, custom, "Every Weekday"},
        {{Weekly, 1, {{7}, {1}}}, 10, custom, "Every Weekend"},
        {{.frequency = Weekly, .daysOfTheWeek = {{2}, {3}, {4}, {5}, {6}}, .hours = {9, 17}},
         10,
         custom,
         "Every Weekday at 9:00 AM and 5:00 PM"},
        {{.frequency = Weekly, .daysOfTheWeek = {{7}, {1}}, .monthsOfTheYear = {1}},
         10,
         custom,
         "Every Weekend in January"},
        {{Weekly, 2, {{2}, {3}, {4}, {5}, {6}}},
         10,
         custom,
         "Every 2 weeks on Monday, Tuesday, Wednesday, Thursday, and Friday"},
        {{Weekly, 2, {{7}, {1}}}, 10, custom, "Every 2 weeks on Saturday and Sunday"},
        {{Monthly}, 15, RepeatType::Monthly, "Every Month"},
        {{Monthly}, 31, custom, "Every month on day 31, skipping shorter months"},
        {{Monthly, 1, {}, {1, 22, -1}}, 10, custom, "Every month on the 1st, 22nd, last day"},
        {{Monthly, 1, {}, {1, 15}}, 1, custom, "Every month on the 1st, 15th"},
        {{Monthly, 1, {}, {-1}}, 31, custom, "Every month on the last day"},
        {{Monthly, 3, {}, {-1}}, 31, custom, "Every 3 months on the last day"},
        {{.frequency = Monthly, .daysOfTheMonth = {28, 29, 30}, .setPositions = {-1}},
         30,
         RepeatType::Monthly,
         "Every Month"},
        {{.frequency = Monthly, .interval = 2, .daysOfTheMonth = {28, 29, 30}, .setPositions = {-1}},
         30,
         custom,
         "Every 2 Months"},
        {{Monthly, 1, {{3, 2}}}, 10, custom, "Every month on the second Tuesday"},
        {{.frequency = Monthly, .interval = 6, .daysOfTheWeek = {{6}}, .setPositions = {-1}},
         27,
         custom,
         "Every 6 months on the last Friday"},
        {{Monthly, 1, {{3, 5}}}, 31, custom, "Every month on the fifth Tuesday"},
        {{.frequency = Monthly, .daysOfTheWeek = {{1}, {2}, {3}, {4}, {5}, {6}, {7}}, .setPositions = {-1}},
         31,
         custom,
         "Every month on the last day"},
        {{.frequency = Yearly, .daysOfTheMonth = {-1}, .monthsOfTheYear = {3}}, 31, RepeatType::Yearly, "Every Year"},
        {{.frequency = Yearly, .monthsOfTheYear = {6, 9}}, 10, custom, "Every year in June and September"},
        {{Yearly, 2, {{5, 4}}}, 26, custom, "Every 2 years on the fourth Thursday of the year"},
        {{Hourly}, 10, custom, ""},

        // A rule is simple only where it says no more than its start: not of times, days of the year or weeks, and
        // not of a day from the end of months that differ in length.
        {{.frequency = Daily, .hours = {22}, .minutes = {0}}, 10, RepeatType::Daily, "Every Day"},
        {{.frequency = Daily, .hours = {9, 17}}, 10, custom, "Every day at 9:00 AM and 5:00 PM"},
        {{.frequency = Daily, .minutes = {30, 0}}, 10, custom, "Every day at 10:00 PM and 10:30 PM"},
        {{.frequency = Daily, .seconds = {0, 30}}, 10, custom, "Every day at 10:00:00 PM and 10:00:30 PM"},
        {{.frequency = Daily, .hours = {9}}, 10, custom, "Every day at 9:00 AM"},
        {{.frequency = Daily, .hours = {22, 22, 24}}, 10, custom, "Every Day"},
        {{.frequency = Weekly, .hours = {9, 17}}, 10, custom, "Every week at 9:00 AM and 5:00 PM"},
        {{.frequency = Weekly, .interval = 2, .daysOfTheWeek = {{2}, {4}}, .hours = {9}},
         10,
         custom,
         "Every 2 weeks on Monday and Wednesday at 9:00 AM"},
        {{.frequency = Monthly, .hours = {9, 21}}, 10, custom, "Every month at 9:00 AM and 9:00 PM"},
        {{.frequency = Daily, .hours = {8, 9, 10}, .minutes = {0, 30}}, 10, custom, "Every day, 6 times a day"},
        {{.frequency = Daily, .daysOfTheYear = {70, 71}}, 10, custom, "Every day on days 70 and 71 of the year"},
        {{.frequency = Daily, .interval = 3, .daysOfTheYear = {-1}, .hours = {9, 17}},
         10,
         custom,
         "Every 3 days on day 1 from the end of the year at 9:00 AM and 5:00 PM"},
        {{.frequency = Yearly, .daysOfTheYear = {200, -1, 1, 100, 1, 0}},
         10,
         custom,
         "Every year on days 1, 100, 200, and 1 from the end of the year"},
        {{.frequency = Yearly, .weeksOfTheYear = {11}}, 10, custom, "Every year in week 11"},
        // The series reads weeks of the year in a yearly rule only: this one falls on every day.
        {{.frequency = Daily, .weeksOfTheYear = {11}}, 10, custom, "Every Day"},
        {{.frequency = Weekly, .daysOfTheMonth = {10}}, 10, custom, "Every week on the 10th"},
        {{.frequency = Yearly, .daysOfTheMonth = {-1}, .monthsOfTheYear = {4, 5}},
         0,
         custom,
         "Every year on the last day of April and May",
         dateAt(2026, 4, 30, 22)},
        {{.frequency = Yearly, .monthsOfTheYear = {4, 10}},
         0,
         custom,
         "Every year in April and October",
         dateAt(2026, 4, 10, 22)},
        {{.frequency = Yearly, .monthsOfTheYear = {4}}, 0, RepeatType::Yearly, "Every Year", dateAt(2026, 4, 10, 22)},
        {{Monthly, 1, {}, {-1}}, 0, custom, "Every month on the last day", dateAt(2026, 2, 28, 22)},
        {{Monthly, 1, {}, {28}}, 0, RepeatType::Monthly, "Every Month", dateAt(2026, 2, 28, 22)},

        // A plain frequency is named only where the series gives what it gives from its start; otherwise the text says
        // what the rule adds, or that it is custom.
        {{Daily, 1, {{2}, {3}, {4}, {5}, {6}}}, 10, custom, "Every Weekday"},
        {{Daily, 1, {{2}}}, 10, custom, "Every week on Monday"},
        {{Daily, 2, {{2}, {6}}}, 10, custom, "Every 2 days on Monday and Friday"},
        {{Daily, 1, {{1}, {2}, {3}, {4}, {5}, {6}, {7}}}, 10, custom, "Every Day"},
        {{.frequency = Daily, .monthsOfTheYear = {1, 7}}, 10, custom, "Every day in January and July"},
        {{.frequency = Daily, .daysOfTheMonth = {1, 15}}, 10, custom, "Every day on the 1st, 15th"},
        {{.frequency = Daily, .hours = {9, 17}}, 10, custom, "Every Day", std::nullopt, true},
        {{.frequency = Daily, .setPositions = {2}, .hours = {9, 17}}, 10, custom, "Custom"},
        {{.frequency = Weekly, .monthsOfTheYear = {1}}, 10, custom, "Every week in January"},
        {{.frequency = Weekly, .daysOfTheWeek = {{2}, {4}, {6}}, .setPositions = {-1}}, 10, custom, "Custom"},
        {{Monthly, 1, {{6}}}, 10, custom, "Every week on Friday"},
        {{Monthly, 2, {{6}}}, 10, custom, "Every 2 months on every Friday"},
        {{Monthly, 2, {{1, 1}, {1, -1}}}, 10, custom, "Every 2 months on the first Sunday and last Sunday"},
        {{Monthly, 1, {{3, -2}}}, 10, custom, "Every month on the second to last Tuesday"},
        // A set position that takes the one day in its place changes nothing.
        {{.frequency = Monthly, .daysOfTheWeek = {{3, 2}}, .setPositions = {1}},
         10,
         custom,
         "Every month on the second Tuesday"},
        {{.frequency = Yearly, .daysOfTheWeek = {{6, -1}}, .monthsOfTheYear = {2}, .setPositions = {-1}},
         10,
         custom,
         "Every year on the last Friday of February"},
        {{.frequency = Yearly, .daysOfTheWeek = {{6, -1}}, .monthsOfTheYear = {2, 8}, .setPositions = {-1}},
         10,
         custom,
         "Custom"},
        {{.frequency = Weekly, .interval = 2, .daysOfTheWeek = {{1}, {1}}, .setPositions = {1}},
         10,
         custom,
         "Every 2 weeks on Sunday"},
        {{Monthly, 1, {{6}}, {13}}, 13, custom, "Every month on the 13th when it falls on a Friday"},
        {{.frequency = Monthly, .daysOfTheWeek = {{2}, {3}, {4}, {5}, {6}}, .setPositions = {-2}},
         30,
         custom,
         "Custom"},
        {{Monthly, 1, {}, {-2}}, 10, custom, "Every month on the 2nd to last day"},
        {{.frequency = Monthly, .monthsOfTheYear = {1, 7}}, 10, custom, "Every month in January and July"},
        {{.frequency = Monthly, .daysOfTheMonth = {10, 15}, .setPositions = {-1}},
         10,
         custom,
         "Every month on the 15th"},
        {{.frequency = Monthly, .daysOfTheMonth = {10, 15}, .setPositions = {-1}},
         15,
         RepeatType::Monthly,
         "Every Month"},
        {{Yearly, 1, {{4}}}, 10, custom, "Every week on Wednesday"},
        {{Yearly, 2, {{4}}}, 10, custom, "Every 2 years on every Wednesday"},
        {{.frequency = Yearly, .daysOfTheWeek = {{5}}, .monthsOfTheYear = {3}},
         12,
         custom,
         "Every year on every Thursday in March"},
        {{Yearly, 1, {{2, 1}}}, 10, custom, "Every year on the first Monday of the year"},
        {{.frequency = Yearly, .daysOfTheWeek = {{5}}, .monthsOfTheYear = {11}, .setPositions = {4}},
         10,
         custom,
         "Every year on the fourth Thursday of November"},
        {{.frequency = Yearly,
          .interval = 4,
          .daysOfTheWeek = {{3}},
          .daysOfTheMonth = {2, 3, 4, 5, 6, 7, 8},
          .monthsOfTheYear = {11}},
         10,
         custom,
         "Every 4 years on the 2nd, 3rd, 4th, 5th, 6th, 7th, 8th of November when it falls on a Tuesday"},
        {{.frequency = Yearly, .daysOfTheWeek = {{2}}, .weeksOfTheYear = {20}},
         10,
         custom,
         "Every year on every Monday in week 20"},
        {{.frequency = Daily, .daysOfTheWeek = {{2}}, .daysOfTheYear = {70, 77}},
         10,
         custom,
         "Every day on Monday on days 70 and 77 of the year"},
        {{.frequency = Yearly, .daysOfTheMonth = {-1}, .monthsOfTheYear = {2}},
         0,
         custom,
         "Every year on the last day of February",
         dateAt(2026, 2, 28, 22)},

        // The last of the 28th to the 31st is the last day of every month, which the editor's monthly rule gives only
        // from the 31st.
        {lateDays, 0, RepeatType::Monthly, "Every Month", dateAt(2026, 1, 31, 22)},
        {lateDays, 0, custom, "Every month on the last day", dateAt(2026, 4, 30, 22)},
        {lateDays, 0, custom, "Every month on the last day", dateAt(2026, 6, 30, 22)},
        {lateDays, 0, custom, "Every month on the last day", dateAt(2028, 2, 29, 22)},
        {lateDays, 0, custom, "Every month on the last day", dateAt(2026, 2, 28, 22)},
        {{.frequency = Monthly, .daysOfTheMonth = {28, 29, 30}, .setPositions = {-1}},
         0,
         custom,
         "Every month on the 30th, or the last day of shorter months",
         dateAt(2026, 2, 28, 22)},
    };
    // Walks the table with both functions. Since the rows share no state, a new one can be put
    // wherever it fits; its text also serves as the message when its type is wrong.
    for (const auto& [pattern, startDay, type, text, start, allDay] : cases) {
        // Built straight from the pattern, so the rule holds fields that the simple constructor
        // used further down does not take, such as hours or set positions.
        const auto rule = make<ZvRecurrenceRule>(pattern);
        // A full date wins over the day in March. It is needed where the month matters: the last
        // day of a month is the 28th from February 2026 but the 29th from February 2028, and both
        // must stay custom.
        const Date date = start.value_or(march(startDay));
        // Missing parts of a time are taken from the start: minutes 30 and 0 with a start at 22:00
        // give 10:00 PM and 10:30 PM. Hours and minutes multiply, so three hours with two minutes
        // make six times, which are counted and not listed.
        EXPECT_EQ(plain(CalStringForRecurrenceRule(rule, date, TimeZone::system(), false, allDay)), text);
        // Judged with the same start and zone as the text. The duplicate and impossible hours 22,
        // 22 and 24 read "Every Day" above but are still custom here, so the type must not be
        // derived from the text.
        EXPECT_EQ(CalGetTypeAndEndDateForRecurrenceRules({rule}, date, TimeZone::system()).type, type) << text;
    }
}

TEST_F(RecurrenceStrings, TheStartIsReadInTheGivenZoneAndNamesKeepTheirCapitals)
{
    // Weekday 3 is Tuesday, the day of March 10, in the system zone.
    const auto rule = make<ZvRecurrenceRule>(RecurrencePattern{Weekly, 1, {{3}}});
    EXPECT_EQ(CalStringForRecurrenceRule(rule, march(10), TimeZone::system(), true), "every week");
    // 22:00 on the 10th is already Wednesday the 11th in GMT. The rule's Tuesday is then no longer
    // the start's own day and has to be named. The flag lowers the first word, but the weekday
    // keeps its capital.
    EXPECT_EQ(CalStringForRecurrenceRule(rule, march(10), TimeZone::gmt(), true), "every week on Tuesday");

    // The words of what a rule adds follow the flag too, but not the times that they name.
    const auto twiceADay = make<ZvRecurrenceRule>(RecurrencePattern{.frequency = Daily, .hours = {9, 17}});
    EXPECT_EQ(plain(CalStringForRecurrenceRule(twiceADay, march(10), TimeZone::system(), true)),
              "every day at 9:00 AM and 5:00 PM");
    // Without a start there are no minutes to go with the hours 9 and 17, so the times are counted
    // instead of written.
    EXPECT_EQ(CalStringForRecurrenceRule(twiceADay, std::nullopt, std::nullopt, false), "Every day, 2 times a day");

    // What has no words follows another word as a phrase: "Repeats on a custom schedule".
    const auto unnamed =
        make<ZvRecurrenceRule>(RecurrencePattern{.frequency = Daily, .setPositions = {2}, .hours = {9, 17}});
    // The second of the times 9 and 17 is picked by the set position, which has no wording. The
    // flag changes more than a capital in this case: it selects a different phrase.
    EXPECT_EQ(CalStringForRecurrenceRule(unnamed, march(10), TimeZone::system(), false), "Custom");
    EXPECT_EQ(CalStringForRecurrenceRule(unnamed, march(10), TimeZone::system(), true), "on a custom schedule");

    environment.setLocale("de_DE");
    // Without a start the weekday cannot be compared with anything, so it is named. Names of days
    // come from the locale, while the sentence around them stays English.
    EXPECT_EQ(CalStringForRecurrenceRule(rule, std::nullopt, std::nullopt, false), "Every week on Dienstag");
}

TEST_F(RecurrenceStrings, NamesFollowAChangeOfLocaleAtOnce)
{
    // The rules are made once, before the locale changes, and reused for all locales. A name kept
    // in the rule or remembered from an earlier call would show up as a word in the wrong
    // language.
    const auto tuesdays = make<ZvRecurrenceRule>(RecurrencePattern{Weekly, 2, {{3}, {5}}});
    const auto secondTuesday = make<ZvRecurrenceRule>(RecurrencePattern{Monthly, 1, {{3, 2}}});
    const auto summer = make<ZvRecurrenceRule>(RecurrencePattern{.frequency = Yearly, .monthsOfTheYear = {6, 9}});
    // Minute 30 goes with both hours, which gives 9:30 and 17:30. The days of the year bring plain
    // numbers into the text, so that their digits are checked as well as those of the times.
    const auto twiceADay = make<ZvRecurrenceRule>(
        RecurrencePattern{.frequency = Daily, .daysOfTheYear = {70, 71}, .hours = {9, 17}, .minutes = {30}});
    // The expected texts follow the order of the rules in the loop below. Names, digits and the
    // clock change with the locale; the ordinal "second" and the joining "and" do not, not even in
    // Japanese or Arabic.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "Every 2 weeks on Tuesday and Thursday|Every month on the second Tuesday|Every year in June and "
                  "September|Every day on days 70 and 71 of the year at 9:30 AM and 5:30 PM"},
        {"en_GB", "Every 2 weeks on Tuesday and Thursday|Every month on the second Tuesday|Every year in June and "
                  "September|Every day on days 70 and 71 of the year at 09:30 and 17:30"},
        {"de_DE", "Every 2 weeks on Dienstag and Donnerstag|Every month on the second Dienstag|Every year in Juni and "
                  "September|Every day on days 70 and 71 of the year at 09:30 and 17:30"},
        {"ja_JP", "Every 2 weeks on 火曜日 and 木曜日|Every month on the second 火曜日|Every year in 6月 and 9月|Every "
                  "day on days 70 and 71 of the year at 9:30 and 17:30"},
        {"ar_EG", "Every 2 weeks on الثلاثاء and الخميس|Every month on the second الثلاثاء|Every year in يونيو and "
                  "سبتمبر|Every day on days ٧٠ and ٧١ of the year at ٩:٣٠\u00a0ص and ٥:٣٠\u00a0م"},
    };
    for (const auto& [locale, expected] : cases) {
        // Takes effect at once: the texts are made right after it, with nothing drained in
        // between.
        environment.setLocale(locale);
        std::vector<std::string> texts;
        for (const auto& rule : {tuesdays, secondTuesday, summer, twiceADay})
            texts.push_back(CalStringForRecurrenceRule(rule, march(10), TimeZone::system(), false));
        // The narrow space in the American times is replaced before comparing. The Arabic times
        // have a no-break space, which the expected text spells out.
        EXPECT_EQ(plain(join(texts, "|")), expected) << locale;
    }
}

TEST_F(RecurrenceStrings, OnlyASimpleRuleReportsItsEnd)
{
    // Sorts rules from a fixed start and turns the type into its title, so that a failed
    // comparison prints words and not a number.
    const auto sorted = [](const std::vector<Ref<ZvRecurrenceRule>>& rules) {
        const auto [type, end] = CalGetTypeAndEndDateForRecurrenceRules(rules, march(10), TimeZone::system());
        return std::pair(CalStringForRepeatType(type), end);
    };
    using Outcome = std::pair<std::string, std::optional<Date>>;
    // One end date, shared by the rules below, so that a missing end in a result is due to the
    // sorting and not to the rule.
    const auto end = ZvRecurrenceEnd::recurrenceEndWithEndDate(march(20));
    const auto daily = make<ZvRecurrenceRule>(Daily, 1, end);

    // No rules at all means "Never", without an end.
    EXPECT_EQ(sorted({}), Outcome("Never", std::nullopt));
    EXPECT_EQ(sorted({daily}), Outcome("Every Day", march(20)));
    // Two rules are custom even when they are the same one twice, and the end they agree on is not
    // reported.
    EXPECT_EQ(sorted({daily, daily}), Outcome("Custom", std::nullopt));
    // The end is dropped along with the plain type: every second day is custom, although the rule
    // does have an end date.
    EXPECT_EQ(sorted({make<ZvRecurrenceRule>(Daily, 2, end)}), Outcome("Custom", std::nullopt));
    // A daily rule is otherwise plain, but an end given as a number of occurrences makes it
    // custom, since the result has room for just a date.
    EXPECT_EQ(sorted({make<ZvRecurrenceRule>(Daily, 1, ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(3))}),
              Outcome("Custom", std::nullopt));
}

TEST_F(RecurrenceStrings, EveryDayOfAMonthHasAnOrdinal)
{
    // The pattern checks the number and accepts whichever of the four endings. Which ending
    // belongs to a day is held by the rule texts above, such as "1st", "22nd", "30th" and "3rd".
    for (int day = 1; day <= 31; ++day)
        EXPECT_THAT(OrdinalStringForNumber(day), testing::MatchesRegex(std::to_string(day) + "(st|nd|rd|th)"));
    // No month has a day 32, and a number past the range gives empty text instead of an ordinal.
    EXPECT_EQ(OrdinalStringForNumber(32), "");
}

} // namespace
} // namespace vesprane
