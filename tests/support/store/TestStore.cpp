/*
 * Fills a store with test data and reads it back through a second one. Sources, calendars and
 * events go in through `provider`, reminders through `store`, and a refused change becomes a test
 * failure rather than an answer that the test must check. The adders for special kinds of event
 * wrap their own settings and the test's change in one function, which the basic `addEvent` runs
 * on the unsaved event before it delivers it. The `stored` readers go through `otherStore()`, so
 * they find what was saved and not the objects that the test holds.
 */
#include "support/store/TestStore.h"

#include "platform/foundation/text/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tallix {

namespace {

// The length of a leap year, so that a span of this length also reaches the same date a year away
// when a 29 February lies between.
constexpr TimeInterval kYear = 366.0 * kSecondsPerDay;

// The failure is not fatal: the caller goes on and still returns its object, which may then not be
// stored.
void expectStored(const std::optional<Error>& error)
{
    if (error)
        ADD_FAILURE() << "The test's data was refused: " << error->description();
}

std::string addressOf(const std::string& name)
{
    return replacingOccurrences(lowercased(name), " ", ".") + "@example.com";
}

/// Runs `first`, and then what the test asked for.
TestStore::EventChange followedBy(TestStore::EventChange first, const TestStore::EventChange& change)
{
    // `first` is moved in, but `change` is held by reference, so the result must not outlive the
    // caller's argument. The callers here pass it straight to `addEvent`, which is done with it
    // when it returns.
    return [first = std::move(first), &change](ZvEvent& event) {
        // The test's change comes last, so it sees the settings of `first` and can replace them.
        first(event);
        if (change)
            change(event);
    };
}

} // namespace

// The members are made in the order of their declaration, so `store` exists by the time that
// `provider` takes it.
TestStore::TestStore() : store(make<ZvEventStore>()), provider(store)
{
    expectStored(store->openingError());
}

Ref<ZvSource> TestStore::localSource() const
{
    // Relies on the local source being the first that the store lists.
    return store->sources().at(0);
}

Ref<ZvSource> TestStore::addAccount(const std::string& title, ZvSourceConstraints constraints, SourceType type)
{
    // A refusal fails the test but does not stop it; the caller then gets null.
    auto source = provider.addSource({.title = title, .type = type, .externalID = title, .constraints = constraints});
    EXPECT_TRUE(source);
    return source;
}

void TestStore::changeConstraints(const Ref<ZvSource>& source, const std::function<void(ZvSourceConstraints&)>& change)
{
    // The change works on the record that the provider hands over, so constraints that it leaves
    // alone keep their values.
    expectStored(provider.updateSource(source, [&](SourceRecord& record) { change(record.constraints); }));
}

Ref<ZvCalendar> TestStore::addCalendar(const std::string& title, const Ref<ZvSource>& source, CalendarRecord record)
{
    const Ref<ZvSource> home = source ? source : localSource();
    // The argument wins over a title in the record.
    record.title = title;
    // A negative place counts as none given; 0 is a place and stays.
    if (record.displayOrder < 0)
        record.displayOrder = home->displayOrderForNewCalendar();
    if (record.color.empty()) {
        // The store proposes a colour as a number, while the record takes a text. The loop looks
        // for the symbolic name with the same value, skipping the one character that stands before
        // the hexadecimal digits. Without a match the record's colour stays empty.
        const auto wanted = store->copyColorForNewCalendar().hexValue();
        for (const auto& [name, text] : ZvSymbolicColorToRGBMapping()) {
            if (scanHex(text.substr(1)) == wanted)
                record.color = name;
        }
    }
    auto calendar = provider.addCalendar(home, std::move(record));
    EXPECT_TRUE(calendar);
    return calendar;
}

Ref<ZvCalendar> TestStore::addReminderList(const std::string& title, const Ref<ZvSource>& source)
{
    // Goes through `addCalendar`, so a list gets its place and colour in the same way as a
    // calendar of events.
    return addCalendar(title, source, {.allowedEntityTypes = EntityMask::Reminders});
}

Ref<ZvCalendar> TestStore::workCalendar()
{
    // Kept after the first call, so all invitations of a test share one calendar and the account
    // is not added again.
    if (!_workCalendar) {
        _workCalendar = addCalendar("Work", addAccount("Office"),
                                    {.isDefaultCalendarForSource = true,
                                     .supportedAvailabilities = AvailabilityMask::All,
                                     .canBeShared = true,
                                     .canBePublished = true});
    }
    return _workCalendar;
}

