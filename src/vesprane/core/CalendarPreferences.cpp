#include "vesprane/core/CalendarPreferences.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/tallix/Tallix.h"

#include <algorithm>

namespace vesprane {
namespace {

constexpr const char* kWeekStartKey = "WeekStart";
constexpr const char* kLastViewModeKey = "LastViewType";
constexpr const char* kLastViewedDateKey = "LastViewedDate";
constexpr const char* kLastSuspendTimeKey = "LastSuspendTime";
constexpr const char* kSimulatedCurrentDateKey = "SimulatedCurrentDate";
constexpr const char* kSearchStringKey = "searchString";
constexpr const char* kShowWeekNumbersKey = "ShowWeekNumbers";
constexpr const char* kShowDebugGridOverlayKey = "ShowDebugGridOverlay";
constexpr const char* kImmediateAlarmCreationKey = "ImmediateAlarmCreation";
constexpr const char* kRequestSyncOnApplicationLaunchKey = "RequestSyncOnApplicationLaunch";
constexpr const char* kDrawDebugViewColorsKey = "DrawDebugViewColors";
constexpr const char* kUsePickerStyleInlineEditorMenusKey = "UsePickerStyleInlineEditorMenus";
constexpr const char* kHideCalendarsInNCTodayViewKey = "com.norvale.tidewell.notificationcenter.today.hidecalendars";
constexpr const char* kShowEventsInPhoneMonthViewKey = "EventsInPhoneMonthView";
constexpr const char* kExcludedCalendarsKey = "CalendarsExcludedFromNotifications";
constexpr const char* kDeselectedCalendarsKey = "LastDeselectedCalendars";
/// The older form of the selection, which lists the selected calendars. It is only read.
constexpr const char* kViewedCalendarsKey = "LastViewedCalendars";

constexpr const char* kWatchedNames[] = {
    CalendarPreferencesNotification_CalendarsExcludedFromNotifications,
    CalendarPreferencesNotification_SelectedCalendarsChanged,
    CalendarPreferencesNotification_WeekStart,
    CalendarPreferencesNotification_ShowWeekNumbers,
    CalendarPreferencesNotification_ShowDebugGridOverlay,
    CalendarPreferencesNotification_ImmediateAlarmCreation,
    CalendarPreferencesNotification_ViewedTimeZoneAutomatic,
    CalendarPreferencesNotification_RequestSyncOnApplicationLaunch,
    CalendarPreferencesNotification_DrawDebugViewColors,
    CalendarPreferencesNotification_EventsInPhoneMonthView,
};

struct SharedPreferences {
    const Ref<CalendarPreferences> preferences = make<CalendarPreferences>();
};

bool isListed(const std::string& identifier, const std::vector<std::string>& identifiers)
{
    return std::ranges::find(identifiers, identifier) != identifiers.end();
}

} // namespace

Ref<CalendarPreferences> CalendarPreferences::sharedPreferences()
{
    return Environment::current().shared<SharedPreferences>().preferences;
}

CalendarPreferences::CalendarPreferences()
{
    for (const char* name : kWatchedNames) {
        _observations.push_back(SystemNotificationCenter::shared().addObserver(
            name, SuspensionBehavior::Drop, weakly(this, &CalendarPreferences::_preferenceChangedExternally)));
    }
}

std::optional<int> CalendarPreferences::weekStart() const
{
    return _domain.value(kWeekStartKey).asInt();
}

void CalendarPreferences::setWeekStart(std::optional<int> weekday)
{
    _setPreference(kWeekStartKey, weekday, CalendarPreferencesNotification_WeekStart);
}

int CalendarPreferences::lastViewMode() const
{
    return _domain.value(kLastViewModeKey).asInt().value_or(-1);
}

void CalendarPreferences::setLastViewMode(std::optional<int> mode)
{
    _setPreference(kLastViewModeKey, mode);
}

std::optional<AbsoluteTime> CalendarPreferences::lastViewedDate() const
{
    return _domain.value(kLastViewedDateKey).asNumber();
}

void CalendarPreferences::setLastViewedDate(std::optional<AbsoluteTime> time)
{
    _setPreference(kLastViewedDateKey, time);
}

std::optional<AbsoluteTime> CalendarPreferences::lastSuspendTime() const
{
    return _domain.value(kLastSuspendTimeKey).asNumber();
}

void CalendarPreferences::setLastSuspendTime(std::optional<AbsoluteTime> time)
{
    _setPreference(kLastSuspendTimeKey, time);
}

std::optional<Date> CalendarPreferences::simulatedCurrentDate() const
{
    const auto time = _domain.value(kSimulatedCurrentDateKey).asNumber();
    return time ? std::optional(Date(*time)) : std::nullopt;
}

void CalendarPreferences::setSimulatedCurrentDate(std::optional<Date> date)
{
    _setPreference(kSimulatedCurrentDateKey, date ? Value(date->absoluteTime()) : Value());
}

std::optional<std::string> CalendarPreferences::searchString() const
{
    return _domain.value(kSearchStringKey).asString();
}

void CalendarPreferences::setSearchString(const std::optional<std::string>& text)
{
    _setPreference(kSearchStringKey, text);
}

bool CalendarPreferences::showWeekNumbers() const
{
    return _domain.boolValue(kShowWeekNumbersKey, false);
}

void CalendarPreferences::setShowWeekNumbers(bool value)
{
    _setPreference(kShowWeekNumbersKey, value, CalendarPreferencesNotification_ShowWeekNumbers);
}

bool CalendarPreferences::showDebugGridOverlay() const
{
    return _domain.boolValue(kShowDebugGridOverlayKey, false);
}

void CalendarPreferences::setShowDebugGridOverlay(bool value)
{
    _setPreference(kShowDebugGridOverlayKey, value, CalendarPreferencesNotification_ShowDebugGridOverlay);
}

bool CalendarPreferences::immediateAlarmCreation() const
{
    return _domain.boolValue(kImmediateAlarmCreationKey, false);
}

void CalendarPreferences::setImmediateAlarmCreation(bool value)
{
    _setPreference(kImmediateAlarmCreationKey, value, CalendarPreferencesNotification_ImmediateAlarmCreation);
}

bool CalendarPreferences::viewedTimeZoneAutomatic() const
{
    return _domain.boolValue(kCalTimeZonePrefAutoKey, true);
}

void CalendarPreferences::setViewedTimeZoneAutomatic(bool value)
{
    _setPreference(kCalTimeZonePrefAutoKey, value, CalendarPreferencesNotification_ViewedTimeZoneAutomatic);
}

bool CalendarPreferences::requestSyncOnApplicationLaunch() const
{
    return _domain.boolValue(kRequestSyncOnApplicationLaunchKey, true);
}

void CalendarPreferences::setRequestSyncOnApplicationLaunch(bool value)
{
    _setPreference(kRequestSyncOnApplicationLaunchKey, value,
                   CalendarPreferencesNotification_RequestSyncOnApplicationLaunch);
}

bool CalendarPreferences::drawDebugViewColors() const
{
    return _domain.boolValue(kDrawDebugViewColorsKey, false);
}

void CalendarPreferences::setDrawDebugViewColors(bool value)
{
    _setPreference(kDrawDebugViewColorsKey, value, CalendarPreferencesNotification_DrawDebugViewColors);
}

bool CalendarPreferences::usePickerStyleInlineEditorMenus() const
{
    return _domain.boolValue(kUsePickerStyleInlineEditorMenusKey, false);
}

void CalendarPreferences::setUsePickerStyleInlineEditorMenus(bool value)
{
    _setPreference(kUsePickerStyleInlineEditorMenusKey, value);
}

bool CalendarPreferences::hideCalendarsInNCTodayView() const
{
    return _domain.boolValue(kHideCalendarsInNCTodayViewKey, false);
}

void CalendarPreferences::setHideCalendarsInNCTodayView(bool value)
{
    _setPreference(kHideCalendarsInNCTodayViewKey, value);
}

bool CalendarPreferences::showEventsInPhoneMonthView() const
{
    return _domain.boolValue(kShowEventsInPhoneMonthViewKey, true);
}

void CalendarPreferences::setShowEventsInPhoneMonthView(bool value)
{
    _setPreference(kShowEventsInPhoneMonthViewKey, value, CalendarPreferencesNotification_EventsInPhoneMonthView);
}

std::vector<std::string> CalendarPreferences::calendarUUIDsExcludedFromNotifications() const
{
    return _domain.value(kExcludedCalendarsKey).asStrings().value_or(std::vector<std::string>());
}

void CalendarPreferences::setCalendarUUIDsExcludedFromNotifications(const std::vector<std::string>& identifiers)
{
    _setPreference(kExcludedCalendarsKey, identifiers,
                   CalendarPreferencesNotification_CalendarsExcludedFromNotifications);
}

std::vector<std::string>
CalendarPreferences::deselectedCalendarIDsFromCalendars(const std::vector<std::string>& allIdentifiers) const
{
    if (auto deselected = _domain.value(kDeselectedCalendarsKey).asStrings())
        return std::move(*deselected);

    const auto selected = _domain.value(kViewedCalendarsKey).asStrings();
    if (!selected)
        return {};
    std::vector<std::string> others = allIdentifiers;
    std::erase_if(others, [&selected](const std::string& identifier) { return isListed(identifier, *selected); });
    return others;
}

void CalendarPreferences::setDeselectedCalendarIDs(const std::vector<std::string>& identifiers)
{
    _setPreference(kDeselectedCalendarsKey, identifiers, CalendarPreferencesNotification_SelectedCalendarsChanged);
}

ZvCalendarSet CalendarPreferences::notificationEnabledCalendarsFromEventStoreEntityType(const Ref<ZvEventStore>& store,
                                                                                        EntityType type) const
{
    const std::vector<std::string> excluded = calendarUUIDsExcludedFromNotifications();
    ZvCalendarSet enabled;
    for (const Ref<ZvCalendar>& calendar : store->calendarsForEntityType(type)) {
        if (!isListed(calendar->calendarIdentifier(), excluded))
            enabled.insert(calendar);
    }
    return enabled;
}

void CalendarPreferences::setNotificationEnabledCalendarsUsingEventStoreEntityType(const ZvCalendarSet& calendars,
                                                                                   const Ref<ZvEventStore>& store,
                                                                                   EntityType type)
{
    std::vector<std::string> excluded;
    for (const Ref<ZvCalendar>& calendar : store->calendarsForEntityType(type)) {
        if (!calendars.contains(calendar))
            excluded.push_back(calendar->calendarIdentifier());
    }
    setCalendarUUIDsExcludedFromNotifications(excluded);
}

bool CalendarPreferences::areAllCalendarsNotificationEnabledInEventStore(const Ref<ZvEventStore>& store) const
{
    return notificationEnabledCalendarsFromEventStoreEntityType(store, EntityType::Event).size() ==
           store->calendarsForEntityType(EntityType::Event).size();
}

void CalendarPreferences::_setPreference(const char* key, const Value& value, const char* notificationName)
{
    _domain.setValue(key, value);
    _preferenceChangedInternally(notificationName);
}

void CalendarPreferences::_preferenceChangedInternally(const char* name)
{
    if (name)
        SystemNotificationCenter::shared().post(name);
}

void CalendarPreferences::_preferenceChangedExternally(const std::string& name)
{
    _domain.synchronize();
    NotificationCenter::defaultCenter().post(name);
}

} // namespace vesprane
