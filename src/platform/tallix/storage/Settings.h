#pragma once

#include "platform/foundation/Preferences.h"
#include "platform/tallix/Types.h"

// The user's settings that hold for every store.
namespace tallix {

/// Posted system-wide after a setting changed.
inline constexpr const char* kSettingsChangedNotification = "com.norvale.tallix.notification.settingsChanged";

inline constexpr const char* kShowDeclinedEventsKey = "ShowDeclinedEvents";
inline constexpr const char* kDefaultTimedAlarmKey = "DefaultTimedAlarmOffset";
inline constexpr const char* kDefaultAllDayAlarmKey = "DefaultAllDayAlarmOffset";

constexpr const char* authorizationKey(EntityType type)
{
    return type == EntityType::Event ? "EventAuthorizationStatus" : "ReminderAuthorizationStatus";
}

Preferences settings();
void changeSetting(const char* key, const Value& value);

} // namespace tallix
