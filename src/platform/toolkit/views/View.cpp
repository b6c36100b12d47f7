/*
 * Implements a view's life cycle, appearance, drawing, hit testing and gesture recognizers on top
 * of its layer. Most visible properties live in the layer, and setters either change its model,
 * ask for the view's content to be drawn again, or ask the window for a new frame through
 * _setNeedsFrame. Tint and the responder chain are resolved by walking up the superviews, touches
 * by walking down the subviews. Superview, window and layer-to-view links are plain pointers, so
 * the destructor has to clear those that point back here.
 */
#include "platform/toolkit/views/View.h"

#include "platform/foundation/Environment.h"
#include "platform/graphics/Bitmap.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/input/GestureRecognizer.h"
#include "platform/toolkit/views/Application.h"
#include "platform/toolkit/views/ScrollView.h"
#include "platform/toolkit/views/Window.h"
#include "platform/toolkit/views/private/BackingStore.h"
#include "platform/toolkit/views/private/SceneBuilder.h"
#include "platform/toolkit/views/private/ScenePainter.h"

#include <algorithm>

namespace toolkit {
namespace {

constexpr float kLeastTouchableAlpha = 0.01f;

} // namespace

View::View(const Rect& frame) : View(frame, make<Layer>()) {}

View::View(const Rect& frame, Ref<Layer> layer)
    : _layer(std::move(layer)), _untransformedFrame(frame.isNull() ? Rect() : frame)
{
    // Checked before the link is made, since a second view would take over the layer's back
    // pointer. A null frame counts as an empty one.
    require(!_layer->_view, "A layer belongs to one view");
    _layer->_view = this;
    // Position is the centre: a frame at (10, 20) of 100 by 40 gives the position (60, 40) and
    // bounds of 100 by 40 at the origin.
    _layer->_model.position = _untransformedFrame.center();
    _layer->_model.bounds = {Point(), _untransformedFrame.size()};
}

View::~View()
{
    // Others may hold references to the layer and the ornaments and keep them beyond this view.
    _layer->_view = nullptr;
    for (const auto& ornament : _ornaments)
        ornament->_superview = nullptr;

    // All are let go before any is told, so that no hook can reach this view.
    const auto orphans = std::move(_subviews);
    for (const auto& orphan : orphans)
        orphan->_superview = nullptr;
    for (const auto& orphan : orphans) {
        orphan->willMoveToSuperview(nullptr);
        orphan->didMoveToSuperview();
    }
}

Ref<Responder> View::nextResponder() const
{
    // The owner comes first if it is a Responder; any other owner is passed over and the superview
    // follows.
    if (auto controller = as<Responder>(owner()))
        return controller;
    return _superview;
}

std::string View::description() const
{
    return Responder::description() + " " + frame().description();
}

void View::setHidden(bool hidden)
{
    if (std::exchange(_layer->_hidden, hidden) == hidden)
        return;
    _setNeedsFrame();
    _layer->didChangeValueForKey("hidden");
}

void View::setAlpha(float alpha)
{
    _layer->_setModel(KeyPath::Opacity, alpha);
}

void View::setOpaque(bool opaque)
{
    // Opacity is a hint for the drawing, so a change makes the cached content stale.
    if (std::exchange(_layer->_opaque, opaque) != opaque)
        _layer->setNeedsDisplay();
}

void View::setBackgroundColor(const Color& color)
{
    _layer->_setModel(KeyPath::BackgroundColor, color);
}

void View::setClipsToBounds(bool clips)
{
    _layer->_masksToBounds = clips;
    // Clipping affects how the layer is put on screen, so a new frame is enough and the view is
    // not drawn again.
    _setNeedsFrame();
}

void View::setContentMode(ContentMode mode)
{
    _layer->_contentMode = mode;
    _setNeedsFrame();
}

Color View::tintColor() const
{
    // At each level a lent tint goes before the view's own. A child without a tint under a parent
    // that is green but lent red is red; with no tint up to the root it is the system blue.
    for (const View* view = this; view; view = view->_superview) {
        if (const auto& tint = view->_lentTintColor ? view->_lentTintColor : view->_tintColor)
            return *tint;
    }
    return Color::systemBlue();
}

void View::setTintColor(const std::optional<Color>& color)
{
    const Color before = tintColor();
    _tintColor = color;
    // Compares the tint in effect, so a change of the own tint underneath a loan is stored without
    // an announcement.
    if (tintColor() != before)
        _announceTintColor();
}

void View::setLentTintColor(const std::optional<Color>& color)
{
    const Color before = tintColor();
    _lentTintColor = color;
    if (tintColor() != before)
        _announceTintColor();
}

void View::tintColorDidChange()
{
    _layer->setNeedsDisplay();
}

void View::_announceTintColor()
{
    tintColorDidChange();
    for (const auto& subview : subviews()) {
        // A subview with a tint of its own shields everything below it, since nothing changes
        // there.
        if (!subview->_tintColor && !subview->_lentTintColor)
            subview->_announceTintColor();
    }
}

void View::setNeedsDisplay()
{
    _layer->setNeedsDisplay();
}

void View::setNeedsDisplayInRect(const Rect& rect)
{
    _layer->setNeedsDisplayInRect(rect);
}

void View::displayLayer(Layer& layer)
{
    // The store is created once and kept for later displays; a view that needs none does without.
    if (!layer._backingStore && BackingStore::isNeededBy(*this))
        layer._backingStore = std::make_unique<BackingStore>();
}

void View::drawRect(Context&, const Rect&)
{
    // Reached only if no subclass overrides the drawing, which is what the flag records.
    _drawsNothing = true;
}

void View::_setNeedsFrame() const
{
    // Outside a window there is nothing to put on screen, and the request is dropped.
    if (_window)
        _window->_needsFrame = true;
}

Ref<Image> View::snapshotImage(const std::optional<Rect>& rect)
{
    // Pending layout is done first, and without animation, so the picture shows the views in their
    // final places.
    performWithoutAnimation([this] { layoutIfNeeded(); });

    const Rect area = rect.value_or(bounds());
    const auto bitmap = make<Bitmap>(area.size(), Environment::current().screenScale());
    const Scene scene = SceneBuilder(*bitmap, SceneBuilder::Values::Model).build(*this, area.origin());
    ScenePainter(bitmap).paint(scene.items, Region(pixelBounds(*bitmap)));
    return make<Image>(bitmap);
}

bool View::pointInsideWithEvent(Point point, const TouchEvent&) const
{
    // The point is in the view's own coordinates, whose origin moves with the offset in a scroll
    // view.
    return bounds().contains(point);
}

Ref<View> View::hitTestWithEvent(Point point, const TouchEvent& event)
{
    // Any of these rules out the subviews as well, so by default a subview that sticks out of its
    // parent is not hit there.
    if (isHidden() || !_userInteractionEnabled || alpha() < kLeastTouchableAlpha || !pointInsideWithEvent(point, event))
        return nullptr;

    const auto candidates = subviews();
    for (auto subview = candidates.rbegin(); subview != candidates.rend(); ++subview) {
        // Converting the point needs the inverse of the transform; a view scaled to nothing has
        // none.
        if (!(*subview)->transform().isInvertible())
            continue;
        if (auto hit = (*subview)->hitTestWithEvent(convertPointToView(point, *subview), event))
            return hit;
    }
    return this;
}

void View::addGestureRecognizer(const Ref<GestureRecognizer>& recognizer)
{
    // The argument may refer to an entry of the previous view's own list, which the removal
    // erases; the copy stays valid. Adding a recognizer to the same view again moves it to the
    // end.
    const Ref<GestureRecognizer> added = recognizer;
    if (const auto previous = added->view())
        previous->removeGestureRecognizer(added);
    added->_view = this;
    _gestureRecognizers.push_back(added);
}

void View::removeGestureRecognizer(const Ref<GestureRecognizer>& recognizer)
{
    const Ref<GestureRecognizer> removed = recognizer;
    if (std::erase(_gestureRecognizers, removed) == 0)
        return;
    // Aborted while its view is still set, but when it is already off the list.
    removed->_abort();
    removed->_view = nullptr;
}

bool View::endEditing()
{
    const auto focused = as<View>(Application::shared().firstResponder());
    // True also when nothing has the focus or the focus lies elsewhere.
    return !focused || !focused->isDescendantOfView(this) || focused->resignFirstResponder();
}

void View::revealRect(const Rect& rect, bool animated)
{
    Ref<View> source(this);
    Rect wanted = rect;
    for (auto scroller = enclosing<ScrollView>(); scroller; scroller = scroller->enclosing<ScrollView>()) {
        // The rectangle is handed outwards, each time in the coordinates of the next scroll view.
        wanted = source->convertRectToView(wanted, scroller);
        const Point target = scroller->_offsetShowing(wanted);
        // The scroll views further out go by where the rectangle will be once this one has arrived.
        if (animated && areAnimationsEnabled())
            wanted = wanted.offsetBy(scroller->contentOffset() - target);
        // Without animation the offset changes here, so the next conversion already allows for it.
        // With animation it is corrected above: a rectangle at 900 with the offset going from 0 to
        // 500 is passed on as 400.
        if (target != scroller->contentOffset())
            scroller->setContentOffsetAnimated(target, animated);
        source = scroller;
    }
}

} // namespace toolkit
