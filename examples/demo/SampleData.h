#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

namespace demo {

using namespace vesprane;

/// The store of the current environment.
Ref<ZvEventStore> openSampleStore();

} // namespace demo
