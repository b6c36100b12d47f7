/*
 * Keeps a view's frame, bounds and centre in step, resizes subviews with their parent, maps
 * coordinates between views and runs layout. Changes of frame, bounds and centre end in
 * `_setGeometry`, which writes the layer and, when the size changes, autoresizes the subviews and
 * asks for layout. `_untransformedFrame` is stored beside the layer's values because it can hold a
 * negative length that the bounds show as zero. Layout is deferred: `setNeedsLayout` marks the
 * ancestors, and `layoutIfNeeded` later follows those marks down.
 */
#include "platform/toolkit/views/View.h"

#include "platform/foundation/Subscription.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace toolkit {
namespace {

/// A view that asks for layout every time it is laid out is given up on after this many rounds.
constexpr int kMaximumLayoutPasses = 6;

bool has(Autoresizing mask, Autoresizing part)
{
    return (static_cast<unsigned>(mask) & static_cast<unsigned>(part)) != 0;
}

/// Shares a change of the parent's length among the flexible ones of the leading margin, the length and the trailing
/// margin, in proportion to their sizes.
void resizeAxis(float& origin, float& length, float oldParent, float newParent, std::array<bool, 3> flexible)
{
    // With origin 10, length 60 and a parent growing from 100 to 140, the parts are 10, 60 and 30.
    // If both margins are flexible, the weights are 10, 0 and 30, so the origin moves by 10 and
    // the trailing margin takes the other 30.
    const std::array<float, 3> parts{origin, length, oldParent - origin - length};
    std::array<float, 3> weights{};
    for (std::size_t index = 0; index < parts.size(); ++index)
        weights[index] = flexible[index] ? std::max(parts[index], 0.f) : 0;
    // When the flexible parts have no size to go by, each gets a weight of 1 and they share the
    // change equally.
    if (weights == std::array<float, 3>{})
        std::ranges::copy(flexible, weights.begin());

    const float total = weights[0] + weights[1] + weights[2];
    // Nothing is flexible along this axis: origin and length stay, and the trailing margin absorbs
    // the change.
    if (total <= 0)
        return;
    origin += (newParent - oldParent) * (weights[0] / total);
    length += (newParent - oldParent) * (weights[1] / total);
}

/// A length that autoresizing has pushed below zero shows as none, but is remembered for the way back.
Size shownSize(Size size)
{
    return {std::max(size.width, 0.f), std::max(size.height, 0.f)};
}

bool isFinite(const Rect& rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

} // namespace

Rect View::frame() const
{
    // The stored origin is exact, whereas one worked out from the centre could be rounded. The
    // size comes from the bounds, so it is never negative.
    if (transform().isIdentity())
        return {_untransformedFrame.origin(), bounds().size()};
    return transform().apply(Rect::centeredAt({}, bounds().size())).offsetBy(center());
}

void View::setFrame(const Rect& frame)
{
    // A frame with an infinite or NaN part becomes an empty one at the origin, while `setBounds`
    // and `setCenter` ignore such input.
    Rect placed = isFinite(frame) ? frame : Rect();
    if (!transform().isIdentity()) {
        const Transform inverse = transform().inverted();
        // The frame is the box around the transformed bounds, so the inverse gives the size back:
        // under a scale of 2, a frame 100 wide means bounds 50 wide. A transform without an
        // inverse leaves no way to tell, and the size stays.
        const Size size = transform().isInvertible() ? inverse.apply(placed).size() : bounds().size();
        // `frame` adds the transform's own translation to the centre, so it is taken off here.
        placed = Rect::centeredAt(placed.center() - Point{transform().tx, transform().ty}, size);
    }
    // Stored before negative lengths are cut to zero, so that `_autoresize` can continue from the
    // real value.
    _untransformedFrame = placed;
    const Size size = shownSize(placed.size());
    _setGeometry(Rect(placed.origin(), size).center(), {bounds().origin(), size});
}

void View::setFrameOrigin(Point origin)
{
    setFrame({origin, frame().size()});
}

void View::setFrameSize(Size size)
{
    setFrame({frame().origin(), size});
}

void View::setBounds(const Rect& bounds)
{
    if (!isFinite(bounds))
        return;
    const Size size = shownSize(bounds.size());
    // A change of the origin alone, as in scrolling, must not overwrite a remembered negative
    // length. A new size is laid around the unchanged centre.
    if (size != this->bounds().size())
        _untransformedFrame = Rect::centeredAt(center(), size);
    _setGeometry(center(), {bounds.origin(), size});
}

void View::setCenter(Point center)
{
    if (center == this->center() || !isFinite({center, Size()}))
        return;
    _untransformedFrame = Rect::centeredAt(center, bounds().size());
    _setGeometry(center, bounds());
}

void View::setTransform(const Transform& transform)
{
    _layer->_setModel(KeyPath::Transform, transform);
}

void View::_setGeometry(Point center, const Rect& bounds)
{
    // Copied before the layer is written, because the subviews and `boundsDidChange` need the
    // former value.
    const Rect oldBounds = this->bounds();
    _layer->_setModel(KeyPath::Position, center);
    if (bounds == oldBounds)
        return;

    _layer->_setModel(KeyPath::Bounds, bounds);
    // A new origin shifts what is seen but leaves the subviews' frames valid, so it brings no
    // autoresizing or layout.
    if (bounds.size() != oldBounds.size()) {
        if (_autoresizesSubviews) {
            for (const auto& subview : subviews())
                subview->_autoresize(oldBounds.size(), bounds.size());
        }
        setNeedsLayout();
        // Contents could not be made while there was no room for them.
        if (contentMode() == ContentMode::Redraw || oldBounds.isEmpty())
            setNeedsDisplay();
    }
    boundsDidChange(oldBounds);
}

void View::_autoresize(Size oldParentSize, Size newParentSize)
{
    using enum Autoresizing;
    const Autoresizing mask = _autoresizingMask;
    if (mask == None)
        return;

    // Starting from the stored frame makes shrinking reversible. A flexible width of 30 in a
    // parent going from 100 to 50 becomes -20 and shows as 0; when the parent returns to 100, it
    // gains 50 and is 30 again.
    Rect resized = _untransformedFrame;
    resizeAxis(resized.x, resized.width, oldParentSize.width, newParentSize.width,
               {has(mask, FlexibleLeftMargin), has(mask, FlexibleWidth), has(mask, FlexibleRightMargin)});
    resizeAxis(resized.y, resized.height, oldParentSize.height, newParentSize.height,
               {has(mask, FlexibleTopMargin), has(mask, FlexibleHeight), has(mask, FlexibleBottomMargin)});
    if (resized == _untransformedFrame)
        return;
    // `setFrame` expects the box that the parent sees, so the resized rectangle goes through the
    // transform first.
    setFrame(transform().isIdentity()
                 ? resized
                 : transform().apply(Rect::centeredAt({}, shownSize(resized.size()))).offsetBy(resized.center()));
}

// Gathers the steps from this view's coordinates to those of `ancestor`, whose own placement is
// left out. With null, the walk includes the root.
Transform View::_transformToAncestor(const View* ancestor) const
{
    Transform result;
    for (const View* view = this; view && view != ancestor; view = view->_superview) {
        const Rect bounds = view->bounds();
        if (view->transform().isIdentity()) {
            // With a frame origin of 10 and a bounds origin of 30 the shift is -20, so a point at
            // 40 inside the view lies at 20 in the parent.
            const Point shift = view->_untransformedFrame.origin() - bounds.origin();
            result = result.then(Transform::translation(shift.x, shift.y));
        } else {
            // The transform works around the middle of the bounds, so that point is brought to
            // zero first and put on the centre afterwards.
            result = result.then(Transform::translation(-bounds.midX(), -bounds.midY()))
                         .then(view->transform())
                         .then(Transform::translation(view->center().x, view->center().y));
        }
    }
    return result;
}

Transform View::_transformBetween(const View* source, const View* target)
{
    // Going no higher than the common ancestor keeps the offsets of outer scroll views out of the rounding.
    const View* ancestor = source;
    // `_isInside` counts a view as inside itself, so either view can be the common ancestor.
    // Without a target, or in separate trees, this ends at null and the paths run through the
    // roots.
    while (ancestor && !(target && target->_isInside(ancestor)))
        ancestor = ancestor->_superview;

    const Transform up = source ? source->_transformToAncestor(ancestor) : Transform();
    return target ? up.then(target->_transformToAncestor(ancestor).inverted()) : up;
}

Point View::convertPointToView(Point point, const Ref<View>& view) const
{
    return _transformBetween(this, view.get()).apply(point);
}

Point View::convertPointFromView(Point point, const Ref<View>& view) const
{
    return _transformBetween(view.get(), this).apply(point);
}

Rect View::convertRectToView(const Rect& rect, const Ref<View>& view) const
{
    const Transform map = _transformBetween(this, view.get());
    // A plain shift is applied as an offset, which leaves the size untouched by rounding.
    return map.isTranslation() ? rect.offsetBy(map.tx, map.ty) : map.apply(rect);
}

Rect View::convertRectFromView(const Rect& rect, const Ref<View>& view) const
{
    const Transform map = _transformBetween(view.get(), this);
    return map.isTranslation() ? rect.offsetBy(map.tx, map.ty) : map.apply(rect);
}

Size View::sizeThatFits(Size) const
{
    return bounds().size();
}

void View::sizeToFit()
{
    setFrameSize(sizeThatFits(bounds().size()));
}

void View::setNeedsLayout()
{
    _needsLayout = true;
    _markPathForLayout();
}

void View::_markPathForLayout()
{
    // The whole path has to be marked, because `layoutIfNeeded` enters only subviews that carry a
    // mark.
    for (View* view = _superview; view; view = view->_superview)
        view->_descendantNeedsLayout = true;
    _setNeedsFrame();
}

void View::layoutIfNeeded()
{
    // Layout callbacks may drop the last other reference to this view.
    const Ref<View> self(this);
    // A call from within this view's own layout must not start that layout again, though it may
    // still lay out subviews.
    const auto isDue = [this] { return _needsLayout && !_layingOut; };
    for (int pass = 0; pass < kMaximumLayoutPasses && (isDue() || _descendantNeedsLayout); ++pass) {
        if (isDue())
            _layOutSelf();
        // Cleared before the subviews are visited, so a mark set during the visit survives and
        // leads to another pass.
        if (!std::exchange(_descendantNeedsLayout, false))
            continue;
        for (const auto& subview : subviews()) {
            if (subview->_needsLayout || subview->_descendantNeedsLayout)
                subview->layoutIfNeeded();
        }
    }
    // Drops a request still left after the last pass. A nested call leaves the flag to the outer
    // one.
    if (!_layingOut)
        _needsLayout = false;
}

void View::_layOutSelf()
{
    _layingOut = true;
    const Subscription done([this] { _layingOut = false; });

    const auto controller = owner();
    if (controller)
        controller->viewWillLayoutSubviews();
    // Cleared between the two callbacks: requests from `viewWillLayoutSubviews` are met by the
    // layout that follows, while those from `layoutSubviews` bring another pass.
    _needsLayout = false;
    layoutSubviews();
    if (controller)
        controller->viewDidLayoutSubviews();
}

} // namespace toolkit
