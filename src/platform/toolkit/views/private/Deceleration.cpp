/*
 * Moves the two axes of a scroll offset through time, independently of each other: an axis coasts
 * with fading speed, springs back from beyond an edge, or glides to the target set by aimAt().
 * Each call of step() first takes over any shift made by the caller, then advances both axes in
 * short equal steps, so that a change from coasting to bouncing is noticed within a frame. Once
 * set, a target stays and outranks coasting.
 */
#include "platform/toolkit/views/private/Deceleration.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace toolkit {
namespace {

// The natural frequencies of critically damped springs, per second.
constexpr double kBounceFrequency = 13;
constexpr double kSlowestGlideFrequency = 4;
constexpr double kFastestGlideFrequency = 16;

constexpr double kSlowestThrow = 100;
constexpr double kRestingSpeed = 10;
constexpr double kRestingDistance = 0.3;
/// Short enough to notice an edge soon after it is passed.
constexpr double kLongestStep = 0.004;
/// A longer gap between frames is a stall, after which the content goes on rather than jumps.
constexpr double kLongestGap = 0.1;

// The rate is the share of speed kept per millisecond and must lie between 0 and 1, both excluded.
// A rate of 0.998 gives about 0.5 seconds, so 1000 points per second coast about 500 points.
double timeConstantOf(float rate)
{
    return -1 / (1000 * std::log(static_cast<double>(rate)));
}

} // namespace

Deceleration::Deceleration(Point offset, Point velocity, float rate, double now)
    : _x{offset.x, velocity.x}, _y{offset.y, velocity.y}, _timeConstant(timeConstantOf(rate)), _time(now)
{
}

Point Deceleration::coastingDistance(Point velocity, float rate)
{
    return velocity * static_cast<float>(timeConstantOf(rate));
}

void Deceleration::aimAt(Point target, bool briskly)
{
    _x.aimAt(target.x, briskly);
    _y.aimAt(target.y, briskly);
}

Point Deceleration::target() const
{
    const auto targetOf = [this](const Axis& axis) {
        return static_cast<float>(axis.target.value_or(axis.position + axis.velocity * _timeConstant));
    };
    return {targetOf(_x), targetOf(_y)};
}

Point Deceleration::step(Point offset, const Range& range, double now)
{
    _x.shiftTo(offset.x);
    _y.shiftTo(offset.y);

    const double elapsed = std::min(now - std::exchange(_time, now), kLongestGap);
    // 10 ms make three steps of 3.3 ms. No elapsed time makes no steps, so nothing is divided by
    // zero.
    const auto steps = static_cast<int>(std::ceil(elapsed / kLongestStep));
    for (int index = 0; index < steps; ++index) {
        _x.step(elapsed / steps, range.minimum.x, range.maximum.x, range.bounces, _timeConstant);
        _y.step(elapsed / steps, range.minimum.y, range.maximum.y, range.bounces, _timeConstant);
    }
    return {static_cast<float>(_x.position), static_cast<float>(_y.position)};
}

void Deceleration::Axis::aimAt(double goal, bool briskly)
{
    target = goal;
    const double distance = goal - position;
    if (distance == 0) {
        velocity = 0;
        return;
    }

    // A spring whose frequency is the speed over the distance slows down exactly as coasting does.
    const double matching = velocity / distance;
    // 800 points per second over 100 points match a frequency of 8, which is within the limits and
    // kept.
    const bool isThrown = !briskly && matching > 0 && std::abs(velocity) > kSlowestThrow;
    glideFrequency =
        isThrown ? std::clamp(matching, kSlowestGlideFrequency, kFastestGlideFrequency) : kFastestGlideFrequency;
    // Any faster and the spring would pass its goal: 3000 over 100 points is cut to 16 * 100 =
    // 1600.
    if (matching > glideFrequency)
        velocity = glideFrequency * distance;
}

void Deceleration::Axis::shiftTo(float offset)
{
    // Compared as floats because the caller was given a float; the digits lost there must not
    // count as a shift.
    const double shift = static_cast<double>(offset) - static_cast<float>(position);
    position += shift;
    if (target)
        *target += shift;
}

void Deceleration::Axis::step(double seconds, double minimum, double maximum, bool bounces, double timeConstant)
{
    hasEnded = false;
    if (target) {
        springTo(std::clamp(*target, minimum, maximum), glideFrequency, seconds);
    } else if (position < minimum || position > maximum) {
        springTo(std::clamp(position, minimum, maximum), kBounceFrequency, seconds);
    } else {
        const double kept = std::exp(-seconds / timeConstant);
        position += velocity * timeConstant * (1 - kept);
        velocity *= kept;
        // Being slow beyond an edge is not the end, since the next step has to spring back.
        hasEnded = std::abs(velocity) < kRestingSpeed && position >= minimum && position <= maximum;
        if (!bounces && (position < minimum || position > maximum)) {
            position = std::clamp(position, minimum, maximum);
            hasEnded = true;
        }
    }
    if (hasEnded)
        velocity = 0;
}

void Deceleration::Axis::springTo(double goal, double frequency, double seconds)
{
    // The exact solution for a critically damped spring, so longer steps add no error.
    const double distance = position - goal;
    const double drift = velocity + frequency * distance;
    const double decay = std::exp(-frequency * seconds);
    position = goal + (distance + drift * seconds) * decay;
    velocity = (velocity - frequency * drift * seconds) * decay;

    hasEnded = std::abs(position - goal) < kRestingDistance && std::abs(velocity) < kRestingSpeed;
    if (hasEnded)
        position = goal;
}

} // namespace toolkit
