#pragma once

#include "support/device/TestDevice.h"

namespace support {

/// Touches and types on a test device through the same path as a host. Points are in the window. Naming a text that
/// is not on screen throws, with the texts that are.
class Finger {
public:
    /// Fingers that touch at the same time need different pointers.
    explicit Finger(TestDevice& device, PointerId pointer = 1) : _device(device), _pointer(pointer) {}

    /// Lands on a point, or on the middle of what shows of a view.
    Finger& press(Point point);
    Finger& press(const Ref<View>& view);
    Finger& press(std::string_view text);
    Finger& hold(Duration duration);
    /// Moves at an even pace, one step each frame.
    Finger& moveTo(Point point, Duration duration = 300ms);
    Finger& moveBy(float dx, float dy, Duration duration = 300ms);
    /// Comes to rest and lifts, so that nothing coasts. It does not settle.
    Finger& release();
    /// Moves quickly and lifts in motion. It does not settle.
    Finger& fling(float dx, float dy, Duration duration = 100ms);
    /// The system takes the touch away.
    Finger& cancel();

    /// Presses, releases and settles. Two taps in a row never make a double tap.
    template <class Target = Point>
    Finger& tap(const Target& target)
    {
        return press(target)._finishTaps(1);
    }
    template <class Target = Point>
    Finger& doubleTap(const Target& target)
    {
        return press(target)._finishTaps(2);
    }

    /// Types character by character and settles; "\n" is the Return key.
    Finger& type(std::string_view text);
    Finger& pressKey(Key key, bool shift = false, bool control = false);

    Point location() const { return _location; }

private:
    Finger& _finishTaps(int count);
    void _send(TouchPhase phase);

    TestDevice& _device;
    PointerId _pointer;
    Point _location;
    bool _moving = false;
    std::optional<double> _lastLift;
};

} // namespace support
