/*
 * Checks the texts, orders and levels shown for calendar items: answers to invitations, titles of
 * sources and calendars, detail lines, alarms, priorities and places. The tests build items
 * through a store helper, pass them to the functions under test and compare the results with
 * literal text or numbers. The fixture owns the environment and the store, so a test starts with
 * new ones, while accounts, contacts, preferences and notifications are reached through shared
 * objects. What a lookup depends on, such as an account or a contact, therefore has to be saved
 * before the call that reads it.
 */
#include "platform/foundation/Preferences.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/accounts/AccountSyncConnection.h"
#include "platform/services/accounts/LocalAccountStore.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "support/environment/TestEnvironment.h"
#include "support/store/TestStore.h"
#include "vesprane/core/CalendarAccountsController.h"
#include "vesprane/core/items/AlarmStrings.h"
#include "vesprane/core/items/DisplayStrings.h"
#include "vesprane/core/items/ItemOrder.h"
#include "vesprane/core/items/ItemStatus.h"
#include "vesprane/core/items/LocationStrings.h"
#include "vesprane/core/items/Priorities.h"

#include <gmock/gmock.h>

namespace vesprane {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Members are built in the order they are declared, so the environment stands before the store and
// the date are made, and it is destroyed after them.
class ItemStrings : public testing::Test {
protected:
    // Adds an account source of a chosen type. The type alone can change a title, an order or a
    // priority level, as Birthdays, Subscribed and Groupware do below.
    Ref<ZvSource> addSource(const std::string& title, SourceType type)
    {
        return data.addAccount(title, ZvSourceConstraints::server(), type);
    }

