#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/toolkit/Prelude.h"

#include <optional>

namespace toolkit {

/// How a scroll offset moves on after the finger has lifted. It either coasts, springing back from beyond the edges,
/// or glides to a given target. Speeds are in points per second.
class Deceleration {
public:
    struct Range {
        Point minimum;
        Point maximum;
        bool bounces = true;
    };

    Deceleration(Point offset, Point velocity, float rate, double now);

    /// How far content coasts at a deceleration rate.
    static Point coastingDistance(Point velocity, float rate);

    /// Makes it glide to the target without passing it: briskly, or at the pace at which it was thrown.
    void aimAt(Point target, bool briskly);
    /// The offset at `now`. An `offset` other than the last answer means that the content was moved meanwhile, and the
    /// target moves with it.
    Point step(Point offset, const Range& range, double now);

    bool hasEnded() const { return _x.hasEnded && _y.hasEnded; }
    Point velocity() const { return {static_cast<float>(_x.velocity), static_cast<float>(_y.velocity)}; }
    /// Where it is heading, before the edges have their say.
    Point target() const;

private:
    struct Axis {
        double position = 0;
        double velocity = 0;
        std::optional<double> target;
        double glideFrequency = 0;
        bool hasEnded = false;

        void aimAt(double goal, bool briskly);
        void shiftTo(float offset);
        void step(double seconds, double minimum, double maximum, bool bounces, double timeConstant);
        void springTo(double goal, double frequency, double seconds);
    };

    Axis _x;
    Axis _y;
    double _timeConstant;
    double _time;
};

} // namespace toolkit
