/*
 * Fills the cells, rows and headers of the event list and checks their texts, positions and pixels
 * on a simulated device. Most checks put an event or a date into a view, show it and read back the
 * visible texts joined by "|", or the color at a fixed point. The fixture keeps one cell for a
 * whole test, so filling it again also shows whether anything of the former event remains. Changes
 * of locale, time zone or width are made in between, and the views have to follow them.
 */
#include "platform/foundation/text/Strings.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Image.h"
#include "support/screens/ScreenTest.h"
#include "support/screens/TextRules.h"
#include "vesprane/model/list/CalendarListHeaderCell.h"
#include "vesprane/model/list/YqOccurrenceTableViewCell.h"
#include "vesprane/model/list/ZvEventOccurrenceListItem.h"

#include <set>

namespace vesprane {
namespace {

class ListRows : public ScreenTest {
protected:
    // Times are written with a narrow no-break space before AM or PM. It is replaced by a plain
    // one, so that the expected strings can be typed and read normally.
    std::string shownText() { return replacingOccurrences(join(device.visibleTexts(), "|"), "\u202F", " "); }

    // Places the event under the given day, which need not be the day it starts on. The day
    // decides which of its times the cell shows.
    std::string fill(const Ref<ZvEvent>& event, int dayOffset = 0, bool showsColors = true)
    {
        cell->updateWithEventPlacedUnderDayWithStartDateShowCalendarColors(
            event, dateAt(2026, 3, 11 + dayOffset).absoluteTime(), showsColors);
        device.show(cell);
        return shownText();
    }

    // Reads a single pixel in the color bar left of the title. The title starts about ten points
    // further right, so its letters do not touch this point.
    std::uint32_t barColor() { return device.colorAt({82.5, 20}).hexValue(); }

