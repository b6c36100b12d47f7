/*
 * Draws shapes, lines and images into a Bitmap through one Cairo context, in points. Shapes are
 * added as a path, the colour is set as the source just before use, and filling, stroking or
 * clipping consumes the path, so the next shape starts empty. Clip, transform, blend mode and line
 * width live in Cairo's state and the colours in a stack beside it; Saved moves both together, so
 * its scopes must nest. Images drawn at another size are cut into bands by their cap insets, and
 * the pieces are stretched or tiled one by one.
 */
#include "platform/graphics/Context.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/private/CairoHandles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace graphics {

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;
/// The stripes of a shorter tile would be too many to fill one by one.
constexpr float kShortestStripedTile = 32;

cairo_operator_t cairoOperator(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Normal: break;
    case BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
    case BlendMode::SourceIn: return CAIRO_OPERATOR_IN;
    case BlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    }
    return CAIRO_OPERATOR_OVER;
}

void addEllipse(cairo_t* cairo, const Rect& rect)
{
    // A scale of zero would put the Cairo context into an error state that it never leaves.
    if (rect.isEmpty())
        return;
    // Only the transform is undone by the restore, not the path. The unit circle is already an
    // ellipse by then, and a later stroke has an even width instead of one stretched with the
    // shape.
    cairo_save(cairo);
    cairo_translate(cairo, rect.midX(), rect.midY());
    cairo_scale(cairo, rect.width / 2, rect.height / 2);
    cairo_arc(cairo, 0, 0, 1, 0, 4 * kQuarterTurn);
    cairo_close_path(cairo);
    cairo_restore(cairo);
}

void addLines(cairo_t* cairo, std::initializer_list<Point> points)
{
    // The first line_to on an empty path acts as a move_to, so the first point needs no case of
    // its own.
    for (const Point point : points)
        cairo_line_to(cairo, point.x, point.y);
}

/// A band of an image along one axis, and the band that it is drawn into.
struct Band {
    float source = 0;
    float sourceLength = 0;
    float target = 0;
    float targetLength = 0;
};

/// The two caps and what lies between them. Caps that do not fit the target shrink.
std::array<Band, 3> bands(float length, float nearCap, float farCap, float target, float targetLength, float scale)
{
    // Caps are rounded to whole pixels, since slice can only cut between pixels.
    const auto snap = [scale](float points) { return std::round(points * scale) / scale; };
    nearCap = std::clamp(snap(nearCap), 0.f, length);
    farCap = std::clamp(snap(farCap), 0.f, length - nearCap);
    // Caps that use up the image leave no middle to stretch, so the whole length becomes a single
    // band.
    if (nearCap + farCap >= length)
        return {Band{0, length, target, targetLength}};
    // Caps of 10 and 30 in a target of 20 shrink by half to 5 and 15. The middle band is then 0
    // long, and drawSlice skips it.
    const float shrink = nearCap + farCap > targetLength ? targetLength / (nearCap + farCap) : 1;
    const float near = nearCap * shrink;
    const float far = farCap * shrink;
    return {Band{0, nearCap, target, near},
            Band{nearCap, length - nearCap - farCap, target + near, targetLength - near - far},
            Band{length - farCap, farCap, target + targetLength - far, far}};
}

/// The pixels of part of a bitmap, not copied. A surface of its own keeps the neighbours from bleeding in, and is much
/// faster to tile than one of Cairo's subsurfaces.
CairoSurface slice(const Bitmap& bitmap, const Band& across, const Band& down)
{
    const auto pixels = [&bitmap](float points) { return static_cast<int>(std::lround(points * bitmap.scale())); };
    cairo_surface_t* const whole = cairoSurface(bitmap);
    const int stride = cairo_image_surface_get_stride(whole);
    unsigned char* const first = cairo_image_surface_get_data(whole) +
                                 static_cast<std::ptrdiff_t>(pixels(down.source)) * stride +
                                 pixels(across.source) * sizeof(std::uint32_t);
    // The new surface points into the bitmap's own memory, so it must not be used after the bitmap
    // is gone. The stride stays that of the whole bitmap, because a row of the part is followed by
    // the rest of the bitmap's row.
    CairoSurface part(cairo_image_surface_create_for_data(
        first, cairo_image_surface_get_format(whole), pixels(across.sourceLength), pixels(down.sourceLength), stride));
    cairo_surface_set_device_scale(part.get(), bitmap.scale(), bitmap.scale());
    return part;
}

void fillWithAlpha(cairo_t* cairo, float alpha)
{
    if (alpha >= 1) {
        cairo_fill(cairo);
        return;
    }
    // A fill has no alpha of its own, so the path becomes a clip and the source is painted through
    // it. The restore then brings the former clip back.
    cairo_save(cairo);
    cairo_clip(cairo);
    cairo_paint_with_alpha(cairo, alpha);
    cairo_restore(cairo);
}

