/*
 * Turns a store's invitations and shared calendar news into two sorted lists and announces when
 * they change. Each reading rebuilds both lists from nothing under the mutex, compares them with
 * the kept ones and then replaces those. Announcements go out through the main loop after the
 * mutex is released. The getters only copy what the last reading left, so the passing of time
 * shows only after another `adjust`.
 */
#include "platform/tallix/notifications/ZvNotificationMonitor.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/objects/ItemState.h"

#include <algorithm>

namespace tallix {

namespace {

constexpr TimeInterval kRecentReplyAge = kSecondsPerWeek;

/// The first occurrence that is not over.
std::optional<Date> upcomingStart(const ItemRecord& invitation, Date now, const TimeZone& zone)
{
    Timing timing = invitation.timing;
    if (invitation.isSeries()) {
        // Keys are occurrence starts, so the search begins one event length before now. At 10:30,
        // a two-hour event is searched from 8:30, which finds the one that began at 9:00 and is
        // still running.
        const Seconds earliest = timing.wallOf(timing.storedOf(now, zone)) - (timing.end - timing.start);
        const auto keys = Series(invitation).keysBetween(earliest, kLatestTime, 1);
        // No key left means that the whole series is over.
        if (keys.empty())
            return std::nullopt;
        timing = timing.startingAt(keys.front());
    }
    // For a single event this is the only test. An event that ends exactly now still counts.
    return timing.dateOf(timing.end, zone) >= now ? std::optional(timing.dateOf(timing.start, zone)) : std::nullopt;
}

CalendarNotificationRecord notificationOf(const ItemRecord& invitation, const CalendarRecord& calendar, Date start)
{
    return {
        .type = CalendarNotificationType::EventInvitation,
        .name = invitation.organizer ? invitation.organizer->name : std::nullopt,
        .emailAddress = invitation.organizer ? invitation.organizer->emailAddress : std::string(),
        .calendarName = calendar.title.value_or(""),
        .title = invitation.title,
        .startDate = start,
        .location = invitation.location.empty() ? std::nullopt : std::optional(invitation.location),
        .eventUID = invitation.rowID,
    };
}

} // namespace

void ZvNotificationMonitor::start()
{
    // Observing starts before the first reading, so a change during that reading leads to another.
    // An announcement that comes before the subscription is stored makes `adjust` return early,
    // which loses nothing because the call below reads afterwards.
    auto observation = NotificationCenter::defaultCenter().addObserver(ZvEventStoreChangedNotification, _store,
                                                                       weakly(this, &ZvNotificationMonitor::adjust));
    {
        const std::scoped_lock lock(_mutex);
        _storeObservation = std::move(observation);
    }
    adjust();
}

void ZvNotificationMonitor::stop()
{
    // Waits for a reading in progress. The lists stay as they are, and an announcement already on
    // its way may still arrive.
    const std::scoped_lock lock(_mutex);
    _storeObservation.cancel();
}

void ZvNotificationMonitor::adjust()
{
    std::vector<const char*> announcements;
    {
        // Held throughout the reading, so that an older one never replaces a newer one.
        const std::scoped_lock lock(_mutex);
        if (!_storeObservation)
            return;

        StoreCore& core = _store->core();
        std::vector<ItemRecord> invitations;
        std::vector<CalendarNotificationRecord> news;
        // Without access both lists come out empty, which also clears what was shown before.
        if (core.hasAccess(EntityType::Event)) {
            core.read([&](Tables& tables) {
                invitations = tables.invitations();
                news = tables.notifications();
            });
        }

        const auto catalog = core.catalog();
        // Taken once, so that all invitations are judged at the same moment.
        const Date now = Date::now();
        const TimeZone zone = core.timeZone();
        std::vector<CalendarNotificationRecord> waiting;
        std::vector<CalendarNotificationRecord> replied;
        for (const ItemRecord& invitation : invitations) {
            const CalendarRecord* calendar = catalog->calendar(invitation.calendarID);
            const auto start = upcomingStart(invitation, now, zone);
            // The null test has to come first, because the next one dereferences the calendar.
            if (!calendar || !catalog->constraintsOf(*calendar).supportsIncomingInvitations || !start ||
                invitation.status == EventStatus::Cancelled)
                continue;
            // Relies on the order of the enumerators: Pending and whatever sorts below it count as
            // unanswered. An answer from three days ago goes to the replied list, one from eight
            // days ago to neither.
            if (invitation.participation <= ParticipantStatus::Pending)
                waiting.push_back(notificationOf(invitation, *calendar, *start));
            else if (invitation.responseDate && now - *invitation.responseDate <= kRecentReplyAge)
                replied.push_back(notificationOf(invitation, *calendar, *start));
        }
        for (auto* list : {&waiting, &replied})
            std::ranges::stable_sort(*list, {}, &CalendarNotificationRecord::startDate);
        // Added after the sorting, so the news keep their own order behind the invitations.
        waiting.insert(waiting.end(), news.begin(), news.end());

        // Has to run before the lists are moved below. A first reading that finds nothing equals
        // the empty lists and announces nothing.
        if (waiting != _waiting || replied != _replied)
            announcements.push_back(ZvNotificationsChangedNotification);
        // One invitation replaced by another changes the list but not the count, and answered
        // invitations never affect it.
        if (waiting.size() != _waiting.size())
            announcements.push_back(ZvNotificationCountChangedNotification);
        _waiting = std::move(waiting);
        _replied = std::move(replied);
    }
    // Posting may wake the host's loop, which is to find the lists free.
    for (const char* name : announcements)
        _announce(name);
}

void ZvNotificationMonitor::_announce(const char* name)
{
    // The name is captured as a bare pointer, so it must outlive the posting, as the header's
    // constants do.
    RunLoop::main().post(weakly(this, [this, name] { NotificationCenter::defaultCenter().post(name, this); }));
}

// Makes new objects on each call, so a caller's list does not change with later readings.
std::vector<Ref<ZvCalendarNotification>> ZvNotificationMonitor::notifications() const
{
    const std::scoped_lock lock(_mutex);
    return objectsOf<ZvCalendarNotification>(_waiting);
}

std::size_t ZvNotificationMonitor::notificationCount() const
{
    const std::scoped_lock lock(_mutex);
    return _waiting.size();
}

// The age is judged in `adjust`, so a reply stays here beyond its week until the next reading.
std::vector<Ref<ZvCalendarNotification>> ZvNotificationMonitor::recentlyRepliedNotifications() const
{
    const std::scoped_lock lock(_mutex);
    return objectsOf<ZvCalendarNotification>(_replied);
}

} // namespace tallix
