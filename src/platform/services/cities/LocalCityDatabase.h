#pragma once

#include "platform/services/cities/CityDatabase.h"

namespace services {

/// The cities of the system's time-zone map, read on first use; none when that data is not installed.
class LocalCityDatabase final : public CityDatabase {
public:
    std::vector<City> allCities() const override;

    /// Each word of the text must begin a word of a city's display name, whatever its case and accents. Cities whose
    /// own name begins with the text come first, and larger before smaller.
    std::vector<City> citiesMatchingName(std::string_view text) const override;

    /// The city that the zone is named after, or else its largest.
    std::optional<City> defaultCityForTimeZone(const TimeZone& zone) const override;
};

} // namespace services