    const Ref<YqOccurrenceTableViewCell> cell = make<YqOccurrenceTableViewCell>();
};

TEST_F(ListRows, ACellShowsTheTimesThatFallOnItsDay)
{
    // Fifty hours from 9:00 end at 11:00 two days later. The first day therefore shows the start,
    // the day between reads as all-day and the last one shows the end.
    const auto voyage = addEvent("Voyage", today(9), 50h);
    EXPECT_EQ(fill(addEvent("", today(9))), "9:00 AM|10:00 AM|New Event");
    EXPECT_EQ(fill(voyage), "9:00 AM|Voyage");
    EXPECT_EQ(fill(voyage, 1), "all-day|Voyage");
    EXPECT_EQ(fill(voyage, 2), "ends|11:00 AM|Voyage");
}

TEST_F(ListRows, AReusedCellKeepsNothingOfTheStateBefore)
{
    const auto plain = addEvent("Tea", today(9));
    const std::uint32_t calendarColor = plain->calendar()->color()->hexValue();
    const auto invitation = addInvitation("Review", today(9));
    fill(invitation);
    EXPECT_EQ(cell->_scriptingInfo()["ID"], "Review");
    // An unanswered invitation tints the background of the cell. The same point is white again
    // once the event is cancelled, so the tint must not outlive the refill.
    EXPECT_NE(device.colorAt({300, 30}), Color::white());

    invitation->setStatus(EventStatus::Cancelled);
    EXPECT_EQ(fill(invitation), "9:00 AM|10:00 AM|CANCELED Review");
    EXPECT_EQ(device.viewWithText("Review")->frame().x, 92.5);
    EXPECT_EQ(device.colorAt({300, 30}), Color::white());

    cell->setSelected(true);
    device.settle();
    EXPECT_EQ(barColor(), 0xC7C7C7u);
    // The cell gets its new event while it is still selected and gray. Deselecting has to bring
    // out the color of this event's calendar, not one remembered from before the selection.
    fill(plain);
    cell->setSelected(false);
    device.settle();
    EXPECT_EQ(barColor(), calendarColor);
    EXPECT_EQ(device.viewWithText("Tea")->frame().x, 93.5);
    fill(plain, 0, false);
    EXPECT_EQ(barColor(), 0xFFFFFFu);
}

// Attendees alone do not call for a reply: an event the user made for others has them too.
TEST_F(ListRows, AnEventToWhichTheUserInvitesNeedsNoReply)
{
    fill(addEvent("Party", today(9), 1h, [](ZvEvent& event) { event.setAttendees({attendee("Ada Brook")}); }));
    EXPECT_FALSE(cell->needsReply());
    fill(addInvitation("Review", today(9), 1h, ParticipantStatus::Unknown));
    EXPECT_TRUE(cell->needsReply());
}

TEST_F(ListRows, ACellFollowsItsWidthAndTheLocale)
{
    const auto event = addEvent("Tea", today(15));
    fill(event);
    cell->setFrameSize({240, 44});
    device.environment().setLocale("de_DE");
    EXPECT_EQ(fill(event), "15:00|16:00|Tea");
    // The title ends ten points before the right edge of the 240-point cell.
    EXPECT_EQ(device.viewWithText("Tea")->frame().maxX(), 230);
}

TEST_F(ListRows, ADrawnRowTellsTheTimeOfTheViewingZone)
{
    const auto row = make<ZvEventOccurrenceListItem>(addEvent("Tea", today(9)));
    device.show(row);
    EXPECT_EQ(shownText(), "9|AM|Tea");
    row->setDisplayDate(today(12));
    EXPECT_EQ(shownText(), "Noon|Tea");
    row->setDisplayDate(today(9, 30));
    // The row now stands for the end of an event. Its display date of 9:30 is 14:30 in Berlin on
    // that day, shown as 2:30 PM until the locale changes to a 24-hour clock.
    row->setIsEndDate(true);
    CalSetTimeZone(zoneNamed("Europe/Berlin"));
    device.settle();
    EXPECT_EQ(shownText(), "ends|2:30|PM|Tea");

    // Must be read before the locale changes. The width belongs to the class and not to a row, so
    // the later call shows that it is measured again for the new locale.
    const float twelveHourWidth = ZvEventOccurrenceListItem::timeWidthIncludingDots(true);
    device.environment().setLocale("de_DE");
    EXPECT_EQ(shownText(), "ends|14:30|Tea");
    EXPECT_LT(ZvEventOccurrenceListItem::timeWidthIncludingDots(true), twelveHourWidth);
}

// Four answers, each plain and highlighted, make eight pictures. The insertion into the set fails
// for a picture that is already there, so no two states may look alike.
TEST_F(ListRows, ADrawnRowMarksEachStateAndColor)
{
    const auto row = make<ZvEventOccurrenceListItem>(Rect(0, 0, 320, 49));
    row->setShowsColors(true);
    device.show(row);
    std::set<std::string> pictures;
    using enum ParticipantStatus;
    for (const ParticipantStatus answer : {Accepted, Tentative, Pending, Declined}) {
        row->updateWithEvent(addInvitation("Review", today(9), 1h, answer));
        for (const bool highlighted : {false, true}) {
            row->setHighlighted(highlighted);
            EXPECT_TRUE(pictures.insert(row->snapshotImage()->bitmap()->png()).second);
        }
    }
    const auto outline = &ZvEventOccurrenceListItem::outlineImageWithColor;
    EXPECT_EQ(outline(Color::hex(0x102030)), outline(Color::hex(0x102030)));
    EXPECT_NE(outline(Color::hex(0x102030)), outline(Color::hex(0x302010)));
}

TEST_F(ListRows, AHeaderKeepsItsHeightAndFollowsTheLocale)
{
    const auto header = make<CalendarListHeaderCell>(Rect(0, 0, 320, 60), today().absoluteTime());
    // The header is given 60 points but takes 23 and sits at the bottom: 37 + 23 = 60.
    EXPECT_EQ(header->frame(), Rect(0, 37, 320, 23));
    header->setShowWeekNumber(true);
    device.show(header);
    // The leading 11 is the number of the week. It happens to equal the day of the month in the
    // date after it.
    EXPECT_EQ(shownText(), "11|Wed|Mar 11 2026");

    device.environment().setLocale("de_DE");
    // A header made under the new locale serves as the model for the old one, which must redraw to
    // the same picture. Comparing inside EXPECT_TRUE keeps the picture bytes out of a failure
    // message.
    const auto fresh = make<CalendarListHeaderCell>(header->frame(), header->date());
    fresh->setShowWeekNumber(true);
    EXPECT_TRUE(header->snapshotImage()->bitmap()->png() == fresh->snapshotImage()->bitmap()->png());
}

TEST_F(ListRows, TodaysHeaderSitsOnTheSameGroundAsTheOthers)
{
    const auto ground = [&](Date day) {
        device.show(make<CalendarListHeaderCell>(Rect(0, 0, 320, 23), day.absoluteTime()));
        // Between the weekday and the date, where nothing is written.
        return device.colorAt({160, 11}).hexValue();
    };
    EXPECT_EQ(ground(today()), ground(dateAt(2026, 3, 13)));
}

// Goes through three locales, two indents, with and without week number, and the seven days from
// Sunday to Saturday, 84 headers in total. Failures are collected with their settings and reported
// together, so one run shows every combination that does not fit.
TEST_F(ListRows, AHeaderWritesEachDayOfTheWeekWholeWithinItsMargins)
{
    std::vector<std::string> unreadable;
    for (const char* locale : {"en_US", "de_DE", "ar_EG"}) {
        device.environment().setLocale(locale);
        for (const bool dots : {false, true}) {
            for (const bool weekNumber : {false, true}) {
                // A week late in the year, whose number has two digits.
                for (int day = 20; day <= 26; ++day) {
                    const auto header =
                        make<CalendarListHeaderCell>(Rect(0, 0, 320, 23), dateAt(2026, 12, day).absoluteTime());
                    header->setIndentsForDots(dots);
                    header->setShowWeekNumber(weekNumber);
                    device.show(header);
                    for (const auto& text :
                         unreadableDrawnTexts(*device.viewOfClass<CalendarListHeaderCellContentView>(),
                                              CalendarListHeaderCellContentView::kMargin))
                        unreadable.push_back(std::string(locale) + (dots ? ", dots" : "") +
                                             (weekNumber ? ", week number" : "") + ": " + text);
                }
            }
        }
    }
    EXPECT_THAT(unreadable, testing::IsEmpty());
}

} // namespace
} // namespace vesprane
