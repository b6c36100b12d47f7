#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/tallix/objects/ZvStructuredLocation.h"

#include <vector>

namespace tallix {

enum class AlarmProximity { None = 0, Enter = 1, Leave = 2 };

struct AlarmRecord {
    TimeInterval relativeOffset = 0;
    std::optional<Date> absoluteDate;
    AlarmProximity proximity = AlarmProximity::None;
    std::optional<PlaceRecord> place;

    bool operator==(const AlarmRecord&) const = default;
};

/// An alert at a date or at a distance from its item's start, and perhaps at a place. Changing one changes its item.
class ZvAlarm final : public Object {
public:
    explicit ZvAlarm(const AlarmRecord& record = {});
    static Ref<ZvAlarm> alarmWithRelativeOffset(TimeInterval offset);
    static Ref<ZvAlarm> alarmWithAbsoluteDate(Date date);

    /// Whether the device can watch places, and whether the user has not forbidden it.
    static bool areLocationsAvailable();
    static bool areLocationsAllowed();
    static bool areLocationsAllowedWithAuthorizationStatus(AuthorizationStatus status);

    /// Set by the location service. Until then places can be watched, and the user has not been asked.
    static void setLocationsAvailable(bool available);
    static void setLocationAuthorizationStatus(AuthorizationStatus status);

    bool isAbsolute() const { return _absoluteDate.has_value(); }

    /// Seconds, negative before the start. Setting it clears the date.
    TimeInterval relativeOffset() const { return _relativeOffset; }
    void setRelativeOffset(TimeInterval offset);

    /// Setting a date clears the offset.
    std::optional<Date> absoluteDate() const { return _absoluteDate; }
    void setAbsoluteDate(std::optional<Date> date);

    AlarmProximity proximity() const { return _proximity; }
    void setProximity(AlarmProximity proximity) { _proximity = proximity; }
    const Ref<ZvStructuredLocation>& structuredLocation() const { return _structuredLocation; }
    void setStructuredLocation(const Ref<ZvStructuredLocation>& location) { _structuredLocation = location; }

    AlarmRecord record() const;
    Ref<ZvAlarm> copy() const;
    bool isEqual(const Ref<ZvAlarm>& other) const { return other && *this == *other; }
    bool operator==(const ZvAlarm& other) const { return record() == other.record(); }

private:
    TimeInterval _relativeOffset;
    std::optional<Date> _absoluteDate;
    AlarmProximity _proximity;
    Ref<ZvStructuredLocation> _structuredLocation;
};

/// Whether two lists hold equal alarms in the same order.
bool areAlarmsEqual(const std::vector<Ref<ZvAlarm>>& a, const std::vector<Ref<ZvAlarm>>& b);

} // namespace tallix
