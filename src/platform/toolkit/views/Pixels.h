#pragma once

namespace toolkit {

/// The nearest length that is a whole number of the screen's pixels.
float roundToPixel(float length);
/// The thickness of a line of one pixel, in points.
float hairlineWidth();

} // namespace toolkit
