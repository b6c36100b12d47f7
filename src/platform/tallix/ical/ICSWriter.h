#pragma once

#include "platform/tallix/recurrence/Family.h"

namespace tallix {

/// Events with their detached occurrences as one iCalendar file, from which `readICS` gets the same values back.
std::string writeICS(const std::vector<Family>& families);

} // namespace tallix
