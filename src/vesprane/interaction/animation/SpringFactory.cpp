/*
 * Builds the spring animations and attaches them to a view's layer. Each helper reads the view's
 * present value, adds an animation from it to the target, and then writes the target to the view,
 * so the model is at its end state while the screen catches up. The two factories hand out the
 * same animations with the from and to values left unset.
 */
#include "vesprane/interaction/animation/SpringFactory.h"

#include "platform/toolkit/animation/SpringAnimation.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kMass = 2;
constexpr float kStiffness = 300;
constexpr float kDamping = 400;
constexpr float kDuration = 0.91f;
constexpr float kFastestInitialVelocity = 20;
// A spring has a pace of its own, so slowed-down animations do without one.
constexpr float kSlowAnimationThreshold = 1.5f;

constexpr TimingFunction kSpringTiming{0.2236f, 0.002f, 0.5534f, 0.9529f};
constexpr unsigned kLastSpringCurve = 4;

Ref<LayerAnimation> makeSpring(KeyPath keyPath, unsigned curve)
{
    // The coefficient also stretches the duration. At 1.5 it is still a spring, of 0.91 * 1.5 =
    // 1.365 seconds; at 2 it is a plain animation of 1.82 seconds.
    const float slowdown = slowAnimationCoefficient();
    if (slowdown > kSlowAnimationThreshold) {
        const auto plain = make<LayerAnimation>(keyPath);
        plain->setDuration(kDuration * slowdown);
        return plain;
    }
    const auto spring = make<SpringAnimation>(keyPath);
    spring->setMass(kMass);
    spring->setStiffness(kStiffness);
    spring->setDamping(kDamping);
    // The curve picks only the timing function; mass, stiffness and damping are the same for 4 as
    // for 5.
    spring->setTimingFunction(curve <= kLastSpringCurve ? kSpringTiming : TimingFunction::standard());
    spring->setDuration(kDuration * slowdown);
    return spring;
}

Ref<LayerAnimation> addSpring(const View& view, KeyPath keyPath, std::string_view key, const AnimationValue& from,
                              const AnimationValue& to, unsigned curve, const Weak<AnimationDelegate>& delegate)
{
    const auto spring = makeSpring(keyPath, curve);
    spring->setFromValue(from);
    spring->setToValue(to);
    spring->setDelegate(delegate);
    view.layer()->addAnimationForKey(spring, key);
    return spring;
}

} // namespace

double springAnimationDuration()
{
    // This is the unslowed length. The animations themselves last this long times the slow
    // animation coefficient.
    return kDuration;
}

Ref<LayerAnimation> springAnimateViewPosition(const Ref<View>& view, Point origin, unsigned curve,
                                              const Weak<AnimationDelegate>& delegate)
{
    if (!view)
        return nullptr;
    const Rect frame(origin, view->frame().size());
    // The layer animates its centre, so the origin is converted: origin (10, 20) with size 100 by
    // 40 heads for (60, 40). The old centre must be read before setFrame, or both ends would be
    // equal.
    const auto spring =
        addSpring(*view, KeyPath::Position, "position", view->center(), frame.center(), curve, delegate);
    view->setFrame(frame);
    return spring;
}

Ref<LayerAnimation> springAnimateViewBounds(const Ref<View>& view, const Rect& bounds, unsigned curve,
                                            const Weak<AnimationDelegate>& delegate)
{
    if (!view)
        return nullptr;
    const auto spring = addSpring(*view, KeyPath::Bounds, "bounds", view->bounds(), bounds, curve, delegate);
    view->setBounds(bounds);
    return spring;
}

Ref<LayerAnimation> springAnimateViewFrame(const Ref<View>& view, const Rect& frame, unsigned curve,
                                           const Weak<AnimationDelegate>& delegate)
{
    // The bounds go first because the position helper takes the size from the view's frame, which
    // must already be the new one. No delegate is passed here, so it hears of one animation, not
    // two.
    springAnimateViewBounds(view, {{}, frame.size()}, curve);
    return springAnimateViewPosition(view, frame.origin(), curve, delegate);
}

Ref<LayerAnimation> springAnimateViewAlpha(const Ref<View>& view, float alpha, unsigned curve,
                                           const Weak<AnimationDelegate>& delegate)
{
    if (!view)
        return nullptr;
    const auto spring = addSpring(*view, KeyPath::Opacity, "opacity", view->alpha(), alpha, curve, delegate);
    view->setAlpha(alpha);
    return spring;
}

Ref<SpringFactory> SpringFactory::sharedFactory()
{
    static const auto factory = make<SpringFactory>();
    return factory;
}

Ref<LayerAnimation> SpringFactory::_basicAnimationForViewWithKeyPath(const Ref<View>&, KeyPath keyPath)
{
    // Curve 0 selects the spring's own timing; the view plays no part.
    return makeSpring(keyPath, 0);
}

TimingFunction SpringFactory::_timingFunctionForAnimation()
{
    return kSpringTiming;
}

Ref<LayerAnimation> ScrollSpringFactory::_basicAnimationForViewWithKeyPath(const Ref<View>& view, KeyPath keyPath)
{
    const auto animation = SpringFactory::_basicAnimationForViewWithKeyPath(view, keyPath);
    // Under slowed-down animations the result is plain and the velocity is left out. Otherwise it
    // is held within 20 either way, so 35 becomes 20 and -35 becomes -20.
    if (const auto spring = as<SpringAnimation>(animation))
        spring->setInitialVelocity(std::clamp(_initialVelocity, -kFastestInitialVelocity, kFastestInitialVelocity));
    return animation;
}

} // namespace vesprane
