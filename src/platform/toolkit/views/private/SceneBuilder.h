#pragma once

#include "platform/toolkit/views/View.h"
#include "platform/toolkit/views/private/Scene.h"

namespace toolkit {

/// Flattens a view tree into the items that show on a bitmap, on its pixel grid. Views draw only as far as they show.
class SceneBuilder {
public:
    enum class Values { Model, Presentation };

    SceneBuilder(const Bitmap& target, Values values);

    /// Puts the root's point `origin` at the corner of the target. The root's own place and alpha play no part.
    Scene build(View& root, Point origin);

private:
    /// Where a layer lies. Its own pixels count from the corner of its bounds.
    struct Placement {
        Rect shape;
        Transform toTarget;
        /// In the target.
        Rect clip;
        float opacity = 1;
    };

    LayerState _stateOf(const Layer& layer) const;
    void _addChild(View& view, const Placement& parent, Point parentOrigin);
    void _addView(View& view, const LayerState& state, Placement placement);
    void _addTransition(View& view, const LayerState& state, const Placement& placement);
    void _addBody(View& view, const LayerState& state, Placement placement);
    void _addShadow(const Layer& layer, const LayerState& state, const Placement& placement);
    void _addContents(View& view, const LayerState& state, const Placement& placement);
    void _addImage(const Layer& layer, Placement placement);
    void _addDrawing(View& view, const LayerState& state, Placement placement);

    /// Null when nothing of the item would show.
    SceneItem* _add(const Layer& layer, std::uint64_t part, SceneItem::Content content, const Placement& placement,
                    float margin = 0);
    std::size_t _beginGroup(const Layer& layer, std::uint64_t part, const Placement& placement, bool masks);
    void _endGroup(std::size_t index);

    Rect _targetBounds;
    float _scale;
    Values _values;
    Scene _scene;
    /// Groups begun and not yet ended.
    int _openGroups = 0;
};

} // namespace toolkit
