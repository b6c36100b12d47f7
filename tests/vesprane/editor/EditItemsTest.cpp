/*
 * Edits the other parts of an event through the editor's rows and subpages: link, repeat rule,
 * alerts, calendar, invitees, attachments and notes. The tests either read the event that is being
 * edited, to see what a page handed over, or tap Done and read the stored copy. Subpages hand over
 * their result on the way back, so goBack() comes before those checks. Account limits and default
 * alerts are set up before the editor opens, because they decide what it offers or refuses.
 */
#include "EditorTest.h"
#include "vesprane/core/cells/ZvPlaceholderTextView.h"
#include "vesprane/editor/pages/ZvEventAttendeesEditViewController.h"
#include "vesprane/editor/pages/ZvEventNotesEditItemViewController.h"
#include "vesprane/editor/pages/ZvRecurrenceEndEditItemViewController.h"

namespace vesprane {
namespace {

using EditItems = EditorTest;

// Gives the offsets in seconds from the start, negative when before it. The order of the alarms is
// kept, so comparisons also check which alert comes first.
std::vector<TimeInterval> offsetsOf(const Ref<ZvEvent>& event)
{
    std::vector<TimeInterval> offsets;
    for (const auto& alarm : event->alarms())
        offsets.push_back(alarm->relativeOffset());
    return offsets;
}

// A missing name becomes an empty string, so the list stays as long as the attendee list and its
// positions can be compared.
std::vector<std::string> namesOf(const Ref<ZvEvent>& event)
{
    std::vector<std::string> names;
    for (const auto& attendee : event->attendees())
        names.push_back(attendee->name().value_or(""));
    return names;
}

TEST_F(EditItems, ALinkChangesOnlyWithItsText)
{
    // A message link is not shown as text, so its row carries just the title "URL". Leaving that
    // field empty keeps the link, typing something replaces it. Emptying a link that was shown
    // removes it.
    const struct {
        const char* before;
        const char* shown;
        const char* typed;
        const char* after;
    } cases[] = {
        {"MESSAGE:%3C1@example.com%3E", "URL", "", "MESSAGE:%3C1@example.com%3E"},
        {"message:1", "URL", "https://example.com", "https://example.com"},
        {"https://example.com/a%20b", "example.com/a b", "", ""},
        // Typed back as it was shown, the text is not an edit, and the escape that it cannot show is kept.
        {"https://example.com/?q=a%26b", "example.com/?q=a&b", "https://example.com/?q=a&b",
         "https://example.com/?q=a%26b"},
    };
    for (const auto& [before, shown, typed, after] : cases) {
        const auto event = addEvent("Call", today(9), 1h, [&](ZvEvent& event) { event.setURL(Url::parse(before)); });
        edit(event);
        tapRow(shown);
        // Typing and deleting a letter makes sure that the field really was edited, even where the
        // final text equals the first. What counts is the text at the end, not whether keys were
        // pressed.
        finger.pressKey(Key::SelectAll).type("x").pressKey(Key::Backspace).type(typed).tap("Done");
        EXPECT_EQ(stored(event)->URL(), Url::parse(after)) << before;
    }
}

// The rule on the 11th and 25th has no simple type, so it shows as "Custom" and its end has no row
// of its own. Choosing "Every Month" drops the two days but carries over the end on August 20.
TEST_F(EditItems, ASimpleTypeReplacesACustomRuleButKeepsItsEnd)
{
    const auto end = ZvRecurrenceEnd::recurrenceEndWithEndDate(dateAt(2026, 8, 20, 12));
    const auto event = addEvent("Rent", today(9), 1h, [&](ZvEvent& event) {
        event.addRecurrenceRule(make<ZvRecurrenceRule>(
            RecurrencePattern{.frequency = RecurrenceFrequency::Monthly, .daysOfTheMonth = {11, 25}}, end));
    });
    edit(event);
    EXPECT_TRUE(reveal("Custom"));
    EXPECT_FALSE(reveal("End Repeat"));
    choose("Repeat", "Every Month");
    // Compares the rules by value, so leftover days of the month would fail here as well as a lost
    // end.
    EXPECT_EQ(*event->recurrenceRules().at(0), ZvRecurrenceRule(RecurrenceFrequency::Monthly, 1, end));
    EXPECT_TRUE(reveal("20, 2026"));

    choose("Repeat", "Never");
    EXPECT_FALSE(event->hasRecurrenceRules());
}

// A weekly rule with a count of 5 also shows as "Custom", since the end row offers a date or
// never. Unlike an end date, the count is dropped when a simple type is chosen.
TEST_F(EditItems, ASimpleTypeOverACountedRuleIsThatTypeAndNothingMore)
{
    const auto event = addEvent("Course", today(9), 1h, [&](ZvEvent& event) {
        event.addRecurrenceRule(make<ZvRecurrenceRule>(RecurrenceFrequency::Weekly, 1,
                                                       ZvRecurrenceEnd::recurrenceEndWithOccurrenceCount(5)));
    });
    edit(event);
    EXPECT_TRUE(reveal("Custom"));
    choose("Repeat", "Every Week");
    EXPECT_EQ(*event->recurrenceRules().at(0), ZvRecurrenceRule(RecurrenceFrequency::Weekly, 1, std::nullopt));
    EXPECT_FALSE(reveal("Custom"));
    EXPECT_TRUE(reveal("End Repeat"));
}

// A plain monthly rule on the 31st would skip April by the usual calendar rules. The second
// occurrence has to be April 30, not May 31.
TEST_F(EditItems, MonthlyFromALateDayFallsInShortMonthsToo)
{
    edit(newEvent("Rent", dateAt(2026, 3, 31, 9)));
    choose("Repeat", "Every Month");
    finger.tap("Done");
    EXPECT_EQ(storedEvents().at(1)->startDate(), dateAt(2026, 4, 30, 9));
}

TEST_F(EditItems, MonthlyFollowsAStartThatIsMovedAfterwards)
{
    edit(newEvent("Rent", dateAt(2026, 3, 31, 9)));
    choose("Repeat", "Every Month");
    tapRow("Starts");
    // Takes the start from March 31 to April 1. The repeat must follow to the 1st, giving May 1. A
    // rule still tied to the end of the month would give another day.
    turn(kDayWheel, 1);
    finger.tap("Done");
    EXPECT_EQ(storedEvents().at(1)->startDate(), dateAt(2026, 5, 1, 9));
}

TEST_F(EditItems, AnAccountsLimitsRefuseARepeatType)
{
    // The first limit compares the event's length with the repeat interval, the second compares
    // the alert's lead time with it.
    changeConstraints(localSource(), [](ZvSourceConstraints& limits) {
        limits.eventDurationConstrainedToRecurrenceInterval = true;
        limits.alarmTriggerIntervalConstrainedToRecurrenceInterval = true;
    });
    const auto event = addEvent("Camp", today(9), 48h, [](ZvEvent& event) {
        event.addAlarm(ZvAlarm::alarmWithRelativeOffset(-kSecondsPerWeek));
    });
    edit(event);
    // The camp lasts 48 hours, too long for a daily repeat. It fits into a week, but its alert
    // comes a full week ahead, which is not less than the interval. A month is longer than both,
    // so that type is accepted below.
    for (const auto& [type, title] : {std::pair("Every Day", "Cannot Repeat Event"), {"Every Week", "Alert Time"}}) {
        choose("Repeat", type);
        EXPECT_TRUE(device.shows(title));
        finger.tap("OK");
        // A refused type must leave no rule behind on the event once the alert is closed.
        EXPECT_FALSE(event->hasRecurrenceRules());
    }
    choose("Repeat", "Every Month");
    EXPECT_TRUE(event->hasRecurrenceRules());
}

TEST_F(EditItems, TheEndPageSuggestsADayRemembersThePickedOneAndStopsAtTheEvent)
{
    edit(addRepeatingEvent("Yoga", today(9), 1h, RecurrenceFrequency::Weekly));
    choose("End Repeat", "On Date");
    const auto page = as<ZvRecurrenceEndEditItemViewController>(screen()->topViewController());
    // The suggestion is one month after the event's end: March 11 at 10:00 becomes April 11 at
    // 10:00.
    EXPECT_EQ(page->repeatEndDate(), dateAt(2026, 4, 11, 10));

    turn(1, 1);
    // Going to "Never" and back must bring back the picked April 12, not the suggestion. A picked
    // day counts to its last second, so an occurrence on that day is still included.
    finger.tap("Never").tap("On Date");
    EXPECT_EQ(page->repeatEndDate(), dateAt(2026, 4, 12, 23, 59, 59));
    // Wheel 2 is the year. One step back would be April 12, 2025, before the event, so the date
    // stops at the event's own day.
    turn(2, -1);
    goBack();
    EXPECT_EQ(screen()->event()->recurrenceRules().at(0)->recurrenceEnd()->endDate(), dateAt(2026, 3, 11, 23, 59, 59));
}

TEST_F(EditItems, DefaultAlertsFollowAllDayButNotTheCalendar)
{
    // Timed events get an alert five minutes before the start. All-day events get one 32400
    // seconds after midnight, at 9:00 on the day itself.
    store->setDefaultTimedAlarmOffset(-300);
    store->setDefaultAllDayAlarmOffset(32400);
    ZvSourceConstraints limits;
    limits.maxAlarmsAllowed = 1;
    limits.supportsAlarmsTriggeringAfterStartDate = false;
    addCalendar("Strict", addAccount("Agency", limits));
    // Opens a new event, which takes the timed default straight away. That alone is not an edit,
    // so Done stays off.
    edit();
    const auto event = screen()->event();
    EXPECT_EQ(offsetsOf(event), std::vector{-300.0});
    EXPECT_FALSE(isDoneEnabled());

    flipAllDay();
    EXPECT_EQ(offsetsOf(event), std::vector{32400.0});
    // One day before 9:00 on the day is 32400 - 86400 = -54000 seconds.
    choose("Second Alert", "1 day before");
    // The new account allows one alert and none after the start. The alert at 32400 has to go, the
    // one at -54000 stays, and with the limit reached there is no row for a second.
    choose("Calendar", "Strict");
    EXPECT_EQ(offsetsOf(event), std::vector{-54000.0});
    EXPECT_FALSE(reveal("Second Alert"));
    // Back to a timed event, the timed default returns instead of the all-day alert that was left.
    flipAllDay();
    EXPECT_EQ(offsetsOf(event), std::vector{-300.0});
}

TEST_F(EditItems, StoredAlertsComeBackWithTheStoredKindAndMoveUp)
{
    const auto event = addEvent("Flight", today(18), 1h, [](ZvEvent& event) {
        event.setAlarms({ZvAlarm::alarmWithRelativeOffset(-600), ZvAlarm::alarmWithRelativeOffset(-7200)});
    });
    edit(event);
    // The first flip replaces the stored alerts with those for all-day events, the second must
    // bring back both in their old order.
    flipAllDay();
    flipAllDay();
    // The first alert already is at -600, so choosing the same value must not change or reorder
    // the list.
    choose("Alert", "10 minutes before");
    EXPECT_EQ(offsetsOf(event), (std::vector{-600.0, -7200.0}));
    // Removing the first alert moves the second into its place instead of leaving a gap.
    choose("Alert", "None");
    finger.tap("Done");
    EXPECT_EQ(offsetsOf(stored(event)), std::vector{-7200.0});
}

TEST_F(EditItems, ACalendarPageWithoutASelectionLeavesTheCalendar)
{
    addCalendar("Garden");
    // The event sits in a read-only calendar, so the page has none selected. Leaving it without a
    // choice must not move the event to another calendar such as Garden.
    const auto closed = addCalendar("Closed", nullptr, {.isReadOnly = true});
    const auto event = addEvent("Match", today(15), 1h, closed);
    edit(event);
    tapRow("Calendar");
    goBack();
    EXPECT_TRUE(isEqual(event->calendar(), closed));
}

TEST_F(EditItems, InviteesKeepTheOrganizerOnceAndThoseWithoutAnAddress)
{
    const ParticipantRecord user{.name = "Sam", .emailAddress = "sam@example.com", .isCurrentUser = true};
    // The user is organizer and attendee at once. The page lists the user only when the calendar
    // is shared with them, but the saved list must be the same in both cases.
    for (const auto sharing : {SharingStatus::NotShared, SharingStatus::SharedWithUser}) {
        const auto calendar = addCalendar("Team", workCalendar()->source(), {.sharingStatus = sharing});
        const auto event = addEvent("Review", today(15), 1h, [&](ZvEvent& event) {
            event.setCalendar(calendar);
            event.setOrganizer(make<ZvOrganizer>(user));
            event.setAttendees({make<ZvAttendee>(user), make<ZvAttendee>(ParticipantRecord{.name = "Room"}),
                                attendee("Ben Okafor", ParticipantStatus::Accepted)});
        });
        edit(event);
        tapRow("Invitees");
        EXPECT_EQ(device.shows("Sam"), sharing == SharingStatus::SharedWithUser);
        // The second address belongs to the organizer, who is already invited, and must not add
        // another entry. Only Ada is new.
        finger.type("ada@example.com\nsam@example.com\n");
        goBack();
        finger.tap("Done");
        // Sam is kept even when the page did not show him, and Room is kept without an address to
        // match it by.
        EXPECT_EQ(namesOf(stored(event)), (std::vector<std::string>{"Sam", "Room", "Ben Okafor", "ada@example.com"}));
        EXPECT_EQ(stored(event)->attendees().at(2)->participantStatus(), ParticipantStatus::Accepted);
    }
}

TEST_F(EditItems, AnInvalidAddressIsNeverWrittenAndGoingBackKeepsTheGoodOnes)
{
    const auto event = addEvent("Review", today(15), 1h, workCalendar());
    edit(event);
    tapRow("Invitees");
    // Return finishes the first two entries, while "bo@" is still being typed when the page is
    // asked to save.
    finger.type("ada\nben@example.com\nbo@");
    // Saving stops at the first bad address and keeps the page open. The event gets no attendees
    // yet, not even Ben, whose address is valid.
    as<ZvEventAttendeesEditViewController>(screen()->topViewController())->saveAndDismiss();
    device.settle();
    EXPECT_TRUE(device.shows("“ada” is not a valid email address."));
    finger.tap("OK");
    EXPECT_FALSE(event->hasAttendees());

    // Going back cannot be refused in the same way. It writes the valid address and reports both
    // bad ones in a single alert, one per line.
    goBack();
    EXPECT_TRUE(device.shows("“ada” is not a valid email address and was not invited.\n“bo@” is not a valid email "
                             "address and was not invited."));
    finger.tap("OK");
    ASSERT_EQ(event->attendees().size(), 1u);
    EXPECT_EQ(event->attendees().at(0)->emailAddress(), "ben@example.com");
}

TEST_F(EditItems, InviteesWhoStayKeepTheirObjects)
{
    const auto event = addEvent("Review", today(15), 1h, [&](ZvEvent& event) {
        event.setCalendar(workCalendar());
        event.setAttendees({attendee("Ben Okafor", ParticipantStatus::Accepted), attendee("Cleo Park")});
    });
    edit(event);
    // A copy of the list, not a reference, so it still holds the old attendees after the page has
    // written the new ones.
    const auto before = event->attendees();
    tapRow("Invitees");
    finger.type("ada@example.com");
    goBack();

    const auto after = event->attendees();
    ASSERT_EQ(after.size(), 3u);
    // Compared without looking at names: an invitee rebuilt from name and address could lose what
    // the page does not show, such as Ben's answer.
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_EQ(after.at(1), before.at(1));
    EXPECT_EQ(after.at(2)->emailAddress(), "ada@example.com");
}

TEST_F(EditItems, AnInviteeWhoseNameHasNoLetterShowsTheAddress)
{
    const auto event = addEvent("Review", today(15), 1h, [&](ZvEvent& event) {
        event.setCalendar(workCalendar());
        // The name consists of two quotation marks. It is not empty, so a test for emptiness alone
        // would show the quotes instead of the address.
        event.setAttendees({ZvAttendee::attendeeWithNameEmailAddressAddress("\"\"", "lee@example.com", "")});
    });
    edit(event);
    tapRow("Invitees");
    EXPECT_TRUE(device.viewWithText("lee@example.com"));
}

TEST_F(EditItems, MoreThanThreeAttachmentsMoveToAPage)
{
    const auto event = addEvent("Review", today(15), 1h, workCalendar());
    // Three is the largest number shown in the editor itself. The fourth, added after cancelling,
    // replaces the separate rows by one "Attachments" row that leads to a page.
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        addAttachment(event, name);
    edit(event);
    EXPECT_TRUE(reveal("c.txt"));
    finger.tap("Cancel");

    addAttachment(event, "d.txt");
    edit(event);
    EXPECT_FALSE(reveal("c.txt"));
    tapRow("Attachments");
    EXPECT_TRUE(device.shows("a.txt") && device.shows("d.txt"));
}

TEST_F(EditItems, TheNotesPageHandsOverItsTextWhenItEnds)
{
    const auto page = make<ZvEventNotesEditItemViewController>(Rect(0, 0, 320, 500));
    page->setNoteText("Bring");
    // An empty controller lies below the notes page, so there is something to pop back to.
    const auto navigation = make<NavigationController>(make<ViewController>());
    device.show(navigation);
    navigation->pushViewControllerAnimated(page, false);
    // No tap comes first, so the page must have taken the keyboard on its own with the caret after
    // "Bring".
    finger.type(" cake");
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(page->noteText(), "Bring cake");
}

TEST_F(EditItems, InArabicFormatsTheNotesStartAtTheLeftLikeEveryOtherField)
{
    device.environment().setLocale("ar_EG");
    edit();
    // Brings the notes into view before anything is measured, and ends the test here if they
    // cannot be found.
    ASSERT_TRUE(reveal("Notes"));
    const auto leftOf = [this](std::string_view text) { return device.visibleRectOf(device.viewWithText(text)).x; };
    EXPECT_NEAR(leftOf("Notes"), leftOf("URL"), 12);

    finger.tap("Notes").type("Bring cake");
    // Checks the typed text as well as the placeholder, since the two could be aligned
    // differently.
    EXPECT_NEAR(leftOf("Bring cake"), leftOf("URL"), 12);
    // The caret has to be on the left too, or typing would begin away from the text.
    EXPECT_LT(device.viewOfClass<ZvPlaceholderTextView>()->caretRect().x, 160);
}

} // namespace
} // namespace vesprane
