#pragma once

#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Whether the host is only taking its launch picture, which must show nothing that goes stale.
bool YqShouldMakeVwForDefaultPNG();

bool CalInterfaceIsLeftToRight();

} // namespace vesprane
