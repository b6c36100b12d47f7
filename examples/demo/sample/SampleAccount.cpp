/*
 * Answers changes in the event store as a server would, after a delay. Each change notification
 * schedules a pass over the event calendars, and that pass stores a link for those that are
 * published but have none.
 */
#include "demo/sample/SampleAccount.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/Tallix.h"
#include "platform/tallix/ZvAccountProvider.h"

namespace demo {

SampleAccount::SampleAccount(const Ref<ZvEventStore>& store) : _store(store)
{
    _storeObservation = NotificationCenter::defaultCenter().addObserver(ZvEventStoreChangedNotification, store,
                                                                        weakly(this, &SampleAccount::_scheduleLinks));
    // Covers calendars that were published before this object began to observe.
    _scheduleLinks();
}

void SampleAccount::_scheduleLinks()
{
    constexpr TimeInterval kServerDelay = 1.5;
    _pendingAnswer = RunLoop::main().after(kServerDelay, weakly(this, &SampleAccount::_supplyLinks));
}

void SampleAccount::_supplyLinks()
{
    for (const auto& calendar : _store->calendarsForEntityType(EntityType::Event)) {
        // Skipping calendars that have a link lets the cycle come to rest: should storing a link
        // notify the observer again, the next pass finds nothing to do.
        if (!calendar->isPublished() || calendar->publishedURL())
            continue;
        // The file name is the identifier up to its first dash, in lower case: 4F2A-77 becomes
        // 4f2a.ics.
        const auto link = Url::parse("https://calendars.example.com/" +
                                     lowercased(split(calendar->calendarIdentifier(), "-").front()) + ".ics");
        const auto supply = [&](CalendarRecord& record) { record.publishedURL = link; };
        if (const auto error = ZvAccountProvider(_store).updateCalendar(calendar, supply))
            logToConsole("The sample account could not store a link: %@", error);
    }
}

} // namespace demo
