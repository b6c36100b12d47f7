#pragma once

#include "platform/tallix/Tallix.h"
#include "platform/tallix/ZvAccountProvider.h"

#include <chrono>

namespace tallix {

/// The user's store of the current test environment, with short ways to fill it and to read back what was saved.
/// A fixture holds one, or derives from it, after its environment. What cannot be stored fails the test.
class TestStore {
public:
    using Duration = std::chrono::duration<double>;
    using EventChange = std::function<void(ZvEvent&)>;

    TestStore();

    const Ref<ZvEventStore> store;
    ZvAccountProvider provider;

    Ref<ZvSource> localSource() const;
    /// An account whose external identifier is its title.
    Ref<ZvSource> addAccount(const std::string& title, ZvSourceConstraints constraints = ZvSourceConstraints::server(),
                             SourceType type = SourceType::CalDAV);
    void changeConstraints(const Ref<ZvSource>& source, const std::function<void(ZvSourceConstraints&)>& change);

    /// In the local source unless another is given; with a colour and a place in the order unless the record has them.
    Ref<ZvCalendar> addCalendar(const std::string& title, const Ref<ZvSource>& source = nullptr,
                                CalendarRecord record = {});
    Ref<ZvCalendar> addReminderList(const std::string& title, const Ref<ZvSource>& source = nullptr);
    /// The calendar "Work" of the account "Office", which has invitations and sharing. Both are made on first use.
    Ref<ZvCalendar> workCalendar();

    /// Unsaved, in the default calendar.
    Ref<ZvEvent> newEvent(const std::string& title, Date start, Duration length = std::chrono::hours(1)) const;

    /// `change` sets more before the event is stored, even a read-only calendar.
    Ref<ZvEvent> addEvent(const std::string& title, Date start, Duration length = std::chrono::hours(1),
                          const EventChange& change = {});
    Ref<ZvEvent> addEvent(const std::string& title, Date start, Duration length, const Ref<ZvCalendar>& calendar);
    Ref<ZvEvent> addAllDayEvent(const std::string& title, Date day, int dayCount = 1, const EventChange& change = {});
    /// Answers the first occurrence.
    Ref<ZvEvent> addRepeatingEvent(const std::string& title, Date start, Duration length, RecurrenceFrequency frequency,
                                   std::optional<ZvRecurrenceEnd> end = std::nullopt, const EventChange& change = {});
    /// In the work calendar, from Olivia Grant to the user (Sam Rivers) and Ben Okafor, who has accepted.
    Ref<ZvEvent> addInvitation(const std::string& title, Date start, Duration length = std::chrono::hours(1),
                               ParticipantStatus answer = ParticipantStatus::Pending, const EventChange& change = {});
    /// A yearly all-day event in the birthday calendar, which is made on first use.
    Ref<ZvEvent> addBirthday(const std::string& title, Date day, std::int32_t personID = kNoPersonID);
    /// Adds one that is not downloaded yet, and stores the event.
    Ref<ZvAttachment> addAttachment(const Ref<ZvEvent>& event, const std::string& fileName,
                                    std::optional<std::int64_t> size = 1024);

    /// In the default list.
    Ref<ZvReminder> addReminder(const std::string& title, std::optional<Date> due = std::nullopt,
                                const std::function<void(ZvReminder&)>& change = {});

    /// With an address made from the name: "ada.brook@example.com".
    static Ref<ZvParticipant> attendee(const std::string& name, ParticipantStatus status = ParticipantStatus::Pending,
                                       ParticipantType type = ParticipantType::Person);

    /// From `store`: the occurrence with that title on the day of a date, or null.
    Ref<ZvEvent> occurrence(const std::string& title, Date day) const;

    /// Another store on the same file, as another application has one. The rest reads through it.
    const Ref<ZvEventStore>& otherStore();
    /// What is stored for the same object, or null.
    Ref<ZvEvent> stored(const Ref<ZvEvent>& event);
    Ref<ZvReminder> stored(const Ref<ZvReminder>& reminder);
    Ref<ZvCalendar> stored(const Ref<ZvCalendar>& calendar);
    /// In the order of their starts; by default from a year before now to a year after.
    std::vector<Ref<ZvEvent>> storedEvents();
    std::vector<Ref<ZvEvent>> storedEvents(Date start, Date end);

private:
    Ref<ZvEventStore> _otherStore;
    Ref<ZvCalendar> _workCalendar;
    Ref<ZvCalendar> _birthdayCalendar;
};

} // namespace tallix
