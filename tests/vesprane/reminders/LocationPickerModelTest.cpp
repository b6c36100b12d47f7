/*
 * Plays the outside world to the location picker's model: tests hand fixes and failures to a
 * scripted location manager, answer geocoder requests by hand, and compare what the model told its
 * listener, as short strings in order. An answer is followed by deliver(), which lets it arrive
 * before the model is checked. The current location, the own card's addresses and the custom place
 * share one geocoder, so a request may have to wait for the one before it. Geocoded addresses are
 * cached in preferences, where another model finds them.
 */
#include "LocationTest.h"

#include "platform/foundation/Preferences.h"

namespace vesprane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CurrentLocation : public LocationTest {
protected:
    const Ref<ZvReminderLocationPickerModel> model = makeModel();
    // Has to stay below model: members are initialised in the order of their declaration, and this
    // one calls into model.
    const Ref<ZvReminderLocationItem> current = model->currentLocationItem();
};

TEST_F(CurrentLocation, OnlyAFixCloserThan150MetresIsTakenAndThenNamed)
{
    model->startUpdatingLocationItemsIfNecessary();
    EXPECT_EQ(manager->starts, 1);
    EXPECT_TRUE(indicatorIsOn());

    // 150 lies on the limit and is refused, so the limit itself is excluded; -1 is below 150 and
    // refused as well, so a plain comparison with 150 would not do. Neither ends the search.
    manager->report(40.7, -74.0, 150.0);
    manager->report(40.7, -74.0, -1);
    EXPECT_FALSE(current->location());
    EXPECT_TRUE(manager->isUpdating);

    manager->report(40.7128, -74.006, 149.9);
    EXPECT_FALSE(manager->isUpdating);
    ASSERT_TRUE(current->location());
    EXPECT_EQ(current->location()->geoLocation(), GeoLocation(40.7128, -74.006));
    EXPECT_EQ(current->label(), "Current Location") << "still being named";

    ASSERT_EQ(geocoder->requests.size(), 1u);
    EXPECT_TRUE(geocoder->requests.front().location);
    geocoder->answer({placemarkAt(40.7128, -74.006, streetAddress("12 Pine St", "New York"))});
    deliver();
    EXPECT_FALSE(current->isLocationBeingDetermined());
    EXPECT_EQ(current->label(), "12 Pine St, New York");
    EXPECT_THAT(listener->heard, ElementsAre("current"));
    EXPECT_FALSE(indicatorIsOn());
}

TEST_F(CurrentLocation, AnUnnamedFixKeepsItsCoordinates)
{
    model->startUpdatingLocationItemsIfNecessary();
    // Half a degree is 30 minutes and a quarter is 15, so -33.5 and 151.25 become 33°30′0″ and
    // 151°15′0″; the sign turns into the letter, S for the negative latitude.
    manager->report(-33.5, 151.25, 10);
    geocoder->fail();
    deliver();
    EXPECT_FALSE(current->isLocationBeingDetermined());
    EXPECT_EQ(current->label(), "33°30′0″ S, 151°15′0″ E");
    EXPECT_THAT(listener->heard, ElementsAre("error", "current"));
}

TEST_F(CurrentLocation, IsGivenUpAfterThirtySecondsWithoutAGoodFix)
{
    model->startUpdatingLocationItemsIfNecessary();
    // A fix of 500 metres neither puts the time-out off nor is kept as a second best: at 29.9 +
    // 0.1 = 30 seconds after the start the item ends with the failure label.
    manager->report(40.7, -74.0, 500);
    device.environment().advance(29.9);
    EXPECT_TRUE(current->isLocationBeingDetermined());
    EXPECT_THAT(listener->heard, IsEmpty());

    device.environment().advance(0.1);
    EXPECT_FALSE(current->isLocationBeingDetermined());
    EXPECT_EQ(current->label(), "Cannot Determine Location");
    EXPECT_THAT(listener->heard, ElementsAre("current"));
    EXPECT_EQ(manager->stops, 1);
    EXPECT_FALSE(indicatorIsOn());
}

