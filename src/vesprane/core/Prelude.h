#pragma once

#include "platform/services/Prelude.h"

/// The calendar screens.
namespace vesprane {

using namespace services;

} // namespace vesprane
