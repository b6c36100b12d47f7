/*
 * Opens the demo's location screen and checks the addresses it offers, a search for a city, and
 * the map for what was found.
 */
#include "demo/DemoHost.h"
#include "support/screens/ScreenTest.h"

namespace demo {
namespace {

using ReminderLocation = ScreenTest;

TEST_F(ReminderLocation, OffersWhereSamIsAndSamsAddressesAndFindsACity)
{
    const auto host = DemoHost::install();
    findScreen("location")->open(*host);
    device.settle();
    EXPECT_TRUE(device.shows("221 Spring Street"));
    EXPECT_TRUE(device.shows("48 Linden Street, Brooklyn"));
    EXPECT_TRUE(device.shows("310 Hudson Street, New York"));

    finger.tap("Work");
    // The line break at the end stands for Return, which sends off the search.
    finger.tap("Address, City or Coordinates").type("Boston\n");
    device.settle();
    EXPECT_TRUE(device.shows("Boston"));
    finger.tap("Show in Map");
    // The map has to show a distance unit beside the name of the place.
    EXPECT_TRUE(device.shows("km"));
    EXPECT_TRUE(device.shows("Boston"));
}

} // namespace
} // namespace demo
