/*
 * Holds a layer's values and asks its view for a new frame when one of them really changes. Plain
 * fields go through `_set`; animatable ones that go through `_setModel` reach the animator first.
 * The model keeps the values as last set, while `presentation` lays the running animations over a
 * copy of it. A layer without a view still stores its values but requests no frame.
 */
#include "platform/toolkit/views/Layer.h"

#include "platform/graphics/Context.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/animation/private/Animator.h"
#include "platform/toolkit/views/View.h"
#include "platform/toolkit/views/private/BackingStore.h"

#include <algorithm>

namespace toolkit {
namespace {

// Counts up before it returns, so the first identity is 1. The atomic counter keeps identities
// distinct even when layers are made on several threads.
std::uint64_t nextIdentity()
{
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

} // namespace

Layer::Layer() : _identity(nextIdentity()) {}

Layer::~Layer() = default;

template <class Value>
void Layer::_set(Value& field, const Value& value)
{
    if (field == value)
        return;
    field = value;
    _setNeedsFrame();
}

void Layer::_setNeedsFrame() const
{
    if (_view)
        _view->_setNeedsFrame();
}

void Layer::_setModel(KeyPath keyPath, const AnimationValue& value)
{
    if (valueOf(_model, keyPath) == value)
        return;
    // The animator must hear of the change before the write, while the model still holds the old
    // value.
    Animator::shared().layerWillChange(*this, keyPath, value);
    setValueOf(_model, keyPath, value);
    _setNeedsFrame();
}

LayerState Layer::presentation() const
{
    // Works on a copy, so the model stays as set; without running animations the result equals the
    // model.
    LayerState state = _model;
    for (const auto& running : _animations)
        running.applyTo(state, frameTime());
    return state;
}

void Layer::setCornerRadius(float radius)
{
    _set(_cornerRadius, radius);
}

void Layer::setBorderWidth(float width)
{
    _set(_borderWidth, width);
}

void Layer::setBorderColor(const Color& color)
{
    _set(_borderColor, color);
}

void Layer::setShadowOpacity(float opacity)
{
    // Writes the model field directly, so unlike `_setModel` it does not tell the animator.
    _set(_model.shadowOpacity, opacity);
}

void Layer::setShadowColor(const Color& color)
{
    _set(_shadowColor, color);
}

void Layer::setShadowRadius(float radius)
{
    _set(_shadowRadius, radius);
}

void Layer::setShadowOffset(Size offset)
{
    _set(_shadowOffset, offset);
}

void Layer::setAllowsGroupOpacity(bool allows)
{
    _set(_allowsGroupOpacity, allows);
}

void Layer::setContents(const Ref<Image>& contents)
{
    _set(_contents, contents);
}

void Layer::setNeedsDisplay()
{
    setNeedsDisplayInRect(_model.bounds);
}

void Layer::setNeedsDisplayInRect(const Rect& rect)
{
    // An existing store is told only of the given part; without one, the flag alone asks for the
    // drawing.
    if (_backingStore)
        _backingStore->invalidate(rect, _model.bounds);
    _needsDisplay = true;
    _setNeedsFrame();
}

void Layer::displayIfNeeded()
{
    // The flag is cleared before the view displays, so a request made during `displayLayer` stays
    // pending for the next round. The temporary reference keeps the view alive through the call.
    if (std::exchange(_needsDisplay, false) && _view)
        Ref(_view)->displayLayer(*this);
}

void Layer::addAnimationForKey(const Ref<LayerAnimation>& animation, std::string_view key)
{
    // The model's current value shows which type the property has. A from or to value that is
    // absent passes the check.
    const std::size_t type = valueOf(_model, animation->keyPath()).index();
    for (const auto& value : {animation->fromValue(), animation->toValue()})
        require(!value || value->index() == type, "An animation's values must have the type of its property");
    Animator::shared().add(*this, {.key = std::string(key), .animation = animation, .startTime = frameTime()});
}

Ref<LayerAnimation> Layer::animationForKey(std::string_view key) const
{
    const auto running = std::ranges::find(_animations, key, &RunningAnimation::key);
    return running == _animations.end() ? nullptr : running->animation;
}

void Layer::removeAnimationForKey(std::string_view key)
{
    Animator::remove(
        *this, [key](const auto& running) { return running.key == key; }, false);
}

void Layer::removeAllAnimations()
{
    Animator::remove(
        *this, [](const auto&) { return true; }, false);
}

bool Layer::hasAnimations() const
{
    return !_animations.empty();
}

void Layer::renderInContext(Context& context)
{
    // Without a view nothing is drawn. The snapshot is drawn with the model's opacity, not the one
    // a running fade shows.
    if (_view)
        context.drawImage(_view->snapshotImage(), Point{}, _model.opacity);
}

void Layer::didChangeValueForKey(std::string_view)
{
    _setNeedsFrame();
}

} // namespace toolkit
