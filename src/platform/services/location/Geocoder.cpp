/*
 * Finds places for addresses, typed text and positions on a background queue. The requests wrap
 * their lookup in a closure and hand it to `_run`, which answers with placemarks or an error.
 * Address lookups ask the `LocationProvider` first and only then turn to typed coordinates or the
 * city list. Requests share `_generation`, guarded by `_mutex`: `_run` notes it at the start and
 * compares it after the lookup, which is how `cancelGeocode` reaches what is still under way.
 */
#include "platform/services/location/Geocoder.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/cities/CityDatabase.h"
#include "platform/services/location/LocationProvider.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace services {
namespace {

/// A city is a wide place: arriving at it means coming this close to its middle, in metres.
constexpr double kCityRadius = 5000;
constexpr double kMaximumLatitude = 90;
constexpr double kMaximumLongitude = 180;
constexpr double kSixtieths = 60;

struct CoordinatePart {
    double degrees = 0;
    /// 'N', 'S', 'E', 'W', or 0 without a letter.
    char hemisphere = 0;
};

// Reads one half of a coordinate, or gives nothing. The degree sign may be missing, but minutes
// and seconds need their marks, so "40 42" is refused. So is "40.5° 30'", which states the
// fraction of a degree twice.
std::optional<CoordinatePart> coordinatePart(const std::string& text)
{
    // 40.7128 · -74.006 · 40°42′46″ N · N 40 42' 46" · 74°0.35'W
    static const std::regex pattern(R"(^\s*([NSEWnsew])?\s*([-+]?\d+(?:\.\d+)?)\s*(?:°|º)?)"
                                    R"(\s*(?:(\d+(?:\.\d+)?)\s*(?:′|'))?)"
                                    R"(\s*(?:(\d+(?:\.\d+)?)\s*(?:″|"|''))?\s*([NSEWnsew])?\s*$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern) || (match[1].matched && match[5].matched))
        return std::nullopt;

    const double value = std::stod(match[2].str());
    const double minutes = match[3].matched ? std::stod(match[3].str()) : 0;
    const double seconds = match[4].matched ? std::stod(match[4].str()) : 0;
    const char letter = match[1].matched ? match[1].str()[0] : match[5].matched ? match[5].str()[0] : 0;
    const bool hasSign = text.find_first_of("+-") != std::string::npos;
    // "-40° S" says south twice, or means north: either way it is not taken.
    if (minutes >= kSixtieths || seconds >= kSixtieths || (letter && hasSign) ||
        ((minutes > 0 || seconds > 0) && value != std::trunc(value)))
        return std::nullopt;

    // The parts are added without the sign, which is put back on the sum: "-74° 30'" is 74 + 0.5
    // and becomes -74.5, where adding to -74 would give -73.5.
    const double magnitude = std::abs(value) + minutes / kSixtieths + seconds / (kSixtieths * kSixtieths);
    return CoordinatePart{value < 0 ? -magnitude : magnitude, static_cast<char>(std::toupper(letter))};
}

double signedDegrees(const CoordinatePart& part)
{
    return part.hemisphere == 'S' || part.hemisphere == 'W' ? -part.degrees : part.degrees;
}

bool isLatitudeLetter(char letter)
{
    return letter == 'N' || letter == 'S';
}

/// The city of that name, the likeliest first, whose region or country is each of the qualifiers.
std::optional<City> cityNamed(std::string_view name, const std::vector<std::string>& qualifiers)
{
    const std::string foldedName = foldedForSearch(trimmed(name));
    if (foldedName.empty())
        return std::nullopt;
    // Only a whole name counts, and the first city to pass is taken, so the database's order
    // decides between cities of one name.
    for (const City& city : CityDatabase::shared()->citiesMatchingName(name)) {
        if (foldedForSearch(city.name) != foldedName)
            continue;
        std::vector<std::string> places = split(city.displayNameIncludingCountry, ",");
        for (std::string& place : places)
            place = foldedForSearch(trimmed(place));
        const bool isQualified = std::ranges::all_of(qualifiers, [&](const std::string& qualifier) {
            // An empty qualifier holds for any city, which is how an address without a country
            // gets through. The first place is skipped, so that a city does not qualify itself by
            // its own name.
            const std::string folded = foldedForSearch(trimmed(qualifier));
            return folded.empty() || std::find(places.begin() + 1, places.end(), folded) != places.end();
        });
        if (isQualified && !places.empty())
            return city;
    }
    return std::nullopt;
}

Placemark placemarkForCity(const City& city)
{
    const GeoLocation center{city.latitude, city.longitude};
    const auto parts = split(city.displayNameIncludingCountry, ",");
    Value::Dictionary address{{"city", city.name}};
    if (parts.size() > 1)
        address.emplace("country", trimmed(parts.back()));
    return {Location{center, kCityRadius, Environment::current().now()}, address, CircularRegion{center, kCityRadius}};
}

std::vector<Placemark> placemarksForCity(std::string_view name, const std::vector<std::string>& qualifiers)
{
    if (const auto city = cityNamed(name, qualifiers))
        return {placemarkForCity(*city)};
    return {};
}

} // namespace

