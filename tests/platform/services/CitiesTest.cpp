/*
 * Queries the shared city database by typed name and by time zone, and compares the first answer
 * or the whole set with what a user would expect.
 */
#include "platform/services/cities/CityDatabase.h"
#include "support/environment/TestEnvironment.h"

#include <gmock/gmock.h>

#include <set>

namespace services {
namespace {

class Cities : public testing::Test {
protected:
    TestEnvironment environment;
    const Ref<CityDatabase> database = CityDatabase::shared();
};

TEST_F(Cities, TheLikeliestMatchComesFirst)
{
    const std::pair<const char*, const char*> cases[] = {
        {"berl", "Berlin, Germany"},      {"ZURICH", "Zürich, Switzerland"},
        {"são pa", "São Paulo, Brazil"},  {"lodz", "Łódź, Poland"},
        {"york", "York, United Kingdom"}, {"springfield, ill", "Springfield, Illinois, United States"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(database->citiesMatchingName(text).at(0).displayNameIncludingCountry, expected);
    EXPECT_TRUE(database->citiesMatchingName("qqq").empty());
}

TEST_F(Cities, EveryCityHasAZoneThatTheSystemKnows)
{
    const std::vector<City> all = database->citiesMatchingName(" ");
    EXPECT_GT(all.size(), 20'000u);

    // Thousands of cities share few zones, so each zone name is looked up once.
    std::set<std::string> zones;
    for (const City& city : all)
        zones.insert(city.timeZoneName);
    for (const std::string& zone : zones)
        EXPECT_TRUE(TimeZone::named(zone)) << zone;
}

TEST_F(Cities, AZonesDefaultCityIsItsNamesake)
{
    EXPECT_EQ(database->defaultCityForTimeZone(zoneNamed("Asia/Kolkata")).value().name, "Kolkata");
    EXPECT_EQ(database->defaultCityForTimeZone(zoneNamed("America/Los_Angeles")).value().name, "Los Angeles");
    // GMT is named after no city and therefore has no default.
    EXPECT_FALSE(database->defaultCityForTimeZone(TimeZone::gmt()));
}

} // namespace
} // namespace services
