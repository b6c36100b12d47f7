/*
 * Flattens a view tree into the items and scroll areas of a scene, from back to front. For each
 * visible view, _addView() adds the shadow and then the body: background, contents, subviews,
 * ornaments and border. A placement is handed down by value and carries the shape, the transform
 * to the target, the clip and the opacity still to be applied. Fades, masks and dissolves wrap
 * items in groups, which must be closed innermost first, because a group takes in everything up to
 * the end of the list.
 */
#include "platform/toolkit/views/private/SceneBuilder.h"

#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/animation/private/RunningAnimation.h"
#include "platform/toolkit/views/ScrollView.h"
#include "platform/toolkit/views/private/BackingStore.h"
#include "platform/toolkit/views/private/Region.h"
#include "platform/toolkit/views/private/Shadows.h"

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

// Tells apart the items of one layer. FirstTile must stay last, since tile indices are added to it
// and would otherwise run into other parts. The order is not that of painting: a border is added
// after the tiles.
enum Part : std::uint64_t {
    Fade,
    Transition,
    Incoming,
    Outgoing,
    Shadow,
    Mask,
    Background,
    Contents,
    Border,
    FirstTile
};

constexpr float kLeastVisibleOpacity = 0.002f;
/// Sends lengths that lie halfway between two pixels the same way, whatever their rounding error.
constexpr float kRoundingBias = 0.02f;

// With the bias, 10.49 goes to 11 just as 10.5 does, while 10.47 still goes to 10.
float snapped(float pixels)
{
    return std::floor(pixels + 0.5f + kRoundingBias);
}

Point snapped(Point pixels)
{
    return {snapped(pixels.x), snapped(pixels.y)};
}

struct Span {
    float start;
    float length;
};

/// Neighbours that meet in points meet in pixels. A hairline is equally thick wherever it lies, and never vanishes.
Span snappedSpan(float center, float length, float scale)
{
    if (length > 0 && length < 1) {
        const float thickness = std::max(1.f, std::floor(length * scale + kRoundingBias));
        return {std::floor(center * scale - (thickness - 1) / 2 + kRoundingBias), thickness};
    }
    // The edges are rounded, not the length, so the length can depend on the position: at scale 1,
    // a length of 10.5 covers 11 pixels from 0 but 10 pixels from 0.5.
    const float start = snapped((center - length / 2) * scale);
    return {start, snapped((center + length / 2) * scale) - start};
}

bool keepsAxes(const Transform& transform)
{
    return transform.b == 0 && transform.c == 0;
}

// Rounds inwards, so that partly covered pixels do not count: 1.2 to 4.8 leaves 2 to 4, and 1.2 to
// 2.8 leaves nothing.
Rect innerPixels(const Rect& rect)
{
    const Point corner{std::ceil(rect.x), std::ceil(rect.y)};
    const Size size{std::floor(rect.maxX()) - corner.x, std::floor(rect.maxY()) - corner.y};
    return size.isEmpty() ? Rect::null() : Rect(corner, size);
}

/// The pixels of the target that an item certainly covers when its paint is opaque.
Rect solidExtent(const SceneItem& item)
{
    // Rounded corners are avoided by giving up the rows they reach into: a shape of 100 by 40 with
    // a radius of 8 keeps a band of 100 by 24. The corner radius and opacity of the item must
    // therefore be set before this is called.
    if (item.opacity < 1 || !keepsAxes(item.toTarget))
        return Rect::null();
    return innerPixels(item.toTarget.apply(item.shape.insetBy(0, item.cornerRadius))).intersection(item.extent);
}

