#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/tallix/notifications/ZvCalendarNotification.h"

#include <mutex>
#include <vector>

namespace tallix {

/// Posted by a monitor, on the main thread.
inline constexpr const char* ZvNotificationsChangedNotification = "_ZvNotificationsChangedNotification";
inline constexpr const char* ZvNotificationCountChangedNotification = "_ZvNotificationCountChangedNotification";

/// Keeps the list of what waits for the user in a store. Usable from any thread.
class ZvNotificationMonitor final : public Object {
public:
    explicit ZvNotificationMonitor(const Ref<ZvEventStore>& store) : _store(store) {}

    /// Reads the lists, and from then on follows the store.
    void start();
    void stop();
    /// Reads the lists again because time has passed, as after the device slept.
    void adjust();

    /// The unanswered invitations that are not over, earliest first, and then the news of shared calendars.
    std::vector<Ref<ZvCalendarNotification>> notifications() const;
    std::size_t notificationCount() const;
    /// The invitations answered within the last week.
    std::vector<Ref<ZvCalendarNotification>> recentlyRepliedNotifications() const;

private:
    void _announce(const char* name);

    const Ref<ZvEventStore> _store;
    mutable std::mutex _mutex;
    Subscription _storeObservation;
    std::vector<CalendarNotificationRecord> _waiting;
    std::vector<CalendarNotificationRecord> _replied;
};

} // namespace tallix
