/*
 * Checks how recurring events expand into occurrences and how edits to one occurrence, to it and
 * the later ones, or to all reach the stored series. The table test imports each rule as a VEVENT
 * and compares the dates that a query gives. The other tests build or import a series, edit an
 * occurrence with a Span, and read the result back through queries, a second store or the database
 * file. Recurrence is StoreTest itself, while Spans adds a prepared series that already has one
 * deleted and one detached day. The last test replays pseudo-random edits against the small model
 * in expectedStarts.
 */
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/StoreTest.h"
#include "platform/tallix/storage/Database.h"

#include <random>

namespace tallix {
namespace {

using Recurrence = StoreTest;

// One row of the table: a DTSTART in New York time, the text that follows "FREQ=" and the dates
// that must come out. The listed dates are only the beginning of the result unless their number
// equals the count after "#".
struct RuleCase {
    const char* start;
    // May run on into further property lines after "\n", as the rows with an EXDATE do.
    const char* rule;
    /// The first occurrences as yymmdd, or with the time where that is not 09:00. A count follows "#" when it ends.
    const char* expected;
};

// The examples of RFC 5545, section 3.8.5.3, and then the rules that are easy to get wrong.
constexpr RuleCase kRuleCases[] = {
    {"19970902T090000", "DAILY;COUNT=10", "970902 970903 970904 #10"},
    {"19970902T090000", "DAILY;UNTIL=19971224T000000Z", "970902 970903 #113"},
    {"19970902T090000", "DAILY;INTERVAL=2", "970902 970904 970906"},
    {"19970902T090000", "DAILY;INTERVAL=10;COUNT=5", "970902 970912 970922 971002 971012 #5"},
    {"19980101T090000", "YEARLY;UNTIL=20000131T140000Z;BYMONTH=1;BYDAY=SU,MO,TU,WE,TH,FR,SA", "980101 980102 #93"},
    {"19980101T090000", "DAILY;UNTIL=20000131T140000Z;BYMONTH=1", "980101 980102 #93"},
    {"19970902T090000", "WEEKLY;COUNT=10", "970902 970909 970916 970923 970930 971007 971014 971021 971028 971104 #10"},
    {"19970902T090000", "WEEKLY;UNTIL=19971224T000000Z", "970902 970909 #17"},
    {"19970902T090000", "WEEKLY;INTERVAL=2;WKST=SU", "970902 970916 970930 971014 971028"},
    {"19970902T090000", "WEEKLY;UNTIL=19971007T000000Z;WKST=SU;BYDAY=TU,TH", "970902 970904 970909 970911 #10"},
    {"19970901T090000", "WEEKLY;INTERVAL=2;UNTIL=19971224T000000Z;WKST=SU;BYDAY=MO,WE,FR",
     "970901 970903 970905 970915 #25"},
    {"19970902T090000", "WEEKLY;INTERVAL=2;COUNT=8;WKST=SU;BYDAY=TU,TH",
     "970902 970904 970916 970918 970930 971002 #8"},
    {"19970905T090000", "MONTHLY;COUNT=10;BYDAY=1FR", "970905 971003 971107 971205 980102 #10"},
    {"19970905T090000", "MONTHLY;UNTIL=19971224T000000Z;BYDAY=1FR", "970905 971003 971107 971205 #4"},
    {"19970907T090000", "MONTHLY;INTERVAL=2;COUNT=10;BYDAY=1SU,-1SU", "970907 970928 971102 971130 980104 980125 #10"},
    {"19970922T090000", "MONTHLY;COUNT=6;BYDAY=-2MO", "970922 971020 971117 971222 980119 980216 #6"},
    {"19970928T090000", "MONTHLY;BYMONTHDAY=-3", "970928 971029 971128 971229 980129 980226"},
    {"19970902T090000", "MONTHLY;COUNT=10;BYMONTHDAY=2,15", "970902 970915 971002 971015 #10"},
    {"19970930T090000", "MONTHLY;COUNT=10;BYMONTHDAY=1,-1", "970930 971001 971031 971101 971130 #10"},
    {"19970910T090000", "MONTHLY;INTERVAL=18;COUNT=10;BYMONTHDAY=10,11,12,13,14,15",
     "970910 970911 970912 970913 970914 970915 990310 #10"},
    {"19970902T090000", "MONTHLY;INTERVAL=2;BYDAY=TU", "970902 970909 970916 970923 970930 971104"},
    {"19970610T090000", "YEARLY;COUNT=10;BYMONTH=6,7", "970610 970710 980610 980710 #10"},
    {"19970310T090000", "YEARLY;INTERVAL=2;COUNT=10;BYMONTH=1,2,3", "970310 990110 990210 990310 010110 #10"},
    {"19970101T090000", "YEARLY;INTERVAL=3;COUNT=10;BYYEARDAY=1,100,200",
     "970101 970410 970719 000101 000409 000718 #10"},
    {"19970519T090000", "YEARLY;BYDAY=20MO", "970519 980518 990517"},
    {"19970512T090000", "YEARLY;BYWEEKNO=20;BYDAY=MO", "970512 980511 990517"},
    {"19970313T090000", "YEARLY;BYMONTH=3;BYDAY=TH", "970313 970320 970327 980305"},
    {"19970605T090000", "YEARLY;BYDAY=TH;BYMONTH=6,7,8", "970605 970612 970619 970626 970703"},
    {"19970902T090000", "MONTHLY;BYDAY=FR;BYMONTHDAY=13\nEXDATE:19970902T130000Z",
     "980213 980313 981113 990813 001013"},
    {"19970913T090000", "MONTHLY;BYDAY=SA;BYMONTHDAY=7,8,9,10,11,12,13", "970913 971011 971108 971213 980110"},
    {"19961105T090000", "YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8", "961105 001107 041102"},
    {"19970904T090000", "MONTHLY;COUNT=3;BYDAY=TU,WE,TH;BYSETPOS=3", "970904 971007 971106 #3"},
    {"19970929T090000", "MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-2", "970929 971030 971127 971230 980129"},
    {"19970902T090000", "HOURLY;INTERVAL=3;UNTIL=19970902T210000Z", "970902 970902.1200 970902.1500 #3"},
    {"19970902T090000", "MINUTELY;INTERVAL=15;COUNT=6", "970902 970902.0915 970902.0930 #6"},
    {"19970902T090000", "MINUTELY;INTERVAL=90;COUNT=4", "970902 970902.1030 970902.1200 970902.1330 #4"},
    {"19970902T160000", "DAILY;BYHOUR=9,10,11,12,13,14,15,16;BYMINUTE=0,20,40",
     "970902.1600 970902.1620 970902.1640 970903"},
    {"19970902T160000", "MINUTELY;INTERVAL=20;BYHOUR=9,10,11,12,13,14,15,16",
     "970902.1600 970902.1620 970902.1640 970903"},
    {"19970805T090000", "WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO", "970805 970810 970819 970824 #4"},
    {"19970805T090000", "WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU", "970805 970817 970819 970831 #4"},
    {"20070115T090000", "MONTHLY;BYMONTHDAY=15,30;COUNT=5", "070115 070130 070215 070315 070330 #5"},

    {"20260306T090000", "WEEKLY;BYDAY=MO,WE,FR;BYSETPOS=-1", "260306 260313 260320"},
    {"20260306T170000", "DAILY;BYHOUR=9,17;BYSETPOS=2", "260306.1700 260307.1700"},
    {"20260131T090000", "DAILY;BYMONTHDAY=-1", "260131 260228 260331"},
    {"20201231T090000", "YEARLY;BYWEEKNO=53", "201231 261231"},
    {"20241230T090000", "YEARLY;BYWEEKNO=1;BYDAY=MO", "241230 251229 270104"},
    {"20240229T090000", "YEARLY", "240229 280229"},
    {"20260307T023000", "DAILY;COUNT=3", "260307.0230 260308.0330 260309.0230 #3"},
    {"20260308T023000", "DAILY;COUNT=2", "260308.0330 260309.0230 #2"},
    {"20260308T010000", "HOURLY;COUNT=4", "260308.0100 260308.0300 260308.0400 260308.0500 #4"},
    {"20260101T090000", "HOURLY;BYMONTH=2;BYMONTHDAY=30", "260101 #1"},
    {"20260101T090000", "SECONDLY;INTERVAL=2;BYSECOND=1", "260101 #1"},
    {"20260430T090000", "YEARLY;BYMONTHDAY=-1", "260430 270430 280430"},
    {"20240229T090000", "YEARLY;BYMONTHDAY=29;COUNT=3", "240229 280229 320229 #3"},
    {"20240201T090000", "YEARLY;BYMONTHDAY=-29,-1;COUNT=4", "240201 240229 250228 260228 #4"},
    {"20260311T000000", "MINUTELY;INTERVAL=5;COUNT=300", "260311.0000 260311.0005 260311.0010 #300"},
    {"20260213T090000", "YEARLY;BYMONTHDAY=13;BYDAY=FR", "260213 320213"},
    {"20260302T090000", "YEARLY;BYMONTHDAY=-1;BYDAY=MO,TU,WE,TH,FR", "260302 260331 270331 280331 310331"},
    {"20260302T090000", "YEARLY;BYMONTHDAY=1,2,3,4,5,6,7;BYDAY=1MO", "260302 #1"},
    {"20240229T090000", "YEARLY;BYMONTH=2;BYMONTHDAY=-1;COUNT=3", "240229 250228 260228 #3"},
    {"20240229T090000", "YEARLY;BYYEARDAY=60;COUNT=3", "240229 250301 260301 #3"},
    {"20260131T090000", "YEARLY;BYMONTHDAY=31;BYMONTH=1,2,3", "260131 260331 270131"},
    // What the descriptions of rules that are not their plain frequency say that they give.
    {"20260306T090000", "DAILY;BYDAY=MO,TU,WE,TH,FR", "260306 260309 260310 260311 260312 260313 260316"},
    {"20260306T090000", "MONTHLY;BYDAY=FR", "260306 260313 260320 260327 260403"},
    {"20260304T090000", "YEARLY;BYDAY=WE", "260304 260311 260318 260325 260401"},
    {"20260310T090000", "WEEKLY;BYMONTHDAY=10", "260310 260410 260510"},
    {"20260330T090000", "MONTHLY;BYMONTHDAY=-2", "260330 260429 260530 260629"},
    {"20260430T090000", "MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1", "260430 260531 260630 260731"},
    {"20260228T090000", "YEARLY;BYMONTH=2;BYMONTHDAY=-1", "260228 270228 280229"},
};

std::string labelOf(const Ref<ZvEvent>& event)
{
    // The time is left out for 09:00 because nearly the whole table starts then. 2 September 1997
    // at 09:00 becomes "970902", and at 09:15 "970902.0915". Seconds are not shown, so a row can't
    // tell apart two occurrences of one minute.
    const CalGregorianDate start = event->startDateGr();
    const std::string day = format("%02d%02d%02d", start.year % 100, start.month, start.day);
    return start.hour == 9 && start.minute == 0 ? day : format("%@.%02d%02d", day, start.hour, start.minute);
}

TEST_F(Recurrence, RulesGiveTheirDatesFromTheStartAndFromTheMiddle)
{
    for (const auto& [start, rule, expected] : kRuleCases) {
        SCOPED_TRACE(rule);
        // The zone matters for the rows around 8 March 2026, when New York skips from 02:00 to
        // 03:00. A daily 02:30 is expected at 03:30 on that day and at 02:30 again on the next,
        // and an hourly rule from 01:00 goes on with 03:00.
        const auto imported = import(vevent(format("DTSTART;TZID=America/New_York:%@\nRRULE:FREQ=%@", start, rule)));
        ASSERT_EQ(imported.size(), 1u);
        const Date first = imported[0]->startDate();
        // Rules with BYHOUR can give many occurrences a day without an end, such as 24 for eight
        // hours with three minutes each, so they are read for 3 days only. The others get 3700
        // days, a little over ten years, which leaves room for rows like 29 February in 2024, 2028
        // and 2032. A new row must have its listed dates, and all that its "#" counts, inside its
        // window.
        const bool isDense = containsText(rule, "BYHOUR");
        const auto events = store->eventsMatchingPredicate({first, first + (isDense ? 3.0 : 3700.0) * kSecondsPerDay});

        auto wanted = split(expected, " ");
        // The count is compared with everything in the window and then taken off, so that only
        // dates remain to be matched by index.
        if (wanted.back().starts_with('#')) {
            EXPECT_EQ(format("#%lu", events.size()), wanted.back());
            wanted.pop_back();
        }
        // Stops here when too few came back, since the loop below indexes events by the position
        // of the wanted date.
        ASSERT_GE(events.size(), wanted.size());
        for (std::size_t index = 0; index < wanted.size(); ++index) {
            EXPECT_EQ(labelOf(events[index]), wanted[index]);
            // A window of zero length at the occurrence's own start makes the store find it
            // without the earlier ones in the range. It must come back alone and equal to the one
            // from the long query, which catches rules that are counted differently when they are
            // entered in the middle.
            const auto alone = store->eventsMatchingPredicate({events[index]->startDate(), events[index]->startDate()});
            EXPECT_TRUE(alone.size() == 1 && alone[0]->isEqual(events[index])) << wanted[index];
        }
        // All rows share one store, so a series that stayed would add its occurrences to the
        // counts of the next row.
        ASSERT_FALSE(store->removeEventSpanError(imported[0], Span::All));
    }
}

// Neither series can be expanded in full: one has no end, and the other's two billion seconds last
// about 63 years from 2000, well past the day that is looked at in 2026.
TEST_F(Recurrence, ARuleForEverySecondIsCutShortButStillShowsOnEveryDay)
{
    import(vevent("DTSTART:20000101T000000\nRRULE:FREQ=SECONDLY") +
           vevent("DTSTART:20000101T000000\nRRULE:FREQ=SECONDLY;COUNT=2000000000"));
    // Each series is held to 1'440 occurrences on the day, as many as it has minutes, where the
    // rule itself names 86'400. The window stops a second before midnight, so the first occurrence
    // of 12 March lies outside it.
    EXPECT_EQ(store->eventsMatchingPredicate({march(11), march(12) - 1.0}).size(), 2 * 1'440u);
    // Over all time there is a bound for each series too, so even the widest query ends.
    EXPECT_LE(store->eventsMatchingPredicate({Date::distantPast(), Date::distantFuture()}).size(), 2 * 20'000u);

    // So is one of any frequency that names several seconds, and what it leaves out still counts.
    const auto own = make<ZvEventStore>(StoreOptions::InMemory);
    // A store of its own keeps the two series above, which also fall on these days, out of the
    // counts.
    ASSERT_EQ(own->importICSDataIntoCalendarOptions(
                     vevent("DTSTART:20260401T000000\nRRULE:FREQ=MINUTELY;BYSECOND=0,30;COUNT=3000"),
                     own->defaultCalendarForNewEvents())
                  .count(),
              1u);
    EXPECT_EQ(own->eventsMatchingPredicate({dateAt(2026, 4, 1), dateAt(2026, 4, 2) - 1.0}).size(), 1 + 1'440u);
    // Two seconds a minute make 2'880 occurrences on 1 April, which leaves 120 of the 3'000 for
    // the first hour of 2 April. The month therefore shows the 1'441 of the first day and those
    // 120. If the ones left out didn't use up the count, the series would run on for longer.
    EXPECT_EQ(own->eventsMatchingPredicate({dateAt(2026, 4, 1), dateAt(2026, 5, 1)}).size(), 1'561u);
}

TEST_F(Recurrence, ASeriesKeepsTheWallClockOfItsOwnZone)
{
    // 09:00 on 2 March is 15:00 in Berlin. New York changes its clocks on 8 March and Berlin on 29
    // March, so the same 15:00 shows as 10:00 for the three weeks between and as 09:00 again on
    // the 30th.
    data.addRepeatingEvent("Call", march(2, 9), 1h, RecurrenceFrequency::Weekly,
                           ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(5),
                           [](ZvEvent& event) { event.setTimeZone(zoneNamed("Europe/Berlin")); });
    EXPECT_THAT(agenda(), ElementsAre("03-02 09:00 Call", "03-09 10:00 Call", "03-16 10:00 Call", "03-23 10:00 Call",
                                      "03-30 09:00 Call"));
}

std::vector<std::string> titlesOn(ZvEventStore& store, Date day)
{
    // The titles keep the order in which the store returns the events, which the callers compare
    // as well. The window runs from the given moment to one second short of 24 hours later, so
    // callers pass the start of a day.
    std::vector<std::string> titles;
    for (const auto& event : store.eventsMatchingPredicate({day, day + (kSecondsPerDay - 1.0)}))
        titles.push_back(event->title());
    return titles;
}

TEST_F(Recurrence, ADayShowsTheSeriesThatAnotherStoreAddsChangesAndRemoves)
{
    data.addRepeatingEvent("Kept", march(2, 9), 1h, RecurrenceFrequency::Weekly);
    data.addRepeatingEvent("Old name", march(2, 10), 1h, RecurrenceFrequency::Weekly);
    data.addRepeatingEvent("Removed", march(2, 11), 1h, RecurrenceFrequency::Weekly);
    // This read has to come before the other store writes: it makes the store expand the day once,
    // so the expectations at the end also show that nothing from that first read lives on.
    ASSERT_THAT(titlesOn(*store, march(9)), ElementsAre("Kept", "Old name", "Removed"));

    const auto& other = data.otherStore();
    const auto theirs = other->eventsMatchingPredicate({march(9), march(10) - 1.0});
    // The indices below rely on the order by start: 0 is "Kept" at 09:00, 1 is "Old name" at 10:00
    // and 2 is "Removed" at 11:00.
    ASSERT_EQ(theirs.size(), 3u);
    theirs[1]->setTitle("New name");
    ASSERT_FALSE(other->saveEventSpanError(theirs[1], Span::All));
    ASSERT_FALSE(other->removeEventSpanError(theirs[2], Span::All));
    const auto added = ZvEvent::eventWithEventStore(other);
    added->setTitle("Added");
    added->setCalendar(other->defaultCalendarForNewEvents());
    // The new series starts on 2 March, a week before the day that is looked at, so it shows there
    // only through its rule. Noon puts it behind the other titles.
    added->setStartDate(march(2, 12));
    added->setEndDate(march(2, 13));
    added->addRecurrenceRule(make<ZvRecurrenceRule>(RecurrenceFrequency::Weekly, 1));
    ASSERT_FALSE(other->saveEventSpanError(added, Span::All));

    EXPECT_THAT(titlesOn(*store, march(9)), ElementsAre("Kept", "New name", "Added"));
    // 10 March is a Tuesday and all the series fall on Mondays, so a title here would be a stray
    // occurrence.
    EXPECT_THAT(titlesOn(*store, march(10)), IsEmpty());
}

TEST_F(Recurrence, ADateAddedBeforeTheStartShowsOnItsOwnDay)
{
    import(vevent("SUMMARY:Early\nDTSTART;TZID=America/New_York:20260310T090000\nDURATION:PT1H\n"
                  "RRULE:FREQ=WEEKLY;COUNT=2\nRDATE;TZID=America/New_York:20260303T090000"));
    // The added date lies a week before DTSTART, so a search that begins at the start of the
    // series would miss it.
    EXPECT_THAT(titlesOn(*store, march(3)), ElementsAre("Early"));
    EXPECT_THAT(titlesOn(*store, march(2)), IsEmpty());
    EXPECT_THAT(titlesOn(*store, march(10)), ElementsAre("Early"));
}

TEST_F(Recurrence, APinnedRuleFallsOnTheEndOfShorterMonthsAndFollowsALaterStart)
{
    const auto event = data.newEvent("Rent", dateAt(2026, 1, 31, 9));
    const auto rule =
        make<ZvRecurrenceRule>(RecurrenceFrequency::Monthly, 1, ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(3));
    // The order is the point of the test: the rule is pinned while the event starts on the 31st,
    // and the start moves to the 30th only afterwards. The last occurrence must then be 30 March,
    // not 31 March, and February still gets its last day, where a plain monthly rule on the 30th
    // would skip the month.
    rule->pinToEndsOfMonthsWithCalendarItem(event);
    event->addRecurrenceRule(rule);
    move(event, dateAt(2026, 1, 30, 9));
    save(event);
    EXPECT_THAT(agenda(), ElementsAre("01-30 09:00 Rent", "02-28 09:00 Rent", "03-30 09:00 Rent"));
}

/// Five mornings from 9 March on, of which the 12th is deleted and the 13th is detached.
class Spans : public StoreTest {
public:
    // Leaves "Run" at 07:00 on the 9th, 10th and 11th and "Race" at 10:00 on the 14th. The rule
    // still counts five: the deleted 12th and the detached 13th use up two of them.
    Spans()
    {
        data.addRepeatingEvent("Run", march(9, 7), 1h, RecurrenceFrequency::Daily,
                               ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(5));
        // EXPECT is used because a constructor can't contain the fatal ASSERT macros, which return
        // from the function.
        EXPECT_FALSE(store->removeEventSpanError(run(12), Span::ThisOccurrence));
        const auto last = run(13);
        last->setTitle("Race");
        // The 14th is a day that the rule itself doesn't reach, so "Race" can't be confused with
        // an occurrence in its regular place.
        move(last, march(14, 10));
        save(last);
    }

    // Looks the occurrence up by title and day, so it no longer finds one that a test has renamed
    // or moved to another day.
    Ref<ZvEvent> run(int day) const { return data.occurrence("Run", march(day)); }
    Ref<ZvEvent> race() const { return data.occurrence("Race", march(14)); }
};

TEST_F(Spans, OneOccurrenceIsDetachedAndStaysTheSameOccurrence)
{
    const auto event = run(10);
    // Fetched before the edit below, so it still has the 07:00 start when its own change is saved
    // later.
    const auto stale = run(10);
    const ZvOccurrenceSet shown{event, run(9)};
    move(event, march(10, 18));
    save(event);

    EXPECT_THAT(agenda(), ElementsAre("03-09 07:00 Run", "03-10 18:00 Run", "03-11 07:00 Run", "03-14 10:00 Race"));
    EXPECT_TRUE(event->isDetached());
    EXPECT_FALSE(event->hasRecurrenceRules());
    // The set was filled when the 10th was at 07:00, and must still recognise it as a detached
    // event at 18:00. The 11th shows that belonging to the same series isn't enough.
    EXPECT_TRUE(shown.contains(run(10)));
    EXPECT_FALSE(shown.contains(run(11)));

    stale->setLocation("Park");
    save(stale);
    // Saving the older object writes its new location but takes over the stored 18:00 rather than
    // bringing 07:00 back. The agenda stays at four lines, so no second copy of the 10th appears
    // either.
    EXPECT_EQ(stale->startDate(), march(10, 18));
    EXPECT_EQ(agenda().size(), 4u);
}

TEST_F(Spans, ASaveRewritesOnlyTheDetachedOccurrencesThatItChanges)
{
    const auto early = run(9);
    early->setTitle("Warm-up");
    save(early);

    // Every write gives a row the revision of its transaction, so a row that is written again shows it.
    const auto detachedRows = [&] {
        std::vector<std::string> rows;
        // Reads the rows from the database itself, since the store's own events could not show
        // whether an unchanged row was written again.
        Database file(ZvEventStore::defaultPath(), Database::Access::ReadOnly);
        for (auto row = file.query("SELECT id, revision, modified, starts, title, details FROM items "
                                   "WHERE parent IS NOT NULL ORDER BY id");
             row.next();)
            rows.push_back(format("%@ %@ %@ %@ %@ %@", row.text(0), row.text(1), row.text(2), row.text(3), row.text(4),
                                  row.text(5)));
        return rows;
    };
    const auto before = detachedRows();
    // The rows are those of "Race", detached first, and "Warm-up". The deleted 12th has no row of
    // its own here. The comparisons by position below rely on this order by id.
    ASSERT_EQ(before.size(), 2u);

    const auto race = this->race();
    race->setTitle("Sprint");
    save(race);
    const auto after = detachedRows();
    EXPECT_NE(after.front(), before.front());
    EXPECT_EQ(after.back(), before.back());

    const auto newlyDetached = run(10);
    // Only the time changes, so this third row has no title of its own, which matters when the
    // series is renamed below.
    move(newlyDetached, march(10, 18));
    save(newlyDetached);
    const auto latest = detachedRows();
    ASSERT_EQ(latest.size(), 3u);
    EXPECT_EQ(latest[0], after[0]);
    EXPECT_EQ(latest[1], after[1]);

    // The occurrences that have a title of their own keep it, and so their rows.
    const auto series = run(11);
    series->setTitle("Swim");
    save(series, Span::All);
    const auto renamed = detachedRows();
    ASSERT_EQ(renamed.size(), 3u);
    EXPECT_EQ(renamed[0], latest[0]);
    EXPECT_EQ(renamed[1], latest[1]);
    // The 10th still took its title from the series, so it becomes "Swim" and its row has to be
    // written.
    EXPECT_NE(renamed[2], latest[2]);

    EXPECT_THAT(agenda(),
                ElementsAre("03-09 07:00 Warm-up", "03-10 18:00 Swim", "03-11 07:00 Swim", "03-14 10:00 Sprint"));
}

TEST_F(Recurrence, ALongSeriesKeepsEveryChangeToItsOwnLargeRecord)
{
    // Every other day from 1 January is detached, which makes the series' record list hundreds of keys.
    std::string file = vevent("UID:long\nDTSTART:20260101T090000\nDURATION:PT1H\nRRULE:FREQ=DAILY\nSUMMARY:Daily");
    for (int day = 0; day < 900; day += 2) {
        // Calendar arithmetic carries the day number over month ends: day 68 is 10 March and day
        // 70 is 12 March, which the expected titles below use.
        const CalGregorianDate date = CalGregorianDateAddUnits({2026, 1, 1}, {.days = day});
        const std::string key = format("%04d%02d%02d", date.year, date.month, date.day);
        // The shared UID ties each component to the series, and RECURRENCE-ID names the regular
        // 09:00 start that the 11:00 event replaces. The 450 of them and the series itself count
        // as one imported event.
        file += vevent(format("UID:long\nRECURRENCE-ID:%@T090000\nDTSTART:%@T110000\nDURATION:PT1H\nSUMMARY:Moved %d",
                              key, key, day));
    }
    ASSERT_EQ(import(file).size(), 1u);
    const auto lastDays = [&] {
        // Takes the last three lines up to 13 March, and needs at least that many to be there.
        const auto lines = agenda(march(13));
        return std::vector<std::string>(lines.end() - 3, lines.end());
    };
    ASSERT_THAT(lastDays(), ElementsAre("03-10 11:00 Moved 68", "03-11 09:00 Daily", "03-12 11:00 Moved 70"));

    ASSERT_FALSE(store->removeEventSpanError(data.occurrence("Daily", march(11)), Span::ThisOccurrence));
    const auto moved = data.occurrence("Moved 68", march(10));
    moved->setTitle("Renamed");
    save(moved);
    EXPECT_THAT(lastDays(), ElementsAre("03-09 09:00 Daily", "03-10 11:00 Renamed", "03-12 11:00 Moved 70"));

    // A newly made store has to load the series from storage, so this shows that the deletion was
    // written into the large record and not just applied in the first store.
    EXPECT_THAT(make<ZvEventStore>()->eventsMatchingPredicate({march(11), march(12) - 1.0}), IsEmpty());
}

TEST_F(Spans, TheFutureHalfTakesItsCountAndItsExceptionsAlong)
{
    const auto event = run(11);
    const ZvOccurrenceSet shown{event};
    event->setLocation("Park");
    event->setTitle("Jog");
    move(event, march(11, 8));
    save(event, Span::ThisAndFuture);

    EXPECT_THAT(agenda(), ElementsAre("03-09 07:00 Run", "03-10 07:00 Run", "03-11 08:00 Jog", "03-14 10:00 Race"));
    // The count of five is split at the 11th: two for the 9th and 10th, three for the 11th, the
    // deleted 12th and the detached 13th. If the two exceptions weren't counted, the later series
    // would run past its old end.
    EXPECT_EQ(run(9)->recurrenceRules()[0]->recurrenceEnd()->occurrenceCount(), 2);
    EXPECT_EQ(event->recurrenceRules()[0]->recurrenceEnd()->occurrenceCount(), 3);
    EXPECT_NE(event->uniqueId(), run(9)->uniqueId());
    // "Race" now belongs to the later series. It keeps the title and time that it was given
    // itself, but takes the new location, which it had not changed.
    EXPECT_EQ(race()->uniqueId(), event->uniqueId());
    EXPECT_EQ(race()->location(), "Park");
    EXPECT_EQ(run(10)->location(), "");
    // The later series has a new unique id, yet a set that was filled before the split still has
    // to find the occurrence.
    EXPECT_TRUE(shown.contains(data.stored(event)));
}

TEST_F(Spans, AllOccurrencesMoveTogetherWithTheirExceptions)
{
    const auto event = run(10);
    event->setAllDay(true);
    save(event, Span::All);
    // The starts change from 07:00 to 00:00, and the deletion of the 12th must follow, or that day
    // would show again. "Race" keeps its own time.
    EXPECT_THAT(agenda(), ElementsAre("03-09 00:00 Run", "03-10 00:00 Run", "03-11 00:00 Run", "03-14 10:00 Race"));
}

TEST_F(Spans, AnotherCalendarTakesTheWholeSeries)
{
    const auto event = run(10);
    event->setCalendar(data.workCalendar());
    // A series lies in one calendar as a whole, so even a save for this occurrence alone moves all
    // of it and detaches nothing.
    save(event, Span::ThisOccurrence);
    EXPECT_FALSE(event->isDetached());
    EXPECT_EQ(run(9)->calendar(), data.workCalendar());
    EXPECT_EQ(race()->calendar(), data.workCalendar());
}

TEST_F(Spans, DroppingTheRuleEndsTheSeriesWithThisOccurrence)
{
    const auto event = run(10);
    event->setRecurrenceRules({});
    save(event, Span::ThisAndFuture);
    // The 10th stays as a single event, while the 11th and the detached "Race" go with the rule
    // that they came from.
    EXPECT_THAT(agenda(), ElementsAre("03-09 07:00 Run", "03-10 07:00 Run"));
    EXPECT_TRUE(event->refresh());
}

TEST_F(Spans, RemovingTakesExactlyItsSpanAndLeavesNoEmptySeries)
{
    const auto later = race();
    // Read now, because the removal below takes this event out of its store.
    const std::string uid = later->uniqueId();
    ASSERT_FALSE(store->removeEventSpanError(run(11), Span::ThisAndFuture));
    EXPECT_THAT(agenda(), ElementsAre("03-09 07:00 Run", "03-10 07:00 Run"));
    // The 13th lies in the removed span although it is detached and was moved to the 14th. An
    // object that is still held learns of it by losing its store.
    EXPECT_FALSE(later->eventStore());

    ASSERT_FALSE(store->removeEventSpanError(run(9), Span::ThisOccurrence));
    // With the first occurrence gone, the series is represented by the next one that is left, on
    // the 10th.
    EXPECT_EQ(store->eventWithUniqueId(uid)->startDate(), march(10, 7));
    ASSERT_FALSE(store->removeEventSpanError(run(10), Span::ThisOccurrence));
    // Importing the same UID again gives a new event, which shows that no series without
    // occurrences was left under it.
    EXPECT_EQ(import(vevent("UID:" + uid + "\nDTSTART:20260401T090000")).size(), 1u);
}

TEST_F(Spans, RemovingAllFromADetachedOccurrenceTakesTheSeries)
{
    ASSERT_FALSE(store->removeEventSpanError(race(), Span::All));
    EXPECT_THAT(agenda(), IsEmpty());
}

TEST_F(Recurrence, NamedDaysAndTheEndFollowAMovedOccurrence)
{
    struct Case {
        const char* recurrence;
        Date from;
        Date to;
        std::vector<std::string> expected;
    };
    // The weekly rule on Mondays must turn to Tuesdays. The daily one has to shift its UNTIL by
    // the two hours, or 4 March at 11:00 would fall behind the end. Moving the first Monday, 6
    // April, to the 1st makes it the first Wednesday: May's exception follows from the 4th to the
    // 6th, and June falls on the 3rd. In the last row the moved occurrence is the added date, and
    // the weekly one after it moves along. The events have no title, hence the space at the end of
    // each line.
    const Case cases[] = {
        {"WEEKLY;BYDAY=MO;COUNT=3", march(9, 9), march(10, 9), {"03-02 09:00 ", "03-10 09:00 ", "03-17 09:00 "}},
        {"DAILY;UNTIL=20260304T090000", march(3, 9), march(3, 11), {"03-02 09:00 ", "03-03 11:00 ", "03-04 11:00 "}},
        {"MONTHLY;BYDAY=1MO;COUNT=4\nEXDATE:20260504T090000",
         dateAt(2026, 4, 6, 9),
         dateAt(2026, 4, 1, 9),
         {"03-02 09:00 ", "04-01 09:00 ", "06-03 09:00 "}},
        {"WEEKLY;COUNT=2\nRDATE:20260304T090000",
         march(4, 9),
         march(4, 10),
         {"03-02 09:00 ", "03-04 10:00 ", "03-09 10:00 "}},
    };
    for (const auto& [recurrence, from, to, expected] : cases) {
        import(vevent(format("DTSTART:20260302T090000\nDURATION:PT1H\nRRULE:FREQ=%@", recurrence)));
        const auto event = data.occurrence("", from);
        move(event, to);
        save(event, Span::ThisAndFuture);
        EXPECT_EQ(agenda(), expected) << recurrence;
        // The save may have split the series in two, so everything that is stored is removed
        // before the next row is imported.
        for (const auto& left : data.storedEvents())
            ASSERT_FALSE(data.otherStore()->removeEventSpanError(left, Span::All));
    }
}

TEST_F(Recurrence, TheEarlierHalfDoesNotGrowBackWhenItMovesToAnEarlierHour)
{
    const auto first = data.addRepeatingEvent("Run", march(9, 7), 1h, RecurrenceFrequency::Daily);
    ASSERT_FALSE(store->removeEventSpanError(data.occurrence("Run", march(11)), Span::ThisAndFuture));
    // The series now ends before the 11th. If that end stayed a fixed moment just before 07:00, an
    // occurrence at 06:00 on the 11th would fit in again.
    move(first, march(9, 6));
    save(first, Span::ThisAndFuture);
    EXPECT_THAT(agenda(), ElementsAre("03-09 06:00 Run", "03-10 06:00 Run"));
}

TEST_F(Recurrence, AnAnswerForAllReachesTheOccurrencesThatWereAnsweredAlone)
{
    const auto first = data.addInvitation("Sync", march(9, 9), 1h, ParticipantStatus::Pending, [](ZvEvent& event) {
        event.addRecurrenceRule(make<ZvRecurrenceRule>(RecurrenceFrequency::Daily, 1));
    });
    const auto answer = [&](const Ref<ZvEvent>& event, ParticipantStatus status, Span span) {
        event->setParticipationStatus(status);
        save(event, span);
    };
    // While the invitation is unanswered the first answer has to be for the whole series. After
    // that, single occurrences can be answered.
    EXPECT_TRUE(first->responseMustApplyToAll());
    answer(first, ParticipantStatus::Accepted, Span::All);
    EXPECT_FALSE(first->responseMustApplyToAll());

    const auto second = data.occurrence("Sync", march(10));
    answer(second, ParticipantStatus::Declined, Span::ThisOccurrence);
    // The occurrence has its own answer but still reports the one of its series.
    EXPECT_EQ(second->_parentParticipationStatus(), ParticipantStatus::Accepted);
    store->setShowDeclinedEvents(false);
    EXPECT_FALSE(data.occurrence("Sync", march(10)));

    // An answer for all replaces the one given alone, unlike a title, which a detached occurrence
    // keeps. As the 10th is no longer declined, it can be found again.
    answer(first, ParticipantStatus::Tentative, Span::All);
    EXPECT_EQ(data.stored(second)->selfParticipantStatus(), ParticipantStatus::Tentative);
}

/// The starts that should be left after one occurrence was moved by some seconds, or removed.
std::multiset<Date> expectedStarts(const std::vector<Ref<ZvEvent>>& events, std::size_t chosen, Span span,
                                   std::optional<double> shift)
{
    // A multiset, because two occurrences may share a start and losing one of them must show. With
    // five plain occurrences of one series, index 2 chosen and ThisAndFuture, a shift of 300 moves
    // the starts of 2, 3 and 4 by five minutes, and no shift leaves just 0 and 1.
    std::multiset<Date> starts;
    for (std::size_t index = 0; index < events.size(); ++index) {
        // Compares by index, so the events have to be in the order of the query. A series that an
        // earlier edit split off has its own unique id and stays out of the span.
        const bool isInSpan = events[index]->uniqueId() == events[chosen]->uniqueId() &&
                              (index == chosen || span == Span::All || (span == Span::ThisAndFuture && index > chosen));
        // Detached occurrences keep their start when the series moves, and moving a detached one
        // moves nothing else. A removal makes no such difference and takes the whole span.
        const bool moves =
            index == chosen || (isInSpan && !events[index]->isDetached() && !events[chosen]->isDetached());
        if (shift || !isInSpan)
            starts.insert(events[index]->startDate() + (moves ? shift.value_or(0) : 0));
    }
    return starts;
}

TEST_F(Recurrence, NoRunOfEditsLosesOrDoublesAnOccurrence)
{
    constexpr const char* kRules[] = {
        "DAILY;UNTIL=20260316T235959",
        "WEEKLY;BYDAY=MO,WE,FR;COUNT=12",
        "WEEKLY;INTERVAL=2;BYDAY=MO,SU;UNTIL=20260601T235959",
        "MONTHLY;BYDAY=1MO,-1FR;COUNT=9",
        "WEEKLY;COUNT=6\nRDATE:20260226T090000,20260304T090000,20260501T090000",
    };
    // The engine starts from its default seed, so each run makes the same edits and a failure at a
    // traced round and step can be repeated.
    std::minstd_rand random;
    for (std::size_t round = 0; round < 60; ++round) {
        const auto own = make<ZvEventStore>(StoreOptions::InMemory);
        ASSERT_EQ(own->importICSDataIntoCalendarOptions(
                         vevent(format("DTSTART;TZID=America/New_York:20260302T090000\nRRULE:FREQ=%@",
                                       kRules[round % std::size(kRules)])),
                         own->defaultCalendarForNewEvents())
                      .count(),
                  1u);
        // Begins before March for the added date of 26 February. All the rules end in 2026, so no
        // occurrence can enter or leave at the edges of the window.
        const ZvEventPredicate everything{dateAt(2026, 1, 1), dateAt(2028, 1, 1)};

        auto events = own->eventsMatchingPredicate(everything);
        for (int step = 0; step < 8 && !events.empty(); ++step) {
            SCOPED_TRACE(format("round %lu, step %d", round, step));
            const std::size_t chosen = random() % events.size();
            // A copy of the reference, since events is replaced after the edit while the edited
            // event is still needed for the last check.
            const auto event = events[chosen];
            const auto span = static_cast<Span>(random() % 3);
            // About one edit in four is a removal. Eight shifts of five minutes add up to 40
            // minutes at most, so a 09:00 occurrence never changes its day.
            const auto shift = random() % 4 == 0 ? std::nullopt : std::optional(random() % 2 ? 300.0 : -300.0);
            // Must be worked out before the event is moved, because events holds the same object
            // and its shift would otherwise be added twice.
            const auto expected = expectedStarts(events, chosen, span, shift);

            move(event, event->startDate() + shift.value_or(0));
            ASSERT_FALSE(shift ? own->saveEventSpanError(event, span) : own->removeEventSpanError(event, span));
            events = own->eventsMatchingPredicate(everything);
            std::multiset<Date> starts;
            for (const auto& left : events)
                starts.insert(left->startDate());
            ASSERT_EQ(starts, expected);
            // A saved occurrence must still be recognised after a split or a detachment, and a
            // removed one must not be.
            EXPECT_EQ(ZvOccurrenceSet(events.begin(), events.end()).contains(event), shift.has_value());
        }
    }
}

} // namespace
} // namespace tallix
