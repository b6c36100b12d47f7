#pragma once

#include "platform/foundation/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/toolkit/Prelude.h"
#include "platform/toolkit/animation/TimingFunction.h"

#include <optional>
#include <variant>

namespace toolkit {

class LayerAnimation;

/// The properties of a layer that can be animated.
enum class KeyPath { Position, Bounds, Transform, Opacity, BackgroundColor, ShadowOpacity };

using AnimationValue = std::variant<float, Point, Rect, Transform, Color>;

/// Hears the end of a layer animation, always on a later turn of the run loop.
class AnimationDelegate {
public:
    virtual void animationDidStopFinished(const Ref<LayerAnimation>& animation, bool finished) = 0;

protected:
    ~AnimationDelegate() = default;
};

/// Moves what a layer shows of one property from one value to another. The model value is not touched.
class LayerAnimation : public Object {
public:
    explicit LayerAnimation(KeyPath keyPath) : _keyPath(keyPath) {}

    KeyPath keyPath() const { return _keyPath; }
    /// A value that is not set stands for the layer's model value.
    const std::optional<AnimationValue>& fromValue() const { return _fromValue; }
    void setFromValue(AnimationValue value) { _fromValue = value; }
    const std::optional<AnimationValue>& toValue() const { return _toValue; }
    void setToValue(AnimationValue value) { _toValue = value; }
    double duration() const { return _duration; }
    void setDuration(double seconds) { _duration = seconds; }
    TimingFunction timingFunction() const { return _timingFunction; }
    void setTimingFunction(TimingFunction function) { _timingFunction = function; }
    Ref<AnimationDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<AnimationDelegate> delegate) { _delegate = std::move(delegate); }

    /// 0 at the start and 1 from the end on; a spring may pass 1 in between.
    virtual double progressAt(double elapsedSeconds) const;

private:
    KeyPath _keyPath;
    std::optional<AnimationValue> _fromValue;
    std::optional<AnimationValue> _toValue;
    double _duration = 0.25;
    TimingFunction _timingFunction;
    Weak<AnimationDelegate> _delegate;
};

} // namespace toolkit
