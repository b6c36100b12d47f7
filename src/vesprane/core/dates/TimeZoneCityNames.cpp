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

/// The zones of the "Etc/" family have no city; people call them UTC and GMT, with an offset. Their names count the
/// hours the other way round: Etc/GMT+5 lies five hours behind GMT.
std::string readableZoneName(const std::string& name)
{
    constexpr std::string_view kFamily = "Etc/";
    const std::string_view own =
        std::string_view(name).starts_with(kFamily) ? std::string_view(name).substr(kFamily.size()) : name;
    for (const std::string_view utc : {"UTC", "UCT", "Universal", "Zulu"}) {
        if (own == utc)
            return "UTC";
    }
    for (const std::string_view gmt : {"GMT", "GMT0", "GMT+0", "GMT-0", "Greenwich"}) {
        if (own == gmt)
            return "GMT";
    }
    if (own.starts_with("GMT") && own.size() > 3 && (own[3] == '+' || own[3] == '-'))
        return std::string("GMT") + (own[3] == '+' ? '-' : '+') + std::string(own.substr(4));
    return name;
}

} // namespace

std::string cityName(const TimeZone& timeZone)
{
    if (std::string name = chosenCityName(timeZone); !name.empty())
        return name;
    const auto city = CityDatabase::shared()->defaultCityForTimeZone(timeZone);
    return city ? city->name : readableZoneName(timeZone.name());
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
