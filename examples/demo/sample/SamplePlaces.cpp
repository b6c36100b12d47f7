/*
 * Answers location and geocoding queries from a short fixed table of places. The current position
 * is the table's last entry, and the three lookups share one linear search that differs just in
 * its test: street and city, street alone, or coordinate. Hits become placemarks stamped with the
 * environment's clock; without a hit the result is an empty vector.
 */
#include "demo/sample/SamplePlaces.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/contacts/Contact.h"

#include <algorithm>

namespace demo {
namespace {

/// A place of the sample world and its address.
struct SamplePlace {
    PostalAddress address;
    GeoLocation position;
};

/// How sure the sample device is of its position, in metres.
constexpr double kFixAccuracy = 25;

const std::vector<SamplePlace>& samplePlaces()
{
    // Built on the first call and kept, so references into it stay valid. whereSamIs() takes the
    // last entry, so a new place has to go before it.
    static const std::vector<SamplePlace> places{
        {{"48 Linden Street", "Brooklyn", "NY", "11221", "United States", "US"}, {40.6927, -73.9242}},
        {{"310 Hudson Street", "New York", "NY", "10013", "United States", "US"}, {40.7268, -74.0076}},
        {{"75 Willow Place", "Brooklyn", "NY", "11201", "United States", "US"}, {40.6952, -73.9963}},
        // Where Sam is now: the café round the corner from work.
        {{"221 Spring Street", "New York", "NY", "10013", "United States", "US"}, {40.7254, -74.0036}},
    };
    return places;
}

const SamplePlace& whereSamIs()
{
    return samplePlaces().back();
}

Placemark placemarkFor(const SamplePlace& place)
{
    return {Location{place.position, kFixAccuracy, Environment::current().now()}, place.address.dictionary(), {}};
}

std::vector<Placemark> matching(const std::function<bool(const SamplePlace&)>& isMatch)
{
    std::vector<Placemark> found;
    for (const SamplePlace& place : samplePlaces()) {
        if (isMatch(place))
            found.push_back(placemarkFor(place));
    }
    return found;
}

} // namespace

std::optional<Location> SamplePlaces::currentLocation() const
{
    return Location{whereSamIs().position, kFixAccuracy, Environment::current().now()};
}

std::vector<Placemark> SamplePlaces::placemarksForAddressDictionary(const Value& address) const
{
    const PostalAddress wanted = PostalAddress::fromDictionary(address);
    return matching([&](const SamplePlace& place) {
        // State, postal code and country are ignored: "48 linden street" with "BROOKLYN" is enough
        // to match.
        return equalsIgnoringCase(place.address.street, wanted.street) &&
               equalsIgnoringCase(place.address.city, wanted.city);
    });
}

std::vector<Placemark> SamplePlaces::placemarksForAddressString(std::string_view text) const
{
    // "310 Hudson Street" or "310 hudson street, new york".
    const std::string street = trimmed(split(text, ",").front());
    // Just the part before the first comma is compared; a city after it plays no role in the
    // match.
    return matching([&](const SamplePlace& place) { return equalsIgnoringCase(place.address.street, street); });
}

std::vector<Placemark> SamplePlaces::placemarksForLocation(const Location& location) const
{
    // Compares with ==, not by distance, and disregards the accuracy of the given location.
    return matching([&](const SamplePlace& place) { return place.position == location.coordinate; });
}

} // namespace demo
