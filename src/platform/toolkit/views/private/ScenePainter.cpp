#include "platform/toolkit/views/private/ScenePainter.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/views/private/Shadows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace toolkit {
namespace {

bool isWholePixels(const Rect& rect)
{
    return rect.x == std::floor(rect.x) && rect.y == std::floor(rect.y) && rect.width == std::floor(rect.width) &&
           rect.height == std::floor(rect.height);
}

/// Whether the item's shape lies on whole pixels of the target, so that an outline along it covers them wholly or not.
bool liesOnPixels(const SceneItem& item)
{
    const Transform& transform = item.toTarget;
    return transform.isTranslation() && transform.tx == std::floor(transform.tx) &&
           transform.ty == std::floor(transform.ty) && isWholePixels(item.shape);
}

/// How far from the corners of the shape a rounded outline bends, in whole pixels.
float reachOfCorners(const Rect& shape, float cornerRadius)
{
    return std::ceil(std::min({cornerRadius, shape.width / 2, shape.height / 2}));
}

/// Fills a path that follows whole pixels but in the corners of `shape`, as far as `reach` from them: it covers all of
/// `solid` there and nothing else. Cairo gives the pixels along a curve a level more or less according to where the
/// clip cuts it, so a curve painted in part would not match one painted whole. Here only rectangles meet the clip,
/// and each corner is a small mask made from the path alone, so the pixels depend on where the shape lies and on
/// nothing else.
void fillCurvedAtCorners(cairo_t* cairo, const Rect& shape, float reach, Region solid,
                         const std::function<void(cairo_t*)>& addPath, cairo_fill_rule_t rule)
{
    // Along an axis too short for two corners, one reaches across.
    const auto ends = [reach](float start, float length) -> std::vector<std::pair<float, float>> {
        if (2 * reach >= length)
            return {{start, length}};
        return {{start, reach}, {start + length - reach, reach}};
    };
    std::vector<Rect> corners;
    for (const auto& [x, width] : ends(shape.x, shape.width)) {
        for (const auto& [y, height] : ends(shape.y, shape.height))
            corners.emplace_back(x, y, width, height);
    }
    for (const Rect& corner : corners)
        solid.subtract(corner);

    for (const Rect& rect : solid.rects())
        cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cairo);

    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_clip_extents(cairo, &left, &top, &right, &bottom);
    const Rect clip(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                    static_cast<float>(bottom - top));
    for (const Rect& corner : corners) {
        if (!corner.intersects(clip))
            continue;
        const CairoSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(corner.width),
                                                           static_cast<int>(corner.height)));
        const CairoContext masking(cairo_create(mask.get()));
        cairo_translate(masking.get(), -corner.x, -corner.y);
        addPath(masking.get());
        cairo_set_fill_rule(masking.get(), rule);
        cairo_fill(masking.get());
        cairo_surface_flush(mask.get());
        cairo_mask_surface(cairo, mask.get(), corner.x, corner.y);
    }
}

/// Pictures stretched to the size that they are shown at, most recently used last.
struct StretchedPictures {
    struct Entry {
        Ref<Image> image;
        Size pixels;
        float scale;
        Ref<Bitmap> bitmap;
    };
    std::vector<Entry> entries;
    std::size_t bytes = 0;
};

/// Enough for the backgrounds of a few screens of boxes.
constexpr std::size_t kMostStretchedPictureBytes = std::size_t{16} << 20;
/// A larger picture, of which a screen may show a small part, is stretched where it is painted.
constexpr float kMostStretchedPicturePixels = 1 << 20;

/// Whether drawing the picture over that many pixels copies its own pixels, which no clip can change.
bool isCopiedAsItIs(const Image& image, Size pixels, float scale)
{
    const Bitmap& bitmap = *image.bitmap();
    return bitmap.scale() == scale &&
           (image.resizingMode() == ResizingMode::Tile || (static_cast<float>(bitmap.pixelWidth()) == pixels.width &&
                                                           static_cast<float>(bitmap.pixelHeight()) == pixels.height));
}

