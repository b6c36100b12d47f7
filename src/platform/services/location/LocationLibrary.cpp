/*
 * Registers the built-in location manager and geocoder as the classes behind the two exported
 * names, and always reports success.
 */
#include "platform/services/location/LocationLibrary.h"

#include "platform/services/location/Geocoder.h"
#include "platform/services/location/LocationManager.h"

namespace services {

bool loadLocationLibrary(LibraryExports& exports)
{
    exports.addClass<LocationManager, LocalLocationManager>(kLocationManagerClass);
    exports.addClass<Geocoder, LocalGeocoder>(kGeocoderClass);
    return true;
}

} // namespace services
