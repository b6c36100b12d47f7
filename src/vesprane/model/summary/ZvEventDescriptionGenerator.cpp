/*
 * Turns lists of events into localized sentences by choosing a phrase key from the number of
 * events, the people in them and who organized them, then filling in names, counts and times.
 * Upcoming events go to a single-event or a conflict description, and tomorrow's sentence is
 * passed on to withRemarkOnTomorrow. Birthdays need the contacts: the events are first reduced to
 * a set of people, and the sentence is built from that. The one state kept between calls is the ID
 * of the user's own card, fetched on first need and renewed when the contacts change, which may
 * also tell listeners that earlier sentences are stale.
 */
#include "vesprane/model/summary/ZvEventDescriptionGenerator.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/core/YqLog.h"
#include "vesprane/model/summary/SummaryPhrases.h"
#include "vesprane/model/summary/TomorrowRemarks.h"
#include "vesprane/people/names/AttendeeSorting.h"

#include <algorithm>

namespace vesprane {
namespace {

using Events = ZvEventDescriptionGenerator::Events;

std::string timePhrase(const Ref<ZvEvent>& event, bool forBeginningOfSentence = false, bool followingComma = false)
{
    // Times are told in minutes from now throughout: the one-person sentences read oddly with a clock time for an
    // event that is under way.
    constexpr bool kUseExplicitTimes = false;
    return timeStringForEventForBeginningOfSentenceUseExplicitTimesFollowingComma(event, forBeginningOfSentence,
                                                                                  kUseExplicitTimes, followingComma);
}

// An event without an organizer gives false as well, so callers that mean "organized by someone
// else" must test organizer() too.
bool isOrganizedByUser(const Ref<ZvEvent>& event)
{
    const auto organizer = event->organizer();
    return organizer && organizer->isCurrentUser();
}

/// The people whom the user meets; an organizer who is someone else comes last.
std::vector<Ref<ZvParticipant>> attendeesForEvent(const Ref<ZvEvent>& event)
{
    auto people = sortZvParticipantsIgnoringNonHumans(event, event->attendees());
    const auto user = event->selfAttendee();
    const auto found =
        std::ranges::find_if(people, [&](const auto& person) { return person->isEqualToParticipant(user); });
    if (found != people.end())
        people.erase(found);
    // The organizer has to be added last: the description of larger meetings takes the back of
    // this list as the lead.
    if (event->organizer() && !isOrganizedByUser(event))
        people.push_back(event->organizer());
    return people;
}

// Being first in the day outranks having started: the past and next-up wordings are told apart
// only for later events.
std::string describeEventWithoutPeople(const Ref<ZvEvent>& event, bool firstInDay)
{
    const char* key = "EVENT_WITH_NO_ATTENDEES_FIRST_OF_DAY";
    if (!firstInDay)
        key = hasStarted(event) ? "EVENT_WITH_NO_ATTENDEES_PAST" : "EVENT_WITH_NO_ATTENDEES_NEXT_UP";
    return summaryText(key, titlePhrase(event), timePhrase(event, false, true));
}

std::string describeEventWithOnePerson(const Ref<ZvEvent>& event, const Ref<ZvParticipant>& person)
{
    constexpr int kVariantWithTimeFirst = 3;
    const int variant = randomVariant();
    const std::string key = format("EVENT_WITH_ONE_ATTENDEE_VARIANT_%@", variant);
    // This wording opens with the time, so the arguments change places and the time is phrased for
    // the beginning of a sentence.
    if (variant == kVariantWithTimeFirst)
        return summaryText(key, timePhrase(event, true), namePhrase(person), locationStringForEvent(event));
    return summaryText(key, namePhrase(person), timePhrase(event), locationStringForEvent(event));
}

// The wording depends on how many people are left once the user is taken out: none, one, two or
// more. With one person firstInDay has no effect, since that wording is drawn by chance instead.
std::string naturalLanguageDescriptionForEventIsFirstInDay(const Ref<ZvEvent>& event, bool firstInDay)
{
    const auto people = attendeesForEvent(event);
    if (people.empty())
        return describeEventWithoutPeople(event, firstInDay);
    if (people.size() == 1)
        return describeEventWithOnePerson(event, people[0]);

    const std::string time = timePhrase(event);
    if (people.size() == 2) {
        return summaryText(firstInDay ? "EVENT_WITH_TWO_ATTENDEES_FIRST_OF_DAY" : "EVENT_WITH_TWO_ATTENDEES_NEXT_UP",
                           time, namePhrase(people[0]), namePhrase(people[1]), locationStringForEvent(event));
    }
    // One person is named and the rest are counted. With four people and an organizer other than
    // the user, the organizer at the back is named and the count is 3; otherwise the first in
    // sorted order is named.
    const auto& lead = event->organizer() && !isOrganizedByUser(event) ? people.back() : people.front();
    return summaryText(firstInDay ? "EVENT_WITH_MANY_ATTENDEES_FIRST_OF_DAY" : "EVENT_WITH_MANY_ATTENDEES_NEXT_UP",
                       time, namePhrase(lead), numberPhrase(std::ssize(people) - 1), locationStringForEvent(event));
}

// Expects at least two events, as the caller sends a single one elsewhere. Four or more count as
// crowded and are told with their number, so where isCrowded is false, not being double means
// exactly three.
std::string describeConflict(const Events& events)
{
    const std::string time = startTimePhrase(events.back());
    const std::string count = numberPhrase(std::ssize(events));
    const bool isDouble = events.size() == 2;
    const bool isCrowded = events.size() > 3;
    const bool allHaveAttendees = std::ranges::all_of(events, &ZvEvent::hasAttendees);

    // The events are called invitations only if every one of them has attendees and the user
    // organized none; one event of the user's own is enough to fall through to the general
    // wordings.
    if (allHaveAttendees && std::ranges::none_of(events, isOrganizedByUser)) {
        if (isCrowded)
            return summaryText("CRAZY_BUSY_WITH_INVITATIONS", count, time);
        return summaryText(isDouble ? "DOUBLE_BOOKED_INVITATIONS" : "TRIPLE_BOOKED_INVITATIONS", time);
    }

    const std::string kind = summaryText(allHaveAttendees ? "EVENTS_WITH_ATTENDEES" : "EVENTS_WITHOUT_ATTENDEES");
    if (isCrowded)
        return summaryText("CRZAZY_BUSY", count, kind, time);
    constexpr int kCoinRange = 100;
    // An odd draw picks the first variant and an even one the second, so each gets half of the
    // range. The second variant does not mention the kind of events.
    if (Environment::current().randomBelow(kCoinRange) % 2 != 0)
        return summaryText(isDouble ? "DOUBLE_BOOKED_VARIANT_1" : "TRIPLE_BOOKED_VARIANT_1", kind, time);
    return summaryText(isDouble ? "DOUBLE_BOOKED_VARIANT_2" : "TRIPLE_BOOKED_VARIANT_2", time);
}

std::string describeTomorrow(const Events& events)
{
    if (events.empty())
        return summaryText("NO_EVENTS_FOR_TOMORROW");

    const std::string count = numberPhrase(std::ssize(events));
    // The time told is that of the first event with a clock time, but the count covers all-day
    // events too: one all-day event followed by two timed ones gives a count of 3 and the start of
    // the second event.
    const auto firstTimed = std::ranges::find(events, false, &ZvEvent::isAllDay);
    if (firstTimed == events.end()) {
        return events.size() == 1 ? summaryText("ONE_ALL_DAY_EVENT_FOR_TOMORROW")
                                  : summaryText("MANY_ALL_DAY_EVENTS_FOR_TOMORROW", count);
    }
    const std::string time = startTimePhrase(*firstTimed);
    return events.size() == 1 ? summaryText("ONE_EVENT_FOR_TOMORROW", time)
                              : summaryText("MANY_EVENTS_FOR_TOMORROW", count, time);
}

// Missing access to the contacts and a missing own card end alike, in a warning and kNoPersonID.
std::int32_t fetchMeCardID(const Ref<ContactsDatabase>& contacts)
{
    if (const auto card = contacts ? contacts->ownCard() : std::nullopt)
        return card->recordID;
    YqLog(LogLevel::Warning, "ZvEventDescriptionGenerator: failed to get me card.");
    return kNoPersonID;
}

struct Celebrants {
    // Can be true while userName is empty, when the user's card has no name. That case yields no
    // birthday sentence for the user, but it is not logged as an error either.
    bool includeUser = false;
    /// Empty unless the user is one of them and has a name.
    std::string userName;
    std::vector<std::string> otherNames;
};

// Sorts the birthday events into the user and other people. Events without a person ID, or whose
// person has no name, are logged and left out.
Celebrants celebrantsOf(const Events& events, const Ref<ContactsDatabase>& contacts, std::int32_t meCardID)
{
    const auto cardWithID = [&](std::int32_t id) {
        return contacts ? contacts->contactWithRecordID(id) : std::nullopt;
    };
    const auto me = cardWithID(meCardID);
    // If the own card is not found this list is empty, and a birthday of the user is then treated
    // like anyone else's.
    const std::vector<Contact> userCards = me ? contacts->linkedContacts(*me) : std::vector<Contact>();

    Celebrants people;
    // People are counted, not names: two of the same name are two, and one with two birthday events, or with cards
    // linked to one another, is one.
    std::vector<std::int32_t> counted;
    // Looks for any card linked to this one among those counted. If cards 5 and 9 are linked and 5
    // is already counted, 9 is found through its link and adds no second name.
    const auto isCounted = [&](const Contact& card) {
        return std::ranges::any_of(contacts->linkedContacts(card), [&](const Contact& linked) {
            return std::ranges::count(counted, linked.recordID) > 0;
        });
    };
    for (const auto& event : events) {
        const std::int32_t id = event->birthdayPersonID();
        YqLog(LogLevel::Info, "ZvEventDescriptionGenerator: examining birthday event associated with person ID %lu",
              id);
        if (id == kNoPersonID) {
            YqLog(LogLevel::Warning, "ZvEventDescriptionGenerator: birthdayPersonID was -1 for event: %@",
                  event->eventIdentifier());
        } else if (std::ranges::count(userCards, id, &Contact::recordID) > 0) {
            people.includeUser = true;
            // A card can only be among userCards if the own card was found, so me holds a value
            // here. The first name is preferred to the full one.
            people.userName = me->firstName.empty() ? contacts->compositeName(*me) : me->firstName;
        } else {
            const auto card = cardWithID(id);
            // A name that is not empty implies that both the card and the contacts exist, which
            // the dereferences in the last branch rely on.
            const std::string name = card ? contacts->compositeName(*card) : "";
            if (name.empty())
                YqLog(LogLevel::Warning, "ZvEventDescriptionGenerator could not get a name for the person with ID: %lu",
                      id);
            else if (std::ranges::count(counted, id) == 0 && !isCounted(*card)) {
                counted.push_back(id);
                people.otherNames.push_back(name);
            }
        }
    }
    return people;
}

// Needs at least one name in otherNames: an empty list would reach the default case, which reads
// the first two names.
std::string describeBirthdays(const Celebrants& people)
{
    // When the user has a name, the key gets a suffix and the user's name goes in front of the
    // other arguments, so each message exists in two forms with different argument positions.
    const auto sentence = [&](const std::string& key, const auto&... names) {
        return people.userName.empty() ? summaryText(key, names...)
                                       : summaryText(key + "_USER_INCLUDED", people.userName, names...);
    };
    const auto& names = people.otherNames;
    switch (names.size()) {
    case 1: return sentence("ONE_BIRTHDAY_MESSAGE", names[0]);
    case 2: return sentence("TWO_BIRTHDAYS_MESSAGE", names[0], names[1]);
    case 3: return sentence("THREE_BIRTHDAYS_MESSAGE", names[0], names[1], names[2]);
    // Two people are named and the others counted: five names give two names and the number 3.
    default: return sentence("MANY_BIRTHDAYS_MESSAGE", names[0], names[1], numberPhrase(std::ssize(names) - 2));
    }
}

} // namespace

ZvEventDescriptionGenerator::ZvEventDescriptionGenerator()
{
    // This call does no more than log when the contacts cannot be had. The own card is not read
    // here, so _meCardID stays at kNoPersonID until a birthday sentence is asked for or the
    // contacts change.
    performWithContacts([](const Ref<ContactsDatabase>& contacts) {
        if (!contacts) {
            YqLog(LogLevel::Warning,
                  "ZvEventDescriptionGenerator failed to get an HtKinfileRef from ZvPerformBlockOnSharedKinfile.");
        }
    });
    // The change is handled later on the main queue, not inside the notification. The handler is
    // bound weakly, so the observation does not itself keep the generator alive.
    _contactsObservation = NotificationCenter::defaultCenter().addObserver(
        ZvSharedKinfileDidChangeNotification, [changed = weakly(this, &ZvEventDescriptionGenerator::_contactsChanged)](
                                                  const Notification&) { Queue::main().async(changed); });
}

std::optional<std::string>
ZvEventDescriptionGenerator::naturalLanguageDescriptionForUpcomingEventsFirstInDay(const Events& events,
                                                                                   bool firstInDay) const
{
    if (events.empty())
        return std::nullopt;
    return events.size() == 1 ? naturalLanguageDescriptionForEventIsFirstInDay(events[0], firstInDay)
                              : describeConflict(events);
}

std::optional<std::string>
ZvEventDescriptionGenerator::naturalLanguageDescriptionForBirthdayEvents(const Events& events)
{
    if (events.empty()) {
        YqLog(LogLevel::Info,
              "ZvEventDescriptionGenerator: no events were given to naturalLanguageStringForBirthdayEvents");
        return std::nullopt;
    }

    Celebrants people;
    // The block fills a local variable that is read right after the call, so it must have run by
    // the time performWithContacts returns.
    performWithContacts([&](const Ref<ContactsDatabase>& contacts) {
        // A lookup that failed leaves kNoPersonID in place and is therefore tried again with the
        // next request.
        if (_meCardID == kNoPersonID)
            _meCardID = fetchMeCardID(contacts);
        people = celebrantsOf(events, contacts, _meCardID);
    });

    // Other people's names decide first; the user, if named, is worked into that sentence. The
    // birthday greeting below is for the user alone.
    if (!people.otherNames.empty()) {
        YqLog(LogLevel::Debug,
              "ZvEventDescriptionGenerator generated this set of names for the given birthday events: %@",
              join(people.otherNames, ", "));
        return describeBirthdays(people);
    }
    if (!people.userName.empty()) {
        YqLog(LogLevel::Info, "It's your birthday (and no one else's)!");
        return summaryText("HAPPY_BIRTHDAY_MESSAGE", people.userName);
    }
    if (!people.includeUser)
        YqLog(LogLevel::Error,
              "ZvEventDescriptionGenerator failed to generate a list of names for the given birthday events.");
    return std::nullopt;
}

std::string ZvEventDescriptionGenerator::tomorrowSnippetForUpcomingEventsWithTodayEvents(const Events& events,
                                                                                         const Events&) const
{
    return withRemarkOnTomorrow(describeTomorrow(events), events);
}

void ZvEventDescriptionGenerator::_contactsChanged()
{
    std::int32_t current = kNoPersonID;
    performWithContacts([&](const Ref<ContactsDatabase>& contacts) { current = fetchMeCardID(contacts); });
    // exchange stores the new ID and hands back the old one in a single atomic step. The same ID
    // ends here without a notification, while going from kNoPersonID to a real card counts as a
    // change.
    if (_meCardID.exchange(current) == current)
        return;
    YqLog(LogLevel::Info, "The Me card has changed! Notifying that any previous event descriptions are now invalid.");
    // The new ID is already stored, so a listener that asks for a new sentence at once gets one
    // based on the new card.
    NotificationCenter::defaultCenter().post(ZvEventDescriptionWasInvalidatedNotification, this);
}

} // namespace vesprane
