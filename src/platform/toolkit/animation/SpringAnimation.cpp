/*
 * Computes in closed form where a damped spring released at 0 and drawn to 1 is at a given time.
 * From the duration on it reports exactly 1, whatever swing is left.
 */
#include "platform/toolkit/animation/SpringAnimation.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

void SpringAnimation::setMass(float mass)
{
    require(mass > 0, "A spring needs a positive mass");
    _mass = mass;
}

void SpringAnimation::setStiffness(float stiffness)
{
    require(stiffness > 0, "A spring needs a positive stiffness");
    _stiffness = stiffness;
}

double SpringAnimation::progressAt(double elapsedSeconds) const
{
    if (elapsedSeconds >= duration())
        return 1;
    if (elapsedSeconds <= 0)
        return 0;

    const double time =
        _initialVelocity == 0 ? LayerAnimation::progressAt(elapsedSeconds) * duration() : elapsedSeconds;
    const double frequency = std::sqrt(static_cast<double>(_stiffness) / _mass);
    const double decay = std::clamp(_damping / (2.0 * _mass), 0.0, frequency);
    const double wobble = std::sqrt(frequency * frequency - decay * decay);
    // With the default values frequency is 10, decay 5 and wobble about 8.66. At critical damping
    // wobble is 0, and the swing takes its limit, the time itself, instead of dividing by zero.
    const double swing = wobble > 0 ? std::sin(wobble * time) / wobble : time;
    return 1 - std::exp(-decay * time) * (std::cos(wobble * time) + (decay - _initialVelocity) * swing);
}

} // namespace toolkit
