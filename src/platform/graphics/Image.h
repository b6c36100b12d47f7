#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace graphics {

class Bitmap;
class Context;

/// How the part of an image between its caps fills a larger rectangle.
enum class ResizingMode { Tile = 0, Stretch = 1 };

/// A picture that never changes. Its size is in points.
class Image final : public Object {
public:
    /// Takes the bitmap as it is: do not draw into it afterwards.
    explicit Image(const Ref<Bitmap>& bitmap, EdgeInsets capInsets = {}, ResizingMode mode = ResizingMode::Stretch);

    /// `resources/images/<name>.svg` at the screen's scale, the same object each time; null when there is none.
    static Ref<Image> named(std::string_view name);
    /// What `draw` paints into a fresh bitmap at the screen's scale.
    static Ref<Image> createByDrawing(Size size, const std::function<void(Context&)>& draw, bool opaque = false);
    /// Null when the text is not a picture with a size. Nothing outside the text is ever read.
    static Ref<Image> createFromSvg(std::string_view svg);
    /// Decodes a PNG, JPEG or GIF file's bytes at one pixel a point, scaled down to fit `limit`; null when it cannot.
    static Ref<Image> createFromData(std::string_view bytes, Size limit = {2048, 2048});

    Size size() const;
    const Ref<Bitmap>& bitmap() const { return _bitmap; }
    EdgeInsets capInsets() const { return _capInsets; }
    ResizingMode resizingMode() const { return _resizingMode; }

    /// Rows of pixels that all have one colour.
    struct Stripe {
        float y = 0;
        float height = 0;
        Color color;
    };
    /// The image as a few horizontal stripes, if it is nothing else; filling them is much faster than tiling it.
    const std::vector<Stripe>& stripes() const;

    /// The same pixels, drawn with the edges outside `capInsets` at their own size.
    Ref<Image> resizable(EdgeInsets capInsets, ResizingMode mode = ResizingMode::Tile) const;
    /// Stretches the one point that follows the left and the top cap; a cap of 0 stretches that whole direction.
    Ref<Image> stretchable(float leftCapWidth, float topCapHeight) const;
    /// The image's shape in one colour.
    Ref<Image> tinted(const Color& color) const;
    Ref<Image> cropped(const Rect& rect) const;

private:
    Ref<Bitmap> _bitmap;
    EdgeInsets _capInsets;
    ResizingMode _resizingMode;
    mutable std::optional<std::vector<Stripe>> _stripes;
};

} // namespace graphics
