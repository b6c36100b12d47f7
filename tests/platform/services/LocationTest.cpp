/*
 * Checks geocoding, location updates and the map view. Requests are queued and answer through a
 * completion or a delegate, so the tests start them, drain the environment and then look at what
 * was recorded. KnownPlaces stands in for the host's provider; installing it replaces the shared
 * one for geocoders and managers that already exist. One test uses real threads and waits instead
 * of draining. The map tests work in projected map points, whose size in metres depends on
 * latitude.
 */
#include "platform/foundation/loop/RunLoop.h"
#include "platform/services/location/Geocoder.h"
#include "platform/services/location/LocationManager.h"
#include "platform/services/location/LocationProvider.h"
#include "platform/services/maps/MapView.h"
#include "platform/tallix/objects/ZvAlarm.h"
#include "support/device/DeviceTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>

namespace services {
namespace {

using namespace support;

/// What one geocode answered.
struct Answer {
    std::vector<Placemark> placemarks;
    std::optional<Error> error;
    // Tells an empty answer from one that never came.
    bool arrived = false;
};

// The completion keeps a reference, so the answer must outlive the request, which in these tests
// means until the drain.
GeocodeCompletion into(Answer& answer)
{
    return [&answer](const std::vector<Placemark>& placemarks, const std::optional<Error>& error) {
        answer = {placemarks, error, true};
    };
}

/// A host that knows where the device is and what is there.
class KnownPlaces final : public LocationProvider {
public:
    std::optional<Location> currentLocation() const override { return fix; }
    AuthorizationStatus authorizationStatus() const override { return status; }
    std::vector<Placemark> placemarksForAddressString(std::string_view text) const override
    {
        if (text == "Home")
            return {{Location{{1, 2}, 5, {}}, Value::Dictionary{{"street", "1 Home Row"}}, {}}};
        return {};
    }
    std::vector<Placemark> placemarksForLocation(const Location& location) const override
    {
        // Coordinates must be equal, not merely close; without a fix no place is known.
        if (fix && location.coordinate == fix->coordinate)
            return {{fix, Value::Dictionary{{"street", "1 Home Row"}}, {}}};
        return {};
    }

    // Open to the tests, which change the position and the permission between calls.
    std::optional<Location> fix;
    AuthorizationStatus status = AuthorizationStatus::Authorized;
};

class Geocoding : public testing::Test {
protected:
    Answer geocode(const std::string& text)
    {
        Answer answer;
        geocoder->geocodeAddressString(text, into(answer));
        // The completion does not run inside the request; without the drain the answer would still
        // be blank.
        environment.drain();
        EXPECT_TRUE(answer.arrived);
        return answer;
    }

