/*
 * Drives the event editor and the separate date page through taps and wheel turns, then checks
 * which dates come out. The EditorTest fixture supplies the device, the finger and the event
 * helpers, with today() falling on March 11, 2026. Editor tests open an event with edit(), change
 * it through the rows or from outside, and look at the open rows or read the result with stored()
 * after Done. Date page tests build the controller themselves and read its date components.
 * Locale, text size, clock and city database are set before the page that depends on them opens.
 */
#include "EditorTest.h"
#include "support/screens/TextRules.h"
#include "vesprane/core/dates/TimeZoneCityNames.h"
#include "vesprane/editor/pages/ZvEventDateEditItemViewController.h"

namespace vesprane {
namespace {

using DateEditing = EditorTest;

// The length is kept only while the end lies after the start. The talk runs 9:00 to 10:30, and one
// hour forward on the start gives 10:00 to 11:30.
TEST_F(DateEditing, TheStartTakesTheEndAlongUnlessTheEndIsBeforeIt)
{
    const auto event = addEvent("Talk", today(9), 90min);
    edit(event);
    tapRow("Starts");
    turn(kHourWheel, 1);
    tapRow("Ends");
    // Opening the second wheel has to close the first, otherwise turn() could not tell which
    // picker is meant.
    EXPECT_EQ(device.viewsOfClass<DatePicker>().size(), 1u);
    EXPECT_EQ(device.viewOfClass<DatePicker>()->date(), today(11, 30));

    // The end goes from 11:30 to 9:30, before the 10:00 start. The row accepts the value but
    // strikes it through.
    turn(kHourWheel, -2);
    const auto endRow = device.viewWithText("Ends")->enclosing<PreferencesTwoPartValueCell>();
    EXPECT_TRUE(endRow->twoPartTextLabel()->strikethroughPart1());
    tapRow("Starts");
    // The start goes from 10:00 to 8:00 and the end stays at 9:30, which makes the event valid
    // again. Had the end moved along, it would be 7:30.
    turn(kHourWheel, -2);
    finger.tap("Done");
    EXPECT_EQ(stored(event)->startDate(), today(8));
    EXPECT_EQ(stored(event)->endDate(), today(9, 30));
}

TEST_F(DateEditing, TheStartShowsInFullBesideItsTitleInEveryLanguageAtTheLargestText)
{
    // Arabic writes its medium date in fewer bytes than its short one in words, and yet the words are wider.
    const auto showsInFull = [](const Ref<Label>& label) {
        // Half a point of slack absorbs rounding in the layout. The unlimited size asks for the
        // natural width, so a truncated label comes out narrower than that.
        return label->frame().width + 0.5f >= label->sizeThatFits({kUnlimited, kUnlimited}).width;
    };
    device.application().setTextSize(TextSize::Largest);
    for (const char* locale : {"en_US", "de_DE", "ar_EG"}) {
        device.environment().setLocale(locale);
        edit(addEvent("Talk", today(10), 90min));
        const auto row = device.viewWithText("Starts")->enclosing<PreferencesTwoPartValueCell>();
        EXPECT_TRUE(showsInFull(row->textLabel())) << locale;
        EXPECT_TRUE(showsInFull(row->twoPartTextLabel())) << locale << ": " << row->twoPartTextLabel()->text();
        finger.tap("Cancel");
    }
}

TEST_F(DateEditing, WhereNoDateIsShortEnoughTheTimeGoesUnderItAndTheRowGrowsAndShrinksWithIt)
{
    // Late in the year Arabic writes its shortest date with eight digits, and 10:00 is wider than 9:00.
    device.environment().setNow(dateAt(2026, 12, 29, 7));
    // The locale changes how dates are written, not the titles, so the rows can still be found by
    // their English text.
    device.environment().setLocale("ar_EG");
    device.application().setTextSize(TextSize::Largest);
    const auto event = addEvent("Talk", dateAt(2026, 12, 29, 9), 30min);
    edit(event);
    // Looks the cell up afresh on each call, so the checks do not depend on a cell that a refresh
    // may have replaced.
    const auto row = [this](const char* title) {
        return device.viewWithText(title)->enclosing<PreferencesTwoPartValueCell>();
    };
    // Measured while 9:00 still fits beside the date. It is the reference for the later heights.
    const float oneLine = row("Starts")->frame().height;
    EXPECT_FALSE(row("Starts")->twoPartTextLabel()->stacksParts());

    // Moved from outside while shown: to ten, then to an end on the next day, then back.
    const struct {
        Date start;
        Duration length;
        bool stacks;
    } moves[] = {{dateAt(2026, 12, 29, 10), 1h, true},
                 {dateAt(2026, 12, 29, 10), 25h, true},
                 {dateAt(2026, 12, 29, 9), 30min, false}};
    for (const auto& [start, length, stacks] : moves) {
        event->setStartDate(start);
        event->setEndDate(start + length.count());
        // The setters change the event behind the editor's back, so the screen is told to read the
        // dates again. Settling then lets the layout finish before anything is measured.
        screen()->refreshStartAndEndDates();
        device.settle();
        EXPECT_THAT(unreadableTexts(device), testing::IsEmpty()) << length.count();
        EXPECT_EQ(row("Starts")->twoPartTextLabel()->stacksParts(), stacks);
        // Height and stacking have to change together: a stacked label in a low row would be cut
        // off, and a tall row with one line would leave a gap.
        EXPECT_EQ(row("Starts")->frame().height > oneLine, stacks);
    }
    EXPECT_EQ(row("Ends")->frame().height, oneLine);

    // Turned on the wheel, while the wheel stays open.
    tapRow("Starts");
    // Takes the start from 9:00 to 10:00, the wider time, so the row has to grow during editing
    // and not only on a refresh.
    turn(kHourWheel, 1);
    ASSERT_EQ(device.viewOfClass<DatePicker>()->date(), dateAt(2026, 12, 29, 10));
    EXPECT_THAT(unreadableTexts(device), testing::IsEmpty());
    EXPECT_GT(row("Starts")->frame().height, oneLine);
}

TEST_F(DateEditing, ADoubleTapRoundsToFiveMinutes)
{
    const auto event = addEvent("Talk", today(10, 58));
    edit(event);
    tapRow("Starts");
    // The double tap goes to the picker itself and takes 10:58 to 11:00. The end comes out at
    // 12:00, on a five-minute mark as well.
    finger.doubleTap(device.viewOfClass<DatePicker>()).tap("Done");
    EXPECT_EQ(stored(event)->startDate(), today(11));
    EXPECT_EQ(stored(event)->endDate(), today(12));
}

TEST_F(DateEditing, LeavingAllDayGivesTheNextHourAndNeverAnEndBeforeTheStart)
{
    // At 14:35 the next hour is 15:00, and at 22:35 it is 23:00 with the end at midnight. At 23:35
    // the hour wraps to 0:00 but the day stays March 20, the event's own date.
    const struct {
        int hourNow;
        Date start;
    } cases[] = {{14, dateAt(2026, 3, 20, 15)}, {22, dateAt(2026, 3, 20, 23)}, {23, dateAt(2026, 3, 20, 0)}};
    for (const auto& [hourNow, start] : cases) {
        device.environment().setNow(today(hourNow, 35));
        const auto event = addAllDayEvent("Fair", dateAt(2026, 3, 20));
        edit(event);
        // An all-day event has no zone row. It appears only after the switch, naming New York.
        EXPECT_FALSE(reveal("Time Zone"));
        flipAllDay();
        EXPECT_TRUE(reveal("New York"));
        finger.tap("Done");
        EXPECT_EQ(stored(event)->startDate(), start);
        EXPECT_EQ(stored(event)->duration(), kSecondsPerHour);
    }
}

TEST_F(DateEditing, TheSwitchLosesNeitherTypedTextNorAnOpenWheel)
{
    const auto event = addEvent("Fair", today(9));
    edit(event);
    // The title field still has the keyboard when the switch is flipped, so the text typed so far
    // must survive the rows being rearranged.
    finger.tap("Fair").pressKey(Key::End).type("ground");
    flipAllDay();
    flipAllDay();
    tapRow("Starts");
    flipAllDay();
    // The wheel opened for a timed event and now shows dates only, where wheel 1 is the day. One
    // step takes March 11 to March 12.
    turn(1, 1);
    finger.tap("Done");

    EXPECT_EQ(stored(event)->title(), "Fairground");
    EXPECT_TRUE(stored(event)->isAllDay());
    EXPECT_EQ(stored(event)->startDate(), dateAt(2026, 3, 12));
}

// Clocks in New York go forward on March 8, 2026, so that day has 23 hours. Moving the end by the
// 23 hours between the two midnights would leave it at 0:59:59 on March 9, so it has to be set to
// the last second of the new day.
TEST_F(DateEditing, AWholeDayStaysOneDayWhenMovedOntoAClockChange)
{
    const auto event = addAllDayEvent("Fair", dateAt(2026, 3, 9));
    edit(event);
    tapRow("Starts");
    turn(1, -1);
    finger.tap("Done");
    EXPECT_EQ(stored(event)->startDate(), dateAt(2026, 3, 8));
    EXPECT_EQ(stored(event)->endDate(), dateAt(2026, 3, 8, 23, 59, 59));
}

TEST_F(DateEditing, FollowsAnOutsideChangeOfAllDayInTheEventsOwnZone)
{
    const TimeZone tokyo = zoneNamed("Asia/Tokyo");
    const auto event = addAllDayEvent("Call", today());
    edit(event);
    event->setAllDay(false);
    event->setTimeZone(tokyo);
    event->setStartDate(dateAt(tokyo, 2026, 3, 12, 8));
    event->setEndDate(dateAt(tokyo, 2026, 3, 12, 9));
    screen()->refreshStartAndEndDates();
    EXPECT_TRUE(reveal("Tokyo"));

    tapRow("Ends");
    // The wheel must count in Tokyo time: 9:00 becomes 10:00 there. Moving the end leaves the
    // start alone.
    turn(kHourWheel, 1);
    finger.tap("Done");
    EXPECT_EQ(stored(event)->startDate(), dateAt(tokyo, 2026, 3, 12, 8));
    EXPECT_EQ(stored(event)->endDate(), dateAt(tokyo, 2026, 3, 12, 10));
}

TEST_F(DateEditing, AnEventMovedElsewhereShowsItsNewTimesAndCanBeSavedOnATablet)
{
    device.become(Model::Tablet);
    const auto event = addEvent("Call", today(9));
    edit(event, true);
    // Done is off while nothing has changed. The move from outside below has to turn it on, though
    // no row was touched.
    EXPECT_FALSE(isDoneEnabled());

    event->setStartDate(today(11));
    event->setEndDate(today(12));
    screen()->refreshStartAndEndDates();
    // The time and AM are joined by a narrow no-break space, so an ordinary space here would not
    // match.
    EXPECT_TRUE(reveal("11:00\u202FAM"));
    EXPECT_TRUE(isDoneEnabled());
    finger.tap("Done");
    EXPECT_EQ(stored(event)->startDate(), today(11));
}

TEST_F(DateEditing, ANewEventBeyondTheAccountsReachComesBackToToday)
{
    // With this limit a start in 2060 is too far ahead. Saving moves the event to today but keeps
    // its time of day and length, so 15:00 to 17:00 remains.
    changeConstraints(localSource(), [](auto& limits) { limits.futureStartDateLimitedToOccurrenceCacheBounds = true; });
    edit(newEvent("Someday", dateAt(2060, 1, 1, 15), 2h));
    finger.tap("Done");
    EXPECT_EQ(storedEvents().at(0)->startDate(), today(15));
    EXPECT_EQ(storedEvents().at(0)->endDate(), today(17));
}

// A small, fixed set of cities, so the picker tests do not depend on the real list. Atlantis has a
// zone that does not exist and must be left out by the picker.
class FewCities final : public CityDatabase {
public:
    std::vector<City> allCities() const override
    {
        return {{"Atlantis", "Atlantis, Ocean", "Ocean/Atlantis"},
                {"Hamburg", "Hamburg, Germany", "Europe/Berlin"},
                {"Lima", "Lima, Peru", "America/Lima"}};
    }
    std::vector<City> citiesMatchingName(std::string_view text) const override
    {
        auto cities = allCities();
        // Compares case-sensitively from the start of the name. "A" finds Atlantis alone, which
        // the picker then drops, hence "No Results".
        std::erase_if(cities, [&](const City& city) { return !city.name.starts_with(text); });
        return cities;
    }
    // Offers no city for a zone, so a row that reads "Hamburg" must have remembered the city that
    // was tapped.
    std::optional<City> defaultCityForTimeZone(const TimeZone&) const override { return std::nullopt; }
};

TEST_F(DateEditing, ThePickerOffersOnlyCitiesOfKnownZonesAndTheRowNamesTheChosenOne)
{
    CityDatabase::setShared(make<FewCities>());
    // Without a zone the event floats: 9:00 is a wall-clock time. Choosing Hamburg pins it to 9:00
    // in Berlin's zone instead of converting it.
    edit(addEvent("Call", today(9), 1h, [](ZvEvent& event) { event.setTimeZone(std::nullopt); }));
    tapRow("Time Zone");
    EXPECT_FALSE(device.shows("Atlantis"));
    finger.tap("Search").type("A");
    EXPECT_TRUE(device.shows("No Results"));
    // Cancel ends the search first, which brings back the full list with Hamburg in it.
    finger.tap("Cancel").tap("Hamburg, Germany");

    EXPECT_TRUE(reveal("Hamburg"));
    EXPECT_EQ(screen()->event()->startDate(), dateAt(zoneNamed("Europe/Berlin"), 2026, 3, 11, 9));
}

TEST_F(DateEditing, TheDatePageEditsWithOnePickerAndRefusesAnEndBeforeTheStart)
{
    CityDatabase::setShared(make<FewCities>());
    device.environment().setNow(today(22, 30));
    const auto page = make<ZvEventDateEditItemViewController>(Rect(0, 0, 320, 500));
    page->setModal(true);
    page->setShowsTimeZone(true);
    page->setStartDate({1, 2026, 3, 20, 0, 0, 0});
    page->setEndDate({1, 2026, 3, 20, 23, 59, 59});
    page->setAllDay(true);
    device.show(make<NavigationController>(page));

    finger.tap(device.viewOfClass<Switch>());
    // At 22:30 the next hour is 23:00, so the one-hour event ends at midnight on the following
    // day.
    EXPECT_EQ(page->endDate(), (DateComponents{1, 2026, 3, 21, 0, 0, 0}));
    // One step is five minutes. The picker edits the start, and the end follows from 0:00 to 0:05.
    turn(kMinuteWheel, 1);
    EXPECT_EQ(page->startDate(), (DateComponents{1, 2026, 3, 20, 23, 5, 0}));
    EXPECT_EQ(page->endDate(), (DateComponents{1, 2026, 3, 21, 0, 5, 0}));

    finger.tap("Time Zone").tap(device.viewOfClass<SearchBar>()).pressKey(Key::Escape).tap("Lima, Peru");
    EXPECT_EQ(page->timeZone(), zoneNamed("America/Lima"));

    finger.tap("Ends");
    // Puts the end at 0:05 on March 20, before the 23:05 start, so Done must bring up an alert.
    turn(kDayWheel, -1);
    finger.tap("Done");
    EXPECT_TRUE(device.viewOfClass<AlertView>());
}

TEST_F(DateEditing, TheDatePageMovesItsRowsUpWhenAllDayTakesTheZoneAway)
{
    const auto page = make<ZvEventDateEditItemViewController>(Rect(0, 0, 320, 500));
    page->setShowsTimeZone(true);
    page->setStartDate({1, 2026, 3, 20, 9, 0, 0});
    page->setEndDate({1, 2026, 3, 20, 10, 0, 0});
    device.show(make<NavigationController>(page));
    const auto table = device.viewOfClass<TableView>();
    // The user cannot scroll this table, so the offsets below can only come from the page itself.
    ASSERT_FALSE(table->isScrollEnabled()) << "a phone in portrait";

    finger.tap(device.viewOfClass<Switch>());
    // Without the zone row the content is shorter and sits further up. Switching back must restore
    // the smaller offset, or the rows would drift with repeated flips.
    EXPECT_EQ(table->contentOffset(), Point(0, 35));
    finger.tap(device.viewOfClass<Switch>());
    EXPECT_EQ(table->contentOffset(), Point(0, 10));
}

TEST_F(DateEditing, TheDatePageKeepsItsTitlesAndDatesWholeWhereTheTimeMustGoUnderTheDate)
{
    device.environment().setNow(dateAt(2026, 12, 29, 7));
    device.environment().setLocale("ar_EG");
    device.application().setTextSize(TextSize::Largest);
    const auto page = make<ZvEventDateEditItemViewController>(Rect(0, 0, 320, 500));
    page->setStartDate({1, 2026, 12, 29, 10, 0, 0});
    page->setEndDate({1, 2026, 12, 29, 11, 0, 0});
    device.show(make<NavigationController>(page));

    const auto start = device.viewWithText("Starts")->enclosing<PreferencesTwoPartValueCell>();
    // Both date rows may already be tall here, so the height of a single line is taken from the
    // All-day row.
    const float oneLine = device.viewWithText("All-day")->enclosing<TableViewCell>()->frame().height;
    EXPECT_THAT(unreadableTexts(device), testing::IsEmpty());
    EXPECT_TRUE(start->twoPartTextLabel()->stacksParts());
    EXPECT_GT(start->frame().height, oneLine);

    // Nine is narrow enough to stand beside the date again, once the end is no wider.
    page->setStartDate({1, 2026, 12, 29, 9, 0, 0});
    page->setEndDate({1, 2026, 12, 29, 9, 30, 0});
    device.settle();
    EXPECT_THAT(unreadableTexts(device), testing::IsEmpty());
    // The cell fetched before the change is checked again, so the same row has to shrink back.
    EXPECT_FALSE(start->twoPartTextLabel()->stacksParts());
    EXPECT_EQ(start->frame().height, oneLine);
}

} // namespace
} // namespace vesprane