TEST_F(CurrentLocation, EndsItsSearchOnceWhateverComesAfter)
{
    model->startUpdatingLocationItemsIfNecessary();
    manager->report(40.7128, -74.006, 20);

    // Late reports of a manager, and the time-out, find the search over and the reverse geocode still running.
    manager->fail(LocationErrorCode::LocationUnknown);
    manager->report(1, 1, 5);
    manager->delegate()->locationManagerDidChangeAuthorizationStatus(manager, AuthorizationStatus::Denied);
    // 31 seconds lie past the 30 second limit. A time-out still armed would mark the item as
    // failed while its naming runs.
    device.environment().advance(31);
    EXPECT_EQ(manager->stops, 1);
    EXPECT_TRUE(current->isLocationBeingDetermined());
    EXPECT_EQ(current->location()->geoLocation(), GeoLocation(40.7128, -74.006));
    EXPECT_TRUE(indicatorIsOn()) << "the reverse geocode is an operation of its own";

    geocoder->answer({placemarkAt(40.7128, -74.006, streetAddress("12 Pine St", "New York"))});
    deliver();
    EXPECT_FALSE(indicatorIsOn());
    EXPECT_THAT(listener->heard, ElementsAre("current"));

    // Nor does a second start search again.
    model->startUpdatingLocationItemsIfNecessary();
    EXPECT_EQ(manager->starts, 1);
}

TEST_F(CurrentLocation, NothingEndsASearchThatHasNotBegun)
{
    // Before the start these calls must leave the item waiting and the listener untold. The same
    // authorization change after the start ends the search.
    manager->fail(LocationErrorCode::Denied);
    manager->delegate()->locationManagerDidChangeAuthorizationStatus(manager, AuthorizationStatus::Denied);
    EXPECT_EQ(manager->stops, 0);
    EXPECT_TRUE(current->isLocationBeingDetermined());
    EXPECT_THAT(listener->heard, IsEmpty());

    model->startUpdatingLocationItemsIfNecessary();
    manager->delegate()->locationManagerDidChangeAuthorizationStatus(manager, AuthorizationStatus::Denied);
    EXPECT_EQ(manager->stops, 1);
    EXPECT_EQ(current->label(), "Cannot Determine Location");
    EXPECT_FALSE(indicatorIsOn());
}

TEST_F(CurrentLocation, WritesItsStepsToTheConsoleOnlyWhenAsked)
{
    model->startUpdatingLocationItemsIfNecessary();
    EXPECT_FALSE(device.environment().consoleContains("starting operation"));

    // Switched on while the search is running, and the messages after it appear. The model
    // therefore has to look at the setting as it goes; reading it once at creation or at the start
    // would fail this test.
    Preferences(kRemindersPreferenceDomain).setValue("LogLocation", true);
    manager->report(40.7128, -74.006, 20);
    EXPECT_TRUE(device.environment().consoleContains("This location is within our accuracy requirement of 150"));
    EXPECT_TRUE(device.environment().consoleContains("ending operation with count 1"));
    EXPECT_TRUE(device.environment().consoleContains("Reverse geocoding now"));
}

TEST_F(CurrentLocation, ACancelledSearchIsNotReportedAsAnError)
{
    model->startUpdatingLocationItemsIfNecessary();
    manager->fail(LocationErrorCode::GeocodeCanceled);
    EXPECT_THAT(listener->heard, ElementsAre("current"));
}

TEST_F(CurrentLocation, NamedLikeTheCustomPlaceItTakesThatPlacesPlace)
{
    // The title is exactly the text the current location will get from its street and city. The
    // two positions differ, 40.71, -74.0 against 40.7128, -74.006, so the places need not coincide
    // for the custom one to give way.
    model->selectLocation(ZvStructuredLocation::locationWithTitle("12 Pine St, New York"));
    geocoder->answer({placemarkAt(40.71, -74.0)});
    deliver();
    ASSERT_TRUE(model->isCustomLocationSelected());

    model->startUpdatingLocationItemsIfNecessary();
    manager->report(40.7128, -74.006, 20);
    geocoder->answer({placemarkAt(40.7128, -74.006, streetAddress("12 Pine St", "New York"))});
    deliver();
    EXPECT_FALSE(model->customLocationItem()->location());
    EXPECT_TRUE(model->isCurrentLocationSelected());
    EXPECT_EQ(model->selectedMeCardItem(), ZvReminderLocationPickerModel::kNoMeCardItem);
}

