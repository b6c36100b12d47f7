#pragma once

#include "platform/toolkit/views/private/Region.h"
#include "platform/toolkit/views/private/Scene.h"

#include <span>

namespace toolkit {

/// Paints part of a scene into a bitmap, and of that only what no opaque item covers.
class ScenePainter {
public:
    explicit ScenePainter(const Ref<Bitmap>& target);

    void paint(std::span<const SceneItem> items, Region region);

private:
    void _paintGroup(std::span<const SceneItem> groupAndMembers, Region region);
    void _paint(const SceneItem& item, const SceneItem::Fill& fill);
    void _paint(const SceneItem& item, const SceneItem::Border& border);
    void _paint(const SceneItem& item, const SceneItem::Pixels& pixels);
    void _paint(const SceneItem& item, const SceneItem::Picture& picture);
    void _paint(const SceneItem& item, const SceneItem::Shadow& shadow);
    void _clipTo(const Region& region);

    Context _context;
    cairo_t* _cairo;
    double _scale;
};

} // namespace toolkit
