/*
 * Keeps the viewing zone in two preferences, a zone name and a flag for following the system. The
 * name counts only while the flag is off. The setters write before they post, so an observer that
 * asks for the zone again gets the new one.
 */
#include "platform/tallix/dates/CalendarTimeZone.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Preferences.h"

namespace tallix {

namespace {

constexpr const char* kViewedZoneKey = "ViewedTimeZone";

} // namespace

TimeZone CalCopyTimeZone()
{
    const Preferences preferences(kCalTimeZonePrefDomain);
    if (!preferences.boolValue(kCalTimeZonePrefAutoKey, true)) {
        // A name that gives no zone falls through to the system's.
        if (const auto chosen = TimeZone::named(preferences.value(kViewedZoneKey).asString().value_or("")))
            return *chosen;
    }
    return CalCopySystemTimeZone();
}

void CalSetTimeZone(const std::optional<TimeZone>& zone)
{
    const Preferences preferences(kCalTimeZonePrefDomain);
    // Without a zone, the stored name is left in place and the flag alone makes it ineffective.
    if (zone)
        preferences.setValue(kViewedZoneKey, zone->name());
    preferences.setValue(kCalTimeZonePrefAutoKey, !zone);
    NotificationCenter::defaultCenter().post(kCalTimeZoneChangedNotification);
}

TimeZone CalCopySystemTimeZone()
{
    return TimeZone::system();
}

void CalSetSystemTimeZone(const TimeZone& zone, bool notify)
{
    // Setting the zone that it already has would stop the environment from following the machine's.
    if (zone != TimeZone::system())
        Environment::current().setSystemTimeZone(zone);
    if (notify)
        NotificationCenter::defaultCenter().post(kCalTimeZoneChangedNotification);
}

} // namespace tallix
