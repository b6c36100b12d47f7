#pragma once

#include "platform/graphics/private/CairoHandles.h"
#include "platform/toolkit/Prelude.h"

#include <vector>

namespace toolkit {

/// A set of pixels. Its rectangles are in pixels and have whole coordinates.
class Region {
public:
    explicit Region(const Rect& rect = {});

    bool isEmpty() const;
    Rect extent() const;
    std::vector<Rect> rects() const;
    Region intersection(const Rect& rect) const;

    void add(const Rect& rect);
    void subtract(const Rect& rect);

private:
    Handle<cairo_region_t, cairo_region_destroy> _handle;
};

inline Rect pixelBounds(const Bitmap& bitmap)
{
    return {0, 0, static_cast<float>(bitmap.pixelWidth()), static_cast<float>(bitmap.pixelHeight())};
}

} // namespace toolkit
