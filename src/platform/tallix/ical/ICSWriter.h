#pragma once

#include "platform/tallix/recurrence/Family.h"

namespace tallix {

/// An event with its detached occurrences as an iCalendar file, from which `readICS` gets the same values back.
std::string writeICS(const Family& family);
/// Several in one file.
std::string writeICS(const std::vector<Family>& families);

} // namespace tallix