    TestEnvironment environment;
    TestStore data;
    // A Wednesday. The detail lines and the texts of absolute alarms spell out this weekday, date
    // and hour, so changing it means rewriting them.
    const Date nine = dateAt(2026, 3, 11, 9);
};

TEST_F(ItemStrings, OnlyAnInvitationShowsAnAnswer)
{
    // Gathers the answers in the order declined, tentative, needs reply, so that one comparison
    // also proves the other two false.
    const auto shown = [](const Ref<ZvEvent>& event) {
        return std::tuple(ZvEventDisplaysAsDeclined(event), ZvEventDisplaysAsTentative(event),
                          ZvEventDisplaysAsNeedsReply(event));
    };
    EXPECT_EQ(shown(data.addInvitation("A", nine, 1h, ParticipantStatus::Declined)), std::tuple(true, false, false));
    EXPECT_EQ(shown(data.addInvitation("B", nine, 1h, ParticipantStatus::Tentative)), std::tuple(false, true, false));
    // An invitation added without a status counts as still needing a reply.
    EXPECT_EQ(shown(data.addInvitation("C", nine)), std::tuple(false, false, true));
    EXPECT_EQ(shown(data.addEvent("D", nine)), std::tuple(false, false, false));
    // A null event must be accepted and shows no answer, just like a plain event.
    EXPECT_EQ(shown(nullptr), std::tuple(false, false, false));
}

TEST_F(ItemStrings, SourcesAndCalendarsFallBackThroughTheirTitles)
{
    LocalAccountStore::saveAccount({"cloud", "Personal", "Skyfold"});
    // This account has no title and points to "cloud" as its parent. The source added under the
    // same identifier must therefore take "Personal" and "Skyfold" from the parent, while the
    // managed mark is set on the child itself.
    LocalAccountStore::saveAccount({.identifier = "child", .isManaged = true, .parentIdentifier = "cloud"});
    const auto child = data.addAccount("child");
    const auto birthdays = addSource("b", SourceType::Birthdays);

    EXPECT_EQ(CalDisplayedTitleForSource(child, true), "Personal");
    EXPECT_EQ(CalDisplayedStoreTypeTitleForSource(child), "Skyfold");
    EXPECT_TRUE(CalendarAccountsController::sharedInstance()->sourceIsManaged(child));
    // With the flag off, the local source reads as a phrase in lower case.
    EXPECT_EQ(CalDisplayedTitleForSource(data.localSource(), false), "on this device");
    EXPECT_EQ(CalDisplayedTitleForSource(addSource("s", SourceType::Subscribed), true), "Subscribed");
    // The type outranks the stored title here: the source is called "b", and its calendar "x"
    // reads "Birthdays" further down.
    EXPECT_EQ(CalDisplayedTitleForSource(birthdays, true), "Other");
    EXPECT_EQ(CalDisplayedTitleForSource(data.addAccount("Office"), true), "Office");
    EXPECT_EQ(CalDisplayedTitleForSource(data.addAccount(""), true), "Untitled Account");

    EXPECT_EQ(CalDisplayedTitleForCalendar(data.addCalendar("x", birthdays)), "Birthdays");
    EXPECT_EQ(CalDisplayedTitleForCalendar(data.addCalendar("Home", child)), "Home");
    // An empty title gets a placeholder, with different words for a calendar than for a source.
    EXPECT_EQ(CalDisplayedTitleForCalendar(data.addCalendar("")), "Untitled Calendar");
}

TEST_F(ItemStrings, OnlyAKnownAccountIsRefreshed)
{
    // Declared before the subscription because the observer holds a reference to it; locals are
    // destroyed in reverse order, so the counter outlives the observer.
    int refreshes = 0;
    const Subscription observation =
        SystemNotificationCenter::shared().addObserver(ZvSourceSyncDidEnd, [&](const std::string&) { ++refreshes; });
    const auto controller = CalendarAccountsController::sharedInstance();
    const auto source = data.addAccount("Office");
    // Needing a refresh depends on the source and not on a saved account: none is saved yet for
    // "Office", and the answer is already true.
    EXPECT_TRUE(controller->sourceListingNeedsRefresh(source));
    EXPECT_FALSE(controller->sourceListingNeedsRefresh(data.localSource()));

    // No account with this identifier is saved yet, so the request ends in a console message and
    // no sync notification. The same call is repeated once the account exists.
    controller->refreshListingForSourceIsUserRequested(source, true);
    EXPECT_TRUE(environment.consoleContains("with ID Office"));
    LocalAccountStore::saveAccount({"Office"});
    controller->refreshListingForSourceIsUserRequested(source, true);
    // The notification is counted after pending work has run. The total of 1 covers both requests,
    // which proves that the first one posted nothing.
    environment.drain();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ItemStrings, CalendarsAndEventsHaveOneOrder)
{
    const auto office = data.addAccount("Office");
    // Makes a calendar in the Office source that has not been saved. The title is optional because
    // a missing one has its own place in the order.
    const auto unsaved = [&](std::optional<std::string> title) {
        const auto calendar = ZvCalendar::calendarForEntityTypeEventStore(EntityType::Event, data.store);
        calendar->setSource(office);
        calendar->setTitle(std::move(title));
        return calendar;
    };
    // Listed in the expected order. "a" stands before "B", which a comparison of bytes would
    // reverse, and the untitled calendar follows both. The sharing invitation and the subscribed
    // calendar come last although their title "A" would put them first.
    const std::vector calendars = {
        data.addCalendar("Z"),
        data.addCalendar("Y", office, {.displayOrder = 5}),
        unsaved("a"),
        unsaved("B"),
        unsaved(std::nullopt),
        data.addCalendar("A", office, {.isSharingInvitation = true}),
        data.addCalendar("A", addSource("s", SourceType::Subscribed)),
    };
    // Neighbours are compared in both directions, since a sort needs the comparison to be
    // antisymmetric: -1 one way must be 1 the other way.
    for (std::size_t index = 1; index < calendars.size(); ++index) {
        EXPECT_EQ(CompareZvCalendars(calendars[index - 1], calendars[index]), -1) << index;
        EXPECT_EQ(CompareZvCalendars(calendars[index], calendars[index - 1]), 1) << index;
    }
    // Two distinct calendars without a title or any other difference compare as equal, so the
    // result does not fall back on object identity.
    EXPECT_EQ(CompareZvCalendars(unsaved(std::nullopt), unsaved(std::nullopt)), 0);

    // Also in the expected order, where a neighbouring pair shows which rule outranks which. The
    // all-day event leads although it is a day later. At the same start the 2 hour "Z" precedes
    // the 1 hour "é", and "é" precedes "F" as letters, not bytes. The 3 hour "A" follows "F"
    // because its calendar comes later, so the calendar outranks length and title. The event 60
    // seconds later is last, so the start outranks the calendar.
    const std::vector events = {
        data.addAllDayEvent("Z", nine + kSecondsPerDay), data.addEvent("Z", nine, 2h, calendars[0]),
        data.addEvent("é", nine, 1h, calendars[0]),      data.addEvent("F", nine, 1h, calendars[0]),
        data.addEvent("A", nine, 3h, calendars[1]),      data.addEvent("A", nine + 60, 1h, calendars[0]),
    };
    for (std::size_t index = 1; index < events.size(); ++index) {
        EXPECT_EQ(CompareZvEvents(events[index - 1], events[index], true), -1) << index;
        EXPECT_EQ(CompareZvEvents(events[index], events[index - 1], true), 1) << index;
    }
    // With the flag off the length no longer counts: the longer "Z" now follows "é" by title.
    EXPECT_EQ(CompareZvEvents(events[1], events[2], false), 1);
}

TEST_F(ItemStrings, DetailLinesSayWhenAnEventIs)
{
    // Joins both lines with a bar, so that one literal shows where the text is split between them.
    const auto lines = [](const Ref<ZvEvent>& event) {
        const auto [date, time] = CalDetailStringsForCalendarEvent(event);
        return date + "|" + time;
    };
    EXPECT_EQ(lines(data.addAllDayEvent("A", nine)), "Wednesday, Mar 11, 2026|All day");
    // Two days from March 11 end on March 12: the second line names the last day covered, not the
    // day after it.
    EXPECT_EQ(lines(data.addAllDayEvent("B", nine, 2)), "All day from Wed, Mar 11, 2026|to Thu, Mar 12, 2026");
    EXPECT_EQ(lines(data.addEvent("C", nine)), "Wednesday, Mar 11, 2026|from 9\u202fAM to 10\u202fAM");
    // 16 hours from 9 AM reach 1 AM on the next day, so both lines must carry a date.
    EXPECT_EQ(lines(data.addEvent("D", nine, 16h)), "from 9\u202fAM Wed, Mar 11, 2026|to 1\u202fAM Thu, Mar 12, 2026");

    const auto event = data.addEvent("E", nine);
    // Added out of order. The unnamed attachment is sorted by its empty name and not by its
    // placeholder, which would put "Untitled Attachment" behind "b.pdf".
    for (const char* name : {"b.pdf", "", "A.txt"})
        data.addAttachment(event, name);
    EXPECT_THAT(sortedZvAttachmentsDisplayStrings(event), ElementsAre("Untitled Attachment", "A.txt", "b.pdf"));
}

TEST_F(ItemStrings, AnOccurrenceIsCutToTheRange)
{
    const auto day = [](int number, int hour) {
        return ZvCalendarDate(dateAt(2026, 3, number, hour), TimeZone::system());
    };
    // The result is a first index and a length, counted in days from the start of the range. March
    // 3 to 5 against a range from March 4 leaves the 4th and 5th, hence {0, 2}.
    EXPECT_EQ(DayRangeForOccurenceDates(day(3, 9), day(5, 9), day(4, 0), day(10, 0)), (IndexRange{0, 2}));
    // March 8 is index 4 from March 4, and the 8th, 9th and 10th remain, hence {4, 3}. The late
    // hour of the 8th does not push it to the next day.
    EXPECT_EQ(DayRangeForOccurenceDates(day(8, 23), day(20, 1), day(4, 0), day(10, 23)), (IndexRange{4, 3}));
    EXPECT_TRUE(CalCheckEventStartDateAgainstOccurrenceCacheBounds(dateAt(1990, 1, 1).absoluteTime()));
    EXPECT_FALSE(CalCheckEventStartDateAgainstOccurrenceCacheBounds(dateAt(2090, 1, 1).absoluteTime()));
}

TEST_F(ItemStrings, BlankNotesAreNotShownAndAHostCanHideAll)
{
    EXPECT_TRUE(CalShouldDisplayNotes(" a"));
    // A thin space and a line break count as blank too, not just the ordinary space.
    EXPECT_FALSE(CalShouldDisplayNotes(" \u2009\n"));

    // A second environment is set up within the fixture's one, and the preference is written after
    // that. As a local it is destroyed at the end of the test, before the fixture's environment.
    const TestEnvironment otherHost;
    Preferences::standard().setValue("HideNotes", true);
    EXPECT_FALSE(CalShouldDisplayNotes("a"));
}

TEST_F(ItemStrings, AlarmOffsetsAreWrittenOut)
{
    // Offsets are seconds. A timed event has them split into units: 90061 is 86400 + 3600 + 60 +
    // 1. A week is named for exactly 604800, and one second more reads as 7 days. An all-day event
    // counts from midnight, so -140400 is two days back plus 32400, which is 9 AM. -900 stays in
    // minutes, with 11:45 PM of the day before as its time. One week before is written without a
    // time.
    const std::tuple<TimeInterval, bool, const char*> cases[] = {
        {0, false, "At time of event"},
        {-900, false, "15 minutes before"},
        {7200, false, "2 hours after"},
        {-90061, false, "1 day, 1 hour, 1 minute, 1 second before"},
        {-604800, false, "1 week before"},
        {-604801, false, "7 days, 1 second before"},
        {32400, true, "On day of event (9\u202fAM)"},
        {-900, true, "15 minutes before (11:45\u202fPM)"},
        {-54000, true, "1 day before (9\u202fAM)"},
        {-86400, true, "1 day before (12\u202fAM)"},
        {-140400, true, "2 days before (9\u202fAM)"},
        {120600, true, "1 day after (9:30\u202fAM)"},
        {-572400, true, "1 week before"},
    };
    for (const auto& [offset, allDay, expected] : cases) {
        const auto alarm = ZvAlarm::alarmWithRelativeOffset(offset);
        EXPECT_EQ(allDay ? localizedAllDayDescription(alarm) : localizedDescription(alarm), expected);
    }
    // A due date keeps the minutes of a full hour, "9:00", where the all-day text shortens it to
    // "9".
    EXPECT_EQ(CalStringForRelativeOffset(32400, false, true), "On due date (9:00\u202fAM)");
    EXPECT_EQ(localizedDescription(ZvAlarm::alarmWithAbsoluteDate(nine)), "Wed, Mar 11, 9:00\u202fAM");
    EXPECT_EQ(localizedDescriptionForReminder(make<ZvAlarm>(AlarmRecord{.proximity = AlarmProximity::Leave})),
              "When I Leave");
}

TEST_F(ItemStrings, AlarmTimesAndCountsFollowTheLocale)
{
    // The sentences stay English in these locales. What follows the locale is the digits, the
    // clock and the order of the date. The parts are joined in the order in which the texts are
    // collected below.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "15 minutes before|2 days before (9\u202fAM)|On due date (9:00\u202fAM)|Wed, Mar 11, 9:00\u202fAM"},
        {"en_GB", "15 minutes before|2 days before (09:00)|On due date (09:00)|Wed, 11 Mar, 09:00"},
        {"de_DE", "15 minutes before|2 days before (09:00)|On due date (09:00)|Mi., 11. März, 09:00"},
        {"ja_JP", "15 minutes before|2 days before (9:00)|On due date (9:00)|3月11日(水) 9:00"},
        {"ar_EG",
         "١٥ minutes before|٢ days before (٩\u00a0ص)|On due date (٩:٠٠\u00a0ص)|الأربعاء، ١١ مارس، ٩:٠٠\u00a0ص"},
    };
    for (const auto& [locale, expected] : cases) {
        // The locale changes within one environment, so the functions must read it on each call
        // and not hold on to the first one.
        environment.setLocale(locale);
        const std::string texts[] = {
            localizedDescription(ZvAlarm::alarmWithRelativeOffset(-900)),
            localizedAllDayDescription(ZvAlarm::alarmWithRelativeOffset(-140400)),
            CalStringForRelativeOffset(32400, false, true),
            localizedDescription(ZvAlarm::alarmWithAbsoluteDate(nine)),
        };
        EXPECT_EQ(join(texts, "|"), expected) << locale;
    }
}

