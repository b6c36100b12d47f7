#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "platform/services/Prelude.h"
#include "platform/tallix/objects/ZvStructuredLocation.h"

#include <optional>
#include <vector>

namespace services {

/// The errors of the location services.
inline constexpr const char* kLocationErrorDomain = "LocationErrorDomain";

enum class LocationErrorCode {
    /// Where the device is cannot be told just now.
    LocationUnknown = 0,
    /// The user does not let the application know where the device is.
    Denied = 1,
    Network = 2,
    /// Nothing answers to the address or the position.
    GeocodeFoundNoResult = 8,
    /// The request was cancelled before it finished.
    GeocodeCanceled = 10,
};

[[nodiscard]] Error makeLocationError(LocationErrorCode code);
bool isLocationError(const std::optional<Error>& error, LocationErrorCode code);

/// A fix of the device's position.
struct Location {
    GeoLocation coordinate;
    /// The radius, in metres, within which the device is; negative when the fix is not valid.
    double horizontalAccuracy = -1;
    Date timestamp;

    bool operator==(const Location&) const = default;
};

/// A round area, for places that are wider than a point.
struct CircularRegion {
    GeoLocation center;
    /// In metres.
    double radius = 0;

    bool operator==(const CircularRegion&) const = default;
};

/// What a geocoder knows of a place.
struct Placemark {
    std::optional<Location> location;
    /// The postal address, in the contacts database's form; empty when the place has none.
    Value addressDictionary;
    std::optional<CircularRegion> region;

    bool operator==(const Placemark&) const = default;
};

/// The contacts' form of an address, on one line and without its country: "1 Main St, Springfield IL 62701".
std::string singleLineAddress(const Value& addressDictionary);

} // namespace services
