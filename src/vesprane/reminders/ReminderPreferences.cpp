#include "vesprane/reminders/ReminderPreferences.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Preferences.h"
#include "vesprane/core/Prelude.h"

#include <cmath>

namespace vesprane {
namespace {

/// A prompt comes back at most once in this time.
constexpr TimeInterval kPromptInterval = 604800;

/// In whole seconds, so that a week later is a week later to the second.
Date now()
{
    return Date(std::floor(Environment::current().now().absoluteTime()));
}

} // namespace

bool CalReminderPromptIsDue(std::string_view lastSeenKey)
{
    const auto lastSeen = Preferences(kRemindersPreferenceDomain).value(lastSeenKey).asDate();
    return !lastSeen || now() - *lastSeen >= kPromptInterval;
}

void CalReminderPromptWasShown(std::string_view lastSeenKey)
{
    const Preferences preferences(kRemindersPreferenceDomain);
    preferences.setValue(lastSeenKey, now());
    preferences.synchronize();
}

} // namespace vesprane