std::optional<GeoLocation> coordinateFromText(std::string_view text)
{
    // A comma is the first choice of divider, since spaces may stand inside the halves. Without
    // one, "40.7128 -74.006" still splits in two, but "40° N 74° W" falls into four pieces and is
    // refused.
    std::vector<std::string> parts = split(text, ",");
    if (parts.size() == 1)
        parts = splitAtWhitespace(text);
    if (parts.size() != 2)
        return std::nullopt;

    // Latitude is expected first unless the letters say otherwise: "74, 40° N" is swapped, as its
    // second half can only be a latitude.
    auto first = coordinatePart(parts[0]);
    auto second = coordinatePart(parts[1]);
    if (!first || !second)
        return std::nullopt;
    // "74° W, 40° N" names the longitude first.
    if (second->hemisphere && isLatitudeLetter(second->hemisphere) && !isLatitudeLetter(first->hemisphere))
        std::swap(first, second);
    // By now the first half must be free of E and W, and the second of N and S. That refuses "40°
    // N, 41° N" as well as "74° W, 40".
    if ((first->hemisphere && !isLatitudeLetter(first->hemisphere)) ||
        (second->hemisphere && isLatitudeLetter(second->hemisphere)))
        return std::nullopt;

    const GeoLocation coordinate{signedDegrees(*first), signedDegrees(*second)};
    if (std::abs(coordinate.latitude) > kMaximumLatitude || std::abs(coordinate.longitude) > kMaximumLongitude)
        return std::nullopt;
    return coordinate;
}

std::vector<Placemark> LocalGeocoder::placemarksForText(std::string_view text)
{
    // Coordinates come first, as their comma would otherwise make a city's name of the latitude. A
    // typed position gets an accuracy of 0, being a point and not an area.
    if (const auto coordinate = coordinateFromText(text))
        return {Placemark{Location{*coordinate, 0, Environment::current().now()}, {}, {}}};

    // "Paris", "Paris, France" or "Springfield, Illinois".
    const auto parts = split(text, ",");
    if (parts.empty())
        return {};
    return placemarksForCity(parts.front(), {parts.begin() + 1, parts.end()});
}

std::vector<Placemark> LocalGeocoder::placemarksForAddress(const Value& address)
{
    // A street is not found in a list of cities: its city would only be a guess at where it is.
    if (!address["street"].asString().value_or("").empty())
        return {};
    // Regions are written in many ways; the country is enough to tell cities of one name apart.
    return placemarksForCity(address["city"].asString().value_or(""), {address["country"].asString().value_or("")});
}

void LocalGeocoder::geocodeAddressDictionary(const Value& address, GeocodeCompletion completion)
{
    _run(
        [address] {
            auto known = LocationProvider::shared()->placemarksForAddressDictionary(address);
            return known.empty() ? placemarksForAddress(address) : known;
        },
        std::move(completion));
}

void LocalGeocoder::geocodeAddressString(const std::string& text, GeocodeCompletion completion)
{
    _run(
        [text] {
            auto known = LocationProvider::shared()->placemarksForAddressString(text);
            return known.empty() ? placemarksForText(trimmed(text)) : known;
        },
        std::move(completion));
}

void LocalGeocoder::reverseGeocodeLocation(const Location& location, GeocodeCompletion completion)
{
    // A position is named only by what the host knows: the nearest city would be a guess.
    _run([location] { return LocationProvider::shared()->placemarksForLocation(location); }, std::move(completion));
}

void LocalGeocoder::cancelGeocode()
{
    const std::lock_guard lock(_mutex);
    // Running lookups are not interrupted; their results are dropped when `_run` compares the
    // numbers. Requests made after this take the new number and are not affected.
    ++_generation;
}

void LocalGeocoder::_run(Lookup lookup, GeocodeCompletion completion)
{
    unsigned generation = 0;
    {
        const std::lock_guard lock(_mutex);
        // Taken before queueing, so a cancel right after the request still reaches it: noted as 0,
        // found as 1.
        generation = _generation;
    }
    Queue::global().async(
        [weak = Weak(this), generation, lookup = std::move(lookup), completion = std::move(completion)] {
            const std::vector<Placemark> placemarks = lookup();
            const auto isCurrent = [&] {
                const Ref<LocalGeocoder> geocoder = weak.lock();
                if (!geocoder)
                    return false;
                // The lock is declared after the reference, so it is released first; were this the
                // last reference, the geocoder would otherwise be destroyed with its mutex locked.
                const std::lock_guard lock(geocoder->_mutex);
                return geocoder->_generation == generation;
            };
            // The mutex is free again here, so a completion may cancel or start requests without a
            // deadlock. A cancel outranks the result, and a geocoder that is gone counts as
            // cancelled.
            if (!isCurrent())
                completion({}, makeLocationError(LocationErrorCode::GeocodeCanceled));
            else if (placemarks.empty())
                completion({}, makeLocationError(LocationErrorCode::GeocodeFoundNoResult));
            else
                completion(placemarks, std::nullopt);
        });
}

} // namespace services
