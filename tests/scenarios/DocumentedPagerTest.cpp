/*
 * Drives a day pager inside a navigation controller with simulated touches and holds what it shows
 * against the event store. Each test adds its events, calls open() to build the pager and let it
 * load, and then touches points that pointAt() works out from the day on screen. The parameterised
 * test applies one StoreChange, made in this program or through a second store, and waits for its
 * text to come or go. The others cover the editor that a held spot opens, and taps on an event
 * that is already deleted.
 */
#include "hosts/Days.h"
#include "platform/foundation/dates/Calendar.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/timeline/ZvDayView.h"

#include <cstdio>

namespace vesprane {
namespace {

/// A change to the user's store, made as the user or another program makes it.
struct StoreChange {
    // Starts the generated test name, so it may hold only letters, digits and underscores, as
    // GoogleTest demands.
    const char* name;
    // `standUp` comes from this program's store; a change through the other store looks it up with
    // stored() first.
    std::function<void(TestStore&, const Ref<ZvEvent>& standUp)> make;
    // Null when the change brings no new text, which also makes the test tap the place that the
    // event has left.
    const char* appears;
    // Null when nothing disappears, as with an import.
    const char* goes;
};

/// A file with one event of an hour, today at noon in local time.
std::string lunchFile()
{
    const DateComponents day = Calendar().componentsFromDate(kEraToDayUnits, Date::now());
    // Holds the 11 characters of a date and hour, such as "20260305T12", and the terminating zero.
    char start[16];
    std::snprintf(start, sizeof start, "%04d%02d%02dT12", day.year, day.month, day.day);
    // The times carry neither a "Z" nor a TZID, so iCalendar reads them as local time. With "0000"
    // and "5900" added, the event runs from 12:00:00 to 12:59:00.
    return std::string("BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:lunch-with-ada\nSUMMARY:Lunch with Ada\n") +
           "DTSTART:" + start + "0000\nDTEND:" + start + "5900\nEND:VEVENT\nEND:VCALENDAR\n";
}

/// The pager host of the embedding documents, word for word, as a new host copies it.
class DocumentedPager : public ScreenTest {
protected:
    // Builds a new pager at each call and replaces the one in `days`. The clock moves on between
    // the two settles, so that work begun with a short delay also gets its turn before a test
    // looks.
    void open(std::uint32_t paddingDays = 0)
    {
        days = make<Days>();
        days->model()->setDesiredPaddingDays(paddingDays);
        device.show(make<NavigationController>(days));
        device.settle();
        device.advance(200ms);
        device.settle();
    }

    /// Another program's change reaches the day in real time.
    bool dayComesToShow(const std::string& text, bool shown)
    {
        // Each try settles the device again, because news that has arrived still has to be laid
        // out before shows() can find it.
        return device.environment().waitUntil([&] {
            device.settle();
            return device.shows(text) == shown;
        });
    }

    // Needs open() first, since `days` is null until then. Only the height depends on the date;
    // 160 is a fixed distance from the left.
    Point pointAt(Date date) const
    {
        const auto day = days->currentAllDayView()->enclosing<ZvDayView>();
        return {160, day->pointAtDateIsAllDay(date.absoluteTime(), false).y};
    }