Ref<ZvEvent> TestStore::newEvent(const std::string& title, Date start, Duration length) const
{
    auto event = ZvEvent::eventWithEventStore(store);
    event->setCalendar(store->defaultCalendarForNewEvents());
    event->setTitle(title);
    event->setStartDate(start);
    // `Duration` counts in seconds as a double, so the default of one hour arrives here as 3600.0.
    event->setEndDate(start + length.count());
    return event;
}

Ref<ZvEvent> TestStore::addEvent(const std::string& title, Date start, Duration length, const EventChange& change)
{
    auto event = newEvent(title, start, length);
    if (change)
        change(*event);
    // Delivered after the change has run, so the event is stored once, with everything set.
    expectStored(provider.deliverEvent(event));
    return event;
}

Ref<ZvEvent> TestStore::addEvent(const std::string& title, Date start, Duration length, const Ref<ZvCalendar>& calendar)
{
    // Replaces the default calendar that `newEvent` has set.
    return addEvent(title, start, length, [&](ZvEvent& event) { event.setCalendar(calendar); });
}

Ref<ZvEvent> TestStore::addAllDayEvent(const std::string& title, Date day, int dayCount, const EventChange& change)
{
    const auto coverDays = [&](ZvEvent& event) {
        event.setAllDay(true);
        // The end is the last second of the last day. From midnight on 3 March, two days lead to 5
        // March 00:00, and one second less gives 4 March 23:59:59.
        event.setEndDate(event.startCalendarDate().calendarDateByAddingDays(dayCount).date() - 1.0);
    };
    // The length of 0 is a placeholder, since `coverDays` sets the real end before the event is
    // stored.
    return addEvent(title, day, Duration(0), followedBy(coverDays, change));
}

Ref<ZvEvent> TestStore::addRepeatingEvent(const std::string& title, Date start, Duration length,
                                          RecurrenceFrequency frequency, std::optional<ZvRecurrenceEnd> end,
                                          const EventChange& change)
{
    const auto repeat = [&](ZvEvent& event) { event.addRecurrenceRule(make<ZvRecurrenceRule>(frequency, 1, end)); };
    return addEvent(title, start, length, followedBy(repeat, change));
}

Ref<ZvEvent> TestStore::addInvitation(const std::string& title, Date start, Duration length, ParticipantStatus answer,
                                      const EventChange& change)
{
    const auto invite = [&](ZvEvent& event) {
        const ParticipantRecord user{
            .name = "Sam Rivers", .emailAddress = addressOf("Sam Rivers"), .status = answer, .isCurrentUser = true};
        // Replaces the default calendar; `change` runs later and may still choose another.
        event.setCalendar(workCalendar());
        event.setOrganizer(make<ZvOrganizer>("Olivia Grant", addressOf("Olivia Grant"), "", false));
        event.setAttendees({make<ZvAttendee>(user), attendee("Ben Okafor", ParticipantStatus::Accepted)});
        // An invitation that has been answered keeps the status that it has; an unanswered one is
        // marked as unread.
        if (answer == ParticipantStatus::Pending)
            event.setInvitationStatus(InvitationStatus::Unread);
    };
    return addEvent(title, start, length, followedBy(invite, change));
}

Ref<ZvEvent> TestStore::addBirthday(const std::string& title, Date day, std::int32_t personID)
{
    if (!_birthdayCalendar) {
        // Starts from no permissions and adds events alone.
        ZvSourceConstraints constraints = ZvSourceConstraints::none();
        constraints.allowsEvents = true;
        const auto source =
            provider.addSource({.title = "Other", .type = SourceType::Birthdays, .constraints = constraints});
        _birthdayCalendar = addCalendar("Birthdays", source, {.color = "#8295AF", .isImmutable = true});
    }
    return addAllDayEvent(title, day, 1, [&](ZvEvent& event) {
        // The calendar is immutable, which does not hinder the delivery through the provider.
        event.setCalendar(_birthdayCalendar);
        event.setBirthdayPersonID(personID);
        event.addRecurrenceRule(make<ZvRecurrenceRule>(RecurrenceFrequency::Yearly, 1));
    });
}

