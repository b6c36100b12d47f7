#include "platform/toolkit/views/private/ScenePainter.h"

#include "platform/toolkit/views/private/Shadows.h"

#include <algorithm>

namespace toolkit {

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
        addRoundedRect(_cairo, item.extent.unionWith(item.toTarget.apply(item.shape)), 0);
        _context.concat(item.toTarget);
        addRoundedRect(_cairo, item.shape, item.cornerRadius);
        cairo_set_fill_rule(_cairo, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_operator(_cairo, CAIRO_OPERATOR_CLEAR);
        cairo_fill(_cairo);
    }
    cairo_pop_group_to_source(_cairo);
    cairo_paint_with_alpha(_cairo, item.opacity);
}

void ScenePainter::_paint(const SceneItem& item, const SceneItem::Fill& fill)
{
    // A pattern is tiled in points.
    const auto scale = static_cast<float>(_scale);
    cairo_scale(_cairo, _scale, _scale);
    const Rect shape = Transform::scale(1 / scale, 1 / scale).apply(item.shape);
    _context.setFillColor(fill.color.withAlpha(fill.color.alpha * item.opacity));
    if (item.cornerRadius > 0)
        _context.fillRoundedRect(shape, item.cornerRadius / scale);
    else
        _context.fillRect(shape);
}

void ScenePainter::_paint(const SceneItem& item, const SceneItem::Border& border)
{
    addRoundedRect(_cairo, item.shape, item.cornerRadius);
    addRoundedRect(_cairo, item.shape.insetBy(border.width, border.width),
                   std::max(0.f, item.cornerRadius - border.width));
    cairo_set_fill_rule(_cairo, CAIRO_FILL_RULE_EVEN_ODD);
    setSource(_cairo, border.color.withAlpha(border.color.alpha * item.opacity));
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
    cairo_translate(_cairo, item.shape.x, item.shape.y);
    cairo_scale(_cairo, _scale, _scale);
    if (picture.adds)
        cairo_set_operator(_cairo, CAIRO_OPERATOR_ADD);
    _context.drawImage(picture.image, Rect(0, 0, item.shape.width / scale, item.shape.height / scale), item.opacity);
}

void ScenePainter::_paint(const SceneItem& item, const SceneItem::Shadow& shadow)
{
    const float spread = shadowSpread(shadow.blur);
    const Rect area = item.shape.insetBy(-spread, -spread).offsetBy(shadow.offset);
    const auto image = shadowImage(item.shape.size(), item.cornerRadius, shadow.blur, shadow.color);

    if (shadow.isHollow) {
        addRoundedRect(_cairo, area.unionWith(item.shape), 0);
        addRoundedRect(_cairo, item.shape, item.cornerRadius);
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
