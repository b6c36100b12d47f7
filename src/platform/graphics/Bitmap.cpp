/*
 * Keeps pixels in a Cairo surface whose device scale lets callers draw in points while the memory
 * holds whole pixels. Reading goes through pixels(), which settles pending drawing first; colorAt
 * undoes the premultiplied storage, and uniformColor compares raw pixels before it asks colorAt
 * for their colour.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/private/CairoHandles.h"

#include <algorithm>
#include <cmath>

namespace graphics {

namespace {

constexpr float kLargestSide = 32767;

int pixelsFor(float points, float scale)
{
    // A length that is whole but for rounding errors gets no extra pixel.
    constexpr float kTolerance = 0.001f;
    // 33.4 points at scale 2 are 66.8 pixels and become 67. The limit is applied before the cast,
    // as a float beyond the range of int has no defined conversion.
    return points > 0 ? static_cast<int>(std::min(std::ceil(points * scale - kTolerance), kLargestSide)) : 0;
}

} // namespace

Bitmap::Bitmap(Size size, float scale, bool opaque)
    : _scale(scale),
      _opaque(opaque),
      _pixelWidth(pixelsFor(size.width, scale)),
      _pixelHeight(pixelsFor(size.height, scale)),
      _surface(std::make_unique<Surface>())
{
    require(scale > 0, "A bitmap's scale is positive");
    _surface->handle.reset(
        cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, _pixelWidth, _pixelHeight));
    if (cairo_surface_status(_surface->handle.get()) != CAIRO_STATUS_SUCCESS)
        throw std::bad_alloc();
    cairo_surface_set_device_scale(_surface->handle.get(), scale, scale);
}

Bitmap::~Bitmap() = default;

const std::uint32_t* Bitmap::pixels() const
{
    // Cairo may hold back drawing, so its memory is only up to date after a flush.
    cairo_surface_flush(_surface->handle.get());
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(_surface->handle.get()));
}

Color Bitmap::colorAt(Point point) const
{
    const Point pixel = point * _scale;
    if (!Rect(0, 0, _pixelWidth, _pixelHeight).contains(pixel))
        return Color::clear();
    const std::uint32_t value = pixels()[static_cast<std::size_t>(pixel.y) * _pixelWidth + static_cast<int>(pixel.x)];
    // An opaque surface leaves the top byte undefined, so it is not read as alpha.
    const float alpha = _opaque ? 1 : static_cast<float>(value >> 24) / 255;
    if (alpha == 0)
        return Color::clear();
    // Half-transparent red is stored as 0x80800000; 128/255 divided by an alpha of 128/255 gives
    // full red again.
    const Color premultiplied = Color::hex(value);
    return {premultiplied.red / alpha, premultiplied.green / alpha, premultiplied.blue / alpha, alpha};
}

std::optional<Color> Bitmap::uniformColor(const Rect& area) const
{
    const Rect inside = area.intersection({{}, size()});
    if (inside.isEmpty())
        return std::nullopt;
    const auto toPixels = [this](float points) { return std::lround(points * _scale); };
    const long left = toPixels(inside.minX()), right = toPixels(inside.maxX()), top = toPixels(inside.minY());
    const std::uint32_t* const all = pixels();
    for (long row = top; row < toPixels(inside.maxY()); ++row) {
        const std::uint32_t* const line = all + row * _pixelWidth;
        if (!std::all_of(line + left, line + right, [&](auto pixel) { return pixel == all[top * _pixelWidth + left]; }))
            return std::nullopt;
    }
    // Half a pixel is added to aim at the pixel's centre, where rounding in the conversion to
    // points and back cannot reach a neighbour.
    return colorAt(Point(left + 0.5f, top + 0.5f) * (1 / _scale));
}

std::string Bitmap::png() const
{
    std::string bytes;
    // Without captures the lambda converts to the plain function that Cairo takes; the string
    // travels through the target pointer.
    const auto append = [](void* target, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(_surface->handle.get(), append, &bytes) != CAIRO_STATUS_SUCCESS)
        return {};
    return bytes;
}

} // namespace graphics
