#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace graphics {

/// Pixels to draw into: premultiplied 32-bit ARGB in native byte order, rows without padding.
/// A new bitmap is clear, or black when it is opaque.
class Bitmap final : public Object {
public:
    struct Surface;

    /// `size` is in points and is rounded up to whole pixels of `scale`. An opaque bitmap ignores its alpha bytes.
    Bitmap(Size size, float scale, bool opaque = false);
    ~Bitmap() override;

    Size size() const { return {_pixelWidth / _scale, _pixelHeight / _scale}; }
    float scale() const { return _scale; }
    bool isOpaque() const { return _opaque; }
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }

    const std::uint32_t* pixels() const;
    /// The colour of the pixel under a point; clear outside.
    Color colorAt(Point point) const;
    /// The colour of an area whose pixels are all the same.
    std::optional<Color> uniformColor(const Rect& area) const;
    /// The bytes of a PNG file; empty for a bitmap without pixels.
    std::string png() const;

    /// The native surface, for the platform's own drawing code; a host has no use for it.
    const Surface& surface() const { return *_surface; }

private:
    float _scale;
    bool _opaque;
    int _pixelWidth;
    int _pixelHeight;
    std::unique_ptr<Surface> _surface;
};

} // namespace graphics
