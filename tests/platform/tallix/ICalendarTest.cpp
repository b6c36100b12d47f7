/*
 * Checks iCalendar text against a calendar store: which occurrences a file gives, and whether an
 * export gives the same ones when it is read again. Text goes into the fixture's store, comes back
 * out through exportToICS and is imported into a second store in memory, which is then compared
 * with the first. Tests share the fixture's store between their steps, so steps that compare its
 * whole contents remove their event before the next one. Expected times are on the store's clock,
 * New York time: 13:00Z on 11 March 2026 is 09:00, as summer time began there on 8 March.
 */
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/StoreTest.h"
#include "platform/tallix/objects/ItemState.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>

namespace tallix {
namespace {

// The clock of this zone is 2:20 ahead of GMT in winter and 3:20 in summer, changing on the last
// Sundays of March and October. Because of the odd twenty minutes, a reader that passes over the
// definition and takes a whole-hour zone instead cannot hit the expected times.
constexpr const char* kIslandZone = "BEGIN:VTIMEZONE\nTZID:Island Time\n"
                                    "BEGIN:STANDARD\nDTSTART:16011028T030000\nTZOFFSETFROM:+0320\nTZOFFSETTO:+0220\n"
                                    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\nEND:STANDARD\n"
                                    "BEGIN:DAYLIGHT\nDTSTART:16010325T020000\nTZOFFSETFROM:+0220\nTZOFFSETTO:+0320\n"
                                    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\nEND:DAYLIGHT\nEND:VTIMEZONE\n";
/// Its name ends in an abbreviation that the system knows for another zone.
constexpr const char* kOfficeZone = "BEGIN:VTIMEZONE\nTZID:Head Office/CST\nBEGIN:STANDARD\nDTSTART:19700101T000000\n"
                                    "TZOFFSETFROM:+0800\nTZOFFSETTO:+0800\nEND:STANDARD\nEND:VTIMEZONE\n";

// Adds the comparison of whole stores to the common fixture. The plain tests use it directly, and
// the table of files uses it through CalendarFiles.
class ICalendar : public StoreTest {
public:
    /// Every stored value of every occurrence, but for those that only mean something within one database.
    static std::vector<ItemRecord> contentsOf(const Ref<ZvEventStore>& source)
    {
        std::vector<ItemRecord> records;
        // Only occurrences within 2026 are compared, so an event for expectRoundTrip has to lie in
        // that year; a difference in a later year would go unnoticed.
        for (const auto& event : source->eventsMatchingPredicate({dateAt(2026, 1, 1), dateAt(2027, 1, 1)})) {
            ItemRecord& record = records.emplace_back(event->state().stored().values());
            // Two databases number their rows independently, so equal events would differ here if
            // these fields were kept.
            record.rowID = record.parentID = record.calendarID = 0;
            record.lineage = 0;
            for (AttachmentRecord& attachment : record.attachments)
                attachment.uuid.clear();
        }
        return records;
    }

