#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "vesprane/core/Prelude.h"

#include <string_view>

// Lengths on the screen's pixel grid.
namespace vesprane {

/// Halves go away from zero.
float CalRoundToScreenScale(float value);
float CalFloorToScreenScale(float value);
float CalCeilToScreenScale(float value);

/// Origin and size are treated apart, so the far edges may move by more than a rounding.
Rect CalRoundRectToScreenScale(const Rect& rect);
Rect CalFloorRectToScreenScale(const Rect& rect);
Point CalRoundPointToScreenScale(Point point);

/// The sideways nudge that makes a number with a narrow "1" at one end look centred. It is the same for every font.
float CalOffsetToCenterNumberWithFont(std::string_view text, const Font& font);

} // namespace vesprane
