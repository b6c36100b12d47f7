/*
 * Makes and recognises the errors of the location services, and puts an address on one line. An
 * error's text comes from the services table; its domain and code together identify it.
 */
#include "platform/services/location/Location.h"

#include "platform/foundation/text/Strings.h"
#include "platform/services/Texts.h"
#include "platform/services/contacts/Contact.h"

namespace services {

Error makeLocationError(LocationErrorCode code)
{
    // Holds for `LocationUnknown` and for a value outside the enumeration.
    const char* key = "LOCATION_UNKNOWN";
    switch (code) {
    case LocationErrorCode::LocationUnknown: break;
    case LocationErrorCode::Denied: key = "LOCATION_DENIED"; break;
    case LocationErrorCode::Network: key = "LOCATION_NETWORK_ERROR"; break;
    case LocationErrorCode::GeocodeFoundNoResult: key = "GEOCODE_FOUND_NO_RESULT"; break;
    case LocationErrorCode::GeocodeCanceled: key = "GEOCODE_CANCELED"; break;
    }
    return {kLocationErrorDomain, static_cast<int>(code), localized(key, kServicesTable)};
}

bool isLocationError(const std::optional<Error>& error, LocationErrorCode code)
{
    // Codes are only unique within a domain, so another domain's 1 is not `Denied`.
    return error && error->domain == kLocationErrorDomain && error->code == static_cast<int>(code);
}

std::string singleLineAddress(const Value& addressDictionary)
{
    return replacingOccurrences(PostalAddress::fromDictionary(addressDictionary).formatted(false), "\n", ", ");
}

} // namespace services
