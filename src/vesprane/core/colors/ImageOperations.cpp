/*
 * Makes images by tinting, padding or tiling, and leaves the image it is given as it was.
 */
#include "vesprane/core/colors/ImageOperations.h"

#include "platform/graphics/Context.h"

namespace vesprane {

Ref<Image> CalPaintImageWithColor(const Ref<Image>& image, const std::optional<Color>& color)
{
    return image && color ? image->tinted(*color) : image;
}

Ref<Image> CalendarImageWithInset(const Ref<Image>& image, const EdgeInsets& insets)
{
    const Size size = image ? image->size() : Size();
    return Image::createByDrawing({size.width + insets.left + insets.right, size.height + insets.top + insets.bottom},
                                  [&](Context& context) {
                                      context.drawImage(image, Point{insets.left, insets.top});
                                  });
}

Ref<Image> CalStripedImage(const Color& background, const Color& stripe, bool opaque, bool wide)
{
    constexpr float kTileSize = 9;
    // The stripes run far past the tile, so that no line end shows in it.
    constexpr float kOvershoot = 3 * kTileSize;
    constexpr float kRun = kTileSize + 2 * kOvershoot;

    const auto draw = [&](Context& context) {
        context.setFillColor(background);
        context.fillRect({0, 0, kTileSize, kTileSize});
        context.setStrokeColor(stripe);
        context.setLineWidth(wide ? 5 : 1.5f);
        // Each line climbs 63 points over a run of 63, so it crosses the tile's bottom edge at x +
        // 27: narrow ones at 5 and -4, wide ones at 9.5, 0.5 and -8.5. The spacing of one tile
        // makes stripes meet across the edges. The wide pattern needs a third line because its
        // thick strokes also reach into the corners.
        float x = (wide ? 9.5f : 5) - kOvershoot;
        for (int remaining = wide ? 3 : 2; remaining > 0; --remaining, x -= kTileSize)
            context.strokeLine({x, kTileSize + kOvershoot}, {x + kRun, -kOvershoot});
    };
    return Image::createByDrawing({kTileSize, kTileSize}, draw, opaque);
}

} // namespace vesprane
