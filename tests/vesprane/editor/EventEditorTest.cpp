/*
 * Drives the event editor through its form and then checks three things: the action the host was
 * told, the event object in hand and the event as read back from the store. Most tests follow one
 * path: put an event in the store, open it, touch rows, end with a button or a call by the host,
 * and compare. Others make the store refuse, let another process interfere, withdraw access or
 * leave a page open at the moment of saving. Since the host dismisses the editor when an action is
 * reported, an empty action list goes with an editor that is still open.
 */
#include "EditorTest.h"
#include "platform/toolkit/dialogs/AccessDeniedView.h"
#include "support/store/OtherProcess.h"
#include "vesprane/editor/pages/ZvRecurrenceEndEditItemViewController.h"

namespace vesprane {
namespace {

using EventEditor = EditorTest;
using enum EditorAction;

// Runs the same steps for each model given below; the tablet shows the editor in a popover and the
// phone presents it over the host.
class EventEditorOnEachDevice : public EditorTest, public testing::WithParamInterface<Model> {};

TEST_P(EventEditorOnEachDevice, EveryFieldOfANewEventReachesTheStore)
{
    device.become(GetParam());
    const auto work = workCalendar();
    // The update returns an error, so false means success. With all availabilities allowed, the
    // form can offer Tentative under Show As.
    ASSERT_FALSE(provider.updateCalendar(
        work, [](CalendarRecord& record) { record.supportedAvailabilities = AvailabilityMask::All; }));
    edit(nullptr, GetParam() == Model::Tablet);
    EXPECT_TRUE(device.shows("Add Event"));
    // A new event has nothing to save until something is typed.
    EXPECT_FALSE(isDoneEnabled());

    // The line break ends the title and moves on to the location, so one string fills both fields.
    finger.type("Launch\nRoof");
    tapRow("Starts");
    // Moving the start takes the end along: 10:00 to 11:00 on 11 March becomes the same hours on
    // 12 March, and the two minutes turned below make the end 11:02.
    turn(kDayWheel, 1);
    tapRow("Ends");
    turn(kMinuteWheel, 2);
    // The change of zone keeps the clock reading, so 10:00 stays 10:00 and is now meant in Tokyo.
    chooseCity("tokyo", "Tokyo, Japan");
    choose("Repeat", "Every 2 Weeks");
    choose("End Repeat", "On Date");
    goBack();
    choose("Alert", "15 minutes before");
    // The row is absent until a calendar that can invite is chosen, which is why the calendar
    // comes before the invitees.
    EXPECT_FALSE(reveal("Invitees"));
    choose("Calendar", "Work");
    tapRow("Invitees");
    finger.type("ada@example.com");
    goBack();
    choose("Show As", "Tentative");
    tapRow("URL");
    finger.type("https://example.com/a b");
    tapRow("Notes");
    finger.type("Bring\ncake");
    finger.tap("Done");

    EXPECT_EQ(host->actions, Actions{Saved});
    // The host has dismissed the editor, and with that its last owner is gone.
    EXPECT_FALSE(screen());
    const auto events = storedEvents();
    ASSERT_EQ(events.size(), 5u);
    const auto& event = events.front();
    const TimeZone tokyo = zoneNamed("Asia/Tokyo");
    EXPECT_EQ(event->title(), "Launch");
    EXPECT_EQ(event->location(), "Roof");
    EXPECT_EQ(event->timeZone(), tokyo);
    EXPECT_EQ(event->startDate(), dateAt(tokyo, 2026, 3, 12, 10));
    EXPECT_EQ(event->endDate(), dateAt(tokyo, 2026, 3, 12, 11, 2));
    // The second occurrence proves the interval: 12 March plus two weeks is 26 March.
    EXPECT_EQ(events[1]->startDate(), dateAt(tokyo, 2026, 3, 26, 10));
    // Offsets are in seconds and negative before the start: 15 times 60 is 900.
    EXPECT_EQ(event->alarms().at(0)->relativeOffset(), -900);
    EXPECT_TRUE(isEqual(event->calendar(), work));
    EXPECT_EQ(event->attendees().at(0)->emailAddress(), "ada@example.com");
    EXPECT_EQ(event->availability(), Availability::Tentative);
    // The space that was typed is stored percent-encoded.
    EXPECT_EQ(event->URL(), Url::parse("https://example.com/a%20b"));
    EXPECT_EQ(event->notes(), "Bring\ncake");
}

INSTANTIATE_TEST_SUITE_P(, EventEditorOnEachDevice, testing::Values(Model::Phone, Model::Tablet));

TEST_F(EventEditor, ABlankEventGetsTheHostsCalendarThePresentHourAndATitle)
{
    host->defaultCalendar = addCalendar("Garden");
    Ref<Object> announced;
    const auto observation = NotificationCenter::defaultCenter().addObserver(
        ZvEventEditViewControllerDidSaveNotification, [&](const Notification& note) { announced = note.object; });
    edit();
    // Blanks are enough to enable Done but do not count as a title, so the default title is
    // stored.
    finger.type("  ").tap("Done");

    const auto event = storedEvents().at(0);
    EXPECT_EQ(event->title(), "New Event");
    EXPECT_TRUE(isEqual(event->calendar(), host->defaultCalendar));
    EXPECT_EQ(event->startDate(), today(10));
    EXPECT_EQ(event->endDate(), today(11));
    // The notification carries the saved event itself as its object.
    EXPECT_TRUE(isEqual(as<ZvEvent>(announced), event));
}

TEST_F(EventEditor, LookingAtEveryRowAndPageChangesNothing)
{
    ASSERT_FALSE(provider.updateCalendar(
        workCalendar(), [](CalendarRecord& record) { record.supportedAvailabilities = AvailabilityMask::All; }));
    // With a default alert in place, an editor that wrongly added it to an existing event would be
    // noticed by the check for changes.
    store->setDefaultTimedAlarmOffset(-300);
    // Each value is one that a careless round trip through a field would alter: a trailing line
    // break, a carriage return, an escaped ampersand, an alert 15 hours ahead and a rule that ends
    // in the middle of a night.
    const auto fill = [&](ZvEvent& event) {
        event.setCalendar(workCalendar());
        event.setLocation("Pier 4\nGate B\n");
        event.setNotes("One\r\ntwo");
        event.setURL(Url::parse("https://example.com/?q=a%26b"));
        event.setAlarms({ZvAlarm::alarmWithRelativeOffset(-600), ZvAlarm::alarmWithRelativeOffset(-54000)});
        event.addRecurrenceRule(make<ZvRecurrenceRule>(
            RecurrenceFrequency::Weekly, 1, ZvRecurrenceEnd::recurrenceEndWithEndDate(dateAt(2026, 12, 1, 3))));
    };
    // The zone is captured by value because the returned function outlives this call's parameter;
    // no zone at all makes a floating event.
    const auto inZone = [&](std::optional<TimeZone> zone) {
        return [&fill, zone](ZvEvent& event) {
            event.setTimeZone(zone);
            fill(event);
        };
    };
    // The starts are awkward on purpose: one has odd seconds, one lies in the second 1:30 of the
    // night when New York's clocks go back, and the all-day one begins the day before they go
    // forward. A picker that rebuilt the date from its wheels would lose some of this.
    const std::vector events{
        addEvent("Far", today(23, 30) + 17, 2h, inZone(zoneNamed("Asia/Tokyo"))),
        addEvent("Floating", today(9), 1h, inZone(std::nullopt)),
        addEvent("Repeated hour", dateAt(2026, 11, 1, 1, 30) + kSecondsPerHour, 10min, fill),
        addAllDayEvent("Whole days", dateAt(2026, 3, 7), 2, fill),
    };

    for (const char* viewingZone : {"America/New_York", "Pacific/Auckland"}) {
        // Looking from a far zone puts the same moments on other days and hours, which must not
        // leak into the event.
        CalSetTimeZone(zoneNamed(viewingZone));
        for (const auto& event : events) {
            SCOPED_TRACE(event->title() + " from " + viewingZone);
            edit(event);
            // These rows open or take the keyboard inside the form; the ones in the next loop push
            // a page and need the way back.
            for (const char* row : {"Pier 4", "Starts", "Ends", "example.com", "One"})
                tapRow(row);
            for (const char* row :
                 {"Time Zone", "Repeat", "End Repeat", "Invitees", "Alert", "Second Alert", "Calendar", "Show As"}) {
                // An all-day event has no such row, and tapRow would fail on it.
                if (event->isAllDay() && row == std::string_view("Time Zone"))
                    continue;
                tapRow(row);
                // Two controllers mean that the page was really pushed; otherwise goBack() would
                // have nothing to leave.
                ASSERT_EQ(screen()->viewControllers().size(), 2u) << row;
                goBack();
            }
            EXPECT_FALSE(event->hasChanges());
            finger.tap("Done");
            // Done without a change reports Cancelled, not Saved. The exchange empties the list
            // for the next event.
            EXPECT_EQ(std::exchange(host->actions, {}), Actions{Cancelled});
        }
    }
}

TEST_F(EventEditor, CancelUndoesEverythingEvenWithAWheelOpen)
{
    const auto event =
        addRepeatingEvent("Yoga", today(9), 1h, RecurrenceFrequency::Weekly, std::nullopt,
                          [](ZvEvent& event) { event.addAlarm(ZvAlarm::alarmWithRelativeOffset(-300)); });
    edit(event);
    finger.tap("Yoga").type("!");
    choose("Alert", "1 hour before");
    choose("End Repeat", "On Date");
    goBack();
    choose("Repeat", "Every Day");
    // The wheel stays open up to the tap on Cancel, so a value still held by the picker must be
    // dropped as well.
    tapRow("Starts");
    turn(kHourWheel, 1);
    finger.tap("Cancel");

    EXPECT_EQ(host->actions, Actions{Cancelled});
    // This is the very object that was edited, not a fresh copy from the store, so the editor has
    // to put its old values back.
    EXPECT_FALSE(event->hasChanges());
    EXPECT_EQ(event->title(), "Yoga");
    EXPECT_EQ(event->startDate(), today(9));
    EXPECT_EQ(event->alarms().at(0)->relativeOffset(), -300);
    EXPECT_EQ(*event->recurrenceRules().at(0), ZvRecurrenceRule(RecurrenceFrequency::Weekly, 1));
}

TEST_F(EventEditor, ARefusedSaveKeepsWhatWasTyped)
{
    edit();
    finger.type("Picnic");
    tapRow("Ends");
    // One day back puts the end on 10 March, before the start on 11 March, and the store refuses
    // that.
    turn(kDayWheel, -1);
    finger.tap("Done");
    EXPECT_TRUE(device.shows("Cannot Save Event"));
    EXPECT_TRUE(device.environment().consoleContains("unable to save"));
    EXPECT_TRUE(host->actions.empty());

    finger.tap("OK");
    // The wheel is still open behind the dialog and stands at minus one day, so two days forward
    // give 12 March.
    turn(kDayWheel, 2);
    finger.tap("Done");
    EXPECT_EQ(storedEvents().at(0)->title(), "Picnic");
    EXPECT_EQ(storedEvents().at(0)->endDate(), dateAt(2026, 3, 12, 11));
}

TEST_F(EventEditor, AChoiceOfOccurrencesChangesExactlyThose)
{
    // Four daily runs are made and the second is edited. The expected string lists the titles
    // found in that week in order, each followed by a space, so a deleted run is missing and a
    // changed one has its mark.
    const struct {
        const char* button;
        const char* choice;
        const char* titles;
    } cases[] = {
        {"Done", "Save for This Event", "Run Run! Run Run "},
        {"Done", "Save for Future Events", "Run Run! Run! Run! "},
        {"Delete Event", "Delete This Event", "Run Run Run "},
        {"Delete Event", "Delete Future Events", "Run "},
    };
    int month = 4;
    for (const auto& [button, choice, expected] : cases) {
        // The month is raised before use, so the cases fall in May, June, July and August and
        // never see each other's events.
        const Date start = dateAt(2026, ++month, 1, 7);
        addRepeatingEvent("Run", start, 1h, RecurrenceFrequency::Daily,
                          ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(4));
        edit(occurrence("Run", start + kSecondsPerDay));
        finger.tap("Run").pressKey(Key::End).type("!");
        // Brings the delete row into view. For Done the result is false, as that button sits in
        // the bar and not in a row, so it is not checked.
        reveal(button);
        // This Cancel belongs to the question, not to the form: the editor must still be there and
        // no action reported.
        finger.tap(button).tap("Cancel");
        ASSERT_TRUE(screen()) << choice;
        finger.tap(button).tap(choice);

        std::string titles;
        for (const auto& event : storedEvents(start, start + kSecondsPerWeek))
            titles += event->title() + " ";
        EXPECT_EQ(titles, expected) << choice;
    }
    // The two deletions also had a typed mark in the title, and it is not reported as a save.
    EXPECT_EQ(host->actions, (Actions{Saved, Saved, Deleted, Deleted}));
}

TEST_F(EventEditor, ANewRuleCanOnlyBeForFutureEventsAndATabletAsksInAnAlert)
{
    device.become(Model::Tablet);
    addRepeatingEvent("Run", today(7), 1h, RecurrenceFrequency::Daily);
    edit(occurrence("Run", today() + kSecondsPerDay));
    EXPECT_FALSE(isDoneEnabled());
    // A new rule cannot apply to a single occurrence, so that choice must be missing below.
    choose("Repeat", "Every Week");
    EXPECT_TRUE(screen()->willPresentDialogOnSave());
    finger.tap("Done");
    EXPECT_TRUE(device.viewOfClass<AlertView>());
    EXPECT_FALSE(device.shows("Save for This Event"));
    finger.tap("Save for Future Events");
    // The old daily rule leaves 11 March, and the weekly one adds 12 and 19 March before the range
    // ends on the 20th.
    EXPECT_EQ(storedEvents(today(), dateAt(2026, 3, 20)).size(), 3u);
}

TEST_F(EventEditor, InviteesStayBehindWithACalendarThatCannotInvite)
{
    // Called so that a calendar named Work exists to be chosen; its result is not needed.
    workCalendar();
    addCalendar("Garden");
    edit();
    finger.type("Lunch");
    choose("Calendar", "Work");
    tapRow("Invitees");
    finger.type("ada@example.com");
    goBack();
    // The invitee was already accepted by the form, so both the row and the person have to go with
    // the change of calendar.
    choose("Calendar", "Garden");
    EXPECT_FALSE(reveal("Invitees"));
    finger.tap("Done");

    ASSERT_EQ(host->actions, Actions{Saved});
    EXPECT_EQ(storedEvents().at(0)->title(), "Lunch");
    EXPECT_FALSE(storedEvents().at(0)->hasAttendees());
}

TEST_F(EventEditor, ARefusedRemovalKeepsTheEditorOpen)
{
    const auto calendar = addCalendar("Club");
    const auto event = addEvent("Match", today(15), 1h, calendar);
    edit(event);
    // The calendar turns read-only after the form was opened, so the row to delete is still
    // offered and the refusal comes from the removal itself.
    ASSERT_FALSE(provider.updateCalendar(calendar, [](CalendarRecord& record) { record.isReadOnly = true; }));
    // The first text is the row, the second the confirmation with the same words.
    choose("Delete Event", "Delete Event");

    EXPECT_TRUE(device.shows("Cannot Delete"));
    EXPECT_TRUE(device.environment().consoleContains("Remove failed"));
    EXPECT_TRUE(host->actions.empty());
    EXPECT_TRUE(stored(event));
}

TEST_F(EventEditor, WhileAnotherProcessWritesASaveOrADeleteSaysSoAndKeepsTheEdits)
{
    const auto event = addEvent("Match", today(15));
    edit(event);
    finger.tap("Match").pressKey(Key::End).type("!");
    // The dialogs must give the store's own reason, so the expected text is taken from the error
    // and not written out.
    const std::string busy = ZvError(ZvErrorCode::DatabaseBusy).localizedDescription;
    {
        // The other process holds its lock for as long as this object lives; the end of the block
        // lets the last save succeed.
        const LockingProcess importer(ZvEventStore::defaultPath());
        finger.tap("Done");
        EXPECT_TRUE(device.shows("Cannot Save Event") && device.shows(busy));
        finger.tap("OK");
        choose("Delete Event", "Delete Event");
        EXPECT_TRUE(device.shows("Cannot Delete") && device.shows(busy));
        finger.tap("OK");
    }
    EXPECT_TRUE(host->actions.empty());
    EXPECT_TRUE(reveal("Match!"));
    finger.tap("Done");
    EXPECT_EQ(host->actions, Actions{Saved});
    EXPECT_EQ(stored(event)->title(), "Match!");
}

TEST_F(EventEditor, EndsAsDeletedWhenAnotherApplicationDeletesTheEvent)
{
    const auto event = addEvent("Match", today(15));
    edit(event);
    ASSERT_FALSE(otherStore()->removeEventSpanError(stored(event), Span::ThisOccurrence));
    // Gives the change made through the other store time to reach the editor, which then ends
    // without a touch.
    device.settle();
    EXPECT_EQ(host->actions, Actions{Deleted});
}

TEST_F(EventEditor, LosingAccessCoversTheFormAndKeepsTheEdits)
{
    const auto event = addEvent("Match", today(15));
    edit(event);
    finger.tap("Location").type("Field 2");
    // Access is lost while a page lies over the form, so the page has to be covered too.
    tapRow("Repeat");
    ZvAccountProvider::setAuthorizationStatus(EntityType::Event, AuthorizationStatus::Denied);
    device.settle();
    EXPECT_TRUE(device.viewOfClass<AccessDeniedView>());
    EXPECT_FALSE(device.shows("Starts"));
    EXPECT_FALSE(isDoneEnabled());

    ZvAccountProvider::setAuthorizationStatus(EntityType::Event, AuthorizationStatus::Authorized);
    device.settle();
    // The location typed before the loss is saved without being entered again.
    finger.tap("Done");
    EXPECT_EQ(host->actions, Actions{Saved});
    EXPECT_EQ(stored(event)->location(), "Field 2");
}

TEST_F(EventEditor, TheHostCanSaveWithAPageOpenOrCancelInSilence)
{
    const auto event = addEvent("Match", today(15), 1h, workCalendar());
    edit(event);
    tapRow("Invitees");
    // The line break completes the first address and leaves the second unfinished.
    finger.type("ada@example.com\nbo@");
    // This call saves at once even though the page holds an unfinished address: the complete one
    // is stored, the rest dropped.
    EXPECT_TRUE(screen()->saveWithSpanAnimated(Span::ThisOccurrence, false));
    ASSERT_EQ(stored(event)->attendees().size(), 1u);
    EXPECT_EQ(stored(event)->attendees().at(0)->emailAddress(), "ada@example.com");
    device.settle();
    EXPECT_FALSE(device.viewOfClass<AlertView>()) << "the form that it would speak of is gone";

    edit(event);
    finger.tap("Match").type("!");
    screen()->cancelEditing();
    EXPECT_EQ(event->title(), "Match");
    // The list still has just the save from before, so cancelEditing() restored the title without
    // telling the host.
    EXPECT_EQ(host->actions, Actions{Saved});
}

TEST_F(EventEditor, APageThatRefusesKeepsTheHostsOrdinarySaveFromHappening)
{
    const auto event = addEvent("Match", today(15), 1h, workCalendar());
    edit(event);
    finger.tap("Match").type("!");
    tapRow("Invitees");
    finger.type("ada@example.com\nbo@");
    const auto page = screen()->topViewController();
    // Unlike saveWithSpanAnimated(), this asks the open page first. The unfinished address makes
    // it refuse, and then nothing is saved, not even the title that was fine.
    screen()->completeAndSave();
    device.settle();
    EXPECT_TRUE(host->actions.empty());
    EXPECT_EQ(screen()->topViewController(), page);
    EXPECT_TRUE(device.viewOfClass<AlertView>());
    EXPECT_EQ(stored(event)->title(), "Match");
    EXPECT_TRUE(stored(event)->attendees().empty());
}

TEST_F(EventEditor, APageThatChangedNothingDoesNotHoldBackTheHostsSave)
{
    ASSERT_FALSE(provider.updateCalendar(
        workCalendar(), [](CalendarRecord& record) { record.supportedAvailabilities = AvailabilityMask::All; }));
    for (const char* row : {"Alert", "Repeat", "Show As"}) {
        SCOPED_TRACE(row);
        const auto event = addEvent("Match", today(15), 1h, workCalendar());
        edit(event);
        finger.tap("Match").type("!");
        // Opens the page and chooses nothing, so it has no value to give and must not be taken for
        // a refusal.
        tapRow(row);
        ASSERT_EQ(screen()->viewControllers().size(), 2u);
        screen()->completeAndSave();
        EXPECT_EQ(std::exchange(host->actions, {}), Actions{Saved});
        EXPECT_EQ(stored(event)->title(), "Match!");
    }
}

TEST_F(EventEditor, TheHostsSaveTakesWhatTheOpenPageHolds)
{
    const auto event = addRepeatingEvent("Yoga", today(9), 1h, RecurrenceFrequency::Weekly);
    edit(event);
    choose("End Repeat", "On Date");
    // Read before saving, because the page goes away together with the editor.
    const auto chosen = as<ZvRecurrenceEndEditItemViewController>(screen()->topViewController())->repeatEndDate();
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(screen()->saveWithSpanAnimated(Span::ThisAndFuture, false));
    EXPECT_EQ(host->actions, Actions{Saved});
    const auto end = stored(event)->recurrenceRules().at(0)->recurrenceEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->endDate(), chosen);

