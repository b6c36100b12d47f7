#pragma once

#include "platform/toolkit/animation/LayerAnimation.h"

namespace toolkit {

/// A layer animation that follows a damped spring. Damping beyond the critical value counts as critical, so a spring
/// never creeps. The timing function paces a spring that starts from rest; one that is thrown keeps its speed.
class SpringAnimation final : public LayerAnimation {
public:
    using LayerAnimation::LayerAnimation;

    float mass() const { return _mass; }
    void setMass(float mass);
    float stiffness() const { return _stiffness; }
    void setStiffness(float stiffness);
    float damping() const { return _damping; }
    void setDamping(float damping) { _damping = damping; }
    /// Towards the target, in whole distances per second.
    float initialVelocity() const { return _initialVelocity; }
    void setInitialVelocity(float velocity) { _initialVelocity = velocity; }

    double progressAt(double elapsedSeconds) const override;

private:
    float _mass = 1;
    float _stiffness = 100;
    float _damping = 10;
    float _initialVelocity = 0;
};

} // namespace toolkit
