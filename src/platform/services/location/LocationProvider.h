#pragma once

#include "platform/services/location/Location.h"

#include <string_view>

namespace services {

/// Where the device is, and which places the host knows by name: the host's, or else one that knows nothing. The
/// default location manager and geocoder ask it first. Usable from any thread, and so must be a host's.
class LocationProvider : public Object {
public:
    static Ref<LocationProvider> shared();
    /// Null brings back the one that knows nothing.
    static void setShared(const Ref<LocationProvider>& provider);

    virtual AuthorizationStatus authorizationStatus() const { return AuthorizationStatus::Authorized; }

    /// The latest fix; nothing while the position is unknown.
    virtual std::optional<Location> currentLocation() const = 0;

    /// Each empty when the provider knows no such place, so that the geocoder looks further.
    virtual std::vector<Placemark> placemarksForAddressDictionary(const Value& /*address*/) const { return {}; }
    virtual std::vector<Placemark> placemarksForAddressString(std::string_view /*text*/) const { return {}; }
    virtual std::vector<Placemark> placemarksForLocation(const Location& /*location*/) const { return {}; }
};

/// Knows neither the position nor any place, and says so.
class UnknownLocationProvider final : public LocationProvider {
public:
    std::optional<Location> currentLocation() const override { return std::nullopt; }
};

} // namespace services
