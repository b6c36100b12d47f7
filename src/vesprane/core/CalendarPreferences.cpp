/*
 * Stores the calendar application's settings in one preferences domain and carries news of changes
 * between processes. Typed setters end in _writePreference, which stores the value, synchronizes
 * if told to, and then posts the setting's notification, if it has one, system-wide. The
 * constructor's observers receive such posts, including this process's own, and pass them to the
 * shared object, which synchronizes and repeats the name on the local notification center. Local
 * listeners are therefore reached by that round trip and not by the setter itself.
 */
#include "vesprane/core/CalendarPreferences.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/tallix/Tallix.h"

#include <algorithm>

namespace vesprane {
namespace {

// These strings are the stored format: if one is changed, values saved earlier are no longer found
// and the setting reads as its default.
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

// The wrapper gives Environment a type to build and keep, so users of one environment share a
// single preferences object and its one set of observers.
struct SharedPreferences {
    const Ref<CalendarPreferences> preferences = make<CalendarPreferences>();
};

bool isListed(const std::string& identifier, const std::vector<std::string>& identifiers)
{
    return std::ranges::find(identifiers, identifier) != identifiers.end();
}

} // namespace

void CalendarPreferenceChanged(const std::string& name)
{
    CalendarPreferences::sharedPreferences()->_preferenceChangedExternally(name);
}

Ref<CalendarPreferences> CalendarPreferences::sharedPreferences()
{
    return Environment::current().shared<SharedPreferences>().preferences;
}

CalendarPreferences::CalendarPreferences()
{
    // The callback captures no object and looks up the shared one when a change arrives. The
    // subscriptions are kept in _observations for as long as this object lives. A second instance
    // would register the same names again, and the shared one would then repeat each change twice.
    for (const char* name : kWatchedNames) {
        _observations.push_back(SystemNotificationCenter::shared().addObserver(
            name, SuspensionBehavior::Drop, [](const std::string& changed) { CalendarPreferenceChanged(changed); }));
    }
}

std::optional<int> CalendarPreferences::weekStart() const
{
    // The number is read as a double and Value turns it into an int; where that gives nothing, the
    // setting counts as unset.
    const auto weekday = _getNumberPreference(kWeekStartKey);
    return weekday ? Value(*weekday).asInt() : std::nullopt;
}

void CalendarPreferences::setWeekStart(std::optional<int> weekday)
{
    _setPreferenceNumberNotificationName(kWeekStartKey, weekday, CalendarPreferencesNotification_WeekStart);
}

int CalendarPreferences::lastViewMode() const
{
    // The two -1 defaults cover different cases: a missing number, and a number that does not come
    // out as an int.
    return Value(_getNumberPreferenceWithDefaultValue(kLastViewModeKey, -1)).asInt().value_or(-1);
}

void CalendarPreferences::setLastViewMode(std::optional<int> mode)
{
    // With nullptr for the name the number is saved without telling anyone, so another process
    // sees it only when it reads the setting itself.
    _setPreferenceNumberNotificationName(kLastViewModeKey, mode, nullptr);
}

std::optional<AbsoluteTime> CalendarPreferences::lastViewedDate() const
{
    return _getNumberPreference(kLastViewedDateKey);
}

void CalendarPreferences::setLastViewedDate(std::optional<AbsoluteTime> time)
{
    _setPreferenceNumberNotificationName(kLastViewedDateKey, time, nullptr);
}

std::optional<AbsoluteTime> CalendarPreferences::lastSuspendTime() const
{
    return _getNumberPreference(kLastSuspendTimeKey);
}

void CalendarPreferences::setLastSuspendTime(std::optional<AbsoluteTime> time)
{
    _setPreferenceNumberNotificationName(kLastSuspendTimeKey, time, nullptr);
}

std::optional<Date> CalendarPreferences::simulatedCurrentDate() const
{
    const auto time = _getNumberPreference(kSimulatedCurrentDateKey);
    return time ? std::optional(Date(*time)) : std::nullopt;
}

void CalendarPreferences::setSimulatedCurrentDate(std::optional<Date> date)
{
    _setPreferenceNumberNotificationName(kSimulatedCurrentDateKey,
                                         date ? std::optional(date->absoluteTime()) : std::nullopt, nullptr);
}

std::optional<std::string> CalendarPreferences::searchString() const
{
    return _getStringPreference(kSearchStringKey);
}

void CalendarPreferences::setSearchString(const std::optional<std::string>& text)
{
    _setPreferenceStringValueNotificationNameForceSync(kSearchStringKey, text, nullptr, true);
}

bool CalendarPreferences::showWeekNumbers() const
{
    return _getPreferenceDefaultBoolValue(kShowWeekNumbersKey, false);
}

void CalendarPreferences::setShowWeekNumbers(bool value)
{
    _setPreferenceBoolValueNotificationName(kShowWeekNumbersKey, value,
                                            CalendarPreferencesNotification_ShowWeekNumbers);
}

bool CalendarPreferences::showDebugGridOverlay() const
{
    return _getPreferenceDefaultBoolValue(kShowDebugGridOverlayKey, false);
}

void CalendarPreferences::setShowDebugGridOverlay(bool value)
{
    _setPreferenceBoolValueNotificationName(kShowDebugGridOverlayKey, value,
                                            CalendarPreferencesNotification_ShowDebugGridOverlay);
}

bool CalendarPreferences::immediateAlarmCreation() const
{
    return _getPreferenceDefaultBoolValue(kImmediateAlarmCreationKey, false);
}

void CalendarPreferences::setImmediateAlarmCreation(bool value)
{
    _setPreferenceBoolValueNotificationName(kImmediateAlarmCreationKey, value,
                                            CalendarPreferencesNotification_ImmediateAlarmCreation);
}

bool CalendarPreferences::viewedTimeZoneAutomatic() const
{
    // A missing value reads as true here, unlike the flags above, so the time zone is automatic
    // until false is stored. The key is not among the constants of this file.
    return _getPreferenceDefaultBoolValue(kCalTimeZonePrefAutoKey, true);
}

void CalendarPreferences::setViewedTimeZoneAutomatic(bool value)
{
    _setPreferenceBoolValueNotificationName(kCalTimeZonePrefAutoKey, value,
                                            CalendarPreferencesNotification_ViewedTimeZoneAutomatic);
}

bool CalendarPreferences::requestSyncOnApplicationLaunch() const
{
    return _getPreferenceDefaultBoolValue(kRequestSyncOnApplicationLaunchKey, true);
}

void CalendarPreferences::setRequestSyncOnApplicationLaunch(bool value)
{
    _setPreferenceBoolValueNotificationName(kRequestSyncOnApplicationLaunchKey, value,
                                            CalendarPreferencesNotification_RequestSyncOnApplicationLaunch);
}

bool CalendarPreferences::drawDebugViewColors() const
{
    return _getPreferenceDefaultBoolValue(kDrawDebugViewColorsKey, false);
}

void CalendarPreferences::setDrawDebugViewColors(bool value)
{
    _setPreferenceBoolValueNotificationName(kDrawDebugViewColorsKey, value,
                                            CalendarPreferencesNotification_DrawDebugViewColors);
}

bool CalendarPreferences::usePickerStyleInlineEditorMenus() const
{
    return _getPreferenceDefaultBoolValue(kUsePickerStyleInlineEditorMenusKey, false);
}

void CalendarPreferences::setUsePickerStyleInlineEditorMenus(bool value)
{
    _setPreferenceBoolValueNotificationName(kUsePickerStyleInlineEditorMenusKey, value, nullptr);
}

bool CalendarPreferences::hideCalendarsInNCTodayView() const
{
    return _getPreferenceDefaultBoolValue(kHideCalendarsInNCTodayViewKey, false);
}

void CalendarPreferences::setHideCalendarsInNCTodayView(bool value)
{
    _setPreferenceBoolValueNotificationName(kHideCalendarsInNCTodayViewKey, value, nullptr);
}

bool CalendarPreferences::showEventsInPhoneMonthView() const
{
    return _getPreferenceDefaultBoolValue(kShowEventsInPhoneMonthViewKey, true);
}

void CalendarPreferences::setShowEventsInPhoneMonthView(bool value)
{
    _setPreferenceBoolValueNotificationName(kShowEventsInPhoneMonthViewKey, value,
                                            CalendarPreferencesNotification_EventsInPhoneMonthView);
}

std::vector<std::string> CalendarPreferences::calendarUUIDsExcludedFromNotifications() const
{
    return _getPreferenceDefaultArrayValue(kExcludedCalendarsKey, {});
}

void CalendarPreferences::setCalendarUUIDsExcludedFromNotifications(const std::vector<std::string>& identifiers)
{
    _setPreferenceArrayValueNotificationNameForceSync(
        kExcludedCalendarsKey, identifiers, CalendarPreferencesNotification_CalendarsExcludedFromNotifications, true);
}

// Uses the newer list if there is one and ignores allIdentifiers then. Otherwise it turns the
// older list of selected calendars around: with A, B and C in allIdentifiers and A and B viewed,
// the result is C. A calendar D added since would also come out as deselected, because the older
// list does not name it. With neither list nothing is deselected.
std::vector<std::string>
CalendarPreferences::deselectedCalendarIDsFromCalendars(const std::vector<std::string>& allIdentifiers) const
{
    // The optional is tested, not the size, so an empty stored list means that everything is
    // selected and does not fall through to the older form.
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
    _setPreferenceArrayValueNotificationNameForceSync(kDeselectedCalendarsKey, identifiers,
                                                      CalendarPreferencesNotification_SelectedCalendarsChanged, true);
}

ZvCalendarSet CalendarPreferences::notificationEnabledCalendarsFromEventStoreEntityType(const Ref<ZvEventStore>& store,
                                                                                        EntityType type) const
{
    // A calendar is enabled unless listed, so with B excluded out of A, B and C the set holds A
    // and C. Listed identifiers that the store does not know have no effect.
    const std::vector<std::string> excluded = calendarUUIDsExcludedFromNotifications();
    ZvCalendarSet enabled;
    for (const Ref<ZvCalendar>& calendar : store->calendarsForEntityType(type)) {
        if (!isListed(calendar->calendarIdentifier(), excluded))
            enabled.insert(calendar);
    }
    return enabled;
}

// Turns the chosen set into exclusions. Say the store has A, B and C of this type, the choice is
// A, and the stored list holds B and R, a calendar of the other type. B and C are excluded first;
// then the old list is gone through, where B is skipped as one of this type and R is kept. The
// list written is B, C, R.
void CalendarPreferences::setNotificationEnabledCalendarsUsingEventStoreEntityType(const ZvCalendarSet& calendars,
                                                                                   const Ref<ZvEventStore>& store,
                                                                                   EntityType type)
{
    // By identifier, so that calendars of another store object of the same database count as well.
    std::vector<std::string> enabled;
    for (const Ref<ZvCalendar>& calendar : calendars) {
        if (calendar)
            enabled.push_back(calendar->calendarIdentifier());
    }
    std::vector<std::string> ofThisType;
    std::vector<std::string> excluded;
    for (const Ref<ZvCalendar>& calendar : store->calendarsForEntityType(type)) {
        // Chosen calendars are noted too, because the loop below must drop their old entries: with
        // only the excluded ones noted, a calendar just switched on would stay silenced by the old
        // list.
        ofThisType.push_back(calendar->calendarIdentifier());
        if (!isListed(calendar->calendarIdentifier(), enabled))
            excluded.push_back(calendar->calendarIdentifier());
    }
    // The one list also silences the calendars of the other entity type, which this choice does not touch.
    for (const std::string& identifier : calendarUUIDsExcludedFromNotifications()) {
        // The first test lets the new choice override old entries, the second drops repeats within
        // the old list. An identifier that the store no longer has passes the first and stays
        // excluded.
        if (!isListed(identifier, ofThisType) && !isListed(identifier, excluded))
            excluded.push_back(identifier);
    }
    setCalendarUUIDsExcludedFromNotifications(excluded);
}

bool CalendarPreferences::areAllCalendarsNotificationEnabledInEventStore(const Ref<ZvEventStore>& store) const
{
    // Comparing counts is enough because the enabled calendars are picked from the same list. A
    // store with no event calendars gives 0 and 0, hence true. Calendars of other entity types are
    // not looked at.
    return notificationEnabledCalendarsFromEventStoreEntityType(store, EntityType::Event).size() ==
           store->calendarsForEntityType(EntityType::Event).size();
}

void CalendarPreferences::_synchronizePreferences() const
{
    _domain.synchronize();
}

void CalendarPreferences::_preferenceChangedExternally(const std::string& name)
{
    if (name.empty())
        return;
    // What the other process wrote is read before anyone hears of it.
    _synchronizePreferences();
    // Same name, different center: the local one reaches listeners in this process and does not go
    // back to the system one, so the repeat starts no loop.
    NotificationCenter::defaultCenter().post(name);
}

// Posts only system-wide. Posting on the local center here as well would make this process's
// listeners hear a watched change twice, since the observers also receive its own post.
void CalendarPreferences::_preferenceChangedInternally(const char* name)
{
    if (name && *name)
        SystemNotificationCenter::shared().post(name);
}

// The common end of the setters. Where a write is synchronized, that must come before the
// notification, since a receiver may read the setting in answer to it. An empty key writes nothing
// and posts nothing. A Value made from an empty optional removes the setting.
void CalendarPreferences::_writePreference(std::string_view key, const Value& value, const char* notificationName,
                                           bool synchronize)
{
    if (key.empty())
        return;
    _domain.setValue(key, value);
    if (synchronize)
        _synchronizePreferences();
    _preferenceChangedInternally(notificationName);
}

std::optional<double> CalendarPreferences::_getNumberPreference(std::string_view key) const
{
    return key.empty() ? std::nullopt : _domain.value(key).asNumber();
}

double CalendarPreferences::_getNumberPreferenceWithDefaultValue(std::string_view key, double defaultValue) const
{
    return _getNumberPreference(key).value_or(defaultValue);
}

void CalendarPreferences::_setPreferenceNumberNotificationName(std::string_view key, std::optional<double> number,
                                                               const char* notificationName)
{
    _writePreference(key, number, notificationName, true);
}

bool CalendarPreferences::_getPreferenceDefaultBoolValue(std::string_view key, bool defaultValue) const
{
    return key.empty() ? defaultValue : _domain.boolValue(key, defaultValue);
}

void CalendarPreferences::_setPreferenceBoolValueNotificationName(std::string_view key, bool value,
                                                                  const char* notificationName)
{
    // Passing false leaves the write to the store's own timing; the notification still goes out at
    // once.
    _writePreference(key, value, notificationName, false);
}

std::vector<std::string>
CalendarPreferences::_getPreferenceDefaultArrayValue(std::string_view key, std::vector<std::string> defaultValue) const
{
    if (key.empty())
        return defaultValue;
    return _domain.value(key).asStrings().value_or(std::move(defaultValue));
}

void CalendarPreferences::_setPreferenceArrayValueNotificationNameForceSync(
    std::string_view key, const std::optional<std::vector<std::string>>& values, const char* notificationName,
    bool forceSync)
{
    // An empty optional removes the setting, while an empty vector is stored as a list with
    // nothing in it; for the deselected calendars the two read differently.
    _writePreference(key, values, notificationName, forceSync);
}

std::optional<std::string> CalendarPreferences::_getStringPreference(std::string_view key) const
{
    return key.empty() ? std::nullopt : _domain.value(key).asString();
}

void CalendarPreferences::_setPreferenceStringValueNotificationNameForceSync(std::string_view key,
                                                                             const std::optional<std::string>& text,
                                                                             const char* notificationName,
                                                                             bool forceSync)
{
    _writePreference(key, text, notificationName, forceSync);
}

} // namespace vesprane