// An image of 100 by 50 in a shape of 200 by 200 becomes 200 by 100 when fitted and 400 by 200
// when filling. The result may reach beyond the shape, and the image must not be empty, as its
// sides are divisors.
Rect placed(Size image, const Rect& shape, ContentMode mode)
{
    const auto centered = [&](float factor) {
        const Rect rect = Rect::centeredAt(shape.center(), {image.width * factor, image.height * factor});
        return Rect(snapped(rect.origin()), rect.size());
    };
    switch (mode) {
    case ContentMode::ScaleAspectFit: return centered(std::min(shape.width / image.width, shape.height / image.height));
    case ContentMode::ScaleAspectFill:
        return centered(std::max(shape.width / image.width, shape.height / image.height));
    case ContentMode::Center: return centered(1);
    case ContentMode::TopLeft: return {shape.origin(), image};
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw: break;
    }
    return shape;
}

} // namespace

SceneBuilder::SceneBuilder(const Bitmap& target, Values values)
    : _targetBounds(pixelBounds(target)), _scale(target.scale()), _values(values)
{
}

Scene SceneBuilder::build(View& root, Point origin)
{
    // The root's own opacity, position and transform play no part; `origin` is the point of its
    // coordinates that lands on the corner of the target. At scale 2, an origin 50 points down
    // puts the top of the root at pixel -100.
    LayerState state = _stateOf(*root._layer);
    state.opacity = 1;
    const Point corner = snapped((state.bounds.origin() - origin) * _scale);
    const Rect shape = Rect(0, 0, state.bounds.width, state.bounds.height).integral(_scale);
    if (!root.isHidden()) {
        _addView(root, state,
                 {.shape = {0, 0, snapped(shape.width * _scale), snapped(shape.height * _scale)},
                  .toTarget = Transform::translation(corner.x, corner.y),
                  .clip = _targetBounds});
    }
    return std::move(_scene);
}

LayerState SceneBuilder::_stateOf(const Layer& layer) const
{
    return _values == Values::Model ? layer._model : layer.presentation();
}

void SceneBuilder::_addChild(View& view, const Placement& parent, Point parentOrigin)
{
    if (view.isHidden())
        return;
    const LayerState state = _stateOf(*view._layer);
    // This drops the subviews too. A transform without an inverse would also leave _addDrawing()
    // unable to map the clip back.
    if (state.opacity * parent.opacity < kLeastVisibleOpacity || !state.transform.isInvertible())
        return;

    // The translation joins the centre before rounding, so a view that is merely shifted still
    // lands on whole pixels.
    const Point center = state.position + Point{state.transform.tx, state.transform.ty};
    const Span x = snappedSpan(center.x, state.bounds.width, _scale);
    const Span y = snappedSpan(center.y, state.bounds.height, _scale);
    // Rounding comes before the parent's origin is taken off. That origin is whole, so scrolling
    // moves all subviews by the same number of pixels and never changes their sizes.
    const Point corner = Point{x.start, y.start} - parentOrigin;

    Transform toParent = Transform::translation(corner.x, corner.y);
    if (!state.transform.isTranslation()) {
        const Transform& own = state.transform;
        // Scales and turns about the centre of the rounded shape. The transform's own translation
        // is left out here because it is already part of the corner.
        toParent = Transform::translation(-x.length / 2, -y.length / 2)
                       .then({own.a, own.b, own.c, own.d, corner.x + x.length / 2, corner.y + y.length / 2});
    }
    _addView(view, state, {{0, 0, x.length, y.length}, toParent.then(parent.toTarget), parent.clip, parent.opacity});
}

void SceneBuilder::_addView(View& view, const LayerState& state, Placement placement)
{
    const Layer& layer = *view._layer;
    placement.opacity *= std::min(state.opacity, 1.f);

    std::optional<std::size_t> fade;
    // As a group, the view fades as one picture, and what a subview hides stays hidden. Otherwise
    // the opacity goes down to each item, and overlapping items show through one another. The
    // group takes the opacity over, so it is reset to avoid applying it twice.
    if (placement.opacity < 1 && layer._allowsGroupOpacity) {
        fade = _beginGroup(layer, Fade, placement, false);
        placement.opacity = 1;
    }
    _addShadow(layer, state, placement);
    _addTransition(view, state, placement);
    if (fade)
        _endGroup(*fade);
}

