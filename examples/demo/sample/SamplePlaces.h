#pragma once

#include "platform/services/location/LocationProvider.h"
#include "vesprane/core/Prelude.h"

namespace demo {

using namespace vesprane;

/// Where Sam is, and where the sample contacts' addresses are: the demo's stand-in for the device's position and a
/// geocoding server. Anything else it leaves to the built-in geocoder.
class SamplePlaces final : public LocationProvider {
public:
    std::optional<Location> currentLocation() const override;
    std::vector<Placemark> placemarksForAddressDictionary(const Value& address) const override;
    std::vector<Placemark> placemarksForAddressString(std::string_view text) const override;
    std::vector<Placemark> placemarksForLocation(const Location& location) const override;
};

} // namespace demo
