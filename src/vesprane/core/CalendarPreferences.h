#pragma once

#include "platform/foundation/Preferences.h"
#include "platform/foundation/Subscription.h"
#include "platform/tallix/objects/ZvCalendarSet.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

inline constexpr const char* kCalendarPreferencesDomain = "com.norvale.tidewell";

// Posted in every process, the writing one too, shortly after a setting has changed.
inline constexpr const char* CalendarPreferencesNotification_CalendarsExcludedFromNotifications =
    "com.norvale.tidewell.preference.notification.calendarsExcludedFromNotifications";
inline constexpr const char* CalendarPreferencesNotification_SelectedCalendarsChanged =
    "com.norvale.tidewell.preference.notification.selectedCalendarsChanged";
inline constexpr const char* CalendarPreferencesNotification_RequestSyncOnApplicationLaunch =
    "com.norvale.tidewell.preference.notification.requestSyncOnApplicationLaunch";
inline constexpr const char* CalendarPreferencesNotification_ShowWeekNumbers =
    "com.norvale.tidewell.preference.notification.showweeknumbers";
inline constexpr const char* CalendarPreferencesNotification_ViewedTimeZoneAutomatic =
    "com.norvale.tidewell.preference.notification.viewedTimeZoneAutomatic";
inline constexpr const char* CalendarPreferencesNotification_DrawDebugViewColors =
    "com.norvale.tidewell.preference.notification.drawDebugViewColors";
inline constexpr const char* CalendarPreferencesNotification_ShowDebugGridOverlay =
    "com.norvale.tidewell.preference.notification.showDebugGridOverlay";
inline constexpr const char* CalendarPreferencesNotification_ImmediateAlarmCreation =
    "com.norvale.tidewell.preference.notification.immediateAlarmCreation";
inline constexpr const char* CalendarPreferencesNotification_EventsInPhoneMonthView =
    "com.norvale.tidewell.preference.notification.eventsInMonthView";
inline constexpr const char* CalendarPreferencesNotification_WeekStart =
    "com.norvale.tidewell.preference.notification.weekStart";

/// The calendar application's settings. One that is missing or of the wrong type reads as its default, and setting
/// nothing removes one. Usable from any thread.
class CalendarPreferences final : public Object {
public:
    static Ref<CalendarPreferences> sharedPreferences();

    CalendarPreferences();

    /// 1 is Sunday and 7 is Saturday; nothing leaves it to the locale.
    std::optional<int> weekStart() const;
    void setWeekStart(std::optional<int> weekday);

    /// The application gives the number its meaning; -1 when none was stored.
    int lastViewMode() const;
    void setLastViewMode(std::optional<int> mode);
    std::optional<AbsoluteTime> lastViewedDate() const;
    void setLastViewedDate(std::optional<AbsoluteTime> time);
    std::optional<AbsoluteTime> lastSuspendTime() const;
    void setLastSuspendTime(std::optional<AbsoluteTime> time);

    /// A day that stands in for today, from the next time that today is worked out.
    std::optional<Date> simulatedCurrentDate() const;
    void setSimulatedCurrentDate(std::optional<Date> date);

    std::optional<std::string> searchString() const;
    void setSearchString(const std::optional<std::string>& text);

    bool showWeekNumbers() const;
    void setShowWeekNumbers(bool value);
    bool showDebugGridOverlay() const;
    void setShowDebugGridOverlay(bool value);
    bool immediateAlarmCreation() const;
    void setImmediateAlarmCreation(bool value);
    bool viewedTimeZoneAutomatic() const;
    void setViewedTimeZoneAutomatic(bool value);
    bool requestSyncOnApplicationLaunch() const;
    void setRequestSyncOnApplicationLaunch(bool value);
    bool drawDebugViewColors() const;
    void setDrawDebugViewColors(bool value);
    bool usePickerStyleInlineEditorMenus() const;
    void setUsePickerStyleInlineEditorMenus(bool value);
    bool hideCalendarsInNCTodayView() const;
    void setHideCalendarsInNCTodayView(bool value);
    bool showEventsInPhoneMonthView() const;
    void setShowEventsInPhoneMonthView(bool value);

    /// Calendars are stored by those left out, so that a new one starts out selected and alerting.
    std::vector<std::string> deselectedCalendarIDsFromCalendars(const std::vector<std::string>& allIdentifiers) const;
    void setDeselectedCalendarIDs(const std::vector<std::string>& identifiers);
    std::vector<std::string> calendarUUIDsExcludedFromNotifications() const;
    void setCalendarUUIDsExcludedFromNotifications(const std::vector<std::string>& identifiers);

    ZvCalendarSet notificationEnabledCalendarsFromEventStoreEntityType(const Ref<ZvEventStore>& store,
                                                                       EntityType type) const;
    /// Replaces the whole list of exclusions, those of the other entity type too.
    void setNotificationEnabledCalendarsUsingEventStoreEntityType(const ZvCalendarSet& calendars,
                                                                  const Ref<ZvEventStore>& store, EntityType type);
    bool areAllCalendarsNotificationEnabledInEventStore(const Ref<ZvEventStore>& store) const;

private:
    friend void CalendarPreferenceChanged(const std::string& name);

    void _synchronizePreferences() const;
    void _preferenceChangedExternally(const std::string& name);
    void _preferenceChangedInternally(const char* name);
    void _writePreference(std::string_view key, const Value& value, const char* notificationName, bool synchronize);
    // Numbers are written through at once, and lists and texts when asked; flags wait for the store.
    std::optional<double> _getNumberPreference(std::string_view key) const;
    double _getNumberPreferenceWithDefaultValue(std::string_view key, double defaultValue) const;
    void _setPreferenceNumberNotificationName(std::string_view key, std::optional<double> number,
                                              const char* notificationName);
    bool _getPreferenceDefaultBoolValue(std::string_view key, bool defaultValue) const;
    void _setPreferenceBoolValueNotificationName(std::string_view key, bool value, const char* notificationName);
    std::vector<std::string> _getPreferenceDefaultArrayValue(std::string_view key,
                                                             std::vector<std::string> defaultValue) const;
    void _setPreferenceArrayValueNotificationNameForceSync(std::string_view key,
                                                           const std::optional<std::vector<std::string>>& values,
                                                           const char* notificationName, bool forceSync);
    std::optional<std::string> _getStringPreference(std::string_view key) const;
    void _setPreferenceStringValueNotificationNameForceSync(std::string_view key,
                                                            const std::optional<std::string>& text,
                                                            const char* notificationName, bool forceSync);

    const Preferences _domain{kCalendarPreferencesDomain};
    std::vector<Subscription> _observations;
};

/// Hears a setting's name from any process, and hands it to the shared object, which repeats it here.
void CalendarPreferenceChanged(const std::string& name);

} // namespace vesprane
