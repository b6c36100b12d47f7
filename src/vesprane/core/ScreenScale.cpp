/*
 * Snaps lengths to whole pixels by scaling up, rounding and scaling back: at scale 2, 10.3 rounds
 * to 10.5, floors to 10 and ceils to 10.5.
 */
#include "vesprane/core/ScreenScale.h"

#include "platform/foundation/Environment.h"

#include <cmath>

namespace vesprane {
namespace {

constexpr float kLeadingOneOffset = -0.5f;
constexpr float kTrailingOneOffset = 1;

float screenScale()
{
    return Environment::current().screenScale();
}

} // namespace

float CalRoundToScreenScale(float value)
{
    return std::trunc(value) == value ? value : std::round(value * screenScale()) / screenScale();
}

float CalFloorToScreenScale(float value)
{
    const float pixels = value * screenScale();
    // A huge value can overflow to infinity when scaled; it is then returned as it came.
    return std::isfinite(pixels) ? std::floor(pixels) / screenScale() : value;
}

float CalCeilToScreenScale(float value)
{
    const float pixels = value * screenScale();
    return std::isfinite(pixels) ? std::ceil(pixels) / screenScale() : value;
}

Rect CalRoundRectToScreenScale(const Rect& rect)
{
    return {CalRoundToScreenScale(rect.x), CalRoundToScreenScale(rect.y), CalRoundToScreenScale(rect.width),
            CalRoundToScreenScale(rect.height)};
}

Rect CalFloorRectToScreenScale(const Rect& rect)
{
    return {CalFloorToScreenScale(rect.x), CalFloorToScreenScale(rect.y), CalFloorToScreenScale(rect.width),
            CalFloorToScreenScale(rect.height)};
}

Point CalRoundPointToScreenScale(Point point)
{
    return {CalRoundToScreenScale(point.x), CalRoundToScreenScale(point.y)};
}

float CalOffsetToCenterNumberWithFont(std::string_view text, const Font&)
{
    // Equal answers mean a 1 at both ends or at neither, as in "11", "1", "23" or empty text.
    // Otherwise "21" gets 1 and "12" gets -0.5, which at scale 1 rounds to -1.
    if (text.starts_with('1') == text.ends_with('1'))
        return 0;
    return CalRoundToScreenScale(text.starts_with('1') ? kLeadingOneOffset : kTrailingOneOffset);
}

} // namespace vesprane
