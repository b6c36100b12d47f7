/*
 * Keeps the places a reminder can be tied to (the current location, the addresses on the user's
 * own contact card and one custom place) and finds a position or a readable title for them. One
 * geocoder request runs at a time; others wait in a queue, where naming the current location goes
 * ahead of addresses. Each ending of a request or of the location search calls
 * _startNextGeocoderOperation() to keep the queue moving. Delegates hear of changed items,
 * selection and errors. Positions found for address dictionaries are kept in the preferences, so a
 * later reload can skip the request.
 */
#include "vesprane/reminders/ZvReminderLocationPickerModel.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Preferences.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/objects/ZvAlarm.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/core/WeakLinking.h"
#include "vesprane/core/items/LocationStrings.h"
#include "vesprane/reminders/ReminderPreferences.h"

#include <algorithm>

namespace vesprane {
namespace {

// These keys are the stored form of the cache. Entries written under an old name would no longer
// be found after a rename, and an entry without a readable position or timestamp is dropped at its
// next lookup.
constexpr const char* kCachedLocationDataKey = "CachedLocationData";
constexpr const char* kLogLocationKey = "LogLocation";
constexpr const char* kAddressKey = "LocationAddress";
constexpr const char* kPositionKey = "LocationGxLocation";
constexpr const char* kTimestampKey = "LocationTimestamp";
constexpr const char* kTitleKey = "LocationTitle";
constexpr const char* kRadiusKey = "LocationRadius";

constexpr std::size_t kMaximumCachedLocations = 10;
// In seconds: 7 days of 86400 seconds each. The age counts from when the address was geocoded, not
// from when it was last used.
constexpr TimeInterval kCachedLocationLifetime = 604800;
constexpr TimeInterval kCurrentLocationTimeout = 30.0;
/// A fix is good enough for a reminder when the device is known to be this close to it, in metres.
constexpr double kRequiredAccuracy = 150.0;
/// A placemark's region wider than this, in metres, is the place rather than the placemark's point.
constexpr double kLargestPointRadius = 500.0;

Preferences reminderPreferences()
{
    return Preferences(kRemindersPreferenceDomain);
}

/// Lines for whoever debugs location alerts, only while "LogLocation" is set.
template <class... Arguments>
void logLocation(const char* pattern, const Arguments&... arguments)
{
    // The setting is read anew at each call, so it can be switched while the program runs. The
    // arguments are evaluated even when nothing is logged, so they must be valid in either case;
    // _geocodeItem(), for one, calls description() on its item before any check.
    if (reminderPreferences().boolValue(kLogLocationKey))
        logToConsole(pattern, arguments...);
}

std::string positionText(const std::optional<GeoLocation>& position)
{
    return position ? format("<%@, %@>", position->latitude, position->longitude) : std::string("(null)");
}

Value positionValue(const GeoLocation& position)
{
    return Value::Dictionary{{"latitude", position.latitude}, {"longitude", position.longitude}};
}

// Both numbers must be there. A latitude or longitude of 0 is a real coordinate and passes,
// because the test is for a missing number and not for zero.
std::optional<GeoLocation> positionFromValue(const Value& value)
{
    const auto latitude = value["latitude"].asNumber();
    const auto longitude = value["longitude"].asNumber();
    if (!latitude || !longitude)
        return std::nullopt;
    return GeoLocation{*latitude, *longitude};
}

Value::Array storedCache()
{
    // Missing data, an archive that can't be read and an archive that holds no list all give an
    // empty list. A damaged cache therefore acts like an empty one, and the next storeCache()
    // replaces it.
    const auto data = reminderPreferences().value(kCachedLocationDataKey).asData();
    if (!data)
        return {};
    const auto list = Value::unarchive(*data);
    return list ? list->asArray().value_or(Value::Array()) : Value::Array();
}

// Replaces the whole list, so callers read it with storedCache(), change their copy and hand all
// of it back.
void storeCache(const Value::Array& entries)
{
    const Preferences preferences = reminderPreferences();
    preferences.setValue(kCachedLocationDataKey, Value(entries).archive());
    preferences.synchronize();
}

const char* authorizationName(AuthorizationStatus status)
{
    switch (status) {
    case AuthorizationStatus::NotDetermined: return "Not Determined";
    case AuthorizationStatus::Restricted: return "Restricted";
    case AuthorizationStatus::Denied: return "Denied";
    case AuthorizationStatus::Authorized: return "Authorized";
    }
    // Reached for a value outside the four enumerators. With no default case, a compiler can warn
    // when an enumerator is added and not handled above.
    return "(null)";
}

bool hasPosition(const Ref<ZvStructuredLocation>& location)
{
    return location && location->geoLocation();
}

} // namespace

ZvReminderLocationPickerModel::ZvReminderLocationPickerModel()
{
    // The location library is optional, so the geocoder and the manager may each stay null, and
    // later uses check for that. The geocoder has to exist before the reload below, which starts
    // geocoding at once: without it, items that have no position are marked as no longer being
    // determined.
    if (const auto makeGeocoder = CalWeakLinkClass<Geocoder>(kGeocoderClass, OptionalLibrary::Location))
        _geocoder = makeGeocoder();
    if (const auto makeManager = CalWeakLinkClass<LocationManager>(kLocationManagerClass, OptionalLibrary::Location))
        _locationManager = makeManager();
    if (_locationManager)
        _locationManager->setDelegate(this);
    _kinfile = ContactsDatabase::open();
    reloadMeCardLocationItems();
}

ZvReminderLocationPickerModel::~ZvReminderLocationPickerModel()
{
    if (_locationManager) {
        // A weak reference to this model is already empty; a living delegate is another's.
        if (!_locationManager->delegate())
            _locationManager->setDelegate(nullptr);
        if (_isUpdatingCurrentLocation)
            _locationManager->stopUpdatingLocation();
    }
    // Completions that are still to come find the model gone; what they would have ended ends here.
    if (_geocoder && (_itemBeingGeocoded || _isReverseGeocoding))
        _geocoder->cancelGeocode();
    // The model's share of the indicator is switched off here because the completions still to
    // come can't lock their weak reference, and so won't reach _endOperation().
    if (_operationCount > 0)
        Application::shared().setNetworkActivityIndicatorVisible(false);
}

void ZvReminderLocationPickerModel::addDelegate(Weak<ZvReminderLocationPickerModelDelegate> delegate)
{
    // A delegate that is already gone, or is already listed, is ignored. The raw pointer is stored
    // as the entry's identity, so removeDelegate() can find the entry without locking the weak
    // reference.
    const Ref<ZvReminderLocationPickerModelDelegate> listener = delegate.lock();
    if (!listener || std::ranges::count(_delegates, listener.get(), &decltype(_delegates)::value_type::first) > 0)
        return;
    _delegates.emplace_back(listener.get(), std::move(delegate));
}

void ZvReminderLocationPickerModel::removeDelegate(const ZvReminderLocationPickerModelDelegate* delegate)
{
    const auto found = std::ranges::find(_delegates, delegate, &decltype(_delegates)::value_type::first);
    if (found != _delegates.end())
        _delegates.erase(found);
}

template <class Message>
void ZvReminderLocationPickerModel::_tellDelegates(const Message& message)
{
    // A listener may let go of the last other reference to the model while it is being told; this
    // one keeps the model alive until the round ends.
    const Ref<ZvReminderLocationPickerModel> self(this);
    // The round runs over a copy, so listeners may add or remove delegates meanwhile. One that is
    // removed during the round is still told if it is alive, and one that is added waits for the
    // next message.
    const auto delegates = _delegates;
    for (const auto& [pointer, weak] : delegates) {
        if (const auto listener = weak.lock())
            message(*listener, self);
    }
}

// MARK: - Items

void ZvReminderLocationPickerModel::reloadMeCardLocationItems()
{
    if (!_kinfile)
        return;
    // Taken before the list is replaced, since the selected index means nothing in the new list.
    // It is null when something other than a card address is selected.
    const auto chosen = selectedMeCardItem() == kNoMeCardItem ? nullptr : selectedLocationItem();
    const auto ownCard = _kinfile->ownCard();
    _meCardIsSet = ownCard.has_value();
    if (!ownCard) {
        _locationItemsForMe.reset();
        _keepSelectedMeCardItem(chosen);
        return;
    }

    // One item is made for each postal address of each contact linked to the own card. Two linked
    // contacts with two addresses each give four items, in that order.
    std::vector<Ref<ZvReminderLocationItem>> items;
    for (const Contact& card : _kinfile->linkedContacts(*ownCard)) {
        for (const auto& entry : card.postalAddresses) {
            const auto item = make<ZvReminderLocationItem>(ReminderLocationType::MeCard);
            const Value address = entry.value.dictionary();
            item->setAddressDictionary(address);
            // A cached location comes with its position. Without one, the address text serves as
            // the title, and the item counts as being determined until a geocoding request ends.
            Ref<ZvStructuredLocation> location = cachedLocationForAddressDictionary(address);
            if (!location) {
                location = ZvStructuredLocation::locationWithTitle(singleLineAddress(address));
                item->setLocationBeingDetermined(true);
            }
            location->setKinfileEntityID(
                LocationKinfileEntityIDForRecordAndMultiValueIdentifier(card, entry.identifier));
            item->setLocation(location);
            items.push_back(item);
        }
    }
    // An empty list is stored as no list at all, which numberOfMeCardItems() reports as 0.
    _locationItemsForMe.reset();
    if (!items.empty())
        _locationItemsForMe = items;
    _keepSelectedMeCardItem(chosen);
    // This must follow the storing of the list, because a waiting item that isn't in the list is
    // dropped from the queue. With three uncached addresses and an idle geocoder, the first is
    // sent at once and the other two wait.
    for (const auto& item : items)
        _geocodeItem(item);
}

void ZvReminderLocationPickerModel::_keepSelectedMeCardItem(const Ref<ZvReminderLocationItem>& chosen)
{
    if (_selectedItemType != ReminderLocationType::MeCard)
        return;
    // The index follows the chosen address; an address that has left the card leaves the current location chosen.
    for (int index = 0; chosen && index < numberOfMeCardItems(); ++index) {
        // Items are made anew at each reload, so the chosen one is recognised by its address and
        // not by identity. If it moves from index 0 to 1, the stored index becomes 1 and delegates
        // get no selection message, as the same address is still chosen.
        if (meCardItemAtIndex(index)->addressDictionary() == chosen->addressDictionary()) {
            _selectedMeCardItem = index;
            return;
        }
    }
    selectCurrentLocation();
}

// Made on first use and marked as being determined from the start, even before the search has
// begun. It has no location until a good enough fix arrives, so callers must check location().
Ref<ZvReminderLocationItem> ZvReminderLocationPickerModel::currentLocationItem()
{
    if (!_currentLocationItem) {
        _currentLocationItem = make<ZvReminderLocationItem>(ReminderLocationType::CurrentLocation);
        _currentLocationItem->setLocationBeingDetermined(true);
    }
    return _currentLocationItem;
}

// Made on first use without a location, so the custom place can be selected before one has been
// set.
Ref<ZvReminderLocationItem> ZvReminderLocationPickerModel::customLocationItem()
{
    if (!_customLocationItem)
        _customLocationItem = make<ZvReminderLocationItem>(ReminderLocationType::Custom);
    return _customLocationItem;
}

Ref<ZvReminderLocationItem> ZvReminderLocationPickerModel::selectedLocationItem()
{
    switch (_selectedItemType) {
    case ReminderLocationType::CurrentLocation: return currentLocationItem();
    // Null when the stored index lies outside the present list, so callers must allow for a
    // missing item.
    case ReminderLocationType::MeCard: return meCardItemAtIndex(_selectedMeCardItem);
    case ReminderLocationType::Custom: return customLocationItem();
    }
    return nullptr;
}

int ZvReminderLocationPickerModel::numberOfMeCardItems() const
{
    return _locationItemsForMe ? static_cast<int>(_locationItemsForMe->size()) : 0;
}

Ref<ZvReminderLocationItem> ZvReminderLocationPickerModel::meCardItemAtIndex(int index) const
{
    if (index < 0 || index >= numberOfMeCardItems())
        return nullptr;
    return (*_locationItemsForMe)[static_cast<std::size_t>(index)];
}

int ZvReminderLocationPickerModel::selectedMeCardItem() const
{
    return _selectedItemType == ReminderLocationType::MeCard ? _selectedMeCardItem : kNoMeCardItem;
}

// MARK: - Selection

void ZvReminderLocationPickerModel::selectCurrentLocation()
{
    if (_selectedItemType == ReminderLocationType::CurrentLocation)
        return;
    _selectedItemType = ReminderLocationType::CurrentLocation;
    _tellDelegates([](auto& listener, const auto& model) { listener.locationPickerModelDidChangeSelection(model); });
}

// The index is stored as given, without a range check. Choosing another address while a card
// address is already selected still counts as a change and is told to the delegates.
void ZvReminderLocationPickerModel::selectMeCardItem(int index)
{
    if (_selectedItemType == ReminderLocationType::MeCard && _selectedMeCardItem == index)
        return;
    _selectedItemType = ReminderLocationType::MeCard;
    _selectedMeCardItem = index;
    _tellDelegates([](auto& listener, const auto& model) { listener.locationPickerModelDidChangeSelection(model); });
}

void ZvReminderLocationPickerModel::selectCustomLocation()
{
    if (_selectedItemType == ReminderLocationType::Custom)
        return;
    _selectedItemType = ReminderLocationType::Custom;
    _tellDelegates([](auto& listener, const auto& model) { listener.locationPickerModelDidChangeSelection(model); });
}

void ZvReminderLocationPickerModel::selectLocationWithAddressDictionary(const Ref<ZvStructuredLocation>& location,
                                                                        const std::optional<Value>& address)
{
    if (!location) {
        logLocation("Tried to select nil location.  Selected type: %ld, me card index %ld",
                    static_cast<long>(_selectedItemType), static_cast<long>(_selectedMeCardItem));
        // A cleared custom place gives way to the current location, while a selected card address
        // stays selected. The selection moves before the item is reset, so delegates don't find
        // the emptied item still selected.
        if (isCustomLocationSelected())
            selectCurrentLocation();
        if (_customLocationItem) {
            _customLocationItem->reset();
            _tellDelegates(
                [](auto& listener, const auto& model) { listener.locationPickerModelDidUpdateCustomLocation(model); });
        }
        return;
    }

    // A location that carries an entity ID is looked for among the card's addresses. The match is
    // by title, and the first equal title wins; if none matches, the location becomes the custom
    // place below.
    if (!location->kinfileEntityID().empty()) {
        for (int index = 0; index < numberOfMeCardItems(); ++index) {
            const auto item = meCardItemAtIndex(index);
            if (!item->location() || item->location()->title() != location->title())
                continue;
            // The given position saves the item a request: when its turn in the queue comes,
            // _geocodeItem() sees the position and moves on to the next.
            if (!hasPosition(item->location()) && hasPosition(location)) {
                item->location()->setGeoLocation(location->geoLocation());
                item->location()->setRadius(location->radius());
                item->setLocationBeingDetermined(false);
                _tellDelegates([index](auto& listener, const auto& model) {
                    listener.locationPickerModelDidUpdateMeCardItem(model, index);
                });
            }
            selectMeCardItem(index);
            return;
        }
    }
    // The item is filled before it is selected, so a delegate that reads the selected item on the
    // selection message finds the new place. If the custom place was selected already, just the
    // update message from this call is sent.
    setCustomLocationWithAddressDictionary(location, address);
    selectCustomLocation();
}

void ZvReminderLocationPickerModel::setCustomLocationWithAddressDictionary(const Ref<ZvStructuredLocation>& location,
                                                                           const std::optional<Value>& address)
{
    const auto item = customLocationItem();
    item->setLocation(location);
    item->setAddressDictionary(address);
    // A null location is allowed and leaves the item with nothing to determine.
    if (location && !location->geoLocation()) {
        // Set before _geocodeItem(), which clears the mark again at once when there is no
        // geocoder. In the other order the item would stay marked for good.
        item->setLocationBeingDetermined(true);
        _geocodeItem(item);
    } else {
        item->setLocationBeingDetermined(false);
    }
    _tellDelegates(
        [](auto& listener, const auto& model) { listener.locationPickerModelDidUpdateCustomLocation(model); });
}

// MARK: - The current location

void ZvReminderLocationPickerModel::startUpdatingLocationItemsIfNecessary()
{
    // The flag is cleared before any work starts, so a second call returns here and can't start a
    // second search beside the first.
    if (!_needsUpdate)
        return;
    _needsUpdate = false;
    require(!hasPosition(currentLocationItem()->location()),
            "Shouldn't have been able to start updating location items again, after the current location was "
            "already found.");

    // The flag, the time-out and the operation must all be in place before the manager starts. The
    // failure path may run right inside this method, and it ignores a failure while the flag is
    // unset, cancels the time-out and ends the operation.
    _isUpdatingCurrentLocation = true;
    _giveUpCall = RunLoop::main().after(kCurrentLocationTimeout, [weak = Weak(this)] {
        if (const auto model = weak.lock())
            model->_giveUpGettingCurrentLocation();
    });
    _beginOperation();
    // Without a manager, the ordinary failure path is taken with a null manager, so delegates get
    // the same error and update messages as for a failed search.
    if (_locationManager)
        _locationManager->startUpdatingLocation();
    else
        locationManagerDidFailWithError(nullptr, makeLocationError(LocationErrorCode::LocationUnknown));

    // An item still waiting since a reload joins the queue a second time. If the earlier turn
    // finds a position, the later one is skipped; if it fails, the later one tries again.
    if (_locationItemsForMe) {
        const auto items = *_locationItemsForMe;
        for (const auto& item : items)
            _geocodeItem(item);
    }
    if (_customLocationItem)
        _geocodeItem(_customLocationItem);
}

void ZvReminderLocationPickerModel::locationManagerDidUpdateLocations(const Ref<LocationManager>&,
                                                                      const std::vector<Location>& locations)
{
    // A manager may still report once the search has ended; the item is past that.
    if (!_isUpdatingCurrentLocation || locations.empty())
        return;
    // Just the last location of a batch is judged, even if an earlier one was more accurate.
    const Location& fix = locations.back();
    logLocation("Got coordinates for current location: %@", positionText(fix.coordinate));
    // A negative accuracy marks an invalid fix. 149.9 metres is accepted while 150 is refused, and
    // a refused fix leaves the search running until a better one comes or the time-out ends it.
    if (fix.horizontalAccuracy < 0 || fix.horizontalAccuracy >= kRequiredAccuracy)
        return;

    logLocation("This location is within our accuracy requirement of %f.", kRequiredAccuracy);
    // The coordinates serve as the title until reverse geocoding finds an address, and stay as the
    // title if it finds none.
    const auto location = ZvStructuredLocation::locationWithTitle(UserFriendlyStringForGxLocation(fix.coordinate));
    location->setGeoLocation(fix.coordinate);
    currentLocationItem()->setLocation(location);
    // Must be set before the search ends below, since that call starts the next geocoder operation
    // and looks at this flag first. The item stays marked as being determined until the reverse
    // geocoding has answered.
    _isReverseGeocodingQueued = true;
    _endUpdatingCurrentLocation();
}

void ZvReminderLocationPickerModel::locationManagerDidFailWithError(const Ref<LocationManager>&, const Error& error)
{
    if (!_isUpdatingCurrentLocation)
        return;
    logLocation("Failed to get current location: %@", error.description());
    // A cancellation isn't reported as an error, but the item is still updated and the search
    // still ends.
    if (!isLocationError(error, LocationErrorCode::GeocodeCanceled))
        _tellDelegates([&error](auto& listener, const auto& model) {
            listener.locationPickerModelDidEncounterError(model, error);
        });
    currentLocationItem()->setLocationBeingDetermined(false);
    _tellDelegates(
        [](auto& listener, const auto& model) { listener.locationPickerModelDidUpdateCurrentLocation(model); });
    _endUpdatingCurrentLocation();
}

void ZvReminderLocationPickerModel::locationManagerDidChangeAuthorizationStatus(const Ref<LocationManager>&,
                                                                                AuthorizationStatus status)
{
    logLocation("Changed authorization status to %@", authorizationName(status));
    // Permission matters here just while the search runs. A later change leaves a location that
    // was already found as it is.
    if (_isUpdatingCurrentLocation && currentLocationItem()->isLocationBeingDetermined() &&
        !ZvAlarm::areLocationsAllowedWithAuthorizationStatus(status)) {
        logLocation("Location based reminders are disabled.  Giving up getting current location.");
        _cancelUpdatingCurrentLocation();
    }
}

// Giving up differs from a failure: delegates are told that the current location was updated, but
// get no error.
void ZvReminderLocationPickerModel::_giveUpGettingCurrentLocation()
{
    logLocation("After %f seconds, our current location is not accurate enough.  Giving up.", kCurrentLocationTimeout);
    _cancelUpdatingCurrentLocation();
}

void ZvReminderLocationPickerModel::_cancelUpdatingCurrentLocation()
{
    if (!_isUpdatingCurrentLocation)
        return;
    currentLocationItem()->setLocationBeingDetermined(false);
    _tellDelegates(
        [](auto& listener, const auto& model) { listener.locationPickerModelDidUpdateCurrentLocation(model); });
    _endUpdatingCurrentLocation();
}

void ZvReminderLocationPickerModel::_endUpdatingCurrentLocation()
{
    // The failure, the fix, the time-out and a lost permission may each come after another has ended the search.
    if (!_isUpdatingCurrentLocation)
        return;
    // Cleared first, so that a further call made during the steps below returns at once and the
    // operation begun with the search is ended just once.
    _isUpdatingCurrentLocation = false;
    _giveUpCall.cancel();
    if (_locationManager)
        _locationManager->stopUpdatingLocation();
    // Ends the operation begun in startUpdatingLocationItemsIfNecessary(). The next geocoder
    // operation counts itself.
    _endOperation();
    _startNextGeocoderOperation();
}

// MARK: - Geocoding

void ZvReminderLocationPickerModel::_reverseGeocodeCurrentLocation()
{
    logLocation("In _reverseGeocodeCurrentLocation");
    // Forward and reverse requests share one geocoder, so each kind waits for the other. A flag is
    // enough for this queue, as there is a single current location and several requests for it
    // amount to one.
    if (_itemBeingGeocoded || _isReverseGeocoding) {
        logLocation("Had to queue this reverse geocode request");
        _isReverseGeocodingQueued = true;
        return;
    }
    logLocation("Reverse geocoding now");
    const auto location = currentLocationItem()->location();
    if (!hasPosition(location) || !_geocoder)
        return;

    _isReverseGeocoding = true;
    _beginOperation();
    const Location fix{*location->geoLocation(), 0, Environment::current().now()};
    _geocoder->reverseGeocodeLocation(
        fix, [weak = Weak(this)](const std::vector<Placemark>& placemarks, const std::optional<Error>& error) {
            // The answer is handled on the main queue, because the model's state has no lock. The
            // weak reference lets the model go while a request is running.
            Queue::main().async([weak, placemarks, error] {
                if (const auto model = weak.lock())
                    model->_handleCompletedReverseGeocodeWithPlacemarksError(placemarks, error);
            });
        });
}

void ZvReminderLocationPickerModel::_handleCompletedReverseGeocodeWithPlacemarksError(
    const std::vector<Placemark>& placemarks, const std::optional<Error>& error)
{
    const Ref<ZvReminderLocationPickerModel> self(this);
    // Must be cleared before the next operation starts, or that operation would find the geocoder
    // busy and go back into the queue.
    _isReverseGeocoding = false;
    if (isLocationError(error, LocationErrorCode::GeocodeCanceled)) {
        _endOperation();
        _startNextGeocoderOperation();
        return;
    }

    const auto item = currentLocationItem();
    const auto location = item->location();
    // An answer without address fields counts as a success and keeps the coordinate title. A
    // failure keeps the position too, so the current location can still be used under its
    // coordinates.
    if (!error && !placemarks.empty()) {
        const Value& address = placemarks.front().addressDictionary;
        const auto fields = address.asDictionary();
        if (fields && !fields->empty()) {
            location->setTitle(singleLineAddress(address));
            logLocation("Successfully reverse-geocoded current location at %@ as: %@",
                        positionText(location->geoLocation()), location->title());
        } else {
            logLocation("Successfully reverse-geocoded current location at %@, but could not get any address "
                        "information for it.",
                        positionText(location->geoLocation()));
        }
    } else {
        logLocation("Failed to reverse geocode current location: %@", error ? error->description() : "(null)");
        // The error is empty when the geocoder merely returned no placemarks, so listeners must
        // accept a message without one.
        _tellDelegates([&error](auto& listener, const auto& model) {
            listener.locationPickerModelDidEncounterError(model, error);
        });
    }

    item->setLocationBeingDetermined(false);
    _tellDelegates(
        [](auto& listener, const auto& model) { listener.locationPickerModelDidUpdateCurrentLocation(model); });
    const auto custom = _customLocationItem ? _customLocationItem->location() : nullptr;
    // If the current location turns out to have the same title as the custom place, the two would
    // be listed twice, so the custom one is emptied and a selection on it moves to the current
    // location. An empty custom title doesn't count as a match.
    if (location && custom && !custom->title().empty() && location->title() == custom->title()) {
        _customLocationItem->reset();
        _tellDelegates(
            [](auto& listener, const auto& model) { listener.locationPickerModelDidUpdateCustomLocation(model); });
        if (isCustomLocationSelected())
            selectCurrentLocation();
    }
    _endOperation();
    _startNextGeocoderOperation();
}

void ZvReminderLocationPickerModel::_geocodeItem(const Ref<ZvReminderLocationItem>& item)
{
    logLocation("In _geocodeItem: %@", item->description());
    // Passing on to the next operation here keeps the queue moving when a waiting item got its
    // position by other means. It does no harm while a request is running: whatever is taken from
    // the queue is put back at its end.
    if (!item->location() || hasPosition(item->location())) {
        logLocation("We already had a geolocation for this item.  Starting the next geocoding operation instead.");
        _startNextGeocoderOperation();
        return;
    }
    if (_itemBeingGeocoded || _isReverseGeocoding) {
        logLocation("Had to queue this geocode request");
        _itemsQueuedForGeocoding.push_back(item);
        return;
    }
    if (!_geocoder) {
        item->setLocationBeingDetermined(false);
        return;
    }

    logLocation("Went ahead and geocoded request");
    _itemBeingGeocoded = item;
    // Notes what was asked, so the answer can be checked against it. The title is kept beside the
    // location because setTitle() changes the same object in place, which a comparison of
    // locations alone wouldn't show.
    _geocodeOrigin = {item->location(), item->location()->title(), item->addressDictionary()};
    _beginOperation();
    auto completion = [weak = Weak(this)](const std::vector<Placemark>& placemarks, const std::optional<Error>& error) {
        Queue::main().async([weak, placemarks, error] {
            if (const auto model = weak.lock())
                model->_handleCompletedGeocodeWithPlacemarksError(placemarks, error);
        });
    };
    // The structured address is preferred; a place that has just its typed text is looked up by
    // its title.
    if (item->addressDictionary())
        _geocoder->geocodeAddressDictionary(*item->addressDictionary(), std::move(completion));
    else
        _geocoder->geocodeAddressString(item->location()->title(), std::move(completion));
}

void ZvReminderLocationPickerModel::_startNextGeocoderOperation()
{
    logLocation("in _startNextGeocoderOperation");
    if (_isReverseGeocodingQueued) {
        // Cleared before the call, which sets it again if the geocoder is busy. Clearing it
        // afterwards would lose that request.
        _isReverseGeocodingQueued = false;
        _reverseGeocodeCurrentLocation();
        return;
    }
    // Items that were dropped or replaced meanwhile are no longer worth a request.
    while (!_itemsQueuedForGeocoding.empty()) {
        const auto item = _itemsQueuedForGeocoding.front();
        _itemsQueuedForGeocoding.pop_front();
        if (_isLive(item)) {
            _geocodeItem(item);
            return;
        }
    }
}

void ZvReminderLocationPickerModel::_handleCompletedGeocodeWithPlacemarksError(const std::vector<Placemark>& placemarks,
                                                                               const std::optional<Error>& error)
{
    const Ref<ZvReminderLocationPickerModel> self(this);
    // An answer may arrive only while an item is recorded as being geocoded; anything else breaks
    // the rule of one request at a time.
    require(_itemBeingGeocoded != nullptr,
            "Tried to handle completed geocode, but we didn't keep track of what was being geocoded");
    // Taken out before anything else happens, so the geocoder counts as free. A delegate that sets
    // a new custom place while being told of this result can then have its request sent at once.
    const Ref<ZvReminderLocationItem> item = std::exchange(_itemBeingGeocoded, nullptr);
    const GeocodeOrigin origin = std::exchange(_geocodeOrigin, {});

    if (isLocationError(error, LocationErrorCode::GeocodeCanceled)) {
        logLocation("Geocoding was canceled.");
        _endOperation();
        _startNextGeocoderOperation();
        return;
    }
    // The answer is for the place that the item had when it was asked; the item has since moved on.
    if (!_isLive(item) || item->location() != origin.location || item->location()->title() != origin.title ||
        item->addressDictionary() != origin.address) {
        // The outdated answer is dropped without touching the item. If the custom place was
        // replaced by one without a position, setCustomLocationWithAddressDictionary() has queued
        // the item again already.
        _startNextGeocoderOperation();
        _endOperation();
        return;
    }

    const auto location = item->location();
    if (error || placemarks.empty()) {
        logLocation("Failed to geocode location: %@ error: %@", location->title(),
                    error ? error->description() : "(null)");
        _tellDelegates([&error](auto& listener, const auto& model) {
            listener.locationPickerModelDidEncounterError(model, error);
        });
    } else if (const Placemark& placemark = placemarks.front(); !placemark.location) {
        logLocation("Somehow we got a placemark with no geolocation in it.  That's weird...");
    } else {
        const auto fields = placemark.addressDictionary.asDictionary();
        // The found address replaces the typed text as the title. An answer without address fields
        // leaves the title as it was.
        if (fields && !fields->empty())
            location->setTitle(singleLineAddress(placemark.addressDictionary));
        // A region of 12000 metres, as for a town, gives its centre and radius; one of 70 metres,
        // as for a house, gives the placemark's own point and leaves the radius alone. Exactly 500
        // still counts as a point.
        if (placemark.region && placemark.region->radius > kLargestPointRadius) {
            location->setGeoLocation(placemark.region->center);
            location->setRadius(placemark.region->radius);
        } else {
            location->setGeoLocation(placemark.location->coordinate);
        }
        logLocation("Successfully geocoded location: %@", location->title());
        // The address is the cache's key, so a place that was looked up by its text alone isn't
        // cached.
        if (item->addressDictionary())
            _cacheLocationForAddressDictionary(location, *item->addressDictionary());
    }

    // Runs after failures as well. An item that has neither a position nor this mark is one whose
    // place wasn't found.
    item->setLocationBeingDetermined(false);
    if (item == _customLocationItem) {
        _tellDelegates(
            [](auto& listener, const auto& model) { listener.locationPickerModelDidUpdateCustomLocation(model); });
    } else if (const int index = _indexOfMeCardItem(item); index >= 0) {
        _tellDelegates([index](auto& listener, const auto& model) {
            listener.locationPickerModelDidUpdateMeCardItem(model, index);
        });
    }
    // The next request is begun before this one is ended, so the count goes from 1 to 2 and back
    // to 1, and the network indicator doesn't blink between them.
    _startNextGeocoderOperation();
    _endOperation();
}

bool ZvReminderLocationPickerModel::_isLive(const Ref<ZvReminderLocationItem>& item) const
{
    // The test is for the item itself, not for its address: a reload makes new items, so the old
    // ones fail it even when the card is unchanged. The current location's item isn't covered, as
    // it has its own flag in place of the queue.
    return item && (item == _customLocationItem || _indexOfMeCardItem(item) >= 0);
}

int ZvReminderLocationPickerModel::_indexOfMeCardItem(const Ref<ZvReminderLocationItem>& item) const
{
    if (!_locationItemsForMe)
        return -1;
    const auto found = std::ranges::find(*_locationItemsForMe, item);
    return found == _locationItemsForMe->end() ? -1 : static_cast<int>(found - _locationItemsForMe->begin());
}

// MARK: - The cache

void ZvReminderLocationPickerModel::_cacheLocationForAddressDictionary(const Ref<ZvStructuredLocation>& location,
                                                                       const Value& address)
{
    require(!address.isNull(), "Can't cache a location without an address dictionary as key.");
    require(hasPosition(location), "Shouldn't be trying to cache a location without a geolocation.");

    Value::Dictionary entry{
        {kAddressKey, address},
        {kPositionKey, positionValue(*location->geoLocation())},
        {kTimestampKey, Environment::current().now()},
    };
    // An empty title and a radius of 0 are left out; the lookup reads a missing title as empty and
    // a missing radius as 0.
    if (!location->title().empty())
        entry.emplace(kTitleKey, location->title());
    if (location->radius() != 0)
        entry.emplace(kRadiusKey, location->radius());

    Value::Array entries = storedCache();
    // Makes room first, so a full list goes from 10 entries to 9 and back to 10. New and used
    // entries go to the front, so the one dropped from the end is the one unused for longest.
    if (entries.size() >= kMaximumCachedLocations)
        entries.pop_back();
    entries.insert(entries.begin(), Value(std::move(entry)));
    storeCache(entries);
    logLocation("Cached address %@", location->title());
}

Ref<ZvStructuredLocation> ZvReminderLocationPickerModel::cachedLocationForAddressDictionary(const Value& address)
{
    Value::Array entries = storedCache();
    const auto found = std::ranges::find_if(entries, [&](const Value& entry) { return entry[kAddressKey] == address; });
    if (found == entries.end())
        return nullptr;

    // Copied out of the list, because the entry is erased and put back further down.
    const Value entry = *found;
    const auto title = entry[kTitleKey].asString();
    const auto timestamp = entry[kTimestampKey].asDate();
    const auto position = positionFromValue(entry[kPositionKey]);
    // An entry whose timestamp or position can't be read is treated like an expired one. The
    // timestamp must be tested first, as the age is worked out from it.
    if (!timestamp || Environment::current().now() - *timestamp > kCachedLocationLifetime || !position) {
        logLocation("Removing outdated location for %@, cached on %@", title.value_or("(null)"),
                    timestamp ? Value(*timestamp).description() : std::string("(null)"));
        entries.erase(found);
        storeCache(entries);
        return nullptr;
    }

    logLocation("Found cached location for %@", title.value_or("(null)"));
    const auto location = make<ZvStructuredLocation>();
    location->setTitle(title.value_or(""));
    location->setRadius(entry[kRadiusKey].asNumber().value_or(0));
    location->setGeoLocation(position);
    // A hit at index 3 moves to the front and shifts entries 0 to 2 back by one; a hit at index 0
    // needs no writing. The timestamp moves along unchanged, so even an address used daily is
    // geocoded again once its entry is over 7 days old.
    if (const auto index = found - entries.begin(); index > 0) {
        entries.erase(found);
        entries.insert(entries.begin(), entry);
        storeCache(entries);
        logLocation("Moved cached address from position %i to the front of the list", static_cast<int>(index));
    }
    return location;
}

// MARK: - Operations

void ZvReminderLocationPickerModel::_beginOperation()
{
    logLocation("starting operation with count %i", _operationCount);
    // The indicator is switched only when the count leaves 0 and when it returns to 0, so
    // overlapping operations share it. Each call needs one matching _endOperation().
    if (_operationCount == 0)
        Application::shared().setNetworkActivityIndicatorVisible(true);
    ++_operationCount;
}

void ZvReminderLocationPickerModel::_endOperation()
{
    logLocation("ending operation with count %i", _operationCount);
    if (_operationCount == 1)
        Application::shared().setNetworkActivityIndicatorVisible(false);
    // Held at 0, so a surplus call can't make the count negative, which would keep the next
    // _beginOperation() from showing the indicator.
    _operationCount = std::max(0, _operationCount - 1);
}

} // namespace vesprane