void SceneBuilder::_addTransition(View& view, const LayerState& state, const Placement& placement)
{
    const Layer& layer = *view._layer;
    const auto dissolve =
        std::ranges::find_if(layer._animations, [](const auto& running) { return running.outgoingPicture != nullptr; });
    if (_values == Values::Model || dissolve == layer._animations.end()) {
        _addBody(view, state, placement);
        return;
    }

    // The picture and the progress are read before _addBody(), so that the iterator is not needed
    // once a view's drawing has run.
    const Ref<Image> outgoing = dissolve->outgoingPicture;
    const auto progress = static_cast<float>(dissolve->progressAt(frameTime()));
    const auto withOpacity = [&](float opacity) {
        return Placement{placement.shape, placement.toTarget, placement.clip, opacity};
    };
    // The two opacities add up to 1 within the group: at 0.3, the new picture counts 0.3 and the
    // old one is added with 0.7, so pixels that are alike in both do not change. Painted over each
    // other, they would reach only 0.79 and let the background through.
    const std::size_t both = _beginGroup(layer, Transition, placement, false);
    const std::size_t incoming = _beginGroup(layer, Incoming, withOpacity(progress), false);
    _addBody(view, state, withOpacity(1));
    _endGroup(incoming);
    _add(layer, Outgoing, SceneItem::Picture{.image = outgoing, .adds = true}, withOpacity(1 - progress));
    _endGroup(both);
}

void SceneBuilder::_addBody(View& view, const LayerState& state, Placement placement)
{
    const Layer& layer = *view._layer;
    const Placement unmasked = placement;
    std::optional<std::size_t> mask;
    // The clip is a rectangle on the target, which is enough for square corners and unturned
    // views. Round corners or a turned shape need a mask as well. The early return comes before
    // the mask is opened, so no group is left open.
    if (layer._masksToBounds) {
        placement.clip = placement.toTarget.apply(placement.shape).intersection(placement.clip);
        if (placement.clip.isEmpty())
            return;
        placement.clip = placement.clip.integral();
        if (layer._cornerRadius > 0 || !keepsAxes(placement.toTarget)) {
            mask = _beginGroup(layer, Mask, placement, true);
            placement.opacity = 1;
        }
    }

    if (state.backgroundColor.alpha > 0) {
        if (auto* item = _add(layer, Background, SceneItem::Fill{state.backgroundColor}, placement)) {
            // Inside a mask the background stays square, since the mask cuts the corners. An
            // opaque background then fills the whole mask, so the group can claim what its rounded
            // shape covers.
            item->cornerRadius = mask ? 0 : layer._cornerRadius * _scale;
            if (state.backgroundColor.isOpaque()) {
                item->opaqueExtent = solidExtent(*item);
                if (mask)
                    _scene.items[*mask].opaqueExtent = solidExtent(_scene.items[*mask]);
            }
        }
    }
    _addContents(view, state, placement);

    // By index and by reference: a view's drawing may change the tree.
    const Point origin = snapped(state.bounds.origin() * _scale);
    std::optional<std::size_t> area;
    // A scroll view that does not clip shows its content as far as its ancestors let it. The cheaper questions come
    // first, since every view of every frame is asked.
    const auto holdsContent = [&] { return layer._masksToBounds || dynamic_cast<const ScrollView*>(&view); };
    // Within a group the items go into a picture of their own, so there are no pixels on the
    // target to move. A clipping view with round corners has opened its mask by now and gets no
    // area either.
    if (!view._subviews.empty() && _openGroups == 0 && placement.toTarget.isTranslation() && holdsContent()) {
        area = _scene.scrollAreas.size();
        // At scale 2, a view at pixel 100 scrolled by 30 points has its content at 100 - 60 = 40;
        // scrolled by 35 points, at 30. The difference is the distance to move.
        _scene.scrollAreas.push_back({.layer = layer._identity,
                                      .clip = placement.clip,
                                      .contentOrigin = Point{placement.toTarget.tx, placement.toTarget.ty} - origin,
                                      .firstItem = _scene.items.size()});
    }
    for (std::size_t index = 0; index < view._subviews.size(); ++index)
        _addChild(*Ref(view._subviews[index]), placement, origin);
    // Looked up by index because areas inside this one may have made the vector grow. The range is
    // closed before the ornaments, which get no origin and so stay in place while the content
    // scrolls.
    if (area)
        _scene.scrollAreas[*area].endItem = _scene.items.size();
    for (const auto& ornament : view._ornaments)
        _addChild(*ornament, placement, {});
    if (mask)
        _endGroup(*mask);

    // Comes last and with the placement from before the clip and mask, so it lies over the
    // subviews and is not cut by its own view. It also needs the opacity that a mask has taken
    // over.
    if (layer._borderWidth > 0) {
        const float width = std::max(1.f, snapped(layer._borderWidth * _scale));
        if (auto* item = _add(layer, Border, SceneItem::Border{layer._borderColor, width}, unmasked))
            item->cornerRadius = layer._cornerRadius * _scale;
    }
}

