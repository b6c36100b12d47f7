#pragma once

#include "platform/services/location/Location.h"

#include <functional>
#include <mutex>

namespace services {

/// Placemarks, the likeliest first, or the error; the error is absent when there simply was no answer.
using GeocodeCompletion =
    std::function<void(const std::vector<Placemark>& placemarks, const std::optional<Error>& error)>;

/// Turns addresses into positions and positions into addresses. `OptionalLibrary::Location` offers one as a class
/// without arguments, under `kGeocoderClass`. Each completion is called once, on any thread.
class Geocoder : public Object {
public:
    virtual void geocodeAddressDictionary(const Value& address, GeocodeCompletion completion) = 0;
    virtual void geocodeAddressString(const std::string& text, GeocodeCompletion completion) = 0;
    virtual void reverseGeocodeLocation(const Location& location, GeocodeCompletion completion) = 0;
    /// Requests that have not completed yet complete with `LocationErrorCode::GeocodeCanceled`.
    virtual void cancelGeocode() = 0;
};

inline constexpr const char* kGeocoderClass = "Geocoder";

/// Finds what the `LocationProvider` knows, and else coordinates that are typed ("40.7128, -74.006" or
/// "40°42′46″ N, 74°0′21″ W") and cities of the city list by their name ("Paris" or "Paris, France"). Anything else
/// fails rather than being guessed at. Works in the background.
class LocalGeocoder final : public Geocoder {
public:
    void geocodeAddressDictionary(const Value& address, GeocodeCompletion completion) override;
    void geocodeAddressString(const std::string& text, GeocodeCompletion completion) override;
    void reverseGeocodeLocation(const Location& location, GeocodeCompletion completion) override;
    void cancelGeocode() override;

    /// What a typed text names, without asking the provider; empty for anything else.
    static std::vector<Placemark> placemarksForText(std::string_view text);
    static std::vector<Placemark> placemarksForAddress(const Value& address);

private:
    using Lookup = std::function<std::vector<Placemark>()>;

    void _run(Lookup lookup, GeocodeCompletion completion);

    std::mutex _mutex;
    /// Raised by each cancel: what began under an older number completes as cancelled.
    unsigned _generation = 0;
};

/// The position in a typed text of coordinates; nothing when it is not one.
std::optional<GeoLocation> coordinateFromText(std::string_view text);

} // namespace services
