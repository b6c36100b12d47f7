#pragma once

#include "platform/graphics/Image.h"
#include "platform/toolkit/Prelude.h"

namespace toolkit {

/// How many pixels a shadow with that blur reaches beyond its shape.
float shadowSpread(float blur);

/// The shadow of a rounded rectangle, as an image to stretch over the rectangle grown by the spread. All lengths are
/// in pixels, and the image has one pixel to the point.
Ref<Image> shadowImage(Size size, float cornerRadius, float blur, const Color& color);

} // namespace toolkit