    TestEnvironment environment;
    const Ref<LocalGeocoder> geocoder = make<LocalGeocoder>();
};

TEST_F(Geocoding, ReadsTypedCoordinates)
{
    // Minutes count as sixtieths, so 33°30′ S is -33.5. Letters decide which number is the
    // latitude, whatever the order. Refused are values out of range, a sign together with a
    // letter, two letters for the same axis, 70 minutes and a third number.
    const std::pair<const char*, std::optional<GeoLocation>> cases[] = {
        {"40.7128, -74.006", GeoLocation{40.7128, -74.006}},
        {"40.7128 -74.006", GeoLocation{40.7128, -74.006}},
        {"33°30′0″ S, 151°15′0″ E", GeoLocation{-33.5, 151.25}},
        {"N 40 30' 0\", W 74 15'", GeoLocation{40.5, -74.25}},
        {"74° W, 40° N", GeoLocation{40, -74}},
        {"91, 0", std::nullopt},
        {"0, 181", std::nullopt},
        {"-40° S, 74° W", std::nullopt},
        {"40° E, 74° E", std::nullopt},
        {"40°70′ N, 74° W", std::nullopt},
        {"40, -74, 3", std::nullopt},
        {"Route 40", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const auto found = coordinateFromText(text);
        // Must stop on a mismatch, because the checks below read the found value whenever one is
        // expected.
        ASSERT_EQ(found.has_value(), expected.has_value()) << text;
        if (expected) {
            EXPECT_NEAR(found->latitude, expected->latitude, 1e-9) << text;
            EXPECT_NEAR(found->longitude, expected->longitude, 1e-9) << text;
        }
    }
    const Answer answer = geocode(" 40.7128, -74.006 ");
    ASSERT_EQ(answer.placemarks.size(), 1u);
    EXPECT_EQ(answer.placemarks[0].location->coordinate, GeoLocation(40.7128, -74.006));
    EXPECT_TRUE(answer.placemarks[0].addressDictionary.isNull()) << "the typed text stays the place's name";
}

TEST_F(Geocoding, FindsCitiesByTheirWholeNameAndNothingElse)
{
    const std::pair<const char*, const char*> found[] = {
        {"Paris", "Paris"},
        {"zurich, switzerland", "Zürich"},
        {"Springfield, Illinois", "Springfield"},
    };
    for (const auto& [text, city] : found) {
        const Answer answer = geocode(text);
        ASSERT_EQ(answer.placemarks.size(), 1u) << text;
        EXPECT_EQ(answer.placemarks[0].addressDictionary["city"], Value(city)) << text;
        EXPECT_GT(answer.placemarks[0].region->radius, 500) << "a city is wider than a point";
    }
    EXPECT_NEAR(geocode("Paris, France").placemarks.at(0).location->coordinate.latitude, 48.86, 0.1);
    // Many places are called Springfield; the longitude shows that the state picked the right one.
    EXPECT_NEAR(geocode("Springfield, Illinois").placemarks.at(0).location->coordinate.longitude, -89.6, 0.2);

    // A prefix, qualifiers that contradict each other, a street in a known city, an unknown name
    // and empty text all end in the same error, not in a nearby guess.
    for (const char* text : {"Par", "Paris, Texas, Germany", "12 Rue de Rivoli, Paris", "Qqqville", ""}) {
        const Answer answer = geocode(text);
        EXPECT_TRUE(answer.placemarks.empty()) << text;
        EXPECT_TRUE(isLocationError(answer.error, LocationErrorCode::GeocodeFoundNoResult)) << text;
    }
}

TEST_F(Geocoding, TakesAnAddressOnlyWhenItIsACity)
{
    // Both requests wait for one drain, and the second does not displace the first. A street makes
    // the address more precise than a city, so Lyon alone is no answer to it.
    Answer city;
    geocoder->geocodeAddressDictionary(Value::Dictionary{{"city", "Lyon"}, {"country", "France"}}, into(city));
    Answer street;
    geocoder->geocodeAddressDictionary(Value::Dictionary{{"street", "2 Quai"}, {"city", "Lyon"}}, into(street));
    environment.drain();
    ASSERT_EQ(city.placemarks.size(), 1u);
    EXPECT_NEAR(city.placemarks[0].location->coordinate.latitude, 45.75, 0.1);
    EXPECT_TRUE(street.placemarks.empty());
}

TEST_F(Geocoding, NamesAPositionOnlyWhenTheHostKnowsIt)
{
    Answer unknown;
    geocoder->reverseGeocodeLocation({{48.8566, 2.3522}, 10, {}}, into(unknown));
    environment.drain();
    EXPECT_TRUE(unknown.placemarks.empty()) << "not even Paris: the nearest city would be a guess";

    const auto places = make<KnownPlaces>();
    // The same position is asked for below, since the provider answers just for its own fix.
    places->fix = Location{{1, 2}, 10, {}};
    // The geocoder was made before this provider, so it has to look the shared one up for each
    // request.
    LocationProvider::setShared(places);
    Answer known;
    geocoder->reverseGeocodeLocation(*places->fix, into(known));
    Answer home;
    geocoder->geocodeAddressString("Home", into(home));
    environment.drain();
    EXPECT_EQ(known.placemarks.at(0).addressDictionary["street"], Value("1 Home Row"));
    EXPECT_EQ(home.placemarks.at(0).location->coordinate, GeoLocation(1, 2));
}

TEST_F(Geocoding, ACancelledRequestSaysSo)
{
    Answer answer;
    geocoder->geocodeAddressString("Paris", into(answer));
    // Cancels what is pending at this moment; the request made afterwards still gets its result.
    geocoder->cancelGeocode();
    Answer later;
    geocoder->geocodeAddressString("Paris", into(later));
    environment.drain();
    EXPECT_TRUE(isLocationError(answer.error, LocationErrorCode::GeocodeCanceled));
    EXPECT_TRUE(answer.placemarks.empty());
    EXPECT_EQ(later.placemarks.size(), 1u);
}

TEST(GeocodingThreads, AnswersFromTheBackground)
{
    TestEnvironment environment(Threading::Real);
    const auto geocoder = make<LocalGeocoder>();
    // Completions may run on several threads, hence the atomics. The flag turns false once one of
    // them runs away from the main thread.
    std::atomic<bool> onMainThread = true;
    std::atomic<int> found = 0;
    for (const char* text : {"Paris", "Lyon", "1, 2"}) {
        geocoder->geocodeAddressString(text,
                                       [&](const std::vector<Placemark>& placemarks, const std::optional<Error>&) {
                                           onMainThread = onMainThread && isMainThread();
                                           // Added after the flag is written, so a total of three
                                           // means that all completions have set it.
                                           found += static_cast<int>(placemarks.size());
                                       });
    }
    EXPECT_TRUE(environment.waitUntil([&] { return found == 3; }));
    EXPECT_FALSE(onMainThread);
}

// Writes fixes, errors and status changes into one list, so that a test can check their order
// across the three kinds of call.
class LocationManagerReports final : public Object, public LocationManagerDelegate {
public:
    void locationManagerDidUpdateLocations(const Ref<LocationManager>&, const std::vector<Location>& locations) override
    {
        // Six decimals are cut to four characters: 1.5 becomes 1.500000 and then 1.50.
        heard.push_back("fix " + std::to_string(locations.back().coordinate.latitude).substr(0, 4));
    }
    void locationManagerDidFailWithError(const Ref<LocationManager>&, const Error& error) override
    {
        heard.push_back("error " + std::to_string(error.code));
    }
    void locationManagerDidChangeAuthorizationStatus(const Ref<LocationManager>&, AuthorizationStatus status) override
    {
        heard.push_back("status " + std::to_string(static_cast<int>(status)));
    }

    std::vector<std::string> heard;
};

TEST(LocalLocationManager, KnowsNoPositionUntilAProviderGivesOne)
{
    TestEnvironment environment;
    const auto manager = make<LocalLocationManager>();
    const auto reports = make<LocationManagerReports>();
    manager->setDelegate(reports);

    manager->startUpdatingLocation();
    EXPECT_THAT(reports->heard, testing::IsEmpty()) << "never from inside the start";
    environment.drain();
    EXPECT_THAT(reports->heard, testing::ElementsAre("status 3", "error 0"));

    const auto places = make<KnownPlaces>();
    places->fix = Location{{1.5, 2}, 10, {}};
    LocationProvider::setShared(places);
    manager->startUpdatingLocation();
    // Stopping before the drain has to drop the update that is already queued.
    manager->stopUpdatingLocation();
    environment.drain();
    EXPECT_EQ(reports->heard.size(), 2u) << "a stopped manager reports nothing";

    manager->startUpdatingLocation();
    environment.drain();
    places->status = AuthorizationStatus::Denied;
    manager->startUpdatingLocation();
    environment.drain();
    // The list runs on from the first start. The fix brings no status entry because the status
    // stayed the same; the denial adds its status first and then its error.
    EXPECT_THAT(reports->heard, testing::ElementsAre("status 3", "error 0", "fix 1.50", "status 2", "error 1"));
    // Alarms follow the same permission, so the denial reaches them without a call of their own.
    EXPECT_FALSE(ZvAlarm::areLocationsAllowed());
}

TEST(MapGeometry, IsWebMercatorInMetresAtTheEquator)
{
    const MapPoint origin = MapPointForCoordinate({0, 0});
    EXPECT_DOUBLE_EQ(origin.x, kMapWorldWidth / 2);
    EXPECT_DOUBLE_EQ(origin.y, kMapWorldWidth / 2);
    // The northern limit maps to 0, so y grows towards the south.
    EXPECT_NEAR(MapPointForCoordinate({kMapMaximumLatitude, -180}).y, 0, 1e-6);
    EXPECT_NEAR(MapPointForCoordinate({0, 1}).x - origin.x, kMapWorldWidth / 360, 1e-6);
    // Mercator stretches by 1 / cos(latitude), and cos 60° is 0.5, which gives 2.
    EXPECT_NEAR(MapPointsPerMeterAtLatitude(60), 2, 1e-12);

    // A place off both axes would reveal swapped or mirrored coordinates, which the centre of the
    // map would hide.
    const GeoLocation oslo{59.91, 10.75};
    const GeoLocation back = CoordinateForMapPoint(MapPointForCoordinate(oslo));
    EXPECT_NEAR(back.latitude, oslo.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, oslo.longitude, 1e-9);
}

class Map : public DeviceTest {};

TEST_F(Map, ShowsTheTitleOverItsPlaceAndAScale)
{
    const auto map = make<MapView>(Rect(0, 0, 320, 400));
    const GeoLocation place{40.7128, -74.006};
    map->addAnnotation(make<PointAnnotation>(place, "12 Pine St"));
    const MapPoint center = MapPointForCoordinate(place);
    // Half a kilometre in map points at this latitude, so the visible square is 1 km wide on the
    // ground.
    const double half = 500 * MapPointsPerMeterAtLatitude(place.latitude);
    map->setVisibleMapRect({{center.x - half, center.y - half}, {2 * half, 2 * half}});
    device.show(Ref<View>(map));

    const Point pin = map->pointForMapPoint(center);
    EXPECT_NEAR(pin.x, 160, 0.01);
    // The square fills the width of 320 points and is centred in the height of 400, with 40 points
    // to spare above and below: 40 + 160 = 200.
    EXPECT_NEAR(pin.y, 200, 0.01);
    EXPECT_EQ(device.colorAt(pin), Color::systemRed());
    const Rect title = device.visibleRectOf(device.viewWithText("12 Pine St"));
    EXPECT_LT(title.maxY(), pin.y);
    EXPECT_NEAR(title.midX(), pin.x, 1);

    // 1 km across 320 points: the longest round distance in a third of them.
    const auto [metres, length] = map->scaleBar();
    // At 3.125 m a point, a third of the width is about 107 points or 333 m. That leaves 200 m,
    // which takes 200 / 3.125 = 64 points.
    EXPECT_EQ(metres, 200);
    EXPECT_NEAR(length, 64, 0.01);
    EXPECT_TRUE(device.shows("200 m"));
}

} // namespace
} // namespace services
