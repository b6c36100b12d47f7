#pragma once

#include "platform/tallix/Prelude.h"

#include <cstdint>

namespace tallix {

class ZvAlarm;
class ZvAttachment;
class ZvAttendee;
class ZvCalendar;
class ZvCalendarItem;
class ZvCalendarNotification;
class ZvEvent;
class ZvEventStore;
class ZvOrganizer;
class ZvParticipant;
class ZvRecurrenceRule;
class ZvReminder;
class ZvSharee;
class ZvSource;
class ZvStructuredLocation;

enum class EntityType { Event = 0, Reminder = 1 };

/// The kinds of item that a calendar holds.
enum class EntityMask { None = 0, Events = 1, Reminders = 2, EventsAndReminders = 3 };

constexpr EntityMask maskOf(EntityType type)
{
    return type == EntityType::Event ? EntityMask::Events : EntityMask::Reminders;
}

constexpr bool includes(EntityMask mask, EntityType type)
{
    return (static_cast<int>(mask) & static_cast<int>(maskOf(type))) != 0;
}

/// The kinds of stored object. The numbers are not those of `EntityType`.
enum class ObjectEntityType { Calendar = 1, Event = 2, Reminder = 3, Source = 6 };

/// Names an object within one database. Its row is 0 until the object is first saved.
struct ZvObjectID {
    ObjectEntityType entityType = ObjectEntityType::Event;
    std::int32_t rowID = 0;

    auto operator<=>(const ZvObjectID&) const = default;
};

/// The occurrences of a repeating event that a change applies to.
enum class Span { ThisOccurrence = 0, ThisAndFuture = 1, All = 2 };

enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

enum class EventStatus { None = 0, Confirmed = 1, Tentative = 2, Cancelled = 3 };

enum class Availability { Busy = 0, Free = 1, Tentative = 2, Unavailable = 3 };

/// The availabilities that a calendar can record; combine with `|`.
enum class AvailabilityMask { None = 0, Busy = 1, Free = 2, Tentative = 4, Unavailable = 8, All = 15 };

constexpr AvailabilityMask operator|(AvailabilityMask a, AvailabilityMask b)
{
    return static_cast<AvailabilityMask>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool includes(AvailabilityMask mask, Availability availability)
{
    return (static_cast<int>(mask) & 1 << static_cast<int>(availability)) != 0;
}

enum class ParticipantStatus { Unknown = 0, Pending = 1, Accepted = 2, Declined = 3, Tentative = 4 };

/// Whether an invitation still asks for the user's attention.
enum class InvitationStatus { Cleared = 0, Unread = 1 };

/// Why an invitation cannot be acted on, if it cannot.
enum class ActionsState { Allowed = 0, OutOfDate = 1, Delegator = 2, Delegate = 3 };

enum class EmailValidationStatus { Unknown = 0, Pending = 1, Valid = 2, Invalid = 3 };

/// The identifier of no contact.
constexpr std::int32_t kNoPersonID = -1;

/// Whether two objects of the store stand for the same thing. Null equals nothing, not even null.
template <class T, class U>
bool isEqual(const Ref<T>& a, const Ref<U>& b)
{
    return a && b && a->isEqual(b);
}

} // namespace tallix