    // Exports the event, imports the text into an empty store and compares both stores as a whole.
    // The event must therefore be the only one in the fixture's store, along with its own changed
    // occurrences. It is deleted at the end, so calls can follow one another but the event cannot
    // be used afterwards.
    void expectRoundTrip(const Ref<ZvEvent>& event) const
    {
        const std::string file = event->exportToICS();
        // A store that already knows the identifier would leave an event of the same version as it
        // is, and the comparison would then prove nothing about the text.
        const auto copy = make<ZvEventStore>(StoreOptions::InMemory);
        const auto imported =
            copy->importICSDataIntoCalendarOptions(file, copy->defaultCalendarForNewEvents()).events();
        // An import lists a series once, however many occurrences or overrides it has.
        ASSERT_EQ(imported.size(), 1u) << file;
        // Equality of events is not equality of contents: the copy belongs to another store and
        // must not pass for the original.
        EXPECT_FALSE(imported[0]->isEqual(event));
        // The second export has to repeat the first byte for byte, which also catches values that
        // are written in a changed form but still read alike.
        EXPECT_EQ(imported[0]->exportToICS(), file);
        EXPECT_TRUE(contentsOf(copy) == contentsOf(store)) << file;
        ASSERT_FALSE(store->removeEventSpanError(event, Span::All));
    }
};

/// The occurrences of a file, and what they are after a round trip through export: "MM-DD HH:MM-HH:MM Title" in the
/// store's zone, with the year where it is not 2026. Every event has the identifier "e".
struct FileCase {
    // The text goes after a UID:e line into a single vevent call, so a row that needs more
    // components closes the first one itself and leaves its last one open. Another component with
    // UID:e is an override of the same series; one with another identifier is an event of its own.
    const char* components;
    // The order counts: it is the order in which the store returns the occurrences.
    std::vector<std::string> expected;
};

// For a half-hourly rule with COUNT=10 from midnight on 8 March, 00:00 to 01:30 give four times,
// 02:00 and 02:30 do not exist, and 03:00 to 05:30 give the other six. In Santiago the skipped
// hour is the first of 6 September: 23:00 and 23:30 are followed by 01:00, which is 00:00 in New
// York, so the expected list shows no gap. A rule needs COUNT or UNTIL here, because the test asks
// for occurrences up to the year 9999.
const FileCase kFileCases[] = {
    // Exclusions remove added periods as they remove added dates.
    {"DTSTART:20260311T130000Z\nDURATION:PT1H\nSUMMARY:P\nRDATE;VALUE=PERIOD:20260312T180000Z/PT2H\n"
     "EXDATE:20260312T180000Z",
     {"03-11 09:00-10:00 P"}},
    {"DTSTART:20260311T130000Z\nDURATION:PT1H\nSUMMARY:P\nRDATE:20260312T180000Z\nEXDATE:20260312T180000Z",
     {"03-11 09:00-10:00 P"}},
    // An added period of no length is an occurrence of no length, however it says so.
    {"DTSTART:20260311T130000Z\nDURATION:PT1H\nSUMMARY:P\nRDATE;VALUE=PERIOD:20260312T180000Z/PT0S",
     {"03-11 09:00-10:00 P", "03-12 14:00-14:00 P"}},
    {"DTSTART:20260311T130000Z\nDURATION:PT1H\nSUMMARY:P\nRDATE;VALUE=PERIOD:20260312T180000Z/20260312T170000Z",
     {"03-11 09:00-10:00 P", "03-12 14:00-14:00 P"}},
    // Times that the clock skips in spring are left out and not counted by a rule that gives several in a day.
    {"DTSTART;TZID=America/New_York:20260308T000000\nSUMMARY:M\nRRULE:FREQ=MINUTELY;INTERVAL=30;COUNT=10",
     {"03-08 00:00-00:00 M", "03-08 00:30-00:30 M", "03-08 01:00-01:00 M", "03-08 01:30-01:30 M", "03-08 03:00-03:00 M",
      "03-08 03:30-03:30 M", "03-08 04:00-04:00 M", "03-08 04:30-04:30 M", "03-08 05:00-05:00 M",
      "03-08 05:30-05:30 M"}},
    {"DTSTART;TZID=America/New_York:20260308T013000\nSUMMARY:M\nRRULE:FREQ=MINUTELY;INTERVAL=15;COUNT=8",
     {"03-08 01:30-01:30 M", "03-08 01:45-01:45 M", "03-08 03:00-03:00 M", "03-08 03:15-03:15 M", "03-08 03:30-03:30 M",
      "03-08 03:45-03:45 M", "03-08 04:00-04:00 M", "03-08 04:15-04:15 M"}},
    {"DTSTART;TZID=America/New_York:20260308T010000\nSUMMARY:S\nRRULE:FREQ=SECONDLY;INTERVAL=1800;COUNT=6",
     {"03-08 01:00-01:00 S", "03-08 01:30-01:30 S", "03-08 03:00-03:00 S", "03-08 03:30-03:30 S", "03-08 04:00-04:00 S",
      "03-08 04:30-04:30 S"}},
    {"DTSTART;TZID=America/New_York:20260308T010000\nSUMMARY:H\nRRULE:FREQ=HOURLY;COUNT=3",
     {"03-08 01:00-01:00 H", "03-08 03:00-03:00 H", "03-08 04:00-04:00 H"}},
    {"DTSTART;TZID=America/New_York:20260308T010000\nSUMMARY:D\nRRULE:FREQ=DAILY;BYHOUR=1,2,3;BYMINUTE=0,30;COUNT=5",
     {"03-08 01:00-01:00 D", "03-08 01:30-01:30 D", "03-08 03:00-03:00 D", "03-08 03:30-03:30 D",
      "03-09 01:00-01:00 D"}},
    // Where the clock skips the first hour of a day, or the last one.
    {"DTSTART;TZID=America/Santiago:20260905T230000\nSUMMARY:N\nRRULE:FREQ=MINUTELY;INTERVAL=30;COUNT=4",
     {"09-05 23:00-23:00 N", "09-05 23:30-23:30 N", "09-06 00:00-00:00 N", "09-06 00:30-00:30 N"}},
    {"DTSTART;TZID=America/Nuuk:20260328T220000\nSUMMARY:N\nRRULE:FREQ=MINUTELY;INTERVAL=30;COUNT=6",
     {"03-28 20:00-20:00 N", "03-28 20:30-20:30 N", "03-28 21:00-21:00 N", "03-28 21:30-21:30 N", "03-28 22:00-22:00 N",
      "03-28 22:30-22:30 N"}},
    // A rule that gives one time a day puts a skipped time off, as the start is.
    {"DTSTART;TZID=America/New_York:20260307T023000\nSUMMARY:D\nRRULE:FREQ=DAILY;COUNT=2",
     {"03-07 02:30-02:30 D", "03-08 03:30-03:30 D"}},
    // A start that the clock skips is put off to the time after the skip, where no rule, added date or count gives
    // it again; an exclusion of either time is one of the start.
    {"DTSTART;TZID=America/New_York:20260308T023000\nSUMMARY:M\nRRULE:FREQ=MINUTELY;INTERVAL=20;COUNT=4",
     {"03-08 03:10-03:10 M", "03-08 03:30-03:30 M", "03-08 03:50-03:50 M", "03-08 04:10-04:10 M"}},
    {"DTSTART;TZID=America/New_York:20260308T023000\nSUMMARY:D\nRRULE:FREQ=DAILY;BYHOUR=3;BYMINUTE=30;COUNT=3",
     {"03-08 03:30-03:30 D", "03-09 03:30-03:30 D", "03-10 03:30-03:30 D"}},
    {"DTSTART;TZID=America/New_York:20260308T023000\nSUMMARY:R\nRRULE:FREQ=MINUTELY;INTERVAL=20;COUNT=3\n"
     "RDATE;TZID=America/New_York:20260308T033000,20260308T040000",
     {"03-08 03:10-03:10 R", "03-08 03:30-03:30 R", "03-08 03:50-03:50 R", "03-08 04:00-04:00 R"}},
    {"DTSTART;TZID=America/New_York:20260308T023000\nSUMMARY:X\nRRULE:FREQ=DAILY;COUNT=3\n"
     "EXDATE;TZID=America/New_York:20260308T033000",
     {"03-09 02:30-02:30 X", "03-10 02:30-02:30 X"}},
    // An override that a newer series no longer has is not shown; one of the same version or newer is.
    {"DTSTART:20260309T130000Z\nSEQUENCE:2\nSUMMARY:S\nRRULE:FREQ=DAILY;COUNT=3\nEXDATE:20260310T130000Z\n"
     "END:VEVENT\nBEGIN:VEVENT\nUID:e\nSEQUENCE:1\nRECURRENCE-ID:20260310T130000Z\nDTSTART:20260310T150000Z\n"
     "SUMMARY:Moved",
     {"03-09 09:00-09:00 S", "03-11 09:00-09:00 S"}},
    {"DTSTART:20260309T130000Z\nSEQUENCE:2\nSUMMARY:S\nRRULE:FREQ=DAILY;UNTIL=20260310T000000Z\n"
     "END:VEVENT\nBEGIN:VEVENT\nUID:e\nSEQUENCE:1\nRECURRENCE-ID:20260310T130000Z\nDTSTART:20260310T150000Z\n"
     "SUMMARY:Moved",
     {"03-09 09:00-09:00 S"}},
    {"DTSTART:20260309T130000Z\nSEQUENCE:2\nSUMMARY:S\nRRULE:FREQ=DAILY;COUNT=1\n"
     "END:VEVENT\nBEGIN:VEVENT\nUID:e\nSEQUENCE:1\nRECURRENCE-ID:20260310T130000Z\nDTSTART:20260310T150000Z\n"
     "SUMMARY:Moved",
     {"03-09 09:00-09:00 S"}},
    {"DTSTART:20260309T130000Z\nSEQUENCE:2\nSUMMARY:S\nRRULE:FREQ=DAILY;COUNT=3\nEXDATE:20260310T130000Z\n"
     "END:VEVENT\nBEGIN:VEVENT\nUID:e\nSEQUENCE:2\nRECURRENCE-ID:20260310T130000Z\nDTSTART:20260310T150000Z\n"
     "SUMMARY:Moved",
     {"03-09 09:00-09:00 S", "03-10 11:00-11:00 Moved", "03-11 09:00-09:00 S"}},
    {"DTSTART:20260309T130000Z\nSEQUENCE:2\nSUMMARY:S\nRRULE:FREQ=DAILY;COUNT=3\n"
     "END:VEVENT\nBEGIN:VEVENT\nUID:e\nSEQUENCE:1\nRECURRENCE-ID:20260310T130000Z\nDTSTART:20260310T150000Z\n"
     "SUMMARY:Moved",
     {"03-09 09:00-09:00 S", "03-10 11:00-11:00 Moved", "03-11 09:00-09:00 S"}},
    // The end of an all-day event on the calendar's last day is no day that a file can name.
    {"DTSTART;VALUE=DATE:99991230\nDURATION:P5D\nSUMMARY:Last", {"9999-12-30 00:00-12-31 23:59 Last"}},
    // Names are read in any case, also where most lines are passed by unread.
    {"DTSTART:20260311T130000Z\nSUMMARY:Upper\nEND:VEVENT\nbegin:vevent\nuid:f\ndtstart:20260312T130000Z\n"
     "summary:Lower\nend:vevent\nBegin:VEvent\nUID:g\nDTSTART:20260313T130000Z\nSUMMARY:Mixed",
     {"03-11 09:00-09:00 Upper", "03-12 09:00-09:00 Lower", "03-13 09:00-09:00 Mixed"}},
};

// GoogleTest finds this function through the namespace of FileCase, so it has to stay beside the
// type. Without it a failing row would be shown as raw bytes instead of its text.
void PrintTo(const FileCase& file, std::ostream* out)
{
    *out << file.components;
}

// TEST_P needs one class that is both the fixture and the source of the parameter.
class CalendarFiles : public ICalendar, public testing::WithParamInterface<FileCase> {};

// Each row is checked twice against the same list, once after the import and once after export and
// import into a fresh store, so an error in reading is told apart from one in writing.
TEST_P(CalendarFiles, GiveTheOccurrencesThatTheyMeanAlsoAfterARoundTrip)
{
    // The range must reach the row whose event starts on 30 December 9999.
    const ZvEventPredicate always{Date::distantPast(), dateAt(9999, 12, 31)};
    const auto occurrences = [&](const Ref<ZvEventStore>& source) {
        std::vector<std::string> lines;
        for (const auto& event : source->eventsMatchingPredicate(always)) {
            const CalGregorianDate start = event->startDateGr();
            const CalGregorianDate end = event->endDateGr();
            const std::string day = start.year == 2026 ? format("%02d-%02d", start.month, start.day)
                                                       : format("%04d-%02d-%02d", start.year, start.month, start.day);
            // The end carries its date only when it falls on another day, as in "9999-12-30
            // 00:00-12-31 23:59"; an event without length repeats its start.
            const std::string until = end.day == start.day
                                          ? format("%02d:%02d", end.hour, end.minute)
                                          : format("%02d-%02d %02d:%02d", end.month, end.day, end.hour, end.minute);
            lines.push_back(format("%@ %02d:%02d-%@ %@", day, start.hour, start.minute, until, event->title()));
        }
        return lines;
    };
    const FileCase& file = GetParam();
    import(vevent(std::string("UID:e\n") + file.components));
    EXPECT_EQ(occurrences(store), file.expected);

    std::string exported;
    for (const auto& event : store->eventsMatchingPredicate(always)) {
        // The query returns occurrences, but a series is exported as a whole, so it must be added
        // once: its ten occurrences would otherwise give ten copies. Detached occurrences are
        // passed over because the export of their series holds them. The line break in the
        // searched text keeps an identifier from matching a longer one that begins with it.
        if (!event->isDetached() && !containsText(exported, "UID:" + event->uniqueId() + "\r\n"))
            exported += event->exportToICS();
    }
    const auto copy = make<ZvEventStore>(StoreOptions::InMemory);
    ASSERT_FALSE(copy->importICSDataIntoCalendarOptions(exported, copy->defaultCalendarForNewEvents()).error());
    EXPECT_EQ(occurrences(copy), file.expected) << exported;
}

// Rows become tests named by their index, so a row added in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, CalendarFiles, testing::ValuesIn(kFileCases));

// An override of version 1 is imported with a series of version 2 that excludes its day, then
// version 3 of the series arrives without the exclusion. Hiding the override must not mean
// deleting it, or the last step would show the plain occurrence at 09:00.
TEST_F(ICalendar, AnOutdatedOverrideIsKeptForAVersionOfItsSeriesThatHasItsOccurrenceAgain)
{
    // The exclusion is appended directly to COUNT=3, so it has to bring its own leading line break
    // or be empty.
    const auto series = [](int sequence, const char* exclusion) {
        return vevent(format("UID:e\nSEQUENCE:%d\nDTSTART:20260309T130000Z\nSUMMARY:S\nRRULE:FREQ=DAILY;COUNT=3%@",
                             sequence, exclusion));
    };
    const std::string moved =
        vevent("UID:e\nSEQUENCE:1\nRECURRENCE-ID:20260310T130000Z\nDTSTART:20260310T150000Z\nSUMMARY:Moved");
    import(series(2, "\nEXDATE:20260310T130000Z") + moved);
    EXPECT_THAT(agenda(), ElementsAre("03-09 09:00 S", "03-11 09:00 S"));
    // The hidden override is written too, together with the exclusion that hides it; otherwise it
    // would be lost on the way to another store.
    const std::string exported = store->eventWithUniqueId("e")->exportToICS();
    EXPECT_TRUE(containsText(exported, "SUMMARY:Moved") && containsText(exported, "EXDATE:20260310T130000Z"))
        << exported;

    import(series(3, ""));
    // This file held the series alone, so the time of 11:00, which is 15:00Z, can only come from
    // the override kept since the first import.
    EXPECT_THAT(agenda(), ElementsAre("03-09 09:00 S", "03-10 11:00 Moved", "03-11 09:00 S"));
}

// An occurrence object is fetched first and then loses its day through a newer version of the
// series. The object must learn of it from refresh, and saving it must fail rather than bring the
// day back.
TEST_F(ICalendar, AnOccurrenceThatANewerSeriesDeletedIsGoneAlsoForItsHolder)
{
    const auto file = [](int sequence, const char* exclusion) {
        return vevent(format("UID:e\nSEQUENCE:%d\nDTSTART:20260309T130000Z\nSUMMARY:S\nRRULE:FREQ=DAILY;COUNT=3%@",
                             sequence, exclusion)) +
               vevent("UID:e\nSEQUENCE:1\nRECURRENCE-ID:20260310T130000Z\nDTSTART:20260310T150000Z\nSUMMARY:Moved");
    };
    import(file(1, ""));
    const auto moved = data.occurrence("Moved", march(10));
    ASSERT_TRUE(moved);

    import(file(2, "\nEXDATE:20260310T130000Z"));
    EXPECT_FALSE(moved->refresh());
    // If the save went through, this title would turn up in the agenda below.
    moved->setTitle("Back");
    EXPECT_EQ(codeOf(store->saveEventSpanError(moved, Span::ThisOccurrence)), codeOf(ZvErrorCode::ObjectWasDeleted));
    EXPECT_THAT(agenda(), ElementsAre("03-09 09:00 S", "03-11 09:00 S"));
}

// Each case holds the lines of one event with its expected start and end. The events stay in the
// store, as only the ones returned by each import are looked at.
TEST_F(ICalendar, TimesAreReadInEveryFormThatFilesUse)
{
    // The island cases are stated in GMT: 12:20 less 2:20 is 10:00 in March, and less 3:20 it is
    // 9:00 in July.
    const TimeZone gmt;
    // Without an end, a timed event has no length, and an all-day event ends one second before the
    // next midnight. P1DT1H from 09:00 on 7 March ends at 10:00 on the 8th, since the day is
    // counted on the calendar although it has only 23 hours. A path before a known zone name is
    // ignored, and an unknown zone leaves the time on the store's clock. Head Office/CST must
    // follow its definition: 09:00 at +8 is 01:00Z, or 21:00 the evening before. An end before the
    // start is moved to the start.
    const std::tuple<const char*, Date, Date> cases[] = {
        {"DTSTART:20260311T140000Z\nDTEND:20260311T150000Z", march(11, 10), march(11, 11)},
        {"DTSTART:20260311T090000", march(11, 9), march(11, 9)},
        {"DTSTART;VALUE=DATE:20260311", march(11), march(12) - 1.0},
        {"DTSTART;VALUE=DATE:20260311\nDTEND;VALUE=DATE:20260313", march(11), march(13) - 1.0},
        {"DURATION:P1DT1H\nDTSTART;TZID=America/New_York:20260307T090000", march(7, 9), march(8, 10)},
        {"DTSTART;TZID=Europe/London:20260311T120000\nDTEND;TZID=America/New_York:20260311T150000", march(11, 8),
         march(11, 15)},
        {"DTSTART;TZID=\"W. Europe Standard Time\":20260311T140000", march(11, 9), march(11, 9)},
        {"DTSTART;TZID=Island Time:20260311T122000", dateAt(gmt, 2026, 3, 11, 10), dateAt(gmt, 2026, 3, 11, 10)},
        {"DTSTART;TZID=Island Time:20260711T122000", dateAt(gmt, 2026, 7, 11, 9), dateAt(gmt, 2026, 7, 11, 9)},
        {"DTSTART;TZID=/usr/share/zoneinfo/Asia/Tokyo:20260311T090000", march(10, 20), march(10, 20)},
        {"DTSTART;TZID=/example.org/20070129_1/America/New_York:20200426T140000", dateAt(2020, 4, 26, 14),
         dateAt(2020, 4, 26, 14)},
        {"DTSTART;TZID=/Europe/Stockholm:20260311T140000", march(11, 9), march(11, 9)},
        {"DTSTART;TZID=/Nowhere/Atlantis:20260311T140000", march(11, 14), march(11, 14)},
        {"DTSTART;TZID=Head Office/CST:20260311T090000", march(10, 21), march(10, 21)},
        {"DTSTART:20260311T090000\nDTEND:20260310T090000", march(11, 9), march(11, 9)},
    };
    for (const auto& [properties, start, end] : cases) {
        // The zones are defined after the event that uses them, so times can be worked out only
        // once the whole file has been read.
        const auto events = import(vevent(properties) + kIslandZone + kOfficeZone);
        ASSERT_EQ(events.size(), 1u) << properties;
        EXPECT_EQ(events[0]->startDate(), start) << properties;
        EXPECT_EQ(events[0]->endDate(), end) << properties;
    }
}

// Goes to both ends of what four digits can hold as a year. Start, end and alarm dates must be the
// same after a second import, including where an event reaches past the last day.
TEST_F(ICalendar, TimesUpToTheLastYearAreWrittenAsTheyWereRead)
{
    for (const char* day : {"00010101", "00010102", "30001231", "30010101", "99991231"}) {
        // The forms are UTC times, an all-day event, a time without zone that ends at midnight,
        // and an alarm at a fixed date. 23:30 plus 30 minutes on 31 December 9999 falls into a
        // year of five digits, and so does an end three million days, over 8,200 years, after
        // 2026.
        for (const std::string& times :
             {format("DTSTART:%@T090000Z\nDTEND:%@T100000Z", day, day),
              format("DTSTART;VALUE=DATE:%@\nDURATION:P1D", day), format("DTSTART:%@T233000\nDURATION:PT30M", day),
              format("DTSTART:20260311T090000Z\nDURATION:P3000000D\nBEGIN:VALARM\n"
                     "TRIGGER;VALUE=DATE-TIME:%@T080000Z\nEND:VALARM",
                     day)}) {
            SCOPED_TRACE(times);
            const auto event = import(vevent("UID:" + times + "\n" + times)).at(0);
            const auto copy = make<ZvEventStore>(StoreOptions::InMemory);
            const std::string file = event->exportToICS();
            const auto again =
                copy->importICSDataIntoCalendarOptions(file, copy->defaultCalendarForNewEvents()).events();
            ASSERT_EQ(again.size(), 1u) << file;
            EXPECT_EQ(again[0]->startDate(), event->startDate()) << file;
            EXPECT_EQ(again[0]->endDate(), event->endDate()) << file;
            // An end that is cut off at the last possible date must still come after the start, or
            // the event would lose its length.
            EXPECT_GT(again[0]->endDate(), again[0]->startDate()) << file;
            EXPECT_EQ(again[0]->isAllDay(), event->isAllDay());
            EXPECT_EQ(again[0]->alarms().size(), event->alarms().size());
            if (!event->alarms().empty()) {
                EXPECT_EQ(again[0]->alarms()[0]->absoluteDate(), event->alarms()[0]->absoluteDate());
            }
            // A date that cannot be written must not appear as a row of zeros.
            EXPECT_FALSE(containsText(file, "00000000")) << file;
        }
    }

    // The end of a rule meets the same limits. The rule is compared directly, without listing its
    // occurrences.
    for (const char* until : {"30010101T000000Z", "99991231T235959Z"}) {
        const auto event =
            import(vevent(format("UID:%@\nDTSTART:20260311T090000Z\nRRULE:FREQ=YEARLY;UNTIL=%@", until, until))).at(0);
        const auto copy = make<ZvEventStore>(StoreOptions::InMemory);
        const std::string file = event->exportToICS();
        const auto again = copy->importICSDataIntoCalendarOptions(file, copy->defaultCalendarForNewEvents()).events();
        ASSERT_EQ(again.size(), 1u) << file;
        ASSERT_EQ(again[0]->recurrenceRules().size(), 1u) << file;
        EXPECT_EQ(again[0]->recurrenceRules()[0]->recurrenceEnd()->endDate(),
                  event->recurrenceRules().at(0)->recurrenceEnd()->endDate())
            << file;
    }
}

TEST_F(ICalendar, WhatIsWrittenIsReadBackAsItWas)
{
    // Reduces an event to the values compared here, the date of its last change and its attendees,
    // and makes a missing date or name visible as text.
    const auto summary = [](const Ref<ZvEvent>& event) {
        const auto date = event->lastModifiedDate();
        std::string text = date ? format("modified %@", *date) : "never modified";
        for (const auto& attendee : event->attendees())
            text += " " + attendee->address() + " [" + attendee->name().value_or("-") + "]";
        return text;
    };
    // These values contain characters that delimit something in the format. A quoted name may hold
    // a comma, a semicolon and a colon, with ^' standing for a quotation mark inside it, while
    // addresses bring spaces, commas, quotation marks or a query of their own.
    for (const char* properties : {
             "ATTENDEE;CN=Jörg:mailto:jörg@example.de",
             "ATTENDEE;CN=Room:mailto:CET Meeting Room@example.com\nDTSTAMP:20260301T000000Z",
             "ATTENDEE:mailto:a%20b@example.com\nLAST-MODIFIED:20260302T000000Z",
             "ATTENDEE;CN=\"Grant, Olivia; Sales\":mailto:o,g;x@example.com",
             "ATTENDEE;CN=\"Ann: ^'Nan^'\":mailto:\"ann nan\"@example.com",
             "ATTENDEE;CN=Bo:mailto:bo@example.com?subject=a,b",
         }) {
        const auto event = import(vevent(std::string("DTSTART:20260311T090000\n") + properties)).at(0);
        const auto copy = make<ZvEventStore>(StoreOptions::InMemory);
        // With the clock an hour further on, a date of change taken from the time of the second
        // import would differ from the first and fail the comparison.
        environment.advance(1h);
        const auto again =
            copy->importICSDataIntoCalendarOptions(event->exportToICS(), copy->defaultCalendarForNewEvents()).events();
        ASSERT_EQ(again.size(), 1u) << properties;
        EXPECT_EQ(summary(again[0]), summary(event)) << properties;
        ASSERT_FALSE(store->removeEventSpanError(event, Span::All));
    }
    EXPECT_EQ(import(vevent("DTSTART:20260311T090000\nDTSTAMP:20260301T000000Z")).at(0)->lastModifiedDate(),
              dateAt(TimeZone::gmt(), 2026, 3, 1));
    // DTSTAMP counts as the last change only in a file without a METHOD. With one it tells when
    // the message was made, so the event has no date of change. The identifiers differ so that
    // each import makes a new event.
    EXPECT_EQ(import("METHOD:REQUEST\n" + vevent("UID:r\nDTSTART:20260311T090000\nDTSTAMP:20260301T000000Z"))
                  .at(0)
                  ->lastModifiedDate(),
              std::nullopt);
    EXPECT_EQ(import("METHOD:PUBLISH\n" + vevent("UID:m\nDTSTART:20260311T090000\nDTSTAMP:20260301T000000Z"))
                  .at(0)
                  ->lastModifiedDate(),
              std::nullopt);
}

TEST_F(ICalendar, PeopleAlarmsAndAttachmentsAreReadWithoutTrustingTheirPaths)
{
    const auto event = import(vevent("DTSTART:20260311T090000\nDURATION:PT1H\nSUMMARY:Plan\\, part\r\n  two \xFF\n"
                                     "ORGANIZER;CN=\"Grant, Olivia\":MAILTO:olivia@example.com\n"
                                     "ATTENDEE;CUTYPE=ROOM;PARTSTAT=ACCEPTED:mailto:room@example.com\n"
                                     "ATTACH;FILENAME=../../.profile:file:///etc/passwd\n"
                                     "ATTACH;ENCODING=BASE64;VALUE=BINARY;X-FILENAME=note.txt:aGVsbG8=\n"
                                     "BEGIN:VALARM\nDESCRIPTION:Not the notes\nTRIGGER;RELATED=END:-PT15M\nEND:VALARM"))
                           .at(0);
    // Unfolding removes the line break and one space, and the second space stays between the
    // words. The backslash before the comma goes, and the byte that is not valid UTF-8 becomes the
    // replacement character.
    EXPECT_EQ(event->title(), "Plan, part two \uFFFD");
    // The DESCRIPTION belongs to the alarm and must not end up in the event around it.
    EXPECT_EQ(event->notes(), "");
    EXPECT_EQ(event->organizer()->name(), "Grant, Olivia");
    EXPECT_EQ(event->organizer()->emailAddress(), "olivia@example.com");
    EXPECT_EQ(event->attendees().at(0)->participantType(), ParticipantType::Room);
    EXPECT_TRUE(event->allowsAttendeeModifications());
    // The alarm is set 15 minutes before the end but stored relative to the start: 60 minutes less
    // 15 is 45.
    EXPECT_EQ(event->alarms().at(0)->relativeOffset(), 45 * 60);

    const auto attachments = event->attachments();
    ASSERT_EQ(attachments.size(), 2u);
    // Only the last part of the given name is kept, so it cannot lead to another folder.
    EXPECT_EQ(attachments[0]->fileName(), ".profile");
    // A file address in the text gives neither a remote nor a local URL; the attachment remains as
    // a name only.
    EXPECT_FALSE(attachments[0]->remoteURL() || attachments[0]->localURL());
    // Eight base64 characters stand for six bytes, less one for the padding sign.
    EXPECT_EQ(attachments[1]->fileSize(), 5);
    EXPECT_TRUE(attachments[1]->remoteURL()->absoluteString().ends_with(",aGVsbG8="));
}

TEST_F(ICalendar, ExceptionsFindTheirOccurrencesWhateverZoneAndOrderTheyComeIn)
{
    // The replaced occurrence is named in UTC while the series runs on New York time: 13:00Z on 10
    // March is its 09:00 occurrence, moved to 20:00Z, or 16:00.
    const std::string moved = vevent("UID:a\nRECURRENCE-ID:20260310T130000Z\nDTSTART:20260310T200000Z\nSUMMARY:Moved");
    // The rule gives 7 to 10 March. On the 8th 09:00 is already 13:00Z, not 14:00Z as on the 7th,
    // so the first exclusion fits only if each day's own offset is used. The second names a date
    // without a time and removes whatever starts on that day. 12:00 in London on the 12th is 08:00
    // in New York.
    const std::string series =
        vevent("UID:a\nDTSTART;TZID=America/New_York:20260307T090000\nSUMMARY:Daily\nRRULE:FREQ=DAILY;COUNT=4\n"
               "EXDATE:20260308T130000Z\nEXDATE;VALUE=DATE:20260309\nRDATE;TZID=Europe/London:20260312T120000");
    // The override comes before its series in one file, before it in a file of its own, after it
    // in a later file, and together with it followed by the series alone. An override has to wait
    // for a series not yet known, and a series read again must not drop it.
    for (const auto& files :
         {std::vector{moved + series}, {moved, series}, {series, moved}, {series + moved, series}}) {
        for (const std::string& file : files)
            EXPECT_EQ(import(file).size(), 1u);
        EXPECT_THAT(agenda(), ElementsAre("03-07 09:00 Daily", "03-10 16:00 Moved", "03-12 08:00 Daily"));
        ASSERT_FALSE(store->removeEventSpanError(store->eventWithUniqueId("a"), Span::All));
        // The deletion takes the moved occurrence along, which leaves the store empty for the next
        // order.
        EXPECT_THAT(agenda(), IsEmpty());
    }
}

TEST_F(ICalendar, AnAddedPeriodKeepsItsOwnLength)
{
    const TimeZone gmt;
    // Lists start and end of each stored occurrence in March, so any event left over from an
    // earlier step would show up.
    const auto times = [this] {
        std::vector<std::pair<Date, Date>> times;
        for (const auto& event : data.storedEvents(march(1), march(31)))
            times.emplace_back(event->startDate(), event->endDate());
        return times;
    };
    import(vevent("UID:p\nDTSTART:20260311T090000Z\nDTEND:20260311T100000Z\nSUMMARY:Watch\n"
                  "RDATE;VALUE=PERIOD:20260312T180000Z/20260313T070000Z,20260314T180000Z/PT2H\n"
                  "RDATE;VALUE=PERIOD:20260315T090000Z/PT1H"));
    EXPECT_THAT(times(), ElementsAre(std::pair(dateAt(gmt, 2026, 3, 11, 9), dateAt(gmt, 2026, 3, 11, 10)),
                                     std::pair(dateAt(gmt, 2026, 3, 12, 18), dateAt(gmt, 2026, 3, 13, 7)),
                                     std::pair(dateAt(gmt, 2026, 3, 14, 18), dateAt(gmt, 2026, 3, 14, 20)),
                                     std::pair(dateAt(gmt, 2026, 3, 15, 9), dateAt(gmt, 2026, 3, 15, 10))));
    // This also removes the first event, so the next list holds only the second.
    expectRoundTrip(store->eventWithUniqueId("p"));

    // Summer time begins in the first night: a duration is elapsed time, an end is on the zone's clock.
    import(vevent("UID:z\nDTSTART;TZID=Europe/Berlin:20260320T090000\nDTEND;TZID=Europe/Berlin:20260320T100000\n"
                  "RDATE;VALUE=PERIOD;TZID=Europe/Berlin:20260328T180000/PT14H,20260329T180000/20260330T070000\n"
                  "RDATE;VALUE=PERIOD;TZID=Europe/Berlin:20260331T180000/PT3H\nEXDATE:20260331T160000Z"));
    // 18:00 in Berlin on 28 March is 17:00Z, and 14 elapsed hours later it is 07:00Z, although the
    // clock there shows 09:00 and not 08:00. The next period ends at 07:00 on the clock, which is
    // 05:00Z in summer time. The exclusion at 16:00Z on the 31st is 18:00 there and removes the
    // third period.
    EXPECT_THAT(times(), ElementsAre(std::pair(dateAt(gmt, 2026, 3, 20, 8), dateAt(gmt, 2026, 3, 20, 9)),
                                     std::pair(dateAt(gmt, 2026, 3, 28, 17), dateAt(gmt, 2026, 3, 29, 7)),
                                     std::pair(dateAt(gmt, 2026, 3, 29, 16), dateAt(gmt, 2026, 3, 30, 5))));
    expectRoundTrip(store->eventWithUniqueId("z"));
}

TEST_F(ICalendar, AKnownEventIsUpdatedOnlyByANewerVersionAndStaysInItsCalendar)
{
    // The time stamp is the same in every version, so the sequence number alone decides which one
    // is newer.
    const auto version = [](int sequence, const char* title) {
        return vevent(format("UID:a\nDTSTAMP:20260301T000000Z\nSEQUENCE:%d\nDTSTART:20260311T090000\nSUMMARY:%@",
                             sequence, title));
    };
    // An event without identifier must be recognised when the same text is read again: it is
    // imported twice, but the agenda shows it once.
    const std::string nameless = vevent("DTSTART:20260312T090000\nSUMMARY:No identifier");
    const auto event = import(version(1, "First") + nameless).at(0);
    event->setTitle("Mine");
    event->setCalendar(data.workCalendar());
    save(event);

    // Events that are already known are returned as well, even though nothing in them is changed.
    EXPECT_EQ(import(nameless + version(1, "First")).size(), 2u);
    import(version(0, "Older"));
    EXPECT_THAT(agenda(), ElementsAre("03-11 09:00 Mine", "03-12 09:00 No identifier"));

    // A newer version replaces the title set by hand, but the event stays in the work calendar and
    // does not move to the one given for the import.
    EXPECT_TRUE(import(version(2, "Newer")).at(0)->isEqual(event));
    EXPECT_EQ(data.stored(event)->title(), "Newer");
    EXPECT_TRUE(data.stored(event)->calendar()->isEqual(data.workCalendar()));

    // The given calendar is checked first, although a known event would stay in its own. Neither
    // failed import may leave a trace of version 3.
    EXPECT_EQ(codeOf(store->importICSDataIntoCalendarOptions(version(3, "Lost"), nullptr).error()),
              codeOf(ZvErrorCode::NoCalendar));
    EXPECT_EQ(codeOf(store
                         ->importICSDataIntoCalendarOptions(version(3, "Lost"),
                                                            data.addCalendar("Fixed", nullptr, {.isReadOnly = true}))
                         .error()),
              codeOf(ZvErrorCode::CalendarReadOnly));
    EXPECT_EQ(data.stored(event)->title(), "Newer");
}

// Fills the events with values that are hard to write as text and sends each through
// expectRoundTrip, which compares every stored value and clears the store for the next.
TEST_F(ICalendar, ExportThenImportLosesNothing)
{
    const auto invitation =
        data.addInvitation("A; b, \\c", march(9, 9), 1h, ParticipantStatus::Accepted, [](ZvEvent& event) {
            auto people = event.attendees();
            people.push_back(make<ZvAttendee>(
                ParticipantRecord{.name = "Ann \"Nan\" O'Neil; Sales: EU", .type = ParticipantType::Group}));
            event.setAttendees(people);
            // Leading and trailing spaces and empty lines must survive. Long lines are folded by
            // bytes, and the run of x before characters of two and three bytes lets a fold fall
            // where it could cut a character in half.
            event.setNotes("  Indented\n\nlast line \n" + std::string(100, 'x') +
                           "é日本語é日本語é日本語é日本語é日本語é日本語é日本語é日本語é日本語 ");
            event.setURL(Url::parse("https://example.com/?a=1,2;3"));
            event.setStatus(EventStatus::Tentative);
            event.setAvailability(Availability::Unavailable);
            event.setResponseComment("Late, sorry");
            event.setCreator(TestStore::attendee("Ada Brook"));
            event.setAlarms({ZvAlarm::alarmWithAbsoluteDate(march(8)),
                             make<ZvAlarm>(AlarmRecord{
                                 -90000, {}, AlarmProximity::Leave, PlaceRecord{"Home", GeoLocation{1.5, -2}, 100}})});
            // The second Monday and the last Friday of each month give 9 and 27 March and 13
            // April, the days used below.
            event.addRecurrenceRule(
                make<ZvRecurrenceRule>(RecurrencePattern{.frequency = RecurrenceFrequency::Monthly,
                                                         .daysOfTheWeek = {{2, 2}, {6, -1}},
                                                         .firstDayOfTheWeek = 1},
                                       ZvRecurrenceEnd::recurrenceEndWithEndDate(dateAt(2026, 6, 1))));
        });
    data.addAttachment(invitation, "Plan, final.pdf");
    // Deleting one occurrence and detaching another gives the export an exclusion and an override
    // to carry besides the rule.
    ASSERT_FALSE(store->removeEventSpanError(data.occurrence(invitation->title(), march(27)), Span::ThisOccurrence));
    const auto detached = data.occurrence(invitation->title(), dateAt(2026, 4, 13));
    detached->setAllDay(true);
    save(detached);
    expectRoundTrip(invitation);

    expectRoundTrip(data.addAllDayEvent("Days", march(7), 3, [](ZvEvent& event) {
        event.addRecurrenceRule(make<ZvRecurrenceRule>(RecurrenceFrequency::Weekly, 2,
                                                       ZvRecurrenceEnd::recurrenceEndWithEndDate(march(30) - 1.0)));
    }));
    expectRoundTrip(
        data.addEvent("Floating", march(11, 9), 1h, [](ZvEvent& event) { event.setTimeZone(std::nullopt); }));
    // On 1 November the clock shows 01:30 twice. The added hour picks the second, which a local
    // time with a zone name cannot tell from the first.
    expectRoundTrip(data.addEvent("Second 01:30", dateAt(2026, 11, 1, 1, 30) + 3600.0, 15min));
    // The three weekly occurrences lie on both sides of 29 March, when this zone changes its
    // offset, so the copy needs the zone's full rules and not just one offset.
    expectRoundTrip(
        import(kIslandZone + vevent("UID:i\nDTSTAMP:20260301T000000Z\nDTSTART;TZID=Island Time:20260320T090000\n"
                                    "RRULE:FREQ=WEEKLY;COUNT=3\nRDATE;TZID=Island Time:20260501T100000"))
            .at(0));
}

// Each kind of damage is put before and after one whole event, and that event alone must come out.
// It is known after the first round but still has to be returned each time.
TEST_F(ICalendar, ABrokenFileGivesTheEventsThatAreWhole)
{
    const std::string good = vevent("UID:good\nDTSTART:20260311T090000");
    const auto repeated = [](const std::string& text, int count) { return join(std::vector(count, text), ""); };
    std::string binary;
    // As 7919 is odd, the bytes run through all 256 values before they repeat, line breaks and
    // zero bytes included, and they are the same in every run.
    for (int index = 0; index < 20'000; ++index)
        binary += static_cast<char>(index * 7919 % 256);

    for (const std::string& damage : {
             std::string("BEGIN:VEVENT\nUID:cut\nDTSTART:20260311T090000\nRRULE:FREQ=DAI\n"),
             vevent("UID:dateless"),
             vevent("UID:month13\nDTSTART:20261341T250000"),
             vevent("DTSTART;VALUE=TEXT:soon\nRRULE;VALUE=INTEGER:4\nATTACH;VALUE=DATE:20260101"),
             binary + "\n",
             "BEGIN:VEVENT\n" + repeated("BEGIN:VALARM\n", 50'000),
             vevent(repeated("DTSTART:x\n", 5'000)),
         }) {
        for (const std::string& file : {damage + good, good + damage}) {
            const auto events =
                store->importICSDataIntoCalendarOptions(file, store->defaultCalendarForNewEvents()).events();
            ASSERT_EQ(events.size(), 1u) << damage.substr(0, 60);
            EXPECT_EQ(events[0]->uniqueId(), "good");
        }
    }
    EXPECT_THAT(import(""), IsEmpty());
}

/// The size of the process's address space, from the kernel's account of it.
std::size_t addressSpaceSize()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel gives this value in units of 1024 bytes.
        if (line.starts_with("VmSize:"))
            return std::stoull(line.substr(line.find_first_of("0123456789"))) * 1024;
    }
    return 0;
}

// Reads files of 8 MiB in a child process whose address space may grow by only 256 MiB. A reader
// that sets aside much memory for each block or list entry, before it knows whether anything is in
// it, runs out.
TEST_F(ICalendar, AFileOfEmptyBlocksNestedBlocksOrEmptyDatesCostsAboutItsSize)
{
    // A file says how many events it has only by the events that it holds.
    constexpr std::size_t kFileSize = 8 << 20;
    // The first file has about 645,000 block openings of 13 bytes, which leaves roughly 400 bytes
    // for each. In the list of commas 32 bytes are left for each empty date.
    constexpr rlim_t kRoom = rlim_t{256} << 20;
    // Repeats the block until the file size is reached and ends with a whole event, which shows
    // that the reader got through to the end.
    const auto filled = [](std::string head, const std::string& block, const std::string& tail) {
        head.reserve(kFileSize + tail.size() + 100);
        while (head.size() < kFileSize)
            head += block;
        return head + tail + vevent("UID:last\nDTSTART:20260311T090000");
    };
    // The number is the count of events expected: unclosed blocks give nothing, so only the last
    // event is left in the first file, while the others also have the large event itself. The
    // texts are built before the fork and so are already part of the size from which the limit is
    // reckoned.
    const std::pair<std::string, std::size_t> files[] = {
        {filled("", "BEGIN:VEVENT\n", ""), 1},
        {filled("BEGIN:VEVENT\nDTSTART:20260311T090000\n", "BEGIN:VALARM\nBEGIN:VALARM\n", "END:VEVENT\n"), 2},
        {filled("BEGIN:VEVENT\nUID:x\nDTSTART:20260311T090000\nRRULE:FREQ=DAILY\nEXDATE:", ",", "\nEND:VEVENT\n"), 2},
        // Parameters too long to be repeated keep a list on its one line.
        {filled("BEGIN:VEVENT\nUID:y\nDTSTART:20260311T090000\nRDATE;VALUE=PERIOD;X-NOTE=" + std::string(256, 'x') +
                    ":/",
                ",", "\nEND:VEVENT\n"),
         2},
    };

    // The limit holds for a whole process and would hit all later tests, so only the child gets
    // it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{addressSpaceSize() + kRoom, RLIM_INFINITY};
        // This fails where the process already has a lower hard limit that it may not raise; the
        // child then ends with its own code instead of giving a wrong result.
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(3);
        try {
            for (const auto& [file, count] : files) {
                // A new store for each file keeps the events of one out of the next and lets its
                // memory go before the next is read.
                const auto own = make<ZvEventStore>(StoreOptions::InMemory);
                if (own->importICSDataIntoCalendarOptions(file, own->defaultCalendarForNewEvents()).count() != count)
                    _exit(1);
            }
        } catch (const std::bad_alloc&) {
            // The child leaves by _exit in every case, so it neither runs the exit handlers nor
            // writes out the buffers that it inherited from the test program.
            _exit(2);
        }
        _exit(0);
    }
    // If waitpid fails, this value remains, and it does not count as a normal exit.
    int status = -1;
    waitpid(child, &status, 0);
    // The printed number is the raw status, with the exit code in its second byte: a child that
    // ran out of memory with code 2 shows as 512.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(ICalendar, ALongListOfExclusionsIsReadToItsEnd)
{
    std::vector<std::string> dates;
    // Excludes every day of the series but its first, 799 dates on a single line.
    for (int day = 1; day < 800; ++day) {
        const CalGregorianDate date = CalGregorianDateAddUnits({2026, 1, 1}, {.days = day});
        dates.push_back(format("%04d%02d%02d", date.year, date.month, date.day));
    }
    import(vevent("DTSTART;VALUE=DATE:20260101\nRRULE:FREQ=DAILY;COUNT=800\nEXDATE;VALUE=DATE:" + join(dates, ",")));
    // The 800 days end in March 2028, well before the limit given here, so each exclusion that was
    // not read would add a line to the agenda.
    EXPECT_EQ(agenda(dateAt(2030, 1, 1)).size(), 1u);
}

} // namespace
} // namespace tallix
