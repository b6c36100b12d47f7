#pragma once

#include "platform/tallix/Errors.h"
#include "platform/tallix/notifications/ZvCalendarNotification.h"
#include "platform/tallix/objects/ZvCalendar.h"

namespace tallix {

/// The store as the keeper of an account sees it: a host's synchronization, the demo or a test. It speaks for the
/// server, so the user's access, read-only calendars and the source's constraints do not bind it.
/// A `change` runs inside a transaction: it may change its record, and must not call the store or its objects.
class ZvAccountProvider {
public:
    explicit ZvAccountProvider(const Ref<ZvEventStore>& store) : _store(store) {}

    /// The user's decision about calendars or reminders, for all stores. Access is granted until this is called.
    static void setAuthorizationStatus(EntityType type, AuthorizationStatus status);

    /// Null when it cannot be stored.
    Ref<ZvSource> addSource(SourceRecord record);
    [[nodiscard]] std::optional<Error> updateSource(const Ref<ZvSource>& source,
                                                    const std::function<void(SourceRecord&)>& change);
    /// With its calendars and their items.
    [[nodiscard]] std::optional<Error> removeSource(const Ref<ZvSource>& source);

    /// Null when it cannot be stored.
    Ref<ZvCalendar> addCalendar(const Ref<ZvSource>& source, CalendarRecord record);
    /// This is how sharees answer and how a published calendar gets its address.
    [[nodiscard]] std::optional<Error> updateCalendar(const Ref<ZvCalendar>& calendar,
                                                      const std::function<void(CalendarRecord&)>& change);
    [[nodiscard]] std::optional<Error> removeCalendar(const Ref<ZvCalendar>& calendar);

    /// Saves an event of this store, such as an invitation or a birthday.
    [[nodiscard]] std::optional<Error> deliverEvent(const Ref<ZvEvent>& event, Span span = Span::All);
    [[nodiscard]] std::optional<Error> withdrawEvent(const Ref<ZvEvent>& event, Span span = Span::All);

    /// Says where the file of an attachment was downloaded to.
    [[nodiscard]] std::optional<Error> setAttachmentLocalURL(const std::string& uuid, const std::optional<Url>& url);

    /// The news of shared calendars, in place of what there was.
    [[nodiscard]] std::optional<Error>
    setSharedCalendarNotifications(const std::vector<CalendarNotificationRecord>& notifications);

private:
    Ref<ZvEventStore> _store;
};

} // namespace tallix
