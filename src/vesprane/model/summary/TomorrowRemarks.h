#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

#include <vector>

namespace vesprane {

/// The sentence with the first remark that suits tomorrow's events and was not made on both of the last two days, if
/// there is one. The days on which each was made are kept in the host's preferences.
std::string withRemarkOnTomorrow(const std::string& sentence, const std::vector<Ref<ZvEvent>>& events);

} // namespace vesprane
