/*
 * Wraps a cairo region and converts between float rectangles and cairo's integer ones on the way
 * in and out. An empty rectangle makes an empty region, and adding or subtracting one changes
 * nothing.
 */
#include "platform/toolkit/views/private/Region.h"

namespace toolkit {
namespace {

cairo_rectangle_int_t toCairo(const Rect& rect)
{
    if (rect.isEmpty())
        return {};
    // The casts drop fractions, 2.7 becoming 2, so callers have to round beforehand.
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

Rect fromCairo(const cairo_rectangle_int_t& box)
{
    return {static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
            static_cast<float>(box.height)};
}

} // namespace

Region::Region(const Rect& rect)
{
    const auto box = toCairo(rect);
    _handle.reset(rect.isEmpty() ? cairo_region_create() : cairo_region_create_rectangle(&box));
}

bool Region::isEmpty() const
{
    return cairo_region_is_empty(_handle.get()) != 0;
}

Rect Region::extent() const
{
    cairo_rectangle_int_t box;
    cairo_region_get_extents(_handle.get(), &box);
    return fromCairo(box);
}

std::vector<Rect> Region::rects() const
{
    std::vector<Rect> rects;
    // The rectangles of a cairo region do not overlap, so no pixel is answered twice.
    for (int index = 0; index < cairo_region_num_rectangles(_handle.get()); ++index) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(_handle.get(), index, &box);
        rects.push_back(fromCairo(box));
    }
    return rects;
}

Region Region::intersection(const Rect& rect) const
{
    // Starts as the rectangle and is cut down by this region, which stays unchanged.
    Region common(rect);
    cairo_region_intersect(common._handle.get(), _handle.get());
    return common;
}

void Region::add(const Rect& rect)
{
    const auto box = toCairo(rect);
    if (!rect.isEmpty())
        cairo_region_union_rectangle(_handle.get(), &box);
}

void Region::subtract(const Rect& rect)
{
    const auto box = toCairo(rect);
    if (!rect.isEmpty())
        cairo_region_subtract_rectangle(_handle.get(), &box);
}

} // namespace toolkit