Ref<ZvAttachment> TestStore::addAttachment(const Ref<ZvEvent>& event, const std::string& fileName,
                                           std::optional<std::int64_t> size)
{
    // Works on a copy of the list, which reaches the event when it is set again below.
    auto attachments = event->attachments();
    attachments.push_back(make<ZvAttachment>(
        AttachmentRecord{.fileName = fileName,
                         .fileSize = size,
                         .remoteURL = Url::parse("https://example.com/" + escapedForUrlComponent(fileName))}));
    event->setAttachments(attachments);
    expectStored(provider.deliverEvent(event));
    // Read from the event after the delivery, and not the object made above. This counts on the
    // new attachment still being the last.
    return event->attachments().back();
}

Ref<ZvReminder> TestStore::addReminder(const std::string& title, std::optional<Date> due,
                                       const std::function<void(ZvReminder&)>& change)
{
    auto reminder = ZvReminder::reminderWithEventStore(store);
    reminder->setCalendar(store->defaultCalendarForNewReminders());
    reminder->setTitle(title);
    if (due) {
        reminder->setDueDateComponents(ZvCalendarDate(*due, store->timeZone()).components());
        // A reminder with a due date also starts then; one without gets neither date.
        reminder->setStartDateComponents(reminder->dueDateComponents());
    }
    if (change)
        change(*reminder);
    // Saved by the store itself, whereas events are delivered by the provider.
    expectStored(store->saveReminderError(reminder));
    return reminder;
}

Ref<ZvParticipant> TestStore::attendee(const std::string& name, ParticipantStatus status, ParticipantType type)
{
    return make<ZvAttendee>(
        ParticipantRecord{.name = name, .emailAddress = addressOf(name), .status = status, .type = type});
}

// The day is the one on which `day` falls in the time zone of `store`. If several events of that
// day have the title, the first one found is answered.
Ref<ZvEvent> TestStore::occurrence(const std::string& title, Date day) const
{
    const ZvCalendarDate date(day, store->timeZone());
    const auto events =
        store->eventsMatchingPredicate({date.calendarDateForDay().date(), date.calendarDateForEndOfDay().date()});
    const auto found = std::ranges::find(events, title, &ZvEvent::title);
    return found == events.end() ? nullptr : *found;
}

const Ref<ZvEventStore>& TestStore::otherStore()
{
    if (!_otherStore)
        _otherStore = make<ZvEventStore>();
    // Set on each call and not just when the store is made, because a test may change the time
    // zone of `store` in between.
    _otherStore->setTimeZone(store->timeZone());
    return _otherStore;
}

// Searches the occurrences around the known date first, 366 days to either side, for one that
// equals `event`. If there is none, or the event has no occurrence date, it asks for the row
// without a date.
Ref<ZvEvent> TestStore::stored(const Ref<ZvEvent>& event)
{
    // Another object may have moved the occurrence since this one was read.
    if (const auto known = event->occurrenceDate()) {
        for (const auto& candidate : storedEvents(*known - kYear, *known + kYear)) {
            if (candidate->isEqual(event))
                return candidate;
        }
    }
    const auto first = otherStore()->eventForUIDOccurrenceDate(event->objectID().rowID, std::nullopt);
    // The row may answer with an occurrence other than the one asked for, which counts as not
    // found.
    return isEqual(first, event) ? first : nullptr;
}

Ref<ZvReminder> TestStore::stored(const Ref<ZvReminder>& reminder)
{
    const auto all = otherStore()->reminders();
    const auto found = std::ranges::find_if(all, [&](const auto& other) { return other->isEqual(reminder); });
    return found == all.end() ? nullptr : *found;
}

Ref<ZvCalendar> TestStore::stored(const Ref<ZvCalendar>& calendar)
{
    return otherStore()->calendarWithIdentifier(calendar->calendarIdentifier());
}

std::vector<Ref<ZvEvent>> TestStore::storedEvents()
{
    // An event further than 366 days from now is missed; the overload with bounds reaches it.
    return storedEvents(Date::now() - kYear, Date::now() + kYear);
}

std::vector<Ref<ZvEvent>> TestStore::storedEvents(Date start, Date end)
{
    return otherStore()->eventsMatchingPredicate({start, end});
}

} // namespace tallix
