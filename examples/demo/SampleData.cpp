/*
 * Opens the demo's event store, fills it once, and picks from it what the screens show. Each
 * picker first searches what the store holds now, and falls back on the sample functions, which
 * add an item or find or make a calendar. The two event pickers share one window of days that
 * begins at the start of today.
 */
#include "demo/SampleData.h"

#include "demo/sample/SampleCalendars.h"
#include "demo/sample/SampleItems.h"
#include "demo/sample/SamplePeople.h"
#include "platform/tallix/Tallix.h"

#include <algorithm>

namespace demo {
namespace {

// Counted from the start of today, so an event from earlier today is still found.
constexpr int kDaysToLookAhead = 28;

std::vector<Ref<ZvEvent>> comingEvents(const Ref<ZvEventStore>& store)
{
    const ZvCalendarDate today = ZvCalendarDate(Date::now(), store->timeZone()).calendarDateForDay();
    return store->eventsMatchingPredicate({today.date(), today.calendarDateByAddingDays(kDaysToLookAhead).date()});
}

// Scores an event from 0 to 5, one point for each kind of content, as the bools add up as
// integers. An event that cannot be edited scores 0 however full it is.
int richness(const Ref<ZvEvent>& event)
{
    if (!event->isEditable())
        return 0;
    return event->hasAttendees() + event->hasAlarms() + !event->notes().empty() + event->URL().has_value() +
           !event->attachments().empty();
}

} // namespace

Ref<ZvEventStore> openSampleStore()
{
    auto store = make<ZvEventStore>();
    // The accounts are the mark of a filled store, so deleted events do not bring the sample back.
    // Contacts go first because the birthdays among the items look up their contact's ID. A store
    // that failed to open is returned unfilled.
    if (!store->openingError() && !hasSampleAccounts(store)) {
        addSampleContacts();
        addSampleCalendars(store);
        addSampleItems(store);
    }
    return store;
}

Ref<ZvEvent> richSampleEvent(const Ref<ZvEventStore>& store)
{
    constexpr int kRichEnough = 3;
    const auto events = comingEvents(store);
    const auto richest = std::ranges::max_element(events, {}, richness);
    // The end test must come first, since an empty list has no element to score. An event with
    // just notes and an alert scores 2, which is below 3, so a design review is added instead;
    // that one has all five.
    return richest != events.end() && richness(*richest) >= kRichEnough ? *richest : addDesignReview(store);
}

Ref<ZvEvent> unansweredSampleInvitation(const Ref<ZvEventStore>& store)
{
    for (const auto& event : comingEvents(store)) {
        if (event->canBeRespondedTo() && event->participationStatus() == ParticipantStatus::Pending)
            return event;
    }
    return addRoadmapInvitation(store);
}

Ref<ZvReminder> sampleReminder(const Ref<ZvEventStore>& store)
{
    const auto reminders = store->reminders();
    return reminders.empty() ? addPassportReminder(store) : reminders.front();
}

Ref<ZvCalendar> sharedSampleCalendar(const Ref<ZvEventStore>& store)
{
    for (const auto& calendar : store->calendarsForEntityType(EntityType::Event)) {
        if (calendar->sharingStatus() == SharingStatus::SharedByUser)
            return calendar;
    }
    // An existing Family calendar is found by its title and returned as it is, even if its sharing
    // has been stopped; one made anew is shared from the start.
    return sampleCalendar(store, SampleCalendar::Family);
}

} // namespace demo
