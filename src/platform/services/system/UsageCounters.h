#pragma once

#include "platform/services/Prelude.h"

#include <cstdint>
#include <string>

namespace services {

/// Adds `value` to the counter `key` of the device's usage statistics, which a person may have chosen to share.
/// `OptionalLibrary::UsageCounters` exports it under `kUsageCounterAddValueForScalarKey`. No library is installed by
/// default, so nothing is counted until a host installs one.
using UsageCounterAddValueForScalarKey = void(const std::string& key, std::int64_t value);

inline constexpr const char* kUsageCounterAddValueForScalarKey = "addValueForScalarKey";

} // namespace services
