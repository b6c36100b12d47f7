#pragma once

#include "platform/foundation/Value.h"
#include "platform/foundation/dates/TimeZone.h"
#include "platform/services/Prelude.h"

#include <vector>

namespace services {

struct City {
    std::string name;
    /// "Berlin, Germany"; with the region too where a country has several cities of one name.
    std::string displayNameIncludingCountry;
    std::string timeZoneName;
    double latitude = 0;
    double longitude = 0;

    /// A city as it is kept in preferences: a dictionary with at least "name" and "timeZone".
    Value record() const;
    static std::optional<City> fromRecord(const Value& record);

    bool operator==(const City&) const = default;
};

/// The cities by which people choose a time zone: the host's, or else a `LocalCityDatabase`. Usable from any thread.
class CityDatabase : public Object {
public:
    static Ref<CityDatabase> shared();
    static void setShared(const Ref<CityDatabase>& database);

    /// In the order of their names.
    virtual std::vector<City> allCities() const = 0;

    /// The likeliest first; all cities for a text without words.
    virtual std::vector<City> citiesMatchingName(std::string_view text) const = 0;

    virtual std::optional<City> defaultCityForTimeZone(const TimeZone& zone) const = 0;
};

} // namespace services
