#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/animation/private/RunningAnimation.h"

#include <unordered_set>

namespace toolkit {

/// Turns the changes made inside a view animation into layer animations, and ends all layer animations on time.
class Animator {
public:
    /// A view animation whose changes are running.
    struct Transaction {
        AnimationOptions options;
        std::shared_ptr<AnimationGroup> group;
    };

    static Animator& shared();
    ~Animator();

    /// Null runs the changes unanimated.
    void perform(const Transaction* transaction, const std::function<void()>& changes);
    /// Called before a model value changes.
    void layerWillChange(Layer& layer, KeyPath keyPath, const AnimationValue& value);
    void add(Layer& layer, RunningAnimation running);
    static void remove(Layer& layer, const std::function<bool(const RunningAnimation&)>& matches, bool finished);
    static bool blocksTouches(const Layer& layer);

    bool enabled = true;
    float slowCoefficient = 1;

private:
    Ref<LayerAnimation> _makeAnimation(const Layer& layer, KeyPath keyPath) const;
    AnimationValue _startValue(const Layer& layer, KeyPath keyPath) const;
    void _step(double now);

    const Transaction* _transaction = nullptr;
    /// Held strongly, so that a completion comes even if its view has gone.
    std::vector<Ref<Layer>> _layers;
    std::unordered_set<const Layer*> _known;
    Subscription _frames;
};

} // namespace toolkit
