/*
 * Runs the whole reminder screen, from opening to the action its host hears, with the store read
 * back to see what was really written. Most tests open a reminder through edit(), act by finger or
 * by calls a host would make, and compare host->actions and stored(). Changes from outside go
 * through otherStore(), and waitForStoreChange() must run before the screen can be expected to
 * have reacted. The remaining tests cover the delegate's appearance events and the context offered
 * to a voice assistant.
 */
#include "ReminderTest.h"
#include "platform/toolkit/controls/DatePicker.h"
#include "platform/toolkit/controls/Label.h"
#include "support/screens/VoiceAssistantStandIn.h"
#include "vesprane/reminders/ReminderDateStrings.h"

namespace vesprane {
namespace {

using ReminderScreen = ReminderTest;
using enum EditorAction;
using testing::IsEmpty;

TEST_F(ReminderScreen, ANewReminderOpensCollapsedAndEverythingTypedOrChosenIsSaved)
{
    const auto errands = addReminderList("Errands");
    edit(newReminder());
    EXPECT_TRUE(device.shows("Details"));
    // A new reminder has nothing to save yet; the first typed text is what enables Done.
    EXPECT_FALSE(isDoneEnabled());
    EXPECT_FALSE(device.shows("Priority"));

    int changes = 0;
    const auto observation = NotificationCenter::defaultCenter().addObserver(
        ZvReminderEditorChangedNotification, screen, [&](const Notification&) { ++changes; });
    finger.type("Buy stamps");
    EXPECT_TRUE(isDoneEnabled());
    EXPECT_GT(changes, 0);

    finger.tap("Show More");
    device.settle();
    finger.tap("Priority").tap("High");
    goBack();
    finger.tap("List").tap("Errands");
    device.settle();
    // Choosing a list returns to the form by itself, whereas the priority page above needed
    // goBack().
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    finger.tap("Notes").type("Ten of them");
    finger.tap("Done");

    EXPECT_EQ(host->actions, Actions{Saved});
    const auto saved = stored(screen->reminder());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->title(), "Buy stamps");
    EXPECT_EQ(saved->priority(), 1);
    EXPECT_TRUE(isEqual(saved->calendar(), errands));
    EXPECT_EQ(saved->notes(), "Ten of them");
}

TEST_F(ReminderScreen, TheAlarmRowBorrowsTheScreensPickerAndTheDueDateFollowsIt)
{
    // The due date and the alarm start at the same time, 15:00. That is the condition for the due
    // date to follow the alarm; the test with a separate due date starts them an hour apart.
    const auto reminder = addReminder("Call Ada", today(15), [](ZvReminder& reminder) {
        reminder.setAlarms({ZvAlarm::alarmWithAbsoluteDate(today(15))});
    });
    edit(reminder);
    EXPECT_FALSE(device.viewOfClass<DatePicker>());
    int changes = 0;
    const auto observation = NotificationCenter::defaultCenter().addObserver(
        ZvReminderEditorChangedNotification, screen, [&](const Notification&) { ++changes; });

    // The alarm row has no fixed title to tap, so it is found by its date text. The template and
    // the store's time zone must match those of the row, or no view is found.
    finger.tap(
        device.viewWithText(CalReminderStringForDateWithTemplate(today(15), "EEEEMMMdyjmma", store->timeZone())));
    device.settle();
    ASSERT_TRUE(device.viewOfClass<DatePicker>());
    // One step of the hour wheel moves 15:00 to 16:00, and the change is announced before anything
    // is saved.
    turn(kHourWheel, 1);
    EXPECT_GT(changes, 0);

    // Scrolling the form gives the picker back.
    editor->tableView()->setContentOffset({0, 1});
    device.settle();
    EXPECT_FALSE(device.viewOfClass<DatePicker>());
    finger.tap("Done");

    const auto saved = stored(reminder);
    ASSERT_EQ(saved->alarms().size(), 1u);
    // Both dates must read 16:00, although the wheel was turned for the alarm alone.
    EXPECT_EQ(saved->alarms()[0]->absoluteDate(), today(16));
    EXPECT_EQ(saved->dueDate(), today(16));
}

TEST_F(ReminderScreen, ADoubleTapThatRoundsThePickersDateMovesTheAlarm)
{
    // The alarm is at 15:03, off the five-minute marks, so that rounding has something to change.
    const auto reminder = addReminder("Call Ada", std::nullopt, [](ZvReminder& reminder) {
        reminder.setAlarms({ZvAlarm::alarmWithAbsoluteDate(today(15, 3))});
    });
    edit(reminder);
    finger.tap(
        device.viewWithText(CalReminderStringForDateWithTemplate(today(15, 3), "EEEEMMMdyjmma", store->timeZone())));
    device.settle();
    const auto picker = device.viewOfClass<DatePicker>();
    ASSERT_TRUE(picker);
    // With an interval of one minute the picker can hold 15:03. The double tap then rounds it up
    // to 15:05, and this must count as a change by the user, or Done would store the old time.
    picker->setMinuteInterval(1);
    finger.doubleTap(picker);
    device.settle();
    finger.tap("Done");

    EXPECT_EQ(stored(reminder)->alarms().at(0)->absoluteDate(), today(15, 5));
}

TEST_F(ReminderScreen, ADueDateApartFromTheAlarmIsMovedOnItsPage)
{
    // Due at 9:00 with an alarm at 8:00: as the two differ, the form has a Due row with a page of
    // its own.
    const auto reminder = addReminder("Pay rent", today(9), [](ZvReminder& reminder) {
        reminder.setAlarms({ZvAlarm::alarmWithAbsoluteDate(today(8))});
    });
    edit(reminder);
    finger.tap("Due");
    turn(kHourWheel, 1);
    goBack();
    finger.tap("Done");

    const auto saved = stored(reminder);
    EXPECT_EQ(saved->dueDate(), today(10));
    // The alarm keeps its distance of one hour: the due date goes from 9:00 to 10:00 and takes the
    // alarm from 8:00 to 9:00.
    EXPECT_EQ(saved->alarms().at(0)->absoluteDate(), today(9));
}

TEST_F(ReminderScreen, SavingGivesADueReminderItsStartAndDropsItsOwnPlace)
{
    const auto reminder = addReminder("Post", std::nullopt, [](ZvReminder& reminder) {
        reminder.setStructuredLocation(ZvStructuredLocation::locationWithTitle("Post office"));
    });
    // Set after the reminder was stored, so these components exist just in memory until the screen
    // saves. They name a day without an hour.
    reminder->setDueDateComponents(DateComponents{.era = 1, .year = 2026, .month = 3, .day = 12});
    edit(reminder);
    screen->saveReminderAnimated(false);

    EXPECT_EQ(host->actions, Actions{Saved});
    const auto saved = stored(reminder);
    // The reminder had no start of its own; saving gives it the due components, here 12 March
    // 2026, and removes the place set above.
    EXPECT_EQ(saved->startDateComponents(), saved->dueDateComponents());
    EXPECT_FALSE(saved->structuredLocation());
}

TEST_F(ReminderScreen, TheHostsSaveKeepsItsOwnChangesWhileDoneWaitsForTheUsers)
{
    // On a tablet Done waits for a change that the user makes.
    device.become(Model::Tablet);
    const auto reminder = addReminder("Post");
    edit(reminder);
    // Written straight to the reminder, past the form, so the form sees no change by the user and
    // Done stays disabled. Saving by call must not depend on that state.
    reminder->setNotes("changed by the host");
    ASSERT_FALSE(isDoneEnabled());
    EXPECT_TRUE(screen->saveReminderAnimated(true));

    EXPECT_EQ(host->actions, Actions{Saved});
    EXPECT_EQ(stored(reminder)->notes(), "changed by the host");
}

TEST_F(ReminderScreen, AHostsDeleteButtonAsksOnceAndRemovesTheReminder)
{
    const auto reminder = addReminder("Post");
    edit(reminder);
    editor->setupDeleteButton();
    device.settle();
    // The first tap brings up the question and must report nothing. The second tap hits the button
    // that confirms, which has the same text.
    finger.tap("Delete");
    EXPECT_THAT(host->actions, IsEmpty());
    finger.tap("Delete");

    EXPECT_EQ(host->actions, Actions{Deleted});
    EXPECT_FALSE(stored(reminder));
}

TEST_F(ReminderScreen, AReminderDeletedElsewhereEndsTheScreenAsDeleted)
{
    const auto reminder = addReminder("Post");
    edit(reminder);
    deleteElsewhere(reminder);
    EXPECT_EQ(host->actions, Actions{Deleted});

    // It no longer listens.
    addReminder("Another");
    waitForStoreChange();
    // Still a single entry: a second store change after the end must not report the deletion
    // again.
    EXPECT_EQ(host->actions, Actions{Deleted});
}

TEST_F(ReminderScreen, WithoutAReminderAStoreChangeIsNoDeletion)
{
    // Built by hand because edit() would give the screen a reminder. The steps are otherwise the
    // same, with the store and the delegate set before the screen is shown.
    screen = make<ZvReminderViewController>();
    screen->setEventStore(store);
    screen->setDelegate(host);
    navigation = make<NavigationController>(screen);
    device.show(Ref<ViewController>(navigation));

    const auto elsewhere = ZvReminder::reminderWithEventStore(otherStore());
    elsewhere->setCalendar(otherStore()->defaultCalendarForNewReminders());
    elsewhere->setTitle("Elsewhere");
    // Saved through the other store, so that this screen's store hears of a change from outside.
    // Having no reminder must not be mistaken for having lost one.
    ASSERT_EQ(otherStore()->saveReminderError(elsewhere), std::nullopt);
    waitForStoreChange();
    EXPECT_THAT(host->actions, IsEmpty());
}

TEST_F(ReminderScreen, WithoutADelegateTheEndReachesNobody)
{
    const auto reminder = addReminder("Post");
    edit(reminder);
    // Cleared after edit() has set it. Saving must still write the title, and both the save and
    // the later deletion must end without a report to the former host.
    screen->setDelegate(nullptr);
    finger.tap("Post").type("!").tap("Done");
    EXPECT_EQ(stored(reminder)->title(), "Post!");
    deleteElsewhere(reminder);
    EXPECT_THAT(host->actions, IsEmpty());
}

TEST_F(ReminderScreen, TellsItsHostWhenItAppearsAndDisappears)
{
    edit(addReminder("Post"));
    EXPECT_EQ(host->events, "appeared ");
    device.show(make<ViewController>());
    // The events are appended to one string, so this checks their order as well as their number.
    EXPECT_EQ(host->events, "appeared gone ");
}

TEST_F(ReminderScreen, OffersItsReminderToAVoiceAssistantWhileItShows)
{
    const auto manager = VoiceAssistantStandIn::install();
    edit(addReminder("Post"));
    ASSERT_TRUE(manager->provider);
    // No converter has been loaded yet, so the context is empty rather than an error.
    EXPECT_THAT(manager->provider->getCurrentContext(), IsEmpty());

    // The loader arrives while the screen is already showing. The earlier empty answer must not
    // stick: the next request has to find the converter and use it.
    OptionalLibraries::shared().setLoader(OptionalLibrary::AssistantRemindersPlugIn, [](LibraryExports& exports) {
        exports.addFunction<AssistantReminderConverter>("VynReminderFromZvReminder", [](const auto& reminder) {
            const auto converted = make<AssistantTitle>();
            converted->title = reminder->title();
            return converted;
        });
        return true;
    });
    EXPECT_EQ(manager->provider->getCurrentContext().at(0)["title"], Value("Post"));
    device.show(make<ViewController>());
    // Once another controller is shown, the screen must have withdrawn as provider.
    EXPECT_FALSE(manager->provider);
}

} // namespace
} // namespace vesprane
