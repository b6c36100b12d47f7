#pragma once

#include "platform/foundation/Object.h"

/// Geometry, colours, fonts, text layout, images and drawing.
namespace graphics {

using namespace foundation;

} // namespace graphics
