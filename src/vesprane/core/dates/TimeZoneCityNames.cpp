#include "vesprane/core/dates/TimeZoneCityNames.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/services/cities/CityDatabase.h"
#include "vesprane/core/CalendarPreferences.h"

namespace vesprane {
namespace {

/// Reads the names again when another process has changed them.
struct CityNameWatcher {
    void namesDidChange()
    {
        if (!std::exchange(isOwnChange, false))
            Preferences(ZvTimeZoneDomain).synchronize();
    }

    bool isOwnChange = false;
    const Subscription observation = SystemNotificationCenter::shared().addObserver(
        ZvTimeZoneCityNamesChangedNotification, [this](const std::string&) { namesDidChange(); });
};

CityNameWatcher& watcher()
{
    return Environment::current().shared<CityNameWatcher>();
}

/// A name stored for the zone comes before the calendar application's one city, which still counts for its own zone
/// after other zones have been named.
std::string chosenCityName(const TimeZone& timeZone)
{
    watcher();
    if (auto name = Preferences(ZvTimeZoneDomain).value(timeZone.name()).asString())
        return std::move(*name);

    const auto city = City::fromRecord(Preferences(kCalendarPreferencesDomain).value(TimeZoneKey));
    return city && city->timeZoneName == timeZone.name() ? city->name : "";
}

} // namespace

std::string cityName(const TimeZone& timeZone)
{
    if (std::string name = chosenCityName(timeZone); !name.empty())
        return name;
    const auto city = CityDatabase::shared()->defaultCityForTimeZone(timeZone);
    return city ? city->name : timeZone.name();
}

void setCityName(const TimeZone& timeZone, const std::string& name)
{
    if (name == cityName(timeZone))
        return;
    Preferences(ZvTimeZoneDomain).setValue(timeZone.name(), name);
    watcher().isOwnChange = true;
    SystemNotificationCenter::shared().post(ZvTimeZoneCityNamesChangedNotification);
}

} // namespace vesprane