void drawSlice(cairo_t* cairo, const Bitmap& bitmap, const Band& across, const Band& down, bool tiles, float alpha)
{
    constexpr float kSmallestLength = 0.001f;
    // Besides having nothing to show, an empty target band would mean a division by zero in the
    // matrix below.
    if (!(std::min({across.sourceLength, across.targetLength, down.sourceLength, down.targetLength}) > kSmallestLength))
        return;
    // A piece of one colour looks the same stretched or tiled, so a plain rectangle replaces the
    // surface and the pattern.
    if (const auto color = bitmap.uniformColor({across.source, down.source, across.sourceLength, down.sourceLength})) {
        setSource(cairo, color->withAlpha(color->alpha * alpha));
        cairo_rectangle(cairo, across.target, down.target, across.targetLength, down.targetLength);
        cairo_fill(cairo);
        return;
    }
    const CairoSurface part = slice(bitmap, across, down);
    const CairoPattern pattern(cairo_pattern_create_for_surface(part.get()));
    cairo_matrix_t matrix;
    // A pattern's matrix leads from the drawing to the image, hence source over target: 10 points
    // stretched to 40 need 0.25. The translation added below is applied first, so the target's
    // corner meets the start of the slice.
    cairo_matrix_init_scale(&matrix, tiles ? 1 : across.sourceLength / across.targetLength,
                            tiles ? 1 : down.sourceLength / down.targetLength);
    cairo_matrix_translate(&matrix, -across.target, -down.target);
    cairo_pattern_set_matrix(pattern.get(), &matrix);
    // When stretching, the edge pixels are continued outwards; otherwise smoothing would mix
    // transparency into the borders and show seams between the pieces.
    cairo_pattern_set_extend(pattern.get(), tiles ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_set_source(cairo, pattern.get());
    cairo_rectangle(cairo, across.target, down.target, across.targetLength, down.targetLength);
    fillWithAlpha(cairo, alpha);
    // Replacing the source makes the context let go of the pattern, which would otherwise go on
    // pointing into the bitmap's memory.
    cairo_set_source_rgb(cairo, 0, 0, 0);
}

} // namespace

void setSource(cairo_t* cairo, const Color& color)
{
    if (!color.pattern) {
        cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
        return;
    }
    Ref<Bitmap> tile = color.pattern->bitmap();
    // A surface source carries no alpha, so a translucent pattern is first drawn with its alpha
    // into a new tile of the same size and scale.
    if (color.alpha < 1) {
        tile = make<Bitmap>(tile->size(), tile->scale());
        Context(tile).drawImage(color.pattern, Point{}, color.alpha);
    }
    cairo_set_source_surface(cairo, cairoSurface(*tile), 0, 0);
    // The extend mode belongs to the source pattern just made, so it must be set after it. Tiles
    // start at the origin of the coordinates, not at the corner of the shape, so neighbouring
    // fills line up.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_REPEAT);
}

