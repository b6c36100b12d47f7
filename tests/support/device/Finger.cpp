/*
 * Turns gestures and typing into the touch phases, text and keys that the application receives,
 * and moves the device's clock along with them. Each touch phase goes through one sender, which
 * lets the device catch up without time passing. Gestures begin with a press, because it sets the
 * location and clears the motion flag that moves, holds and releases work from.
 */
#include "support/device/Finger.h"

#include "platform/foundation/text/Strings.h"
#include "platform/toolkit/animation/FrameClock.h"

#include <cmath>
#include <stdexcept>

namespace support {
namespace {

constexpr Duration kTapLength = 50ms;
constexpr Duration kRestBeforeLifting = 100ms;
constexpr Duration kPauseBetweenTaps = 310ms;
constexpr float kDoubleTapReach = 40;

} // namespace

Finger& Finger::press(Point point)
{
    // A press close to the last lift could count as the second tap of a double tap, so time first
    // runs until 310 ms after that lift. If 100 ms have gone by, 210 ms are added; after a longer
    // wait the difference is negative and no time passes.
    if (_lastLift && (point - _location).length() < kDoubleTapReach)
        _device.advance(kPauseBetweenTaps - Duration(frameTime() - *_lastLift));
    _location = point;
    _moving = false;
    _send(TouchPhase::Began);
    return *this;
}

Finger& Finger::press(const Ref<View>& view)
{
    _device.window()->layoutIfNeeded();
    const Rect rect = _device.visibleRectOf(view);
    if (rect.isEmpty())
        throw std::runtime_error(view->description() + " is not on screen");
    return press(rect.center());
}

Finger& Finger::press(std::string_view text)
{
    if (const auto view = _device.viewWithText(text))
        return press(view);

    std::string message = "\"" + std::string(text) + "\" is not on screen, only:";
    for (const auto& shown : _device.visibleTexts())
        message += "\n  " + shown;
    throw std::runtime_error(message);
}

Finger& Finger::hold(Duration duration)
{
    _device.advance(duration);
    _moving = _moving && duration < kRestBeforeLifting;
    return *this;
}

Finger& Finger::moveTo(Point point, Duration duration)
{
    const Point start = _location;
    // At least one step, so that a zero duration still reports the move and nothing is divided by
    // zero. The last step uses the target itself, which keeps rounding errors out of the final
    // location.
    const int steps = std::max(1, static_cast<int>(std::lround(duration.count() / kFrameInterval)));
    for (int step = 1; step <= steps; ++step) {
        _device.advance(duration / steps);
        _location =
            step == steps ? point : start + (point - start) * (static_cast<float>(step) / static_cast<float>(steps));
        _send(TouchPhase::Moved);
    }
    _moving = true;
    return *this;
}

Finger& Finger::moveBy(float dx, float dy, Duration duration)
{
    return moveTo(_location + Point{dx, dy}, duration);
}

Finger& Finger::release()
{
    if (_moving) {
        // A resting finger still reports, which is how clients that measure speed themselves learn of the rest.
        hold(kRestBeforeLifting);
        _send(TouchPhase::Moved);
    }
    _send(TouchPhase::Ended);
    _lastLift = frameTime();
    return *this;
}

Finger& Finger::fling(float dx, float dy, Duration duration)
{
    moveBy(dx, dy, duration);
    // There is no rest before this, unlike in release, so the touch ends straight after its last
    // movement.
    _send(TouchPhase::Ended);
    return *this;
}

Finger& Finger::cancel()
{
    _send(TouchPhase::Cancelled);
    return *this;
}

Finger& Finger::type(std::string_view text)
{
    const auto boundaries = graphemeBoundaries(text);
    for (std::size_t index = 1; index < boundaries.size(); ++index) {
        const auto character = text.substr(boundaries[index - 1], boundaries[index] - boundaries[index - 1]);
        if (character == "\n")
            _device.application().handleKey({Key::Return});
        else
            _device.application().handleText(character);
        _device.advance({});
    }
    _device.settle();
    return *this;
}

Finger& Finger::pressKey(Key key, bool shift, bool control)
{
    _device.application().handleKey({key, shift, control});
    _device.settle();
    return *this;
}

Finger& Finger::_finishTaps(int count)
{
    hold(kTapLength).release();
    // The first Began came from press. Later ones are sent directly, since press would wait out
    // the pause between taps; this way the second touch lands 100 ms after the first.
    for (int tap = 1; tap < count; ++tap) {
        hold(kTapLength)._send(TouchPhase::Began);
        hold(kTapLength).release();
    }
    _device.settle();
    return *this;
}

void Finger::_send(TouchPhase phase)
{
    _device.application().handleTouch(_pointer, phase, _location);
    _device.advance({});
}

} // namespace support
