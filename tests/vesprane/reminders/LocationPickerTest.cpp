/*
 * Shows the picker on a simulated device and works it by taps and typing, then reads the rows'
 * accessories, the visible texts and the model underneath. The current location and the own card's
 * addresses are the rows of section 0, and the typed or contact's place is row 0 of section 1.
 * show() puts a fresh picker over the model held by the fixture, so a test that wants another card
 * or location library replaces the model first. Geocoder answers are given by hand except where
 * the built-in location library is used.
 */
#include "LocationTest.h"

#include "platform/foundation/Preferences.h"
#include "platform/services/location/LocationProvider.h"
#include "platform/services/maps/MapView.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/TextField.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/reminders/ZvReminderLocationMapViewController.h"
#include "vesprane/reminders/ZvReminderLocationPicker.h"

namespace vesprane {
namespace {

using testing::ElementsAre;

constexpr const char* kPlaceholder = "Address, City or Coordinates";

// Counts the requests for a new height; the tests expect one when the "Show in Map" row appears
// and another when it goes.
class HeightListener final : public Object, public ZvReminderLocationPickerDelegate {
public:
    void locationPickerRequiresHeightChange(const Ref<ZvReminderLocationPicker>&) override { ++changes; }
    int changes = 0;
};

class LocationPicker : public LocationTest {
protected:
    LocationPicker()
    {
        // The prompt for the own card has been seen today, unless a test says otherwise.
        Preferences(kRemindersPreferenceDomain).setValue("LastSeenMeCardAlert", device.environment().now());
    }

    // Makes a new picker and navigation controller on every call, so a test can reopen the screen.
    // The model and the height listener are kept from one call to the next.
    void show()
    {
        picker = make<ZvReminderLocationPicker>(model, nullptr);
        picker->setLocationPickerDelegate(height);
        navigation = make<NavigationController>(Ref<ViewController>(picker));
        device.show(Ref<ViewController>(navigation));
    }

    // Asks the table anew on each call, so a cell replaced by a reload is not mistaken for the one
    // on screen. In section 0 row 0 is the current location, so card address n is in row n + 1.
    Ref<ZvReminderLocationPickerCell> rowAt(int section, int row)
    {
        return as<ZvReminderLocationPickerCell>(picker->tableView()->cellForRowAtIndexPath({section, row}));
    }
    LocationPickerCellAccessory accessoryAt(int section, int row)
    {
        return rowAt(section, row)->locationPickerCellAccessoryType();
    }
    Ref<TextField> typedField() { return rowAt(1, 0)->editableTextField(); }

    // Taps the field first, since typing goes to the view being edited. A text that ends in a
    // newline also presses return, which hands the place to the model; without it the field stays
    // in editing.
    void typePlace(std::string_view text)
    {
        finger.tap(Ref<View>(typedField()));
        finger.type(text);
    }

    /// Answers the geocode of a typed place with one position, and lets it arrive.
    void findTypedPlace(double latitude, double longitude)
    {
        geocoder->answer({placemarkAt(latitude, longitude)});
        deliver();
    }

