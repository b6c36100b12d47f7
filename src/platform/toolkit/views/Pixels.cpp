/*
 * Converts between points and pixels with the current environment's screen scale.
 */
#include "platform/toolkit/views/Pixels.h"

#include "platform/foundation/Environment.h"

#include <cmath>

namespace toolkit {

float roundToPixel(float length)
{
    const float scale = foundation::Environment::current().screenScale();
    // At a scale of 2, 1.3 points become 2.6 pixels, round to 3 and give 1.5.
    return std::round(length * scale) / scale;
}

float hairlineWidth()
{
    return 1 / foundation::Environment::current().screenScale();
}

} // namespace toolkit
