#pragma once

#include "platform/foundation/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/toolkit/Prelude.h"

#include <cstdint>
#include <vector>

namespace toolkit {

class View;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Tells the fingers on the screen apart. The host chooses the numbers.
using PointerId = std::int64_t;

/// How far, in points, a finger may wander and still count as resting.
constexpr float kTouchSlop = 10;

/// One finger, from the moment it lands until it lifts.
class Touch final : public Object {
public:
    Touch(const Ref<View>& view, Point location, double timestamp, int tapCount);

    TouchPhase phase() const { return _phase; }
    /// The view on which the finger landed.
    Ref<View> view() const { return _view; }
    /// With a null view, these answer in the window's coordinates.
    Point locationInView(const Ref<View>& view) const;
    /// The way from where the finger landed, in the window.
    Point travel() const { return _location - _firstLocation; }
    /// Points per second in the window, over the last moments of the path; zero once the finger has rested.
    Point velocity() const;
    /// Seconds on the run loop's clock.
    double timestamp() const { return _timestamp; }
    /// 2 for the second touch of a double tap, and so on.
    int tapCount() const { return _tapCount; }

private:
    friend class TouchContest;

    struct Sample {
        Point location;
        double time;
    };

    void _update(TouchPhase phase, Point location, double timestamp);

    Ref<View> _view;
    TouchPhase _phase = TouchPhase::Began;
    Point _firstLocation;
    Point _location;
    Point _previousLocation;
    double _timestamp;
    int _tapCount;
    std::vector<Sample> _recentPath;
};

using Touches = std::vector<Ref<Touch>>;

/// The fingers that are on the screen at the moment a touch changes.
struct TouchEvent {
    Touches allTouches;
    double timestamp = 0;
};

} // namespace toolkit
