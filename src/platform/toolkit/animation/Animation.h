#pragma once

#include "platform/toolkit/animation/LayerAnimation.h"

namespace toolkit {

class View;

enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3, Standard = 5, Glide = 7 };

/// Supplies the layer animation for each property that a view animation changes.
class AnimationFactory {
public:
    virtual Ref<LayerAnimation> _basicAnimationForViewWithKeyPath(const Ref<View>& view, KeyPath keyPath) = 0;
    virtual TimingFunction _timingFunctionForAnimation() = 0;

protected:
    ~AnimationFactory() = default;
};

/// How a view animation runs: `animate({.duration = 0.2, .curve = AnimationCurve::EaseOut}, changes)`.
struct AnimationOptions {
    double duration = 0.2;
    double delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    /// Starts from what is on screen even if the model value was set since the running animation began.
    bool beginFromCurrentState = false;
    /// Otherwise the animated views and their subviews ignore new touches meanwhile.
    bool allowUserInteraction = false;
    /// Replaces the curve.
    Ref<AnimationFactory> factory = nullptr;
};

/// `finished` is false when one of the animations was replaced or removed.
using AnimationCompletion = std::function<void(bool finished)>;

/// Runs `changes` at once; the frames, centres, bounds, transforms, alphas and background colours that it sets jump,
/// and the screen follows over time. The completion always comes on a later turn of the run loop.
void animate(const AnimationOptions& options, const std::function<void()>& changes,
             AnimationCompletion completion = nullptr);
void animateWithDuration(double duration, const std::function<void()>& changes,
                         AnimationCompletion completion = nullptr);

/// Runs `changes` at once and fades from how the view looked before to how it looks afterwards.
void crossDissolve(const Ref<View>& view, double duration, const std::function<void()>& changes,
                   AnimationCompletion completion = nullptr);

/// Runs `changes` unanimated, also inside an animation's changes.
void performWithoutAnimation(const std::function<void()>& changes);

/// While off, view animations take no time; their completions still come later.
bool areAnimationsEnabled();
void setAnimationsEnabled(bool enabled);

/// The developer setting that stretches every view animation; 1 in normal use.
float slowAnimationCoefficient();
void setSlowAnimationCoefficient(float coefficient);

} // namespace toolkit
