#pragma once

#include "platform/foundation/Object.h"

/// The event store.
namespace tallix {

using namespace foundation;

} // namespace tallix
