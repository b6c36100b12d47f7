#pragma once

#include "platform/graphics/Image.h"
#include "vesprane/core/Prelude.h"

#include <optional>

namespace vesprane {

/// The image's shape in a colour; the image itself without a colour, and null without an image.
Ref<Image> CalPaintImageWithColor(const Ref<Image>& image, const std::optional<Color>& color);

/// The image with transparent margins. A null image counts as one of no size.
Ref<Image> CalendarImageWithInset(const Ref<Image>& image, const EdgeInsets& insets);

/// A 9-point tile of stripes that rise to the right, and that continue without a seam in the tiles beside it.
Ref<Image> CalStripedImage(const Color& background, const Color& stripe, bool opaque, bool wide);

} // namespace vesprane
