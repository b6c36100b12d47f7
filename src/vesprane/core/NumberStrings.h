#pragma once

#include "vesprane/core/Prelude.h"

namespace vesprane {

/// In the current locale's digits and separators.
std::string CalLocalizedStringForNumber(double number);
std::string CalLocalizedStringForInteger(long integer);

} // namespace vesprane