    Ref<Days> days;
};

/// With and without the padding that the documents recommend.
class DocumentedPagerHearing : public DocumentedPager,
                               public testing::WithParamInterface<std::tuple<StoreChange, std::uint32_t>> {
protected:
    static const StoreChange& change() { return std::get<0>(GetParam()); }
};

TEST_F(DocumentedPager, TheEditorOfAHeldSpotClosesOnCancelAndOnDone)
{
    addEvent("Stand-up", today(11, 0));
    open();
    finger.press(pointAt(today(15))).hold(1s).release();
    device.settle();
    ASSERT_TRUE(days->presentedViewController());
    finger.tap("Cancel");
    device.settle();
    EXPECT_FALSE(days->presentedViewController());
    EXPECT_FALSE(device.shows("New Event"));
    // Still the stand-up alone: cancelling must leave nothing of the new event in the store.
    EXPECT_EQ(storedEvents().size(), 1U);

    // The same spot is held again, so a cancelled editor must not keep the pager from opening the
    // next one.
    finger.press(pointAt(today(15))).hold(1s).release();
    device.settle();
    finger.tap("Title").type("Tea with Ada").tap("Done");
    device.settle();
    EXPECT_FALSE(days->presentedViewController());
    EXPECT_TRUE(device.shows("Tea with Ada"));
    EXPECT_EQ(storedEvents().size(), 2U);
}

TEST_F(DocumentedPager, OnATabletTheEditorIsASheetWithABarOfItsOwn)
{
    // Comes before open(), so that the pager is built and laid out on a tablet from the start.
    device.become(Model::Tablet);
    open();
    finger.press(pointAt(today(15))).hold(1s).release();
    device.settle();
    const auto editor = days->presentedViewController();
    ASSERT_TRUE(editor);
    const Rect sheet = device.visibleRectOf(editor->view());
    // The window less one point on each side cannot contain a sheet that reaches any edge, so this
    // tells a sheet from a full screen.
    EXPECT_TRUE(device.window()->bounds().insetBy(1, 1).contains(sheet)) << "it covers the screen";
    int barsOnTheSheet = 0;
    // A bar counts by its centre, which leaves out one that the sheet merely overlaps at its
    // border.
    for (const auto& bar : device.viewsOfClass<NavigationBar>())
        barsOnTheSheet += sheet.contains(device.visibleRectOf(bar).center()) ? 1 : 0;
    EXPECT_EQ(barsOnTheSheet, 1);

    finger.tap("Title").type("Tea with Ada").tap("Done");
    device.settle();
    EXPECT_FALSE(days->presentedViewController());
    EXPECT_TRUE(device.shows("Tea with Ada"));
}

TEST_P(DocumentedPagerHearing, ShowsAChangeOnTheDayOnScreen)
{
    const auto standUp = addEvent("Stand-up", today(11, 0));
    // A day of seconds before 11:00 is yesterday even when the clocks change in between: it then
    // falls at 10:00 or 12:00.
    addEvent("Yesterday's review", Date(today(11, 0).absoluteTime() - kSecondsPerDay));
    addEvent("Tomorrow's planning", Date(today(11, 0).absoluteTime() + kSecondsPerDay));
    open(std::get<1>(GetParam()));
    ASSERT_TRUE(device.shows("Stand-up"));
    // Taken before the change, since afterwards there may be no view with this text to ask.
    const Point whereItWas = device.visibleRectOf(device.viewWithText("Stand-up")).center();

    // A failed ASSERT inside `make` leaves just that function, so the expectations below still
    // run.
    change().make(*this, standUp);
    if (change().appears) {
        EXPECT_TRUE(dayComesToShow(change().appears, true));
    }
    if (change().goes) {
        EXPECT_TRUE(dayComesToShow(change().goes, false));
    }
    // Holds for the delete alone. With the event gone, a tap on its old place must leave the pager
    // on top of the navigation stack.
    if (!change().appears) {
        finger.tap(whereItWas);
        device.settle();
        EXPECT_EQ(days->navigationController()->topViewController(), days) << "a gone event opened its details";
    }
    // The neighbours that were handed out before the change still show what they had.
    finger.press({250, 400}).fling(-100, 0);
    device.settle();
    EXPECT_TRUE(device.shows("Tomorrow's planning"));
}

TEST_F(DocumentedPager, ATapBeforeADeleteHasArrivedOpensNothing)
{
    // Each round deletes its own event, so the second starts without a "Stand-up" left from the
    // first.
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "deleted by another program" : "deleted by this program");
        const auto gone = addEvent("Stand-up", today(11, 0));
        open();
        ASSERT_TRUE(device.shows("Stand-up"));
        const Point whereItWas = device.visibleRectOf(device.viewWithText("Stand-up")).center();

        if (elsewhere)
            ASSERT_FALSE(otherStore()->removeEventSpanError(stored(gone), Span::All));
        else
            ASSERT_FALSE(store->removeEventSpanError(gone, Span::All));
        // Nothing settles between the delete and this tap, so the pager may still show the event
        // when the finger comes down.
        finger.press(whereItWas).release();
        EXPECT_EQ(days->navigationController()->topViewController(), days) << "a gone event opened its details";
        device.settle();
        // Looks once more after settling, in case the details are pushed late.
        EXPECT_EQ(days->navigationController()->topViewController(), days);
    }
}

// Three changes with two paddings make six tests, with names such as
// "AnEditInThisProgramWithPadding7". The first macro argument is left empty, so they get no
// prefix.
INSTANTIATE_TEST_SUITE_P(
    , DocumentedPagerHearing,
    testing::Combine(testing::Values(StoreChange{"AnEditInThisProgram",
                                                 [](TestStore& user, const Ref<ZvEvent>& standUp) {
                                                     standUp->setTitle("Retrospective");
                                                     ASSERT_FALSE(
                                                         user.store->saveEventSpanError(standUp, Span::ThisOccurrence));
                                                 },
                                                 "Retrospective", "Stand-up"},
                                     StoreChange{"AnImportByAnotherProgram",
                                                 [](TestStore& user, const Ref<ZvEvent>&) {
                                                     const auto other = user.otherStore();
                                                     // Goes into the other store's default calendar, so
                                                     // the pager's own store has to learn of it from
                                                     // outside.
                                                     const auto imported = other->importICSDataIntoCalendarOptions(
                                                         lunchFile(), other->defaultCalendarForNewEvents(), 0);
                                                     ASSERT_FALSE(imported.error());
                                                 },
                                                 "Lunch with Ada", nullptr},
                                     StoreChange{"ADeleteByAnotherProgram",
                                                 [](TestStore& user, const Ref<ZvEvent>& standUp) {
                                                     ASSERT_FALSE(user.otherStore()->removeEventSpanError(
                                                         user.stored(standUp), Span::All));
                                                 },
                                                 nullptr, "Stand-up"}),
                     testing::Values(0U, 7U)),
    [](const auto& instance) {
        return std::string(std::get<0>(instance.param).name) + "WithPadding" +
               std::to_string(std::get<1>(instance.param));
    });

} // namespace
} // namespace vesprane