    const auto match = addEvent("Match", today(15), 1h, workCalendar());
    edit(match);
    tapRow("Invitees");
    // There is no line break after the address, so it is still in the field; being complete, it is
    // accepted when the page is asked.
    finger.type("ada@example.com");
    screen()->completeAndSave();
    EXPECT_EQ(host->actions, (Actions{Saved, Saved}));
    ASSERT_EQ(stored(match)->attendees().size(), 1u);
    EXPECT_EQ(stored(match)->attendees().at(0)->emailAddress(), "ada@example.com");
}

TEST_F(EventEditor, ATapOutsideCancelsOnlyWhileThereIsNothingToSave)
{
    device.become(Model::Tablet);
    edit(nullptr, true);
    finger.type("Idea");
    // With a typed title the tap is ignored, so the first Cancelled comes from the button and the
    // second from the tap on the untouched event.
    screen()->handleTapOutside();
    EXPECT_TRUE(host->actions.empty());
    finger.tap("Cancel");

    edit(addEvent("Match", today(15)), true);
    screen()->handleTapOutside();
    EXPECT_EQ(host->actions, (Actions{Cancelled, Cancelled}));
}

TEST_F(EventEditor, RefusesAnEventOfAnotherStoreAndForgetsAReplacedOne)
{
    const auto first = addEvent("First", today(9), 1h, [](ZvEvent& event) {
        event.setLocation("Hall");
        event.setNotes("Secret");
    });
    // The editor works within one store and rejects an event of another at construction.
    EXPECT_THROW(make<ZvEventEditViewController>(first, otherStore()), std::invalid_argument);

    edit(first);
    ASSERT_TRUE(reveal("Secret"));
    // The screen stays open and is given another event, so rows filled from the first must be
    // rebuilt.
    screen()->setEvent(addEvent("Second", today(12)));
    EXPECT_FALSE(reveal("Secret") || reveal("Hall"));
    EXPECT_TRUE(reveal("Second"));
}

} // namespace
} // namespace vesprane
