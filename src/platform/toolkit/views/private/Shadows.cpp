/*
 * Makes blurred rounded-rectangle shadows as small stretchable images. A request is first shrunk
 * to the least size that keeps its corners intact, then looked up in a cache shared through the
 * current Environment, and rendered only on a miss. No blur filter runs: each pixel's cover comes
 * from its distance to the outline.
 */
#include "platform/toolkit/views/private/Shadows.h"

#include "platform/foundation/Environment.h"
#include "platform/graphics/private/CairoHandles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit {
namespace {

constexpr float kDeviationPerBlur = 0.6f;
// Keeps the deviation above zero, since render divides by it: a blur of 0 gives 0.3 and a spread
// of 1 pixel.
constexpr float kLeastDeviation = 0.3f;
constexpr float kVisibleDeviations = 3;
constexpr std::size_t kCachedShadows = 16;

struct Recipe {
    Size size;
    float cornerRadius;
    float blur;
    Color color;

    bool operator==(const Recipe&) const = default;
};

struct ShadowCache {
    std::vector<std::pair<Recipe, Ref<Image>>> entries;
};

float deviationOf(float blur)
{
    return std::max(blur * kDeviationPerBlur, kLeastDeviation);
}

/// Negative inside. The point is relative to the middle of the rectangle.
float distanceToOutline(Point point, Size size, float cornerRadius)
{
    // Both count from the centre of the corner's arc. For a 20 by 10 rectangle with radius 2, the
    // point (12, 0) gives x = 4 and y = -3, so the distance is 4 - 2 = 2.
    const float x = std::abs(point.x) - size.width / 2 + cornerRadius;
    const float y = std::abs(point.y) - size.height / 2 + cornerRadius;
    return std::hypot(std::max(x, 0.f), std::max(y, 0.f)) + std::min(std::max(x, y), 0.f) - cornerRadius;
}

Ref<Bitmap> render(const Recipe& recipe)
{
    const float spread = shadowSpread(recipe.blur);
    const float deviation = deviationOf(recipe.blur);
    const auto bitmap = make<Bitmap>(Size{recipe.size.width + 2 * spread, recipe.size.height + 2 * spread}, 1.f);
    const int width = bitmap->pixelWidth();
    const int height = bitmap->pixelHeight();

    // Blurring rounds corners, which a fall-off by distance alone would leave with a crease.
    const float radius =
        std::min({std::hypot(recipe.cornerRadius, 1.5f * deviation), recipe.size.width / 2, recipe.size.height / 2});
    const CairoSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    unsigned char* row = cairo_image_surface_get_data(mask.get());
    for (int y = 0; y < height; ++y, row += cairo_image_surface_get_stride(mask.get())) {
        for (int x = 0; x < width; ++x) {
            const Point point{static_cast<float>(2 * x + 1 - width) / 2, static_cast<float>(2 * y + 1 - height) / 2};
            const float distance = distanceToOutline(point, recipe.size, radius);
            // On the outline this is one half, stored as 128. Three deviations outside it rounds
            // to 0, so the image fades out within its spread.
            const float cover = std::erfc(distance / (deviation * std::numbers::sqrt2_v<float>)) / 2;
            row[x] = static_cast<unsigned char>(std::lround(255 * cover));
        }
    }
    cairo_surface_mark_dirty(mask.get());

    const Context context(bitmap);
    setSource(cairoContext(context), recipe.color);
    cairo_mask_surface(cairoContext(context), mask.get(), 0, 0);
    return bitmap;
}

} // namespace

float shadowSpread(float blur)
{
    return std::ceil(kVisibleDeviations * deviationOf(blur));
}

Ref<Image> shadowImage(Size size, float cornerRadius, float blur, const Color& color)
{
    // Beyond the reach of its corners a shadow is the same all along, so one pixel of that is enough.
    const float longest = 2 * std::ceil(cornerRadius + shadowSpread(blur)) + 1;
    // With radius 8 and blur 4 the spread is 8 and longest is 33, so shapes of 200 by 20 and 300
    // by 20 share one entry of 33 by 20.
    const Recipe recipe{{std::min(size.width, longest), std::min(size.height, longest)}, cornerRadius, blur, color};

    auto& entries = Environment::current().shared<ShadowCache>().entries;
    for (const auto& [cached, image] : entries) {
        if (cached == recipe)
            return image;
    }
    // The entry made first goes, however recently it was used, as a hit does not reorder them.
    if (entries.size() == kCachedShadows)
        entries.erase(entries.begin());

    const auto bitmap = render(recipe);
    // Caps of 24 on a bitmap 49 wide leave one column to stretch.
    const float capX = std::floor((bitmap->size().width - 1) / 2);
    const float capY = std::floor((bitmap->size().height - 1) / 2);
    return entries.emplace_back(recipe, make<Image>(bitmap, EdgeInsets{capY, capX, capY, capX})).second;
}

} // namespace toolkit
