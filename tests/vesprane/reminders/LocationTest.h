#pragma once

#include "platform/services/OptionalLibraries.h"
#include "platform/services/contacts/LocalContactsDatabase.h"
#include "platform/services/location/Geocoder.h"
#include "platform/services/location/LocationLibrary.h"
#include "platform/services/location/LocationManager.h"
#include "support/screens/ScreenTest.h"
#include "vesprane/reminders/ReminderPreferences.h"
#include "vesprane/reminders/ZvReminderLocationPickerModel.h"

#include <deque>

namespace vesprane {

/// A geocoder whose answers the test gives, one request at a time, the oldest first.
class ScriptedGeocoder final : public Geocoder {
public:
    struct Request {
        std::optional<Value> address;
        std::optional<std::string> text;
        std::optional<Location> location;
        GeocodeCompletion completion;
    };

    void geocodeAddressDictionary(const Value& address, GeocodeCompletion completion) override
    {
        requests.push_back({address, {}, {}, std::move(completion)});
    }
    void geocodeAddressString(const std::string& text, GeocodeCompletion completion) override
    {
        requests.push_back({{}, text, {}, std::move(completion)});
    }
    void reverseGeocodeLocation(const Location& location, GeocodeCompletion completion) override
    {
        requests.push_back({{}, {}, location, std::move(completion)});
    }
    void cancelGeocode() override
    {
        ++cancels;
        while (!ignoresCancel && !requests.empty())
            answer({}, makeLocationError(LocationErrorCode::GeocodeCanceled));
    }

    /// Completes the oldest request, as a real geocoder would: not on the main thread's turn.
    void answer(const std::vector<Placemark>& placemarks, const std::optional<Error>& error = {})
    {
        Request request = std::move(requests.front());
        requests.pop_front();
        request.completion(placemarks, error);
    }
    void fail() { answer({}, makeLocationError(LocationErrorCode::GeocodeFoundNoResult)); }

    std::deque<Request> requests;
    int cancels = 0;
    /// Like a geocoder whose answer is already on its way.
    bool ignoresCancel = false;
};

/// A location manager that reports only what the test tells it to.
class ScriptedLocationManager final : public LocationManager {
public:
    void startUpdatingLocation() override
    {
        ++starts;
        isUpdating = true;
    }
    void stopUpdatingLocation() override
    {
        ++stops;
        isUpdating = false;
    }

    void report(double latitude, double longitude, double accuracy)
    {
        delegate()->locationManagerDidUpdateLocations(this, {Location{{latitude, longitude}, accuracy, {}}});
    }
    void fail(LocationErrorCode code) { delegate()->locationManagerDidFailWithError(this, makeLocationError(code)); }

    int starts = 0;
    int stops = 0;
    bool isUpdating = false;
};

/// What a model told its listeners, in order.
class ModelListener final : public Object, public ZvReminderLocationPickerModelDelegate {
public:
    void locationPickerModelDidChangeSelection(const Model&) override { heard.push_back("selection"); }
    void locationPickerModelDidUpdateCurrentLocation(const Model&) override { heard.push_back("current"); }
    void locationPickerModelDidUpdateMeCardItem(const Model&, int index) override
    {
        heard.push_back("me card " + std::to_string(index));
    }
    void locationPickerModelDidUpdateCustomLocation(const Model&) override { heard.push_back("custom"); }
    void locationPickerModelDidEncounterError(const Model&, const std::optional<Error>&) override
    {
        heard.push_back("error");
    }

    std::vector<std::string> heard;
};

inline Placemark placemarkAt(double latitude, double longitude, Value address = {},
                             std::optional<CircularRegion> region = {})
{
    return {Location{{latitude, longitude}, 0, {}}, std::move(address), region};
}

inline Value streetAddress(std::string street, std::string city)
{
    return PostalAddress{.street = std::move(street), .city = std::move(city), .countryCode = "US"}.dictionary();
}

/// Makes these contacts the shared ones, and the location library hand out this geocoder and manager.
inline void useScriptedLocation(const Ref<LocalContactsDatabase>& contacts, const Ref<ScriptedGeocoder>& geocoder,
                                const Ref<ScriptedLocationManager>& manager)
{
    ContactsDatabase::setShared(contacts);
    OptionalLibraries::shared().setLoader(OptionalLibrary::Location, [geocoder, manager](LibraryExports& exports) {
        exports.addFunction<Ref<Geocoder>()>(kGeocoderClass, [geocoder] { return Ref<Geocoder>(geocoder); });
        exports.addFunction<Ref<LocationManager>()>(kLocationManagerClass,
                                                    [manager] { return Ref<LocationManager>(manager); });
        return true;
    });
}

/// A user with contacts, and a location library that the test scripts.
class LocationTest : public ScreenTest {
protected:
    LocationTest() { useScriptedLocation(contacts, geocoder, manager); }

    /// The user's own card with these addresses, at home and at work.
    Contact setOwnCard(std::vector<Value> addresses)
    {
        Contact card{.firstName = "Mara", .lastName = "Quill"};
        const char* const labels[] = {kContactLabelHome, kContactLabelWork};
        for (std::size_t index = 0; index < addresses.size(); ++index)
            card.postalAddresses.push_back({PostalAddress::fromDictionary(addresses[index]), labels[index % 2]});
        EXPECT_FALSE(contacts->saveContact(card));
        EXPECT_FALSE(contacts->setOwnCard(card.recordID));
        return card;
    }

    Ref<ZvReminderLocationPickerModel> makeModel()
    {
        auto model = make<ZvReminderLocationPickerModel>();
        model->addDelegate(listener);
        return model;
    }

    /// Models made from now on find the place with the real manager and geocoder, through the shared provider.
    void useBuiltInLocationLibrary()
    {
        OptionalLibraries::shared().setLoader(OptionalLibrary::Location, loadLocationLibrary);
    }

    /// Lets the completions that hop to the main thread arrive.
    void deliver() { device.settle(); }

    bool indicatorIsOn() { return device.application().isNetworkActivityIndicatorVisible(); }

    const Ref<LocalContactsDatabase> contacts = make<LocalContactsDatabase>();
    const Ref<ScriptedGeocoder> geocoder = make<ScriptedGeocoder>();
    const Ref<ScriptedLocationManager> manager = make<ScriptedLocationManager>();
    const Ref<ModelListener> listener = make<ModelListener>();
};

} // namespace vesprane