void SceneBuilder::_addShadow(const Layer& layer, const LayerState& state, const Placement& placement)
{
    if (state.shadowOpacity <= 0)
        return;
    const Point offset = snapped(Point{layer._shadowOffset.width, layer._shadowOffset.height} * _scale);
    const SceneItem::Shadow shadow{layer._shadowColor, std::max(0.f, layer._shadowRadius) * _scale, offset,
                                   !state.backgroundColor.isOpaque()};
    // The larger offset widens all four sides, which is simple and never too small: a spread of 10
    // and an offset of (0, 6) give a margin of 16.
    const float margin = shadowSpread(shadow.blur) + std::max(std::abs(offset.x), std::abs(offset.y));
    if (auto* item = _add(layer, Shadow, shadow, placement, margin)) {
        item->cornerRadius = layer._cornerRadius * _scale;
        item->opacity *= std::min(state.shadowOpacity, 1.f);
    }
}

void SceneBuilder::_addContents(View& view, const LayerState& state, const Placement& placement)
{
    Layer& layer = *view._layer;
    // Views outside the clip are not asked to draw. This comes before the tests below, so that
    // they see the layer as it is after display. Contents win over a backing store.
    if (!placement.shape.isEmpty() && placement.toTarget.apply(placement.shape).intersects(placement.clip))
        layer.displayIfNeeded();

    if (layer._contents)
        _addImage(layer, placement);
    else if (layer._backingStore)
        _addDrawing(view, state, placement);
}

void SceneBuilder::_addImage(const Layer& layer, Placement placement)
{
    const Ref<Image>& image = layer._contents;
    const Ref<Bitmap>& bitmap = image->bitmap();
    const Size size = image->size();
    if (size.isEmpty() || placement.shape.isEmpty())
        return;

    // A bitmap made for this scale counts with its real pixels, which a size in points might miss
    // by a fraction.
    const Size natural =
        bitmap->scale() == _scale ? pixelBounds(*bitmap).size() : Size{size.width * _scale, size.height * _scale};
    placement.shape = placed(natural, placement.shape, layer._contentMode);

    // Contents made for a size between two pixels stay sharp: the odd row is cut rather than squeezed in.
    const auto fits = [](float has, float room) { return has >= room && has - room <= 1; };
    // A bitmap 21 pixels wide fits a room of 20 and loses one column. One of 20 in a room of 21
    // would leave a gap, so it is stretched instead.
    SceneItem* item = nullptr;
    if (bitmap->scale() == _scale && fits(natural.width, placement.shape.width) &&
        fits(natural.height, placement.shape.height)) {
        item = _add(layer, Contents, SceneItem::Pixels{bitmap}, placement);
    } else {
        item = _add(layer, Contents, SceneItem::Picture{image}, placement);
    }
    if (item && bitmap->isOpaque())
        item->opaqueExtent = solidExtent(*item);
}