/// The picture stretched over that many pixels, made once. Stretched under a clip, a picture's pixels would depend on
/// where the clip begins, since each row of samples is stepped from there.
Ref<Bitmap> stretchedPicture(const Ref<Image>& image, Size pixels, float scale)
{
    const auto bytesOf = [](const Bitmap& bitmap) {
        return static_cast<std::size_t>(bitmap.pixelWidth()) * static_cast<std::size_t>(bitmap.pixelHeight()) *
               sizeof(std::uint32_t);
    };
    auto& cache = Environment::current().shared<StretchedPictures>();
    auto& entries = cache.entries;
    const auto found = std::ranges::find_if(entries, [&](const StretchedPictures::Entry& entry) {
        return entry.image == image && entry.pixels == pixels && entry.scale == scale;
    });
    if (found != entries.end()) {
        std::rotate(found, found + 1, entries.end());
        return entries.back().bitmap;
    }

    const Size size{pixels.width / scale, pixels.height / scale};
    const auto bitmap = make<Bitmap>(size, scale);
    Context(bitmap).drawImage(image, Rect({}, size));
    entries.push_back({image, pixels, scale, bitmap});
    cache.bytes += bytesOf(*bitmap);
    while (cache.bytes > kMostStretchedPictureBytes) {
        cache.bytes -= bytesOf(*entries.front().bitmap);
        entries.erase(entries.begin());
    }
    return bitmap;
}

} // namespace

ScenePainter::ScenePainter(const Ref<Bitmap>& target)
    : _context(target), _cairo(cairoContext(_context)), _scale(target->scale())
{
    cairo_scale(_cairo, 1 / _scale, 1 / _scale);
}

void ScenePainter::paint(std::span<const SceneItem> items, Region region)
{
    struct Job {
        std::span<const SceneItem> items;
        Region uncovered;
    };

    std::vector<Job> jobs;
    const Rect extent = region.extent();
    for (std::size_t index = 0; index < items.size(); index += lengthOf(items[index])) {
        if (items[index].extent.intersects(extent))
            jobs.push_back({items.subspan(index, lengthOf(items[index])), Region()});
    }
    for (auto job = jobs.rbegin(); job != jobs.rend() && !region.isEmpty(); ++job) {
        job->uncovered = region.intersection(job->items.front().extent);
        region.subtract(job->items.front().opaqueExtent);
    }

    for (Job& job : jobs) {
        if (job.uncovered.isEmpty())
            continue;
        const SceneItem& item = job.items.front();
        const Context::Saved saved(_context);
        _clipTo(job.uncovered);
        std::visit(
            [&]<class Content>(const Content& content) {
                if constexpr (std::same_as<Content, SceneItem::Group>) {
                    _paintGroup(job.items, std::move(job.uncovered));
                } else {
                    _context.concat(item.toTarget);
                    _paint(item, content);
                }
            },
            item.content);
    }
}

