#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Image.h"
#include "platform/toolkit/Prelude.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace toolkit {

/// One thing to paint. Everything that decides its pixels is in it, so equal items need no repainting. Lengths are in
/// pixels.
struct SceneItem {
    struct Fill {
        Color color;
        bool operator==(const Fill&) const = default;
    };

    struct Border {
        Color color;
        float width;
        bool operator==(const Border&) const = default;
    };

    /// A bitmap, pixel for pixel, from the corner of the shape.
    struct Pixels {
        Ref<Bitmap> bitmap;
        /// Changes when the bitmap is drawn into again.
        std::uint64_t revision = 0;
        bool operator==(const Pixels&) const = default;
    };

    /// An image stretched over the shape.
    struct Picture {
        Ref<Image> image;
        /// Added to what is there instead of covering it.
        bool adds = false;
        bool operator==(const Picture&) const = default;
    };

    /// The shadow that the shape casts around itself.
    struct Shadow {
        Color color;
        float blur;
        Point offset;
        /// Whether the shape is left out, so that a translucent view is not darkened by its own shadow.
        bool isHollow;
        bool operator==(const Shadow&) const = default;
    };

    /// The items that follow, painted as one picture.
    struct Group {
        std::size_t count = 0;
        bool masksToShape = false;
        bool operator==(const Group&) const = default;
    };

    using Content = std::variant<Fill, Border, Pixels, Picture, Shadow, Group>;

    /// Together these name the item from frame to frame.
    std::uint64_t layer = 0;
    std::uint64_t part = 0;

    Content content;
    Rect shape;
    float cornerRadius = 0;
    /// From the coordinates of the shape to those of the target.
    Transform toTarget;
    float opacity = 1;
    /// The pixels of the target that the item may touch, and those that it covers completely.
    Rect extent;
    Rect opaqueExtent;

    bool operator==(const SceneItem&) const = default;
};

/// The item with the members of its group, if it has any.
inline std::size_t lengthOf(const SceneItem& item)
{
    const auto* group = std::get_if<SceneItem::Group>(&item.content);
    return group ? group->count + 1 : 1;
}

/// A view that clips what it holds, or a scroll view, on the target's pixel grid and outside any group. When only its
/// offset changes, the pixels of its content can be moved rather than painted again.
struct ScrollArea {
    std::uint64_t layer = 0;
    /// The pixels of the target that its content may touch: its bounds if it clips, cut by its ancestors.
    Rect clip;
    /// Where the corner of its content lies on the target; it moves with the offset.
    Point contentOrigin;
    /// The items of its subviews, and of those only, are `items[firstItem]` up to `items[endItem]`.
    std::size_t firstItem = 0;
    std::size_t endItem = 0;
};

/// What shows of a view tree.
struct Scene {
    /// From back to front.
    std::vector<SceneItem> items;
    /// Outer areas before the areas inside them.
    std::vector<ScrollArea> scrollAreas;
};

} // namespace toolkit
