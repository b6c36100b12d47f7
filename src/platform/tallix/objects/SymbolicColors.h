#pragma once

#include "platform/tallix/Prelude.h"

#include <map>

namespace tallix {

inline constexpr const char* kSymbolicColorRed = "red";
inline constexpr const char* kSymbolicColorOrange = "orange";
inline constexpr const char* kSymbolicColorYellow = "yellow";
inline constexpr const char* kSymbolicColorGreen = "green";
inline constexpr const char* kSymbolicColorBlue = "blue";
inline constexpr const char* kSymbolicColorPurple = "purple";
inline constexpr const char* kSymbolicColorBrown = "brown";

/// The colour of each of the seven names, as "#RRGGBB".
const std::map<std::string, std::string>& ZvSymbolicColorToRGBMapping();

} // namespace tallix
