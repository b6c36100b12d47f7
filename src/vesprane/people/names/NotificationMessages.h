#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

#include <optional>
#include <string>

// The news of shared calendars, in words.
namespace vesprane {

/// The sender's name, or else "someone".
std::string CalDisplayStringForNotificationIdentity(const Ref<ZvCalendarNotification>& notification, bool capitalized);

/// "Ada Brook joined this calendar."
std::string CalMessageStringForInviteReply(const Ref<ZvCalendarNotification>& notification);

/// "Time changed to 3 PM by Ada Brook"; nothing for a kind of change that is not known.
std::optional<std::string> CalMessageStringForResourceChangeNotification(const Ref<ZvCalendarNotification>& change);

} // namespace vesprane
