/*
 * Opens the preferences anew for each use, and writes a value and posts the notification only if
 * the value differs.
 */
#include "platform/tallix/storage/Settings.h"

#include "platform/foundation/SystemNotificationCenter.h"

namespace tallix {

Preferences settings()
{
    return Preferences("com.norvale.tallix");
}

void changeSetting(const char* key, const Value& value)
{
    if (settings().value(key) == value)
        return;
    // Stored before the post, so that an observer who reads the setting finds the new value.
    settings().setValue(key, value);
    SystemNotificationCenter::shared().post(kSettingsChangedNotification);
}

} // namespace tallix