void ScenePainter::_paintGroup(std::span<const SceneItem> groupAndMembers, Region region)
{
    const SceneItem& item = groupAndMembers.front();
    cairo_push_group(_cairo);
    paint(groupAndMembers.subspan(1), std::move(region));

    if (std::get<SceneItem::Group>(item.content).masksToShape) {
        // Erasing the corners touches a few pixels, where a rounded clip would mask them all.
        const Context::Saved saved(_context);
        cairo_set_operator(_cairo, CAIRO_OPERATOR_CLEAR);
        const Rect around = item.extent.unionWith(item.toTarget.apply(item.shape));
        if (item.cornerRadius > 0 && liesOnPixels(item)) {
            const Rect local = around.offsetBy(-item.toTarget.tx, -item.toTarget.ty);
            _context.concat(item.toTarget);
            Region outside(local);
            outside.subtract(item.shape);
            fillCurvedAtCorners(
                _cairo, item.shape, reachOfCorners(item.shape, item.cornerRadius), std::move(outside),
                [&](cairo_t* cairo) {
                    addRoundedRect(cairo, local, 0);
                    addRoundedRect(cairo, item.shape, item.cornerRadius);
                },
                CAIRO_FILL_RULE_EVEN_ODD);
        } else {
            addRoundedRect(_cairo, around, 0);
            _context.concat(item.toTarget);
            addRoundedRect(_cairo, item.shape, item.cornerRadius);
            cairo_set_fill_rule(_cairo, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(_cairo);
        }
    }
    cairo_pop_group_to_source(_cairo);
    cairo_paint_with_alpha(_cairo, item.opacity);
}

void ScenePainter::_paint(const SceneItem& item, const SceneItem::Fill& fill)
{
    const Color color = fill.color.withAlpha(fill.color.alpha * item.opacity);
    cairo_matrix_t inPixels;
    cairo_get_matrix(_cairo, &inPixels);
    // A pattern is tiled in points.
    const auto scale = static_cast<float>(_scale);
    cairo_scale(_cairo, _scale, _scale);
    if (item.cornerRadius > 0 && liesOnPixels(item)) {
        setSource(_cairo, color);
        cairo_set_matrix(_cairo, &inPixels);
        fillCurvedAtCorners(
            _cairo, item.shape, reachOfCorners(item.shape, item.cornerRadius), Region(item.shape),
            [&](cairo_t* cairo) { addRoundedRect(cairo, item.shape, item.cornerRadius); }, CAIRO_FILL_RULE_WINDING);
        return;
    }
    const Rect shape = Transform::scale(1 / scale, 1 / scale).apply(item.shape);
    _context.setFillColor(color);
    if (item.cornerRadius > 0)
        _context.fillRoundedRect(shape, item.cornerRadius / scale);
    else
        _context.fillRect(shape);
}

void ScenePainter::_paint(const SceneItem& item, const SceneItem::Border& border)
{
    const Rect inside = item.shape.insetBy(border.width, border.width);
    const auto addRing = [&](cairo_t* cairo) {
        addRoundedRect(cairo, item.shape, item.cornerRadius);
        addRoundedRect(cairo, inside, std::max(0.f, item.cornerRadius - border.width));
    };
    setSource(_cairo, border.color.withAlpha(border.color.alpha * item.opacity));
    // A whole number of pixels wide, the ring bends inside the reach of its outer corners.
    if (item.cornerRadius > 0 && liesOnPixels(item) && border.width == std::floor(border.width)) {
        Region ring(item.shape);
        ring.subtract(inside);
        fillCurvedAtCorners(_cairo, item.shape, reachOfCorners(item.shape, item.cornerRadius), std::move(ring), addRing,
                            CAIRO_FILL_RULE_EVEN_ODD);
        return;
    }
    addRing(_cairo);
    cairo_set_fill_rule(_cairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(_cairo);
}

void ScenePainter::_paint(const SceneItem& item, const SceneItem::Pixels& pixels)
{
    addRoundedRect(_cairo, item.shape, 0);
    cairo_clip(_cairo);
    cairo_translate(_cairo, item.shape.x, item.shape.y);
    cairo_scale(_cairo, _scale, _scale);
    cairo_set_source_surface(_cairo, cairoSurface(*pixels.bitmap), 0, 0);
    if (!item.toTarget.isTranslation()) {
        // Without padding, the seams between tiles would show when they are scaled.
        cairo_pattern_set_extend(cairo_get_source(_cairo), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(_cairo), CAIRO_FILTER_BILINEAR);
    }
    cairo_paint_with_alpha(_cairo, item.opacity);
}

void ScenePainter::_paint(const SceneItem& item, const SceneItem::Picture& picture)
{
    const auto scale = static_cast<float>(_scale);
    if (picture.adds)
        cairo_set_operator(_cairo, CAIRO_OPERATOR_ADD);
    if (liesOnPixels(item) && item.shape.width * item.shape.height <= kMostStretchedPicturePixels &&
        !isCopiedAsItIs(*picture.image, item.shape.size(), scale)) {
        const Ref<Bitmap> stretched = stretchedPicture(picture.image, item.shape.size(), scale);
        addRoundedRect(_cairo, item.shape, 0);
        cairo_clip(_cairo);
        cairo_translate(_cairo, item.shape.x, item.shape.y);
        cairo_scale(_cairo, _scale, _scale);
        cairo_set_source_surface(_cairo, cairoSurface(*stretched), 0, 0);
        cairo_paint_with_alpha(_cairo, item.opacity);
        return;
    }
    cairo_translate(_cairo, item.shape.x, item.shape.y);
    cairo_scale(_cairo, _scale, _scale);
    _context.drawImage(picture.image, Rect(0, 0, item.shape.width / scale, item.shape.height / scale), item.opacity);
}

void ScenePainter::_paint(const SceneItem& item, const SceneItem::Shadow& shadow)
{
    const float spread = shadowSpread(shadow.blur);
    const Rect area = item.shape.insetBy(-spread, -spread).offsetBy(shadow.offset);
    const auto image = shadowImage(item.shape.size(), item.cornerRadius, shadow.blur, shadow.color);

    if (shadow.isHollow) {
        const Rect around = area.unionWith(item.shape);
        const auto addOutside = [&](cairo_t* cairo) {
            addRoundedRect(cairo, around, 0);
            addRoundedRect(cairo, item.shape, item.cornerRadius);
        };
        if (item.cornerRadius > 0 && liesOnPixels(item)) {
            cairo_push_group(_cairo);
            _context.drawImage(image, area, item.opacity);
            cairo_pop_group_to_source(_cairo);
            Region outside(around);
            outside.subtract(item.shape);
            fillCurvedAtCorners(_cairo, item.shape, reachOfCorners(item.shape, item.cornerRadius), std::move(outside),
                                addOutside, CAIRO_FILL_RULE_EVEN_ODD);
            return;
        }
        addOutside(_cairo);
        cairo_set_fill_rule(_cairo, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(_cairo);
    }
    _context.drawImage(image, area, item.opacity);
}

void ScenePainter::_clipTo(const Region& region)
{
    for (const Rect& rect : region.rects())
        cairo_rectangle(_cairo, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(_cairo);
}

} // namespace toolkit
