/*
 * Converts between a mutable alarm object and its plain AlarmRecord: the constructor unpacks a
 * record, record() packs one, and copying and equality both go through it. The setters for offset
 * and date keep the two timings from being in force together. Location support is not kept per
 * alarm but in one object shared through the current Environment.
 */
#include "platform/tallix/objects/ZvAlarm.h"

#include "platform/foundation/Environment.h"

#include <algorithm>

namespace tallix {

namespace {

// Atomic, so one thread can set a value while another reads it without a lock. The two values are
// independent of each other.
struct LocationSupport {
    std::atomic<bool> isAvailable = true;
    std::atomic<AuthorizationStatus> authorization = AuthorizationStatus::NotDetermined;
};

LocationSupport& locationSupport()
{
    return Environment::current().shared<LocationSupport>();
}

} // namespace

ZvAlarm::ZvAlarm(const AlarmRecord& record)
    : _relativeOffset(record.relativeOffset),
      _absoluteDate(record.absoluteDate),
      _proximity(record.proximity),
      _structuredLocation(record.place ? make<ZvStructuredLocation>(*record.place) : nullptr)
{
}

Ref<ZvAlarm> ZvAlarm::alarmWithRelativeOffset(TimeInterval offset)
{
    return make<ZvAlarm>(AlarmRecord{.relativeOffset = offset});
}

Ref<ZvAlarm> ZvAlarm::alarmWithAbsoluteDate(Date date)
{
    return make<ZvAlarm>(AlarmRecord{.absoluteDate = date});
}

bool ZvAlarm::areLocationsAvailable()
{
    return locationSupport().isAvailable;
}

bool ZvAlarm::areLocationsAllowed()
{
    return areLocationsAllowedWithAuthorizationStatus(locationSupport().authorization);
}

bool ZvAlarm::areLocationsAllowedWithAuthorizationStatus(AuthorizationStatus status)
{
    return status == AuthorizationStatus::Authorized || status == AuthorizationStatus::NotDetermined;
}

void ZvAlarm::setLocationsAvailable(bool available)
{
    locationSupport().isAvailable = available;
}

void ZvAlarm::setLocationAuthorizationStatus(AuthorizationStatus status)
{
    locationSupport().authorization = status;
}

void ZvAlarm::setRelativeOffset(TimeInterval offset)
{
    _relativeOffset = offset;
    _absoluteDate.reset();
}

void ZvAlarm::setAbsoluteDate(std::optional<Date> date)
{
    _absoluteDate = date;
    // Passing no date removes the date but does not bring back an earlier offset: an alarm at -900
    // that gets a date and then loses it ends at 0.
    if (date)
        _relativeOffset = 0;
}

AlarmRecord ZvAlarm::record() const
{
    return {_relativeOffset, _absoluteDate, _proximity,
            _structuredLocation ? std::optional(_structuredLocation->record()) : std::nullopt};
}

Ref<ZvAlarm> ZvAlarm::copy() const
{
    // The place travels as a record, so the copy gets a ZvStructuredLocation of its own.
    return make<ZvAlarm>(record());
}

bool areAlarmsEqual(const std::vector<Ref<ZvAlarm>>& a, const std::vector<Ref<ZvAlarm>>& b)
{
    return std::ranges::equal(a, b, isEqual<ZvAlarm, ZvAlarm>);
}

} // namespace tallix
