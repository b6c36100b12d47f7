/*
 * Applies running animations to a layer's state and reports their ends. A switch on the key path
 * picks the property and with it the value type, so a from or to value of another type makes
 * std::get throw. Ends are posted to the run loop, so delegates and completions cannot disturb a
 * caller that is still working on its lists.
 */
#include "platform/toolkit/animation/private/RunningAnimation.h"

#include "platform/foundation/loop/RunLoop.h"

#include <algorithm>

namespace toolkit {
namespace {

/// Absorbs the rounding of a clock that is summed from frame intervals.
constexpr double kClockTolerance = 1e-6;

/// `base` moved by `share` of the way from `from` to `to`.
float shifted(float base, float from, float to, float share)
{
    return base + (to - from) * share;
}

Point shifted(Point base, Point from, Point to, float share)
{
    return base + (to - from) * share;
}

// Sizes stop at zero, since progress beyond 1 could otherwise shrink a rectangle past nothing.
Rect shifted(const Rect& base, const Rect& from, const Rect& to, float share)
{
    return {shifted(base.origin(), from.origin(), to.origin(), share),
            Size{std::max(0.f, shifted(base.width, from.width, to.width, share)),
                 std::max(0.f, shifted(base.height, from.height, to.height, share))}};
}

Transform shifted(const Transform& base, const Transform& from, const Transform& to, float share)
{
    Transform result;
    for (const auto part : {&Transform::a, &Transform::b, &Transform::c, &Transform::d, &Transform::tx, &Transform::ty})
        result.*part = shifted(base.*part, from.*part, to.*part, share);
    return result;
}

template <class Value>
Value mix(const Value& from, const Value& to, float progress)
{
    return shifted(from, from, to, progress);
}

Color mix(const Color& from, const Color& to, float progress)
{
    // A clear colour has no hue of its own: fading from or to it must not pass through grey.
    const Color start = from.alpha > 0 ? from : to.withAlpha(0);
    const Color end = to.alpha > 0 ? to : from.withAlpha(0);
    // With a pattern on either side the end colour shows at once. Progress is clamped because a
    // spring may pass 1; geometry is left free to overshoot.
    return start.pattern || end.pattern ? end : start.blendedWith(end, std::clamp(progress, 0.f, 1.f));
}

template <class State, class Visitor>
auto visitProperty(State& state, KeyPath keyPath, Visitor visit)
{
    switch (keyPath) {
    case KeyPath::Position: return visit(state.position);
    case KeyPath::Bounds: return visit(state.bounds);
    case KeyPath::Transform: return visit(state.transform);
    case KeyPath::Opacity: return visit(state.opacity);
    case KeyPath::BackgroundColor: return visit(state.backgroundColor);
    case KeyPath::ShadowOpacity: return visit(state.shadowOpacity);
    }
    failPrecondition("Unknown key path");
}

} // namespace

// One unfinished member makes the whole group unfinished. The last one to leave moves the
// completion into the post.
void AnimationGroup::leave(bool memberFinished)
{
    finished = finished && memberFinished;
    if (--members == 0 && completion)
        RunLoop::main().post([completion = std::move(completion), finished = finished] { completion(finished); });
}

bool RunningAnimation::isOverAt(double now) const
{
    return now + kClockTolerance >= startTime + animation->duration();
}

void RunningAnimation::applyTo(LayerState& state, double now) const
{
    // The opacity of a cross-fade belongs to the picture of the old look and must not dim the
    // layer itself.
    if (outgoingPicture)
        return;

    const auto progress = static_cast<float>(progressAt(now));
    visitProperty(state, animation->keyPath(), [&]<class Value>(Value& value) {
        const Value from = std::get<Value>(animation->fromValue().value_or(value));
        const Value to = std::get<Value>(animation->toValue().value_or(value));
        if constexpr (std::same_as<Value, Point> || std::same_as<Value, Rect>) {
            // Geometry is animated as a distance from the model, so a view that is moved meanwhile takes its motion
            // along.
            if (group) {
                // Moving x from 10 to 110 shows 110 + (10 - 110) * 0.75 = 35 at progress 0.25. If
                // the model is set to 210 meanwhile, the distance of -75 stays and 135 shows.
                value = shifted(value, to, from, 1 - progress);
                return;
            }
        }
        // In a group the target is the current model value, so a change made meanwhile is still
        // arrived at; without a group the animation's own target holds.
        value = mix(from, group ? value : to, progress);
    });
}

void RunningAnimation::end(bool finished) const
{
    // The delegate is looked up again when the post runs, because it is held weakly and may be
    // gone by then.
    if (animation->delegate()) {
        RunLoop::main().post([animation = animation, finished] {
            if (const auto delegate = animation->delegate())
                delegate->animationDidStopFinished(animation, finished);
        });
    }
    if (group)
        group->leave(finished);
}

AnimationValue valueOf(const LayerState& state, KeyPath keyPath)
{
    return visitProperty(state, keyPath, [](const auto& value) { return AnimationValue(value); });
}

void setValueOf(LayerState& state, KeyPath keyPath, const AnimationValue& value)
{
    visitProperty(state, keyPath, [&]<class Value>(Value& field) { field = std::get<Value>(value); });
}

} // namespace toolkit
