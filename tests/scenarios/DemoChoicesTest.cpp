/*
 * Walks through the demo's screens by tapping visible titles and checks that choices made on one
 * screen show up on others. Helpers open and close screens through the host and give each
 * transition a second to finish. Two tests also replace the host partway, after clearing the
 * window's root controller, to act out a new start. Checks rely mostly on text visible on the
 * device, and on the store or the chooser's selection where text is not enough.
 */
#include "demo/DemoHost.h"
#include "demo/screens/ImportScreen.h"
#include "platform/tallix/Tallix.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/calendars/ZvCalendarChooser.h"
#include "vesprane/timeline/ZvDayView.h"

#include <fstream>

namespace demo {
namespace {

/// The demo as a user goes through it: what is chosen on one screen holds on the others.
class DemoChoices : public ScreenTest {
protected:
    // Members are initialised before this body runs, so the host is already installed when the
    // clock is set.
    DemoChoices() { device.environment().setNow(today(17)); }

    void open(std::string_view screen)
    {
        findScreen(screen)->open(*host);
        device.advance(1s);
    }

    void close()
    {
        host->closeScreen();
        device.advance(1s);
    }

    /// What the chooser in front has ticked.
    ZvCalendarSet chooserSelection()
    {
        // The chooser is a controller, not a view, so it is found as the owner of a view on
        // screen.
        for (const auto& view : device.viewsOfClass<View>()) {
            if (const auto chooser = as<ZvCalendarChooser>(view->owner()))
                return chooser->selectedCalendars();
        }
        // With no chooser in front the result looks the same as a chooser with nothing ticked.
        return {};
    }

    static bool holdsCalendar(const ZvCalendarSet& calendars, std::string_view title)
    {
        return std::ranges::any_of(calendars, [&](const auto& calendar) { return calendar->title() == title; });
    }

    /// Holds the empty spot of the day that lies between the proofs and lunch.
    void holdAfterNoon()
    {
        const auto day = device.viewOfClass<ZvDayView>();
        const Point noon = day->pointAtDateIsAllDay(today(12, 10).absoluteTime(), false);
        // The finger works in window coordinates, hence the conversion from the day view; the
        // one-second hold makes it a long press.
        finger.press(day->convertPointToView({200, noon.y}, nullptr)).hold(1s).release();
        device.advance(1s);
    }

    Ref<DemoHost> host = DemoHost::install();
};

TEST_F(DemoChoices, TheChosenCalendarsHoldForTheDayTheListAndTheNextStart)
{
    open("day");
    // Proves the event is visible to begin with, so its absence later is due to the choice.
    ASSERT_TRUE(device.shows("Nora’s piano recital"));
    close();

    open("chooser");
    finger.tap("Family").tap("Done");
    device.advance(1s);
    open("day");
    EXPECT_FALSE(device.shows("Nora’s piano recital"));
    close();
    open("list");
    EXPECT_FALSE(device.shows("Nora’s piano recital"));
    close();

    device.window()->setRootViewController(nullptr);
    // The selection must come back from outside the old host, since the chooser opened next
    // belongs to the new one.
    host = DemoHost::install();
    open("chooser");
    const ZvCalendarSet selected = chooserSelection();
    EXPECT_FALSE(holdsCalendar(selected, "Family"));
    // Guards the check above, which an empty selection would pass as well.
    EXPECT_TRUE(holdsCalendar(selected, "Work"));
    finger.tap("Family").tap("Done");
    device.advance(1s);
    open("day");
    EXPECT_TRUE(device.shows("Nora’s piano recital"));
}

TEST_F(DemoChoices, EveryEditorOffersTheTimeZoneWhileTimesAreViewedInAChosenOne)
{
    device.environment().setNow(today(10));
    // The order matters: nothing in the loop undoes the chosen zone, so the round without one has
    // to come first.
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "a chosen zone" : "the system's zone");
        if (chosen)
            CalSetTimeZone(zoneNamed("America/Toronto")); // keeps the clock of the system's zone

        open("editor");
        // Comparing with the flag checks that the row is absent in the first round and present in
        // the second.
        EXPECT_EQ(device.shows("Time Zone"), chosen) << "from the list";
        close();

        open("day");
        holdAfterNoon();
        EXPECT_TRUE(device.shows("Add Event"));
        EXPECT_EQ(device.shows("Time Zone"), chosen) << "by holding the day";
        finger.tap("Cancel");
        device.advance(1s);

        finger.tap("Stand-up");
        device.advance(1s);
        finger.tap("Edit");
        device.advance(1s);
        EXPECT_TRUE(device.shows("Edit Event"));
        EXPECT_EQ(device.shows("Time Zone"), chosen) << "from the details";
        finger.tap("Cancel");
        device.advance(1s);
        device.window()->setRootViewController(nullptr);
        host = DemoHost::install();
    }
}

TEST_F(DemoChoices, AFileThatCannotBeOpenedIsToldInAnAlert)
{
    const std::string path = device.environment().folders().data + "/notes.ics";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is opened.
    std::ofstream(path) << "no calendar\n";
    // Both pairs must have the same type to share one list, hence the explicit string. The first
    // file exists but has the wrong content; the second does not exist, and its reason names the
    // path.
    for (const auto& [file, reason] : {std::pair{path, std::string("The file is not a calendar file.")},
                                       std::pair{path + ".missing", path + ".missing: No such file or directory"}}) {
        EXPECT_FALSE(openCalendarFile(*host, file));
        device.advance(1s);
        EXPECT_TRUE(device.shows("Cannot Open File"));
        EXPECT_TRUE(device.shows(reason)) << reason;
        finger.tap("OK");
        device.advance(1s);
        // An alert left open would also satisfy the next round's checks.
        EXPECT_FALSE(device.shows("Cannot Open File"));
    }
}

TEST_F(DemoChoices, ANewReminderIsStoredWhenItIsDone)
{
    // The store may already hold reminders, so the test counts the increase.
    const auto before = host->store()->reminders().size();
    open("new-reminder");
    // Typing starts without tapping a field, so the screen must open with the title focused.
    finger.type("Water the plants").tap("Done");
    device.advance(1s);
    const auto reminders = host->store()->reminders();
    ASSERT_EQ(reminders.size(), before + 1);
    EXPECT_TRUE(
        std::ranges::any_of(reminders, [](const auto& reminder) { return reminder->title() == "Water the plants"; }));
}

} // namespace
} // namespace demo
