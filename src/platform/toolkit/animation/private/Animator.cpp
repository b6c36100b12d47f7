/*
 * Changes of model values made inside perform become animations on the layers, and one frame
 * subscription ends them when their time is up. A change is reported before it takes effect, so
 * the old model value can still serve as the start. Animated layers are kept in a list, with a set
 * beside it for quick lookup, and the subscription is cancelled once a step leaves the list empty.
 */
#include "platform/toolkit/animation/private/Animator.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/views/Window.h"

#include <algorithm>

namespace toolkit {
namespace {

const char* keyFor(KeyPath keyPath)
{
    // The order must match KeyPath, whose values index the array.
    constexpr const char* kKeys[] = {"position", "bounds", "transform", "opacity", "backgroundColor", "shadowOpacity"};
    return kKeys[static_cast<int>(keyPath)];
}

TimingFunction timingFor(AnimationCurve curve)
{
    switch (curve) {
    case AnimationCurve::EaseInOut: return TimingFunction::easeInOut();
    case AnimationCurve::EaseIn: return TimingFunction::easeIn();
    case AnimationCurve::EaseOut: return TimingFunction::easeOut();
    case AnimationCurve::Linear: return TimingFunction::linear();
    case AnimationCurve::Glide: return TimingFunction::glide();
    case AnimationCurve::Standard: break;
    }
    return TimingFunction::standard();
}

} // namespace

Animator& Animator::shared()
{
    return Environment::current().shared<Animator>();
}

Animator::~Animator()
{
    // A completion often owns the view that it waits for.
    for (const auto& layer : _layers)
        std::exchange(layer->_animations, {});
}

void Animator::perform(const Transaction* transaction, const std::function<void()>& changes)
{
    // Putting the outer transaction back on destruction covers nested calls and changes that
    // throw.
    const Subscription restore([this, outer = std::exchange(_transaction, transaction)] { _transaction = outer; });
    if (changes)
        changes();
}

void Animator::layerWillChange(Layer& layer, KeyPath keyPath, const AnimationValue& value)
{
    if (!_transaction)
        return;

    const AnimationOptions& options = _transaction->options;
    const char* const key = keyFor(keyPath);
    // A zero duration with a delay still makes an animation. When nothing takes time, a running
    // animation under the key is dropped instead.
    if (!enabled || options.duration + options.delay <= 0) {
        layer.removeAnimationForKey(key);
        return;
    }

    // A view that is not on screen has no earlier look to start from. It still takes its time.
    const bool isOnScreen = layer._view && layer._view->window();
    const auto animation = _makeAnimation(layer, keyPath);
    animation->setFromValue(isOnScreen ? _startValue(layer, keyPath) : value);
    animation->setToValue(value);

    // A second change in the same call takes over from the first, which is no interruption.
    ++_transaction->group->members;
    // The count goes up for the new animation and down for the replaced one, which leaves as
    // finished and so cannot turn the group's result false. This must come before add, which
    // clears the key without regard to the group.
    remove(
        layer, [&](const auto& running) { return running.key == key && running.group == _transaction->group; }, true);
    add(layer, {.key = key,
                .animation = animation,
                .startTime = frameTime() + options.delay * slowCoefficient,
                .group = _transaction->group,
                .blocksTouches = !options.allowUserInteraction});
}

Ref<LayerAnimation> Animator::_makeAnimation(const Layer& layer, KeyPath keyPath) const
{
    const AnimationOptions& options = _transaction->options;
    Ref<LayerAnimation> animation;
    if (options.factory)
        animation = options.factory->_basicAnimationForViewWithKeyPath(layer._view, keyPath);
    if (!animation)
        animation = make<LayerAnimation>(keyPath);
    animation->setTimingFunction(options.factory ? options.factory->_timingFunctionForAnimation()
                                                 : timingFor(options.curve));
    animation->setDuration(options.duration * slowCoefficient);
    return animation;
}

AnimationValue Animator::_startValue(const Layer& layer, KeyPath keyPath) const
{
    const AnimationValue model = valueOf(layer._model, keyPath);
    const auto running = layer.animationForKey(keyFor(keyPath));
    // If opacity is on its way from 1 to 0, is seen at 0.6 and is set back to 1, the model still
    // equals the running target, so the new animation starts at 0.6. Had the model been set to 0.3
    // meanwhile, it would start at 0.3 unless beginFromCurrentState is set.
    const bool continues = _transaction->options.beginFromCurrentState || (running && running->toValue() == model);
    return continues ? valueOf(layer.presentation(), keyPath) : model;
}

void Animator::add(Layer& layer, RunningAnimation running)
{
    layer.removeAnimationForKey(running.key);
    layer._animations.push_back(std::move(running));
    layer._setNeedsFrame();
    if (_known.insert(&layer).second)
        _layers.emplace_back(&layer);
    if (!_frames)
        _frames = onEveryFrame([this](double now) { _step(now); });
}

void Animator::remove(Layer& layer, const std::function<bool(const RunningAnimation&)>& matches, bool finished)
{
    auto& animations = layer._animations;
    const auto gone = std::ranges::stable_partition(animations, std::not_fn(matches));
    if (gone.empty())
        return;

    // The layer's list is in order again before any end is told and before these references to the
    // animations go.
    const std::vector<RunningAnimation> removed(gone.begin(), gone.end());
    animations.erase(gone.begin(), gone.end());
    layer._setNeedsFrame();
    for (const auto& running : removed)
        running.end(finished);
}

bool Animator::blocksTouches(const Layer& layer)
{
    return std::ranges::any_of(layer._animations, &RunningAnimation::blocksTouches);
}

void Animator::_step(double now)
{
    // The copy keeps the loop valid if a layer is added during it.
    const auto layers = _layers;
    for (const auto& layer : layers) {
        layer->_setNeedsFrame();
        remove(
            *layer, [now](const auto& running) { return running.isOverAt(now); }, true);
    }
    // A layer leaves the set only when it has no animations, so list and set stay in step.
    std::erase_if(_layers, [this](const auto& layer) { return !layer->hasAnimations() && _known.erase(layer.get()); });
    if (_layers.empty())
        _frames.cancel();
}

} // namespace toolkit
