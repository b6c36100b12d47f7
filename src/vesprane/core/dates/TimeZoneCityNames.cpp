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

/// The calendar application's one city counts only until the first name is stored by zone.
std::string chosenCityName(const TimeZone& timeZone)
{
    watcher();
    if (const Preferences names(ZvTimeZoneDomain); names.exists())
        return names.value(timeZone.name()).asString().value_or("");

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
