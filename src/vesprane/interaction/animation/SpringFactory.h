#pragma once

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/views/View.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

double springAnimationDuration();

// Each sets the view's value at once and lets the screen follow on the library's spring. Curves 0 to 4 are the
// spring's own, any other the standard one. They answer the animation, or null for a null view.
Ref<LayerAnimation> springAnimateViewPosition(const Ref<View>& view, Point origin, unsigned curve,
                                              const Weak<AnimationDelegate>& delegate = nullptr);
Ref<LayerAnimation> springAnimateViewBounds(const Ref<View>& view, const Rect& bounds, unsigned curve,
                                            const Weak<AnimationDelegate>& delegate = nullptr);
/// The delegate and the answer are those of the position.
Ref<LayerAnimation> springAnimateViewFrame(const Ref<View>& view, const Rect& frame, unsigned curve,
                                           const Weak<AnimationDelegate>& delegate = nullptr);
Ref<LayerAnimation> springAnimateViewAlpha(const Ref<View>& view, float alpha, unsigned curve,
                                           const Weak<AnimationDelegate>& delegate = nullptr);

/// Makes a view animation run on the library's spring.
class SpringFactory : public Object, public AnimationFactory {
public:
    static Ref<SpringFactory> sharedFactory();

    Ref<LayerAnimation> _basicAnimationForViewWithKeyPath(const Ref<View>& view, KeyPath keyPath) override;
    TimingFunction _timingFunctionForAnimation() override;
};

/// The spring for a page that was thrown. Each owner has its own, so there is no shared one.
class ScrollSpringFactory final : public SpringFactory {
public:
    static Ref<ScrollSpringFactory> sharedFactory() { return nullptr; }

    /// Towards the target, in whole distances per second.
    float initialVelocity() const { return _initialVelocity; }
    void setInitialVelocity(float velocity) { _initialVelocity = velocity; }

    Ref<LayerAnimation> _basicAnimationForViewWithKeyPath(const Ref<View>& view, KeyPath keyPath) override;

private:
    float _initialVelocity = 0;
};

} // namespace vesprane