void addRoundedRect(cairo_t* cairo, const Rect& rect, float cornerRadius)
{
    if (rect.isNull())
        return;
    // The radius is at most half the shorter side: 20 asked for on 100 by 30 becomes 15, which
    // makes the short ends half circles.
    const float radius = std::min({cornerRadius, rect.width / 2, rect.height / 2});
    if (!(radius > 0)) {
        cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    const Rect centers = rect.insetBy(radius, radius);
    // Without a new sub-path, Cairo would draw a line from the current point to the first arc. The
    // arcs themselves rely on such lines for the straight sides.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, centers.maxX(), centers.minY(), radius, -kQuarterTurn, 0);
    cairo_arc(cairo, centers.maxX(), centers.maxY(), radius, 0, kQuarterTurn);
    cairo_arc(cairo, centers.minX(), centers.maxY(), radius, kQuarterTurn, 2 * kQuarterTurn);
    cairo_arc(cairo, centers.minX(), centers.minY(), radius, 2 * kQuarterTurn, 3 * kQuarterTurn);
    cairo_close_path(cairo);
}

Context::Saved::Saved(Context& context) : _context(context)
{
    cairo_save(cairoContext(context));
    // The scope starts with a copy of the current colours, so changes within it end when the
    // destructor pops them.
    context._colors.push_back(context._colors.back());
}

Context::Saved::~Saved()
{
    _context._colors.pop_back();
    cairo_restore(cairoContext(_context));
}

Context::Context(const Ref<Bitmap>& bitmap)
    : _bitmap(bitmap), _native(std::make_unique<Native>(Native{CairoContext(cairo_create(cairoSurface(*bitmap)))}))
{
    // Cairo's own default is 2.
    setLineWidth(1);
}

Context::~Context() = default;

float Context::scale() const
{
    return _bitmap->scale();
}

void Context::setLineWidth(float width)
{
    cairo_set_line_width(cairoContext(*this), width);
}

void Context::setBlendMode(BlendMode mode)
{
    cairo_set_operator(cairoContext(*this), cairoOperator(mode));
}

void Context::setAntialiasing(bool on)
{
    cairo_set_antialias(cairoContext(*this), on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void Context::concat(const Transform& transform)
{
    // Cairo would refuse all later drawing, also after the state is restored.
    if (!transform.isInvertible() || !std::isfinite(transform.tx + transform.ty)) {
        // An empty clip hides what follows until an enclosing Saved ends, which is also when a
        // valid transform would have been undone.
        clipToRect({});
        return;
    }
    const cairo_matrix_t matrix{transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty};
    cairo_transform(cairoContext(*this), &matrix);
}

void Context::clipToRect(const Rect& rect, float cornerRadius)
{
    // The new clip is intersected with the current one, so it can only shrink. A null rectangle
    // adds no path, and clipping to an empty path hides everything.
    addRoundedRect(cairoContext(*this), rect, cornerRadius);
    cairo_clip(cairoContext(*this));
}

Rect Context::clipBounds() const
{
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(cairoContext(*this), &left, &top, &right, &bottom);
    return Rect(left, top, right - left, bottom - top);
}

void Context::clearRect(const Rect& rect)
{
    // Brings the former blend mode back after the fill.
    const Saved saved(*this);
    setBlendMode(BlendMode::Clear);
    fillRect(rect);
}

void Context::fillRect(const Rect& rect)
{
    const Color color = fillColor();
    // A pattern of stripes is filled as plain rectangles; others, and those with short tiles, go
    // through the repeated bitmap.
    if (!color.pattern || color.pattern->stripes().empty() || color.pattern->size().height < kShortestStripedTile) {
        fillRoundedRect(rect, 0);
        return;
    }

    cairo_t* const cairo = cairoContext(*this);
    const Rect visible = rect.intersection(clipBounds());
    const float period = color.pattern->size().height;
    // Only tiles that reach into the visible part are visited: with a period of 40 and a visible
    // part from 100 to 170, these are tiles 2, 3 and 4, starting at 80, 120 and 160.
    for (double tile = std::floor(visible.y / period); !visible.isEmpty() && tile * period < visible.maxY(); ++tile) {
        for (const auto& [y, height, stripeColor] : color.pattern->stripes()) {
            setSource(cairo, stripeColor.withAlpha(stripeColor.alpha * color.alpha));
            addRoundedRect(cairo, Rect(visible.x, tile * period + y, visible.width, height).intersection(visible), 0);
            cairo_fill(cairo);
        }
    }
}

void Context::fillRoundedRect(const Rect& rect, float cornerRadius)
{
    addRoundedRect(cairoContext(*this), rect, cornerRadius);
    _fillPath();
}

void Context::fillEllipse(const Rect& rect)
{
    addEllipse(cairoContext(*this), rect);
    _fillPath();
}

void Context::fillPolygon(std::initializer_list<Point> corners)
{
    // The outline is left open, as a fill closes it by itself; strokeLines therefore draws no line
    // back to the first point.
    addLines(cairoContext(*this), corners);
    _fillPath();
}

void Context::strokeEllipse(const Rect& rect)
{
    addEllipse(cairoContext(*this), rect);
    _strokePath();
}

void Context::strokeLines(std::initializer_list<Point> points)
{
    addLines(cairoContext(*this), points);
    _strokePath();
}

void Context::drawImage(const Ref<Image>& image, Point origin, float alpha)
{
    if (!image)
        return;
    cairo_t* const cairo = cairoContext(*this);
    cairo_set_source_surface(cairo, cairoSurface(*image->bitmap()), origin.x, origin.y);
    addRoundedRect(cairo, {origin, image->size()}, 0);
    fillWithAlpha(cairo, alpha);
}

void Context::drawImage(const Ref<Image>& image, const Rect& rect, float alpha)
{
    if (!image || rect.isEmpty())
        return;
    // At its own size an image needs neither caps nor slices.
    if (rect.size() == image->size()) {
        drawImage(image, rect.origin(), alpha);
        return;
    }
    const Bitmap& bitmap = *image->bitmap();
    const EdgeInsets caps = image->capInsets();
    const bool tiles = image->resizingMode() == ResizingMode::Tile;
    // Up to three bands down and three across give at most nine pieces; an image without caps is
    // one piece.
    for (const Band& down : bands(bitmap.size().height, caps.top, caps.bottom, rect.y, rect.height, bitmap.scale())) {
        for (const Band& across : bands(bitmap.size().width, caps.left, caps.right, rect.x, rect.width, bitmap.scale()))
            drawSlice(cairoContext(*this), bitmap, across, down, tiles, alpha);
    }
}

void Context::_fillPath()
{
    cairo_t* const cairo = cairoContext(*this);
    setSource(cairo, fillColor());
    if (cairo_get_operator(cairo) != CAIRO_OPERATOR_IN) {
        cairo_fill(cairo);
        return;
    }
    // This operator would clear everything outside the shape.
    cairo_save(cairo);
    // With the shape as the clip, the paint affects only pixels within it.
    cairo_clip(cairo);
    cairo_paint(cairo);
    cairo_restore(cairo);
}

void Context::_strokePath()
{
    setSource(cairoContext(*this), _colors.back().stroke);
    cairo_stroke(cairoContext(*this));
}

} // namespace graphics