    Ref<ZvReminderLocationPickerModel> model = makeModel();
    const Ref<HeightListener> height = make<HeightListener>();
    Ref<ZvReminderLocationPicker> picker;
    Ref<NavigationController> navigation;
};

TEST_F(LocationPicker, ATypedPlaceIsTrimmedGeocodedChosenAndShownOnAMap)
{
    show();
    EXPECT_TRUE(device.shows("Current Location"));
    EXPECT_EQ(accessoryAt(0, 0), LocationPickerCellAccessory::Spinner) << "until the search ends";

    typePlace("  Troy Falls  ");
    // The accessory follows the typed place through its life: none while there is text being
    // edited, a spinner during the geocode, then a checkmark once a position has come and the
    // place is chosen.
    EXPECT_EQ(accessoryAt(1, 0), LocationPickerCellAccessory::None) << "the field has text";
    finger.type("\n");
    EXPECT_EQ(typedField()->text(), "Troy Falls");
    ASSERT_EQ(geocoder->requests.size(), 1u);
    EXPECT_EQ(geocoder->requests.front().text, "Troy Falls");
    EXPECT_EQ(accessoryAt(1, 0), LocationPickerCellAccessory::Spinner);
    EXPECT_FALSE(device.shows("Show in Map"));

    findTypedPlace(42.73, -73.69);
    EXPECT_TRUE(model->isCustomLocationSelected());
    EXPECT_EQ(accessoryAt(1, 0), LocationPickerCellAccessory::Checkmark);
    EXPECT_EQ(height->changes, 1);

    finger.tap("Show in Map");
    EXPECT_TRUE(device.shows("Map"));
    const auto map = device.viewOfClass<MapView>();
    ASSERT_TRUE(map);
    EXPECT_TRUE(device.shows("Troy Falls"));
    EXPECT_EQ(map->annotations().at(0)->coordinate(), GeoLocation(42.73, -73.69));
}

TEST_F(LocationPicker, AFailedGeocodeOffersItsReasonAndLeavesTheCurrentLocationChosen)
{
    show();
    typePlace("Qqqville\n");
    geocoder->fail();
    deliver();
    // A place that cannot be found is not chosen. Its text stays in the field, and the failure
    // button stands where the checkmark would be.
    EXPECT_TRUE(model->isCurrentLocationSelected());
    EXPECT_EQ(typedField()->text(), "Qqqville") << "kept, so that it can be mended";
    ASSERT_EQ(accessoryAt(1, 0), LocationPickerCellAccessory::FailureButton);

    finger.tap(rowAt(1, 0)->accessoryView());
    EXPECT_TRUE(device.shows("Cannot Determine Location"));
    EXPECT_TRUE(device.shows("No place by this name could be found."));
    finger.tap("OK");
    EXPECT_FALSE(device.viewOfClass<AlertView>());
}

TEST_F(LocationPicker, ReturningOnlySpacesTakesThePlaceAway)
{
    show();
    typePlace("Troy Falls\n");
    findTypedPlace(42.73, -73.69);
    ASSERT_TRUE(device.shows("Show in Map"));

    finger.tap(Ref<View>(typedField()));
    // "Troy Falls" has ten characters, so ten backspaces empty the field.
    for (int count = 0; count < 10; ++count)
        finger.pressKey(Key::Backspace);
    EXPECT_EQ(accessoryAt(1, 0), LocationPickerCellAccessory::ContactsButton) << "an empty field offers the contacts";
    // Three spaces trim to nothing, and returning nothing removes the place, puts the choice back
    // on the current location and sends the geocoder no request.
    finger.type("   \n");
    EXPECT_TRUE(model->isCurrentLocationSelected());
    EXPECT_FALSE(model->customLocationItem()->location());
    EXPECT_TRUE(geocoder->requests.empty());
    EXPECT_FALSE(device.shows("Show in Map"));
    EXPECT_EQ(height->changes, 2);
}

TEST_F(LocationPicker, ChecksTheOwnCardAddressThatIsChosen)
{
    setOwnCard({streetAddress("3 Elm Rd", "Albany"), streetAddress("88 Dock St", "Albany")});
    model = makeModel();
    geocoder->answer({placemarkAt(42.651, -73.755)});
    deliver();
    show();
    EXPECT_TRUE(device.shows("3 Elm Rd, Albany"));
    EXPECT_TRUE(device.shows("Determining Location…"));

    finger.tap("Work");
    // Card item 1 is row 2, behind the current location and home. It may be chosen while its
    // geocode is still running, and then shows the checkmark and not a spinner.
    EXPECT_EQ(model->selectedMeCardItem(), 1);
    EXPECT_EQ(accessoryAt(0, 2), LocationPickerCellAccessory::Checkmark);
    EXPECT_EQ(accessoryAt(0, 1), LocationPickerCellAccessory::None);

    // A choice made elsewhere checks the row of that address, which follows the current location's.
    model->selectMeCardItem(0);
    EXPECT_EQ(accessoryAt(0, 1), LocationPickerCellAccessory::Checkmark);
    EXPECT_EQ(accessoryAt(0, 2), LocationPickerCellAccessory::None);

    geocoder->answer({placemarkAt(42.66, -73.74)});
    deliver();
    EXPECT_TRUE(device.shows("88 Dock St, Albany"));
}

TEST_F(LocationPicker, AnAddressKeepsBothItsLinesInsideItsRowAtTheLargestText)
{
    setOwnCard({streetAddress("3 Elm Rd", "Albany"), streetAddress("88 Dock St", "Albany")});
    model = makeModel();
    device.application().setTextSize(TextSize::Largest);
    show();
    for (const int row : {1, 2}) {
        const auto cell = rowAt(0, row);
        // The second line has to end inside the cell and begin below the first, which catches both
        // a row height fixed for smaller text and lines laid over each other.
        EXPECT_LE(cell->detailTextLabel()->frame().maxY(), cell->contentView()->bounds().height) << row;
        EXPECT_GE(cell->detailTextLabel()->frame().minY(), cell->textLabel()->frame().maxY()) << row;
    }
}

TEST_F(LocationPicker, FindsAndNamesTheCurrentLocationWithTheHostsProvider)
{
    class Provider final : public LocationProvider {
    public:
        std::optional<Location> currentLocation() const override { return Location{{42.65, -73.75}, 20, {}}; }
        std::vector<Placemark> placemarksForLocation(const Location&) const override
        {
            return {placemarkAt(42.65, -73.75, streetAddress("9 State St", "Albany"))};
        }
    };
    LocationProvider::setShared(make<Provider>());
    useBuiltInLocationLibrary();
    // The fixture's model was made before the provider and the library were put in place, so it is
    // replaced here, and show() must come after that.
    model = makeModel();
    show();
    model->startUpdatingLocationItemsIfNecessary();
    device.settle();
    EXPECT_TRUE(device.shows("9 State St, Albany"));
    EXPECT_EQ(accessoryAt(0, 0), LocationPickerCellAccessory::Checkmark);

    typePlace("Paris\n");
    device.settle();
    EXPECT_TRUE(model->isCustomLocationSelected());
    finger.tap("9 State St, Albany");
    EXPECT_TRUE(model->isCurrentLocationSelected());
    EXPECT_EQ(accessoryAt(0, 0), LocationPickerCellAccessory::Checkmark);
    EXPECT_EQ(accessoryAt(1, 0), LocationPickerCellAccessory::None);
}

TEST_F(LocationPicker, GivesUpOnTheCurrentLocationAfterThirtySeconds)
{
    class Provider final : public LocationProvider {
    public:
        // 900 metres is well outside the 150 the model asks for, so these fixes are refused and
        // the time-out decides.
        std::optional<Location> currentLocation() const override { return Location{{42.65, -73.75}, 900, {}}; }
    };
    LocationProvider::setShared(make<Provider>());
    useBuiltInLocationLibrary();
    model = makeModel();
    show();
    model->startUpdatingLocationItemsIfNecessary();
    device.advance(29s);
    EXPECT_TRUE(device.shows("Current Location"));
    device.advance(1s);
    EXPECT_TRUE(device.shows("Cannot Determine Location"));
    // Giving up ends the spinner but not the choice: the row stays checked though it has no
    // position.
    EXPECT_EQ(accessoryAt(0, 0), LocationPickerCellAccessory::Checkmark);
    EXPECT_FALSE(device.application().isNetworkActivityIndicatorVisible());
}

TEST_F(LocationPicker, AGeocodeThatEndsAfterTheScreenClosedStillReachesTheModel)
{
    show();
    typePlace("Troy Falls\n");
    // Both references go and another controller is shown, so that nothing here keeps the picker
    // open while the request is out. The answer must then reach the model without it.
    navigation = nullptr;
    picker = nullptr;
    device.show(make<ViewController>());

    findTypedPlace(42.73, -73.69);
    EXPECT_EQ(model->customLocationItem()->location()->geoLocation(), GeoLocation(42.73, -73.69))
        << "the model belongs to the alert, which is still open";
    EXPECT_FALSE(model->customLocationItem()->isLocationBeingDetermined());
    EXPECT_FALSE(device.application().isNetworkActivityIndicatorVisible());
}

TEST_F(LocationPicker, AsksForTheOwnCardAtMostOnceAWeek)
{
    Preferences(kRemindersPreferenceDomain).removeValue("LastSeenMeCardAlert");
    Contact ada{.firstName = "Ada", .lastName = "Brook"};
    ada.postalAddresses.push_back({PostalAddress{.street = "5 Mill Ln", .city = "Troy"}, kContactLabelHome});
    ASSERT_FALSE(contacts->saveContact(ada));

    show();
    ASSERT_TRUE(device.shows("Which Card Is Yours?"));
    // Cancelling counts as having seen the prompt, so reopening the screen is quiet until 604800
    // seconds, 7 × 24 × 3600 or one week, have gone by. A full week is enough.
    finger.tap("Cancel");
    show();
    EXPECT_FALSE(device.shows("Which Card Is Yours?"));

    device.environment().setNow(device.environment().now() + 604800);
    show();
    ASSERT_TRUE(device.shows("Which Card Is Yours?"));
    finger.tap("Choose");
    finger.tap("Ada Brook");
    EXPECT_EQ(contacts->ownCard()->recordID, ada.recordID);
    EXPECT_TRUE(model->meCardIsSet());
    EXPECT_TRUE(device.shows("Home"));
    EXPECT_TRUE(device.shows("Determining Location…"));
}

TEST_F(LocationPicker, TakesAContactsOnlyAddressAtOnce)
{
    Contact ada{.firstName = "Ada", .lastName = "Brook"};
    ada.postalAddresses.push_back({PostalAddress{.street = "5 Mill Ln", .city = "Troy"}, kContactLabelHome});
    ASSERT_FALSE(contacts->saveContact(ada));
    show();

    finger.tap(Ref<View>(typedField()));
    ASSERT_EQ(accessoryAt(1, 0), LocationPickerCellAccessory::ContactsButton);
    finger.tap(rowAt(1, 0)->accessoryView());
    // With one address the tap on the contact decides, and no card is opened in between. The
    // geocoder is asked with the address dictionary, not with the text shown.
    finger.tap("Ada Brook");
    EXPECT_TRUE(device.shows("Ada’s Home"));
    EXPECT_TRUE(device.shows("Determining Location…"));
    ASSERT_EQ(geocoder->requests.size(), 1u);
    EXPECT_EQ(geocoder->requests.front().address, ada.postalAddresses[0].value.dictionary());

    geocoder->answer({placemarkAt(42.73, -73.69)});
    deliver();
    EXPECT_TRUE(model->isCustomLocationSelected());
    EXPECT_TRUE(device.shows("5 Mill Ln, Troy"));
    EXPECT_EQ(accessoryAt(1, 0), LocationPickerCellAccessory::Checkmark);

    // Tapped, the contact's row becomes the field that holds its address; returning unchanged brings it back.
    finger.tap("Ada’s Home");
    EXPECT_EQ(typedField()->text(), "5 Mill Ln, Troy");
    EXPECT_TRUE(typedField()->isEditing());
    finger.type("\n");
    EXPECT_TRUE(device.shows("Ada’s Home"));
    // No further answer was given, so the choice must still rest on the earlier geocode.
    EXPECT_TRUE(model->isCustomLocationSelected());
}

TEST_F(LocationPicker, OpensTheCardOfAContactWithSeveralAddresses)
{
    Contact ada{.firstName = "Ada", .lastName = "Brook"};
    ada.postalAddresses.push_back({PostalAddress{.street = "5 Mill Ln", .city = "Troy"}, kContactLabelHome});
    ada.postalAddresses.push_back({PostalAddress{.street = "1 Quay", .city = "Troy"}, kContactLabelWork});
    ASSERT_FALSE(contacts->saveContact(ada));
    show();

    finger.tap(Ref<View>(typedField()));
    finger.tap(rowAt(1, 0)->accessoryView());
    finger.tap("Ada Brook");
    finger.tap("1 Quay");
    EXPECT_TRUE(device.shows("Ada’s Work"));
    EXPECT_EQ(geocoder->requests.front().address, ada.postalAddresses[1].value.dictionary());
}

TEST_F(LocationPicker, TheMapShowsAtLeast300MetresAroundThePlace)
{
    // 100 metres is raised to the least half side of 300, while 1000 is used as it is.
    for (const auto& [radius, halfSide] : {std::pair{100.0, 300.0}, std::pair{1000.0, 1000.0}}) {
        const auto place = ZvStructuredLocation::locationWithTitle("Dock");
        place->setGeoLocation(GeoLocation{60, 10});
        place->setRadius(radius);
        const auto screen = make<ZvReminderLocationMapViewController>(Rect(0, 0, 320, 320), place);
        const auto map = as<MapView>(screen->view());
        ASSERT_TRUE(map);
        // Twice the half side is the side in metres. At latitude 60 the Mercator projection
        // stretches lengths by 1 / cos 60° = 2, which is the last factor: 2 × 300 × 2 = 1200 map
        // points for the small radius and 4000 for the large one.
        EXPECT_NEAR(map->visibleMapRect().size.width, 2 * halfSide * 2, 1e-6) << radius;
        EXPECT_EQ(map->visibleMapRect().center(), MapPointForCoordinate({60, 10}));
        EXPECT_TRUE(weakRzMapPointsPerMeterAtLatitude());
    }
}

TEST_F(LocationPicker, AsksForItsFittedSizeAndOnATabletANarrowColumn)
{
    show();
    const float phoneHeight = picker->preferredContentSize().height;
    EXPECT_GT(phoneHeight, 2 * 44);
    EXPECT_LT(phoneHeight, 4 * 44);

    // The device changes before show(), so the picker is made on the tablet. Its width is set to a
    // column there, while the height may differ from the phone's by no more than 1.
    device.become(Model::Tablet);
    show();
    EXPECT_EQ(picker->preferredContentSize().width, 320);
    EXPECT_NEAR(picker->preferredContentSize().height, phoneHeight, 1);
}

TEST_F(LocationPicker, WearsTheHostsStyle)
{
    class Style final : public ZvStyleProvider {
    public:
        Ref<Image> cellAccessoryCheckmark() const override { return checkmark; }
        std::vector<Ref<Image>> cellSpinnerImages() const override { return spinner; }
        std::optional<Color> defaultTextColor() const override { return Color::systemGreen(); }
        std::optional<Color> editorSubtitleColor() const override { return Color::systemOrange(); }

        // Held as fields so the checks can compare with the same image objects that the getters
        // hand out.
        const Ref<Image> checkmark = Image::named("checkmark");
        const std::vector<Ref<Image>> spinner{Image::named("maybe"), Image::named("accepted")};
    };
    const auto style = make<Style>();
    setOwnCard({streetAddress("3 Elm Rd", "Albany")});
    model = makeModel();
    // Built by hand because show() passes no style.
    picker = make<ZvReminderLocationPicker>(model, style);
    device.show(Ref<ViewController>(make<NavigationController>(Ref<ViewController>(picker))));

    const auto spinner = as<ImageView>(rowAt(0, 0)->accessoryView());
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->image(), style->spinner.back());
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(rowAt(0, 1)->textLabel()->textColor(), Color::systemGreen());
    EXPECT_EQ(rowAt(0, 1)->detailTextLabel()->textColor(), Color::systemOrange());

    model->startUpdatingLocationItemsIfNecessary();
    // Ends the search without a fix; the current location is still the chosen one, so its spinner
    // gives way to the style's checkmark.
    manager->fail(LocationErrorCode::LocationUnknown);
    device.settle();
    const auto checkmark = as<ImageView>(rowAt(0, 0)->accessoryView());
    ASSERT_TRUE(checkmark);
    EXPECT_EQ(checkmark->image(), style->checkmark);
}

} // namespace
} // namespace vesprane
