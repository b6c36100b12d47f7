#pragma once

#include "platform/tallix/Prelude.h"
#include "platform/toolkit/Prelude.h"

/// What the device offers the screens; each service has a local default that a host can replace.
namespace services {

using namespace tallix;
using namespace toolkit;

} // namespace services