void SceneBuilder::_addDrawing(View& view, const LayerState& state, Placement placement)
{
    const Layer& layer = *view._layer;
    const Rect drawn = view.bounds();
    if (drawn.isEmpty() || placement.shape.isEmpty())
        return;

    // While the size is animated, a drawing either stretches or stays put in the corner.
    Rect room = placement.shape;
    // The drawing has the view's own size, while the shape has the size of the moment. At scale 2,
    // a drawing 100 points wide in a shape of 150 pixels gets a room of 200 and a factor of 0.75.
    if (state.bounds.size() != drawn.size() && layer._contentMode == ContentMode::ScaleToFill) {
        room = {0, 0, drawn.width * _scale, drawn.height * _scale};
        placement.toTarget = Transform::scale(placement.shape.width / room.width, placement.shape.height / room.height)
                                 .then(placement.toTarget);
    }

    // The clip is mapped back into the drawing, so only tiles that can show are asked for.
    const Rect visible = placement.toTarget.inverted().apply(placement.clip).intersection(room);
    if (visible.isEmpty())
        return;
    for (const auto& tile : layer._backingStore->tilesIn(visible, view, _scale)) {
        // Cuts off what a tile holds beyond the room; a tile entirely outside it is dropped by
        // _add().
        placement.shape = tile.area.intersection(room);
        _add(layer, FirstTile + tile.index, SceneItem::Pixels{tile.bitmap, tile.revision}, placement);
    }
}

// Answers null if nothing of the item can show. The pointer is good only until the next item is
// added, as the vector may then move its items. The corner radius and the opaque extent are left
// for the caller to fill in.
SceneItem* SceneBuilder::_add(const Layer& layer, std::uint64_t part, SceneItem::Content content,
                              const Placement& placement, float margin)
{
    if (placement.shape.isEmpty())
        return nullptr;
    const Rect extent =
        placement.toTarget.apply(placement.shape.insetBy(-margin, -margin)).intersection(placement.clip);
    if (extent.isEmpty())
        return nullptr;
    return &_scene.items.emplace_back(SceneItem{.layer = layer._identity,
                                                .part = part,
                                                .content = std::move(content),
                                                .shape = placement.shape,
                                                .toTarget = placement.toTarget,
                                                .opacity = placement.opacity,
                                                .extent = extent.integral()});
}

// The extent is the whole clip for now, and _endGroup() narrows it to what the members touch. The
// answer is an index because the list grows while the group is open.
std::size_t SceneBuilder::_beginGroup(const Layer& layer, std::uint64_t part, const Placement& placement, bool masks)
{
    _scene.items.push_back({.layer = layer._identity,
                            .part = part,
                            .content = SceneItem::Group{.masksToShape = masks},
                            .shape = placement.shape,
                            .cornerRadius = layer._cornerRadius * _scale,
                            .toTarget = placement.toTarget,
                            .opacity = placement.opacity,
                            .extent = placement.clip});
    ++_openGroups;
    return _scene.items.size() - 1;
}

void SceneBuilder::_endGroup(std::size_t index)
{
    --_openGroups;
    SceneItem& item = _scene.items[index];
    auto& group = std::get<SceneItem::Group>(item.content);
    // Members of inner groups count too: a group at index 4 in a list of 8 items has 3. A count of
    // 1 therefore means a plain item, never another group.
    group.count = _scene.items.size() - index - 1;

    // A single item fades the same without the cost of a picture in between.
    if (group.count == 1 && item.part == Fade) {
        // The item takes on the fade and no longer covers anything completely. Removing the group
        // shifts the item down by one, which upsets no scroll area, since none is begun while a
        // group is open. A mask keeps its group even for one item, because it still has to cut it.
        _scene.items.back().opacity *= item.opacity;
        _scene.items.back().opaqueExtent = {};
        _scene.items.erase(_scene.items.end() - 2);
    } else if (group.count == 0) {
        _scene.items.pop_back();
    } else {
        item.extent = Rect::null();
        for (std::size_t member = index + 1; member < _scene.items.size(); ++member)
            item.extent = item.extent.unionWith(_scene.items[member].extent);
    }
}

} // namespace toolkit