// Has no model of its own because the moment of making one matters: a model reads the own card
// when it is made, and a card set later is seen after reloadMeCardLocationItems().
class MeCardAddresses : public LocationTest {
protected:
    const Value home = streetAddress("3 Elm Rd", "Albany");
    const Value work = streetAddress("88 Dock St", "Albany");
};

TEST_F(MeCardAddresses, AReloadedCardKeepsTheChosenAddressOrFallsBackToTheCurrentLocation)
{
    const auto model = makeModel();
    setOwnCard({home, work});
    model->reloadMeCardLocationItems();
    model->selectMeCardItem(1);
    listener->heard.clear();

    // The chosen work address moves from index 1 to 0. The choice follows the address and not the
    // index, and as the chosen place is the same, nothing is told.
    setOwnCard({work, home});
    model->reloadMeCardLocationItems();
    EXPECT_EQ(model->selectedMeCardItem(), 0);
    EXPECT_EQ(model->selectedLocationItem()->addressDictionary(), work);
    EXPECT_THAT(listener->heard, IsEmpty());

    setOwnCard({home});
    model->reloadMeCardLocationItems();
    EXPECT_TRUE(model->isCurrentLocationSelected());
    EXPECT_THAT(listener->heard, ElementsAre("selection"));
}

TEST_F(MeCardAddresses, AreGeocodedOneAtATimeWithTheCurrentLocationFirst)
{
    const auto model = makeModel();
    ASSERT_FALSE(model->meCardIsSet());
    EXPECT_EQ(model->numberOfPossibleLocationItems(), 2);

    setOwnCard({home, work});
    model->reloadMeCardLocationItems();
    ASSERT_EQ(model->numberOfMeCardItems(), 2);
    EXPECT_EQ(model->meCardItemAtIndex(0)->label(), "Home");
    EXPECT_EQ(model->meCardItemAtIndex(0)->stringForSubtitle(), "Determining Location…");
    ASSERT_EQ(geocoder->requests.size(), 1u);
    EXPECT_EQ(geocoder->requests.front().address, home);

    model->startUpdatingLocationItemsIfNecessary();
    manager->report(42.65, -73.75, 30);
    geocoder->answer({placemarkAt(42.651, -73.755)});
    deliver();
    ASSERT_EQ(geocoder->requests.size(), 1u);
    EXPECT_TRUE(geocoder->requests.front().location) << "the waiting reverse geocode goes before the work address";

    geocoder->answer({});
    deliver();
    ASSERT_EQ(geocoder->requests.size(), 1u);
    EXPECT_EQ(geocoder->requests.front().address, work);
    geocoder->fail();
    deliver();
    // It was handed over again by the start, and has still no position when that turn comes.
    ASSERT_EQ(geocoder->requests.size(), 1u);
    EXPECT_EQ(geocoder->requests.front().address, work);
    geocoder->fail();
    deliver();
    EXPECT_EQ(model->meCardItemAtIndex(0)->stringForSubtitle(), "3 Elm Rd, Albany");
    EXPECT_EQ(model->meCardItemAtIndex(1)->stringForSubtitle(), "Cannot Determine Location");
    // Read in steps: the home answer gives "me card 0"; the naming answered without placemarks
    // counts as a failure and gives "error" and "current"; the two failures of the work address
    // give "error" and "me card 1" twice.
    EXPECT_THAT(listener->heard,
                ElementsAre("me card 0", "error", "current", "error", "me card 1", "error", "me card 1"));
    EXPECT_FALSE(indicatorIsOn());
}

TEST_F(MeCardAddresses, ComeFromTheCacheForAWeek)
{
    setOwnCard({home, work});
    {
        const auto model = makeModel();
        geocoder->answer({placemarkAt(42.651, -73.755)});
        deliver();
        geocoder->answer({placemarkAt(42.66, -73.74)});
        deliver();
    }
    // 604800 seconds are 7 × 24 × 3600, one week. An entry of exactly that age still counts; one
    // second more makes it stale.
    device.environment().advance(604800);
    const auto model = makeModel();
    // No request means both addresses came from the cache. That use does not renew their age,
    // since the home entry is refused a second later.
    EXPECT_THAT(geocoder->requests, IsEmpty());
    EXPECT_EQ(model->meCardItemAtIndex(0)->location()->geoLocation(), GeoLocation(42.651, -73.755));
    EXPECT_FALSE(model->meCardItemAtIndex(0)->isLocationBeingDetermined());

    device.environment().advance(1);
    EXPECT_FALSE(model->cachedLocationForAddressDictionary(home));
    EXPECT_FALSE(model->cachedLocationForAddressDictionary(home)) << "and the stale entry is gone";
}

