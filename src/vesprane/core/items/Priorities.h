#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// What the screens make of the store's priorities, which run from 1, the highest, to 9, with 0 for none.
enum class PriorityLevel { None = 0, Low = 1, Medium = 2, High = 3 };

PriorityLevel CalPriorityLevelForPriority(int priority);

/// Lists of a groupware account show only high priorities.
PriorityLevel CalPriorityLevelForReminderInList(const Ref<ZvReminder>& reminder);

int CalDefaultPriorityForPriorityLevel(PriorityLevel level);
std::string CalStringForPriorityLevel(PriorityLevel level);

} // namespace vesprane