TEST_F(ItemStrings, PrioritiesMapToLevelsAndBack)
{
    // Collects the first letter of the level's text for priorities 0 to 9. This works because the
    // four levels start with different letters, and it needs a text that is not empty.
    std::string levels;
    for (int priority = 0; priority <= 9; ++priority) {
        const PriorityLevel level = CalPriorityLevelForPriority(priority);
        levels += CalStringForPriorityLevel(level).front();
        // The default priority of a level must fall back into that level. The number itself may
        // change on the way, since several priorities share one level.
        EXPECT_EQ(CalPriorityLevelForPriority(CalDefaultPriorityForPriorityLevel(level)), level);
    }
    EXPECT_EQ(levels, "NHHHHMLLLL");

    const auto reminder = data.addReminder("A");
    reminder->setPriority(5);
    EXPECT_EQ(CalPriorityLevelForReminderInList(reminder), PriorityLevel::Medium);
    // The reminder keeps its priority of 5. Just the type of the source behind its list changes,
    // and with it the level that is reported.
    reminder->setCalendar(data.addReminderList("Tasks", addSource("g", SourceType::Groupware)));
    EXPECT_EQ(CalPriorityLevelForReminderInList(reminder), PriorityLevel::None);
}

TEST_F(ItemStrings, PlacesAreNamedByContactOrByCoordinates)
{
    // Builds a place that knows its contact by an identifier made from the record and the index of
    // the address, so a name has to be recovered from that identifier.
    const auto nameOf = [](const Contact& contact, std::int32_t entry) {
        return humanReadableContactString(make<ZvStructuredLocation>(
            PlaceRecord{.kinfileEntityID = LocationKinfileEntityIDForRecordAndMultiValueIdentifier(contact, entry)}));
    };
    // The first address is labelled as home and the second has no label. The slash and the percent
    // sign in the organization's name must come through the identifier unchanged.
    Contact contact{
        .firstName = "Zoë", .organizationName = "A/B 100%", .postalAddresses = {{{}, kContactLabelHome}, {}}};
    // The call gives back an error, so false means success. The test stops here on failure,
    // because the names below need the stored contact.
    ASSERT_FALSE(ContactsDatabase::shared()->saveContact(contact));
    EXPECT_EQ(nameOf(contact, 0), "Zoë’s Home");
    EXPECT_EQ(nameOf(contact, 1), "Zoë’s Address");
    contact.kind = ContactKind::Organization;
    EXPECT_EQ(nameOf(contact, 0), "A/B 100%");

    // The user's own card outranks the name, even of an organization: the label then stands alone,
    // and an address without one becomes "My Address".
    ASSERT_FALSE(ContactsDatabase::shared()->setOwnCard(contact.recordID));
    EXPECT_EQ(nameOf(contact, 0), "Home");
    EXPECT_EQ(nameOf(contact, 1), "My Address");
    // This contact was not saved and has no address; the result is empty text and not a failure.
    EXPECT_EQ(nameOf({.firstName = "Ben"}, 0), "");

    // Fractions are worked down to whole seconds: 0.2104 degrees is 12.624 minutes, and 0.624
    // minutes is 37.44 seconds, written as 37.
    EXPECT_EQ(UserFriendlyStringForGxLocation(GeoLocation{-33.5, 151.2104}), "33°30′0″ S, 151°12′37″ E");
    // 0.0001 degrees is 0.36 seconds, which is written as zero. A latitude that reads as zero is
    // marked N although its value is negative.
    EXPECT_EQ(UserFriendlyStringForGxLocation(GeoLocation{-0.0001, -0.5}), "0°0′0″ N, 0°30′0″ W");
}

} // namespace
} // namespace vesprane