TEST_F(MeCardAddresses, APositionGivenForAContactsAddressSelectsItsItem)
{
    setOwnCard({home});
    const auto model = makeModel();
    auto given = ZvStructuredLocation::locationWithTitle("3 Elm Rd, Albany");
    given->setKinfileEntityID("ht://Home");
    given->setGeoLocation(GeoLocation{42.651, -73.755});
    given->setRadius(120);

    model->selectLocation(given);
    EXPECT_EQ(model->selectedMeCardItem(), 0);
    EXPECT_EQ(model->meCardItemAtIndex(0)->location()->geoLocation(), given->geoLocation());
    EXPECT_EQ(model->meCardItemAtIndex(0)->location()->radius(), 120);
    // The item is filled before it is selected, so a listener told of the selection finds the
    // position in place.
    EXPECT_THAT(listener->heard, ElementsAre("me card 0", "selection"));
    EXPECT_FALSE(model->customLocationItem()->location());
}

class CustomLocation : public LocationTest {
protected:
    // Returns the very object the item holds after the change, so a test can watch a later geocode
    // fill it in. With the empty address dictionary the geocoder is asked by text.
    Ref<ZvStructuredLocation> typed(const std::string& title)
    {
        model->setCustomLocationWithAddressDictionary(ZvStructuredLocation::locationWithTitle(title), {});
        return model->customLocationItem()->location();
    }

    const Ref<ZvReminderLocationPickerModel> model = makeModel();
};

TEST_F(CustomLocation, TakesTheRegionOfAWidePlace)
{
    struct Case {
        double regionRadius;
        GeoLocation position;
        double radius;
    };
    // The region counts when its radius is above 500. With 501 the place takes the region's
    // centre, 48.85, 2.35, and its radius; with 500 it takes the placemark's own point, 48.86,
    // 2.34, and radius 0.
    for (const Case& expected : {Case{501, {48.85, 2.35}, 501}, Case{500, {48.86, 2.34}, 0}}) {
        const auto location = typed("Paris");
        geocoder->answer({placemarkAt(48.86, 2.34, {}, CircularRegion{{48.85, 2.35}, expected.regionRadius})});
        deliver();
        EXPECT_EQ(location->geoLocation(), expected.position) << expected.regionRadius;
        EXPECT_EQ(location->radius(), expected.radius) << expected.regionRadius;
    }
}

TEST_F(CustomLocation, AGeocodeBelongsToThePlaceItBeganWith)
{
    const Value first = streetAddress("1 First Ave", "Troy");
    const Value second = streetAddress("2 Second Ave", "Troy");
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"changed", [&] { model->setCustomLocationWithAddressDictionary(make<ZvStructuredLocation>(), second); }},
        {"reset", [&] { model->setCustomLocationWithAddressDictionary(nullptr, {}); }},
        {"dropped", [&] { model->setCustomLocationItem(make<ZvReminderLocationItem>()); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const auto original = make<ZvStructuredLocation>();
        original->setTitle("1 First Ave, Troy");
        model->setCustomLocationWithAddressDictionary(original, first);
        change();

        // This answers the request that began with the first address. Written to whatever the item
        // holds now, it would give the second address the position of the first and could put that
        // in the cache.
        geocoder->answer({placemarkAt(42.73, -73.69)});
        deliver();
        EXPECT_FALSE(original->geoLocation()) << "the old place is not the item's any more";
        const auto item = model->customLocationItem();
        EXPECT_FALSE(item->location() && item->location()->geoLocation());
        EXPECT_FALSE(model->cachedLocationForAddressDictionary(first));
        EXPECT_FALSE(model->cachedLocationForAddressDictionary(second));
        // Fails what the change left in the queue, so the next case starts with its own request in
        // front. Failing instead of answering also keeps both addresses out of the cache, which
        // later rounds check.
        while (!geocoder->requests.empty()) {
            geocoder->fail();
            deliver();
        }
    }
    EXPECT_FALSE(indicatorIsOn());
}

