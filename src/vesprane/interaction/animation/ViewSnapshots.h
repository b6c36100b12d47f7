#pragma once

#include "platform/toolkit/controls/ImageView.h"
#include "vesprane/core/Prelude.h"

// Still pictures of views, also of hidden ones. A null view or image gives null.
namespace vesprane {

/// An opaque picture has white behind the view.
Ref<Image> captureImageFromView(const Ref<View>& view, bool opaque);

/// Shows a part of the image, with that part as its frame.
Ref<ImageView> createImageViewFromImage(const Ref<Image>& image, const Rect& rect);
Ref<ImageView> createImageViewFromView(const Ref<View>& view, const Rect& rect, bool opaque);

/// A view with the other's bounds as its frame, which shows a rectangle of it as it would be drawn now.
Ref<View> createSnapshotFromView(const Ref<View>& view, const Rect& rect, bool opaque);

} // namespace vesprane
