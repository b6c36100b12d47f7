/*
 * Writes the sample's events and reminders into the store, at times counted from today so that the
 * sample is current whenever it is made. Events pass through add, which turns an Entry into a
 * stored event and lets a function adjust it first; invitation, repeating and lasting build such
 * functions. Reminders take a similar path through addReminder. Nothing here looks for an existing
 * item, so a second run would store everything twice. The contacts must be stored before, because
 * birthdays refer to them.
 */
#include "demo/sample/SampleItems.h"

#include "demo/sample/SampleCalendars.h"
#include "demo/sample/SamplePeople.h"
#include "demo/sample/SampleServer.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/tallix/Tallix.h"
#include "platform/tallix/ZvAccountProvider.h"

namespace demo {
namespace {

using enum SampleCalendar;
using enum ParticipantStatus;
using Store = Ref<ZvEventStore>;

/// A time on a day that is counted from today.
struct Moment {
    // 0 is today and negative days are past: {-1, 17, 30} is yesterday at 17:30.
    int day;
    int hour = 0;
    int minute = 0;
};

/// An event of the sample; without minutes it lasts all day.
struct Entry {
    // The calendar is named, not held; add() resolves it, and so makes it again if it is gone.
    SampleCalendar calendar;
    const char* title;
    Moment start;
    // Must be given, as 0, when a location follows for an all-day event.
    int minutes = 0;
    const char* location = "";
};

// The numbers are those of dayOfWeek(), where Sunday is 1 and Saturday 7. They also go into
// recurrence patterns as they are.
enum class Weekday { Monday = 2, Tuesday, Wednesday, Thursday, Friday, Saturday };

ZvCalendarDate dateOf(const Store& store, Moment moment)
{
    // Today is taken in the store's time zone, not the device's, and cut back to the start of the
    // day before the units are added.
    return ZvCalendarDate(Date::now(), store->timeZone())
        .calendarDateForDay()
        .calendarDateByAddingGregorianUnits({.days = moment.day, .hours = moment.hour, .minutes = moment.minute});
}

/// The day, three weeks ago, on which a weekly series starts.
int firstDayOn(const Store& store, Weekday weekday)
{
    // If today is Wednesday (4), a Monday series gives 2 - 4 - 21 = -23, the Monday 23 days ago.
    // The result lies between -26 and -15, so a series always has past occurrences.
    return static_cast<int>(weekday) - dateOf(store, {0}).dayOfWeek() - 3 * kDaysPerWeek;
}

/// That day, or the Monday after it if it is on a weekend.
int workday(const Store& store, int day)
{
    const int weekday = dateOf(store, {day}).dayOfWeek();
    if (weekday == static_cast<int>(Weekday::Saturday))
        return day + 2;
    // What remains below Monday is Sunday, one day short of it; Saturday was two days short.
    return weekday < static_cast<int>(Weekday::Monday) ? day + 1 : day;
}

void report(const std::optional<Error>& error)
{
    if (error)
        logToConsole("A sample item was not stored: %@", error);
}

// Builds, adjusts and stores one event. The event is returned even if storing it failed, which is
// merely logged.
Ref<ZvEvent> add(const Store& store, const Entry& entry, const std::function<void(ZvEvent&)>& change = {})
{
    const auto event = ZvEvent::eventWithEventStore(store);
    event->setCalendar(sampleCalendar(store, entry.calendar));
    event->setTitle(entry.title);
    event->setLocation(entry.location);
    event->setStartDate(dateOf(store, entry.start).date());
    // Without minutes the end equals the start, and the all-day flag set next is what gives the
    // event its day.
    event->setEndDate(event->startDate() + entry.minutes * kSecondsPerMinute);
    event->setAllDay(entry.minutes == 0);
    // Comes after the entry's own values, so that a change can read the start and replace the end,
    // and before delivery, so that it is stored with the rest.
    if (change)
        change(*event);
    report(ZvAccountProvider(store).deliverEvent(event));
    return event;
}

// Makes the event a meeting. The user is recognized by the mark that samplePerson puts on the
// record, so the user's own answer is the status given with that record.
void invite(ZvEvent& event, const std::string& organizer, const std::vector<ParticipantRecord>& invitees)
{
    std::vector<Ref<ZvParticipant>> attendees;
    for (const ParticipantRecord& invitee : invitees)
        attendees.push_back(make<ZvAttendee>(invitee));
    event.setOrganizer(make<ZvOrganizer>(samplePerson(organizer)));
    event.setAttendees(attendees);
    // Asked after the attendees are set, since the user's status comes from them. An invitation
    // still waiting for an answer is marked unread.
    if (event.participationStatus() == Pending)
        event.setInvitationStatus(InvitationStatus::Unread);
}

auto invitation(std::string organizer, ParticipantStatus answer)
{
    // Captures by copy, because add() runs the function after invitation() has returned and its
    // parameters are gone.
    return [=](ZvEvent& event) {
        invite(event, organizer, {samplePerson(kSampleUser, answer), samplePerson("Tomas Vidal")});
    };
}

auto repeating(RecurrenceFrequency frequency, int interval = 1)
{
    return [=](ZvEvent& event) { event.addRecurrenceRule(make<ZvRecurrenceRule>(frequency, interval)); };
}

auto lasting(int days)
{
    return [=](ZvEvent& event) {
        // Ends one second before midnight so that the following day is not touched. Design Week
        // starts on day -1 and lasts 3 days: midnight of day 2 less a second is 23:59:59 tomorrow.
        // Needs the start date to be set.
        event.setEndDate(event.startCalendarDate().calendarDateByAddingDays(days).date() - 1.0);
    };
}

Ref<ZvAlarm> minutesBefore(int minutes)
{
    // The offset counts from the start of the event, so before it is negative: 15 minutes give
    // -900 seconds.
    return ZvAlarm::alarmWithRelativeOffset(-minutes * kSecondsPerMinute);
}

/// One that is on the device already, and one that is still on the server.
std::vector<Ref<ZvAttachment>> reviewAttachments()
{
    const std::string agenda = "Design review\n\n1. What we heard in last week's interviews\n"
                               "2. The new welcome screens\n3. Type and color\n4. Next steps\n";
    // The path is fixed, so a design review added later writes over the same file. If writing
    // fails, that is logged and the attachment is still listed.
    const std::string path = Environment::current().folders().data + "/attachments/Agenda.txt";
    report(writeFileAtomically(path, agenda));
    return {make<ZvAttachment>(AttachmentRecord{
                .fileName = "Agenda.txt", .fileSize = std::ssize(agenda), .localURL = Url::fromFilePath(path)}),
            make<ZvAttachment>(SampleServer::sketchesAttachment())};
}

// Some times overlap: the design review runs from 10:00 to 11:30 and the print proofs from 11:00
// to 12:00.
void addToday(const Store& store)
{
    add(store, {Studio, "Design Week", {-1}}, lasting(3));
    add(store, {Fitness, "Morning run", {0, 8}, 45, "Riverside Park"});
    addDesignReview(store);
    add(store, {Studio, "Print proofs", {0, 11}, 60, "Workshop"}, invitation("Hana Sato", Tentative));
    add(store, {Home, "Lunch with Maya", {0, 12, 30}, 60, "Café Lumen, 214 Mercer Street"});
    addRoadmapInvitation(store);
    add(store, {Work, "Write the proposal", {0, 15, 30}, 90});
    add(store, {Home, "Call the plumber", {0, 16}, 30});
    // The last editor is read back from the event, so the creator has to be set before it.
    add(store, {Family, "Nora’s piano recital", {0, 17, 30}, 75, "Linden School"}, [](ZvEvent& event) {
        event.addAlarm(minutesBefore(60));
        event.setCreator(make<ZvAttendee>(samplePerson("Alex Rivers")));
        event.setLastEditor(event.creator());
    });
}

void addSeries(const Store& store)
{
    const auto on = [&](Weekday weekday) { return firstDayOn(store, weekday); };
    add(store, {Work, "Stand-up", {on(Weekday::Monday), 9}, 30, "Kitchen"}, [](ZvEvent& event) {
        RecurrencePattern workdays{.frequency = RecurrenceFrequency::Weekly};
        // Counts through 2 to 6, which relies on the enum's values being consecutive. The series
        // starts on a Monday, a day that its own rule includes.
        for (int day = static_cast<int>(Weekday::Monday); day <= static_cast<int>(Weekday::Friday); ++day)
            workdays.daysOfTheWeek.push_back({day});
        event.addRecurrenceRule(make<ZvRecurrenceRule>(workdays));
    });
    add(store, {Fitness, "Yoga", {on(Weekday::Thursday), 19}, 60, "Stillwater Loft"},
        repeating(RecurrenceFrequency::Weekly));
    add(store, {Family, "Swimming lesson", {on(Weekday::Saturday), 7}, 45, "Metro Pool"},
        repeating(RecurrenceFrequency::Weekly));
    // If today is Wednesday, day -11 is a Saturday and moves to Monday, day -9. Two weeks on, the
    // next one falls on day 5.
    add(store, {Work, "Check-in with Olivia", {workday(store, -11), 13, 30}, 30}, [](ZvEvent& event) {
        repeating(RecurrenceFrequency::Weekly, 2)(event);
        invite(event, "Olivia Grant", {samplePerson(kSampleUser)});
    });
    // Repeats on the same date of the month: begun 24 days ago in a month of 30 days, it comes
    // round again on day 6.
    add(store, {BookClub, "Book club", {-24, 19, 30}, 120, "75 Willow Place, Brooklyn"},
        repeating(RecurrenceFrequency::Monthly));
}

void addOtherDays(const Store& store)
{
    // Several days can move to the same Monday. On a Friday, days 1, 2 and 3 all give 3, so the
    // office entries below may then overlap.
    const auto work = [&](int day) { return workday(store, day); };
    // Entries without minutes, such as the market, last all day. The night train's 17 * 60 minutes
    // carry it from 21:40 to 14:40 on the next day.
    const Entry entries[] = {
        {Home, "Haircut", {-13, 17}, 45},
        {Work, "Project kickoff", {work(-10), 10}, 120, "Atrium"},
        {Family, "Dinner at Mom’s", {-6, 18}, 150},
        {Studio, "Photo shoot", {work(-5), 14}, 180, "Pier 4"},
        {Work, "Customer interviews", {work(-3), 10}, 150},
        {Fitness, "Tennis with Daniel", {-1, 17, 30}, 90, "Court 3"},
        {Home, "Dentist", {1, 8}, 45, "88 Court Street"},
        {Studio, "Portfolio evening", {1, 17}, 120, "Gallery"},
        {Work, "Prototype testing", {work(1), 10, 30}, 120, "Lab"},
        {Work, "Interview: illustrator", {work(2), 11}, 60},
        {Home, "Concert with Alex", {3, 20}, 150, "Meridian Hall"},
        {CityEvents, "Spring Street Market", {4}},
        {Fitness, "Long ride", {5, 7}, 110},
        {Family, "Parent-teacher meeting", {work(6), 16}, 45, "Linden School"},
        {Work, "Night train to Chicago", {work(8), 21, 40}, 17 * 60, "Platform 9"},
        {Work, "Proposal due", {work(13)}},
        {Home, "Car inspection", {work(15), 8}, 45},
        {CityEvents, "Open Studios Night", {18, 18}, 240},
        {Studio, "Launch party", {work(27), 18}, 180, "Roof terrace"},
    };
    for (const Entry& entry : entries)
        add(store, entry);

    // Covers days 20 to 23. The 0 marks it as an all-day event, and lasting() then moves the end.
    add(store, {Family, "Cabin trip", {20}, 0, "Lake Placid"}, lasting(4));
    add(store, {Work, "Budget review", {work(1), 14}, 60, "Atrium"}, invitation("Olivia Grant", Accepted));
    add(store, {Work, "Vendor demo", {work(2), 15}, 60}, invitation("Ben Okafor", Declined));
    add(store, {Work, "Team lunch", {work(5), 12}, 90, "Noodle House"}, invitation("Priya Raman", Pending));
    add(store, {Studio, "Type workshop", {work(3), 10}, 120}, [](ZvEvent& event) {
        invitation("Hana Sato", Accepted)(event);
        event.setStatus(EventStatus::Cancelled);
    });
}

void addBirthday(const Store& store, const std::string& name, int day)
{
    // Entry keeps a bare pointer to the title, so this string has to live until add() has copied
    // it into the event.
    const std::string title = name + "’s Birthday";
    // The series begins with this year's occurrence, as day counts from today; there are none in
    // earlier years.
    add(store, {Birthdays, title.c_str(), {day}}, [&](ZvEvent& event) {
        repeating(RecurrenceFrequency::Yearly)(event);
        event.setBirthdayPersonID(sampleContactID(name));
    });
}

// The counterpart of add() for reminders. All go to Errands, the one sample calendar that is
// limited to them, and a failed save is logged while the reminder is still returned.
Ref<ZvReminder> addReminder(const Store& store, const char* title, const std::function<void(ZvReminder&)>& change = {})
{
    const auto reminder = ZvReminder::reminderWithEventStore(store);
    reminder->setCalendar(sampleCalendar(store, Errands));
    reminder->setTitle(title);
    if (change)
        change(*reminder);
    report(store->saveReminderError(reminder));
    return reminder;
}

// Start, due date and alert are the same moment. A reminder that is not passed through here, such
// as the flowers, has no date and no alert.
void remindAt(ZvReminder& reminder, const ZvCalendarDate& date)
{
    reminder.setStartDateComponents(date.components());
    reminder.setDueDateComponents(date.components());
    reminder.addAlarm(ZvAlarm::alarmWithAbsoluteDate(date.date()));
}

} // namespace

void addSampleItems(const Store& store)
{
    addToday(store);
    addSeries(store);
    addOtherDays(store);
    addBirthday(store, "Maya Lindqvist", 0);
    addBirthday(store, "June Rivers", 11);

    addPassportReminder(store);
    addReminder(store, "Water the plants", [&](ZvReminder& reminder) {
        // Tomorrow at 8:00; the weekly rule counts from there.
        remindAt(reminder, dateOf(store, {1, 8}));
        reminder.addRecurrenceRule(make<ZvRecurrenceRule>(RecurrenceFrequency::Weekly, 1));
    });
    addReminder(store, "Buy flowers for Nora");
}

// Also the fallback of richSampleEvent, so it has to keep enough content to score 3 there. It now
// has invitees, an alert, a link, notes and attachments, which makes 5.
Ref<ZvEvent> addDesignReview(const Store& store)
{
    return add(store, {Work, "Design review", {0, 10}, 90, "Atrium, 2nd floor"}, [](ZvEvent& event) {
        invite(event, kSampleUser,
               {samplePerson("Olivia Grant"), samplePerson("Ben Okafor"), samplePerson("Priya Raman", Tentative),
                samplePerson("Tomas Vidal", Declined), samplePerson("Ivo van Stam", Pending)});
        event.addAlarm(minutesBefore(15));
        event.setURL(Url::parse("https://example.com/review"));
        event.setNotes("Walk through the new welcome screens and agree on type and color.\n"
                       "To join by phone, call (212) 555-0100.");
        event.setAttachments(reviewAttachments());
    });
}

// The user's own status must stay Pending: unansweredSampleInvitation looks for just that, and
// invite() marks the event unread because of it. At 14:00 today it lies inside the searched days
// even later in the day.
Ref<ZvEvent> addRoadmapInvitation(const Store& store)
{
    return add(store, {Work, "Roadmap planning", {0, 14}, 60, "Library"}, [](ZvEvent& event) {
        invite(event, "Olivia Grant",
               {samplePerson(kSampleUser, Pending), samplePerson("Ben Okafor"), samplePerson("Hana Sato", Tentative),
                samplePerson("Priya Raman", Pending)});
        event.setNotes("Bring your three priorities for the next quarter.");
    });
}

Ref<ZvReminder> addPassportReminder(const Store& store)
{
    return addReminder(store, "Renew passport", [&](ZvReminder& reminder) {
        constexpr int kHighPriority = 1;
        // The day after tomorrow at 9:00.
        remindAt(reminder, dateOf(store, {2, 9}));
        reminder.setPriority(kHighPriority);
        reminder.setNotes("Bring two photos and the old passport.");
    });
}

} // namespace demo