TEST_F(CustomLocation, ACancelledGeocodeStartsTheNextAndLeavesTheItem)
{
    setOwnCard({streetAddress("3 Elm Rd", "Albany")});
    model->reloadMeCardLocationItems();
    typed("Lake George");
    geocoder->answer({}, makeLocationError(LocationErrorCode::GeocodeCanceled));
    deliver();
    // Unlike a failure, a cancel leaves the item undecided and tells nothing about it. It still
    // has to free the geocoder, or the waiting place would not be asked for.
    EXPECT_TRUE(model->meCardItemAtIndex(0)->isLocationBeingDetermined());
    ASSERT_EQ(geocoder->requests.size(), 1u);
    EXPECT_EQ(geocoder->requests.front().text, "Lake George");
    EXPECT_THAT(listener->heard, ElementsAre("custom"));
}

TEST_F(CustomLocation, NoPlaceEmptiesItWithoutAGeocode)
{
    model->selectLocation(nullptr);
    EXPECT_TRUE(model->isCurrentLocationSelected());
    model->setCustomLocationWithAddressDictionary(nullptr, {});
    EXPECT_THAT(geocoder->requests, IsEmpty());
    EXPECT_FALSE(model->customLocationItem()->isLocationBeingDetermined());
}

TEST_F(CustomLocation, AGeocodeOutlivingTheModelChangesNothing)
{
    geocoder->ignoresCancel = true;
    auto shortLived = makeModel();
    const auto location = ZvStructuredLocation::locationWithTitle("Albany");
    shortLived->setCustomLocationWithAddressDictionary(location, streetAddress("", "Albany"));
    ASSERT_TRUE(indicatorIsOn());
    // Gives up the test's reference to the model while its request is out. The operation has to
    // come off the indicator here, because the answer will find no model to do it.
    shortLived = nullptr;
    EXPECT_FALSE(indicatorIsOn());

    geocoder->answer({placemarkAt(42.65, -73.75)});
    deliver();
    EXPECT_FALSE(location->geoLocation());
    EXPECT_FALSE(model->cachedLocationForAddressDictionary(streetAddress("", "Albany")));
}

TEST_F(CustomLocation, TheCacheKeepsTenPlacesAndMovesAHitToTheFront)
{
    const auto addressNumbered = [](int number) { return streetAddress(std::to_string(number) + " Main St", "Troy"); };
    for (int number = 1; number <= 11; ++number) {
        model->setCustomLocationWithAddressDictionary(ZvStructuredLocation::locationWithTitle("Somewhere"),
                                                      addressNumbered(number));
        // Gives each address a longitude of its own, so the hit can be recognised: number 8 lies
        // at -73.0 - 0.08 = -73.08.
        geocoder->answer({placemarkAt(42, -73.0 - number / 100.0, addressNumbered(number))});
        deliver();
    }
    // Reads the stored list and not the model, which shows that both the order and the trimming to
    // ten reach the preferences.
    const auto storedAddresses = [] {
        const auto data = Preferences(kRemindersPreferenceDomain).value("CachedLocationData").asData();
        std::vector<std::string> streets;
        for (const Value& entry : Value::unarchive(data.value_or(Data()))->asArray().value_or(Value::Array()))
            streets.push_back(entry["LocationAddress"]["street"].asString().value_or(""));
        return streets;
    };
    EXPECT_THAT(storedAddresses(), ElementsAre("11 Main St", "10 Main St", "9 Main St", "8 Main St", "7 Main St",
                                               "6 Main St", "5 Main St", "4 Main St", "3 Main St", "2 Main St"));

    const auto hit = model->cachedLocationForAddressDictionary(addressNumbered(8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->title(), "8 Main St, Troy");
    EXPECT_EQ(hit->geoLocation(), GeoLocation(42, -73.08));
    // Looking an address up changes the stored order, so places used long ago drift to the back,
    // where additions push them out.
    EXPECT_EQ(storedAddresses().front(), "8 Main St");
    EXPECT_FALSE(model->cachedLocationForAddressDictionary(addressNumbered(1)));
}

} // namespace
} // namespace vesprane
