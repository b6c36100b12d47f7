/*
 * Converts cities to and from preference records, and hands out the city database through its
 * service slot.
 */
#include "platform/services/cities/CityDatabase.h"

#include "platform/services/ServiceSlot.h"
#include "platform/services/cities/LocalCityDatabase.h"

namespace services {

Value City::record() const
{
    // These keys must match those in fromRecord(), or saved cities can't be read back.
    return Value::Dictionary{
        {"name", name},
        {"displayName", displayNameIncludingCountry},
        {"timeZone", timeZoneName},
        {"latitude", latitude},
        {"longitude", longitude},
    };
}

std::optional<City> City::fromRecord(const Value& record)
{
    const auto name = record["name"].asString();
    const auto timeZoneName = record["timeZone"].asString();
    if (!name || !timeZoneName)
        return std::nullopt;
    // Only the name and the time zone are required. The display name falls back to the plain name,
    // and a missing coordinate to 0.
    return City{*name, record["displayName"].asString().value_or(*name), *timeZoneName,
                record["latitude"].asNumber().value_or(0), record["longitude"].asNumber().value_or(0)};
}

Ref<CityDatabase> CityDatabase::shared()
{
    return ServiceSlot<CityDatabase>::get<LocalCityDatabase>();
}

void CityDatabase::setShared(const Ref<CityDatabase>& database)
{
    ServiceSlot<CityDatabase>::set(database);
}

} // namespace services
