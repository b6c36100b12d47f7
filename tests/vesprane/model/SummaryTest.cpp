/*
 * Checks the sentences that ZvEventDescriptionGenerator writes about upcoming events, about
 * tomorrow and about birthdays. The fixture's helpers build events from hours, people or contacts,
 * pass them to the generator and return its sentence with plain spaces. Part of the wording is
 * drawn at random, so some tests queue the numbers first, and the order of their calls then
 * decides which sentence appears. The generator also takes account of remarks made on earlier
 * days, which makes the order of calls and clock changes part of what is tested.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "support/screens/ScreenTest.h"
#include "support/screens/TextRules.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/model/summary/ZvEventDescriptionGenerator.h"

namespace vesprane {
namespace {

using Events = ZvEventDescriptionGenerator::Events;
using testing::StartsWith;

class Summary : public ScreenTest {
protected:
    static std::string plain(const std::string& text) { return replacingOccurrences(text, "\u202F", " "); }

    // Calling value() throws when the generator has no sentence, so this helper is for lists that
    // yield one. The empty list is tested on the generator directly.
    std::string upcoming(const Events& events, bool firstInDay = false)
    {
        return plain(generator->naturalLanguageDescriptionForUpcomingEventsFirstInDay(events, firstInDay).value());
    }

    std::string outlook(std::initializer_list<int> hours)
    {
        Events events;
        // Counts from midnight today, so hour 9 becomes 33 hours later, which is 9:00 tomorrow. As
        // the base is read anew in each call, the events move along when a test advances the
        // clock.
        for (const int hour : hours)
            events.push_back(newEvent("Event", CalTodayDate() + (24.0 + hour) * kSecondsPerHour));
        return plain(generator->tomorrowSnippetForUpcomingEventsWithTodayEvents(events, {}));
    }

    Ref<ZvEvent> meeting(const std::vector<Ref<ZvParticipant>>& people, const std::string& location = {})
    {
        const auto event = newEvent("Meeting", today(15));
        event->setAttendees(people);
        event->setLocation(location);
        return event;
    }

    // Takes the contact by value, because its record ID is read from the local copy after saving.
    // The event refers to the person through that ID alone; its title carries no name.
    Ref<ZvEvent> birthdayOf(Contact contact)
    {
        EXPECT_FALSE(ContactsDatabase::shared()->saveContact(contact));
        const auto event = newEvent("Birthday", today());
        event->setBirthdayPersonID(contact.recordID);
        return event;
    }

    const Ref<ZvEventDescriptionGenerator> generator = make<ZvEventDescriptionGenerator>();
};

TEST_F(Summary, TellsTheStartAsSeenFromNow)
{
    // The clock stands at 10:00. From 59 minutes and one second on, the start is given as a time
    // of day, and at exactly 59 minutes as a remaining time. An event that began less than two
    // minutes ago is still starting now; at 120 seconds the elapsed minutes are named.
    const std::pair<int, const char*> cases[] = {
        {3541, "Your next event, “Tea,” starts at 10:59 AM."},
        {3540, "Your next event, “Tea,” starts in 59 minutes."},
        {30, "Your next event, “Tea,” starts in a minute."},
        {-119, "Your current event, “Tea,” is starting now."},
        {-120, "Your current event, “Tea,” started 2 minutes ago."},
        {3 * 3600, "Your next event, “Tea,” starts at 1 PM."},
    };
    for (const auto& [seconds, sentence] : cases)
        EXPECT_EQ(upcoming({newEvent("Tea", Date::now() + seconds)}), sentence);
    EXPECT_EQ(upcoming({newEvent("", today(15))}, true), "Your first event, “New Event,” starts at 3 PM.");
    EXPECT_FALSE(generator->naturalLanguageDescriptionForUpcomingEventsFirstInDay({}, true));
}

TEST_F(Summary, NamesThePeopleAndThePlace)
{
    const auto ada = attendee("Ada Brook");
    const auto room = attendee("Atrium", {}, ParticipantType::Room);
    const auto nameless = make<ZvAttendee>(ParticipantRecord{.emailAddress = "nobody"});
    // Picks a different sentence pattern for each of the next three calls, so those calls must
    // keep their order.
    device.environment().queueRandomNumbers({0, 1, 2});
    // A room among the attendees is taken as the place and not as a person, and it goes before the
    // location text. In the next call, an attendee without a name becomes "someone".
    EXPECT_EQ(upcoming({meeting({ada, room}, "Upstairs")}), "Your meeting with Ada Brook in Atrium starts at 3 PM.");
    EXPECT_EQ(upcoming({meeting({nameless})}), "You have an appointment with someone that starts at 3 PM.");
    EXPECT_EQ(upcoming({meeting({ada}, "214 Mercer Street")}),
              "At 3 PM, you’re meeting Ada Brook at 214 Mercer Street.");

    const auto invitation = addInvitation("Review", today(15));
    EXPECT_EQ(upcoming({invitation}, true), "Your first event, with Ben Okafor and Olivia Grant, starts at 3 PM.");
    // Beyond two people, one is named and the rest are counted. The name chosen is the first in
    // alphabetical order although it is given second here. Once there is an organizer, that name
    // takes its place and the number of others rises to 3.
    const auto crowd = meeting({attendee("Cy Young"), ada, attendee("Di Zane")}, "Lab");
    EXPECT_EQ(upcoming({crowd}), "Your meeting with Ada Brook and 2 others (Lab) starts at 3 PM.");
    crowd->setOrganizer(invitation->organizer());
    EXPECT_THAT(upcoming({crowd}), StartsWith("Your meeting with Olivia Grant and 3 others"));
}

TEST_F(Summary, TellsOfEventsAtTheSameTime)
{
    const auto invited = addInvitation("Review", today(15));
    const auto own = meeting({attendee("Ada Brook")});
    own->setOrganizer(make<ZvOrganizer>("Sam Rivers", "sam@example.com", "", true));
    const auto alone = meeting({});
    device.environment().queueRandomNumbers({1, 2});
    // Entries are counted, not distinct events, so the same invitation given twice makes two. The
    // sentence speaks of invitations only if every entry is one: adding the user's own meeting
    // turns them into meetings, and an event without other people turns them into a plain overlap.
    EXPECT_EQ(upcoming({invited, invited}), "You’re invited to two events at 3 PM.");
    EXPECT_EQ(upcoming({invited, own}), "You have two meetings at 3 PM.");
    EXPECT_EQ(upcoming({invited, own, alone}), "You’re triple-booked at 3 PM.");
    EXPECT_EQ(upcoming(Events(4, alone)), "You’ll have to choose between 4 events at 3 PM.");
    EXPECT_EQ(upcoming(Events(5, invited)), "You’re in demand, with invitations to 5 events at 3 PM.");
}

TEST_F(Summary, RemarksOnTomorrow)
{
    // The generator is kept from call to call. A remark is led in or added where the hours give
    // cause: a first event at noon leaves the morning free, and hours 8 and 11 leave the afternoon
    // free.
    EXPECT_EQ(outlook({}), "Nothing is planned for tomorrow.");
    EXPECT_EQ(outlook({9, 14}), "Tomorrow you have 2 events, starting at 9 AM.");
    EXPECT_EQ(outlook({12}), "You can look forward to a free morning. Tomorrow you have one event, at 12 PM.");
    EXPECT_EQ(outlook({8, 11}), "Tomorrow you have 2 events, starting at 8 AM. The afternoon is all yours.");
    EXPECT_EQ(generator->tomorrowSnippetForUpcomingEventsWithTodayEvents(
                  {addAllDayEvent("Fair", today() + kSecondsPerDay)}, {}),
              "Tomorrow you have one all-day event.");

    // Moves to another day, where the same generator may remark on the early start. The next call
    // on that day gets no remark in front, although its morning is free as well.
    device.environment().advance(48h);
    EXPECT_EQ(outlook({8}), "You’ll be up early. Tomorrow you have one event, at 8 AM.");
    EXPECT_THAT(outlook({14}), StartsWith("Tomorrow"));
}

TEST_F(Summary, ATimeStaysOnOneLineWhereverTheLineEnds)
{
    // Arabic writes a plain space between the hour and its designator.
    device.environment().setLocale("ar_EG");
    const std::string time = CalStringForTime(today(8), false);
    const auto label = make<Label>();
    label->setNumberOfLines(0);
    label->setFont(Font::preferred(TextStyle::Footnote, TextSize::Largest));
    label->setText(outlook({8, 11}));
    // Makes sure that the time occurs in the sentence exactly as written. Otherwise the search for
    // a split below would have nothing to find and would pass at any width.
    ASSERT_THAT(label->text(), testing::HasSubstr(time));
    int lines = 0;
    // Tries each whole width from 60 to 400 points, so the line break falls at many different
    // places around the time.
    for (float width = 60; width <= 400; width += 1) {
        label->setFrameSize(label->sizeThatFits({width, 0}));
        EXPECT_FALSE(splitsText(*label, time)) << width;
        lines = std::max(lines, static_cast<int>(label->textLayout().lines().size()));
    }
    // Shows that the narrow widths really wrapped the text. With a single line throughout, no time
    // could have been split.
    EXPECT_GT(lines, 4);
}

// The same hours come up on four days in a row. The remark preferred by the queued numbers may
// stand on two of them, has to give way on the third and is allowed again on the fourth.
TEST_F(Summary, NeverMakesOneRemarkThreeDaysRunning)
{
    device.environment().queueRandomNumbers({0, 0, 0});
    for (const char* start : {"A full day", "A full day", "You’ll be up early", "A full day"}) {
        EXPECT_THAT(outlook({8, 9, 10, 13, 14, 15}), StartsWith(start));
        device.environment().advance(24h);
    }
}

TEST_F(Summary, NamesWhoseBirthdayItIs)
{
    // Two cards with one link identifier stand for the same person, and the first is then made the
    // user's own card.
    const auto user = birthdayOf({.firstName = "Sam", .linkIdentifier = "me"});
    const auto linked = birthdayOf({.firstName = "Samuel", .linkIdentifier = "me"});
    ASSERT_FALSE(ContactsDatabase::shared()->setOwnCard(user->birthdayPersonID()));
    const auto named = [&](const char* name) { return birthdayOf({.firstName = name}); };
    const auto sentence = [&](const Events& events) {
        return generator->naturalLanguageDescriptionForBirthdayEvents(events);
    };

    // A contact without a name and an event without a person both drop out, and nothing is left to
    // write about.
    EXPECT_FALSE(sentence({named(""), newEvent("Unknown", today())}));
    EXPECT_EQ(sentence({user, linked}), "Happy birthday, Sam!");
    // Only the linked card's birthday is in this list, yet the greeting uses the name on the
    // user's own card.
    EXPECT_EQ(sentence({named("Ada"), linked, named("Ben")}),
              "Happy birthday, Sam! You share the day with Ada and Ben.");
    EXPECT_EQ(sentence({named("Ada"), named("Ben"), named("Cy"), named("Di")}),
              "Ada, Ben and 2 others have birthdays today.");
    // Equal names do not make one person: these are two separate contacts. The next case is the
    // reverse, two events that refer to one contact and count once.
    EXPECT_EQ(sentence({named("Ada"), named("Ada")}), "Ada and Ada have birthdays today.");
    const auto ben = named("Ben");
    const auto benAgain = newEvent("Birthday", today());
    benAgain->setBirthdayPersonID(ben->birthdayPersonID());
    EXPECT_EQ(sentence({ben, benAgain}), "It’s Ben’s birthday.");
    // Linked cards are one person, whatever each calls her.
    EXPECT_EQ(sentence({birthdayOf({.firstName = "Bea", .linkIdentifier = "bea"}),
                        birthdayOf({.firstName = "Beatrice", .linkIdentifier = "bea"})}),
              "It’s Bea’s birthday.");

    int invalidations = 0;
    const auto observation = NotificationCenter::defaultCenter().addObserver(
        ZvEventDescriptionWasInvalidatedNotification, [&](const Notification&) { ++invalidations; });
    // Lets everything still pending from the contacts saved above run first, so that the count
    // below belongs to the change of the own card.
    device.settle();
    EXPECT_EQ(invalidations, 0);
    ASSERT_FALSE(ContactsDatabase::shared()->setOwnCard(named("Eve")->birthdayPersonID()));
    device.settle();
    EXPECT_EQ(invalidations, 1);
    // The first contact is no longer the user, so the sentence speaks about him instead of to him.
    EXPECT_EQ(sentence({user}), "It’s Sam’s birthday.");
}

} // namespace
} // namespace vesprane
