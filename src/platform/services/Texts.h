#pragma once

#include "platform/foundation/Bundle.h"
#include "platform/services/Prelude.h"

namespace services {

/// The string table of the services' own texts.
inline constexpr const char* kServicesTable = "Services";

} // namespace services
