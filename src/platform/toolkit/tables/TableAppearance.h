#pragma once

#include "platform/graphics/Image.h"
#include "platform/toolkit/Prelude.h"

namespace toolkit {

/// The distance of a row's text from its left and right edges.
constexpr float kTableMargin = 15;
constexpr float kStandardRowHeight = 44;

/// The background of a selected row.
Color tableSelectionColor();

/// For lists that draw their own headers, in light text. It is as high as a plain table's headers.
Ref<Image> tableSectionHeaderBackgroundImage(bool opaque);
/// For lists that draw their own rows; stretches to any size.
Ref<Image> tableSelectionBackgroundImage();

} // namespace toolkit
