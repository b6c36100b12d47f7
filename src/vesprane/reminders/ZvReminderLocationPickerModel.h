#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/services/contacts/ContactsDatabase.h"
#include "platform/services/location/Geocoder.h"
#include "platform/services/location/LocationManager.h"
#include "vesprane/reminders/ZvReminderLocationItem.h"

#include <deque>

namespace vesprane {

class ZvReminderLocationPickerModel;

/// Hears every change of the places and of the choice among them. Each message goes to every listener, in the order
/// in which they were added; a listener must not add or remove listeners while it hears one.
class ZvReminderLocationPickerModelDelegate {
public:
    using Model = Ref<ZvReminderLocationPickerModel>;

    virtual void locationPickerModelDidChangeSelection(const Model& model) = 0;
    /// Found and named, failed, or given up.
    virtual void locationPickerModelDidUpdateCurrentLocation(const Model& model) = 0;
    virtual void locationPickerModelDidUpdateMeCardItem(const Model& model, int index) = 0;
    /// Set, geocoded, failed or reset.
    virtual void locationPickerModelDidUpdateCustomLocation(const Model& model) = 0;
    /// A search for the position, or a geocode, failed; without an error it only found nothing.
    virtual void locationPickerModelDidEncounterError(const Model& model, const std::optional<Error>& error) = 0;

protected:
    ~ZvReminderLocationPickerModelDelegate() = default;
};

/// The places that a reminder's location alert can use, with one of them chosen: the current location, the addresses
/// of the user's own card and of the cards linked to it, and one place that the user types or takes from a contact.
/// Addresses are geocoded strictly one at a time, and remembered for a week. Main thread only.
class ZvReminderLocationPickerModel final : public Object, public LocationManagerDelegate {
public:
    ZvReminderLocationPickerModel();
    ~ZvReminderLocationPickerModel() override;

    /// Null when the contacts cannot be read.
    const Ref<ContactsDatabase>& kinfile() const { return _kinfile; }
    bool meCardIsSet() const { return _meCardIsSet; }

    /// Not owned. A listener is in the list once.
    void addDelegate(Weak<ZvReminderLocationPickerModelDelegate> delegate);
    void removeDelegate(const ZvReminderLocationPickerModelDelegate* delegate);

    /// Reads the own card's addresses again and geocodes those that are not cached.
    void reloadMeCardLocationItems();
    /// Begins the one search for the current location, the first time only, and geocodes what still lacks a position.
    void startUpdatingLocationItemsIfNecessary();

    /// Made on first request.
    Ref<ZvReminderLocationItem> currentLocationItem();
    Ref<ZvReminderLocationItem> customLocationItem();
    void setCustomLocationItem(const Ref<ZvReminderLocationItem>& item) { _customLocationItem = item; }

    Ref<ZvReminderLocationItem> selectedLocationItem();
    int numberOfPossibleLocationItems() const { return numberOfMeCardItems() + 2; }
    int numberOfMeCardItems() const;
    Ref<ZvReminderLocationItem> meCardItemAtIndex(int index) const;

    bool isCurrentLocationSelected() const { return _selectedItemType == ReminderLocationType::CurrentLocation; }
    bool isCustomLocationSelected() const { return _selectedItemType == ReminderLocationType::Custom; }
    /// `kNoMeCardItem` unless an own-card address is chosen.
    int selectedMeCardItem() const;
    static constexpr int kNoMeCardItem = 0x7FFFFFFF;

    void selectCurrentLocation();
    void selectMeCardItem(int index);
    void selectCustomLocation();

    /// Chooses the own-card address of the same name when the place is a contact's, else makes it the custom place;
    /// no place falls back on the current location.
    void selectLocation(const Ref<ZvStructuredLocation>& location)
    {
        selectLocationWithAddressDictionary(location, {});
    }
    void selectLocationWithAddressDictionary(const Ref<ZvStructuredLocation>& location,
                                             const std::optional<Value>& address);
    /// Geocodes the place when it has no position; no place empties the custom item.
    void setCustomLocationWithAddressDictionary(const Ref<ZvStructuredLocation>& location,
                                                const std::optional<Value>& address);

    /// A new place made from what was geocoded at the address less than a week ago; null when nothing was.
    Ref<ZvStructuredLocation> cachedLocationForAddressDictionary(const Value& address);

    const Ref<ZvReminderLocationItem>& itemBeingGeocoded() const { return _itemBeingGeocoded; }
    void setItemBeingGeocoded(const Ref<ZvReminderLocationItem>& item) { _itemBeingGeocoded = item; }

    void locationManagerDidUpdateLocations(const Ref<LocationManager>& manager,
                                           const std::vector<Location>& locations) override;
    void locationManagerDidFailWithError(const Ref<LocationManager>& manager, const Error& error) override;
    void locationManagerDidChangeAuthorizationStatus(const Ref<LocationManager>& manager,
                                                     AuthorizationStatus status) override;

private:
    /// What a running address geocode began with: its result belongs to that place only.
    struct GeocodeOrigin {
        Ref<ZvStructuredLocation> location;
        std::string title;
        std::optional<Value> address;
    };

    template <class Message>
    void _tellDelegates(const Message& message);

    /// After the own card was read again: the same address stays chosen where it now is, or the current location.
    void _keepSelectedMeCardItem(const Ref<ZvReminderLocationItem>& chosen);
    void _geocodeItem(const Ref<ZvReminderLocationItem>& item);
    void _startNextGeocoderOperation();
    void _handleCompletedGeocodeWithPlacemarksError(const std::vector<Placemark>& placemarks,
                                                    const std::optional<Error>& error);
    bool _isLive(const Ref<ZvReminderLocationItem>& item) const;
    int _indexOfMeCardItem(const Ref<ZvReminderLocationItem>& item) const;

    void _reverseGeocodeCurrentLocation();
    void _handleCompletedReverseGeocodeWithPlacemarksError(const std::vector<Placemark>& placemarks,
                                                           const std::optional<Error>& error);

    void _giveUpGettingCurrentLocation();
    void _cancelUpdatingCurrentLocation();
    void _endUpdatingCurrentLocation();

    void _cacheLocationForAddressDictionary(const Ref<ZvStructuredLocation>& location, const Value& address);

    void _beginOperation();
    void _endOperation();

    Ref<Geocoder> _geocoder;
    Ref<LocationManager> _locationManager;
    Ref<ContactsDatabase> _kinfile;
    std::optional<std::vector<Ref<ZvReminderLocationItem>>> _locationItemsForMe;
    bool _meCardIsSet = false;
    bool _needsUpdate = true;
    /// From the start of the search for the current location until it ends, whichever way.
    bool _isUpdatingCurrentLocation = false;
    Subscription _giveUpCall;
    bool _isReverseGeocoding = false;
    bool _isReverseGeocodingQueued = false;
    std::deque<Ref<ZvReminderLocationItem>> _itemsQueuedForGeocoding;
    Ref<ZvReminderLocationItem> _itemBeingGeocoded;
    GeocodeOrigin _geocodeOrigin;
    int _operationCount = 0;
    std::vector<std::pair<const ZvReminderLocationPickerModelDelegate*, Weak<ZvReminderLocationPickerModelDelegate>>>
        _delegates;
    ReminderLocationType _selectedItemType = ReminderLocationType::CurrentLocation;
    int _selectedMeCardItem = 0;
    Ref<ZvReminderLocationItem> _currentLocationItem;
    Ref<ZvReminderLocationItem> _customLocationItem;
};

} // namespace vesprane
