#include "platform/toolkit/input/Touch.h"

#include "platform/toolkit/views/View.h"

#include <algorithm>

namespace toolkit {
namespace {

/// The stretch of the path, in seconds, that tells the speed.
constexpr double kVelocityWindow = 0.08;
/// Samples that arrive in a burst say nothing about speed.
constexpr double kShortestSpan = 0.004;
constexpr float kFastestSpeed = 8000;

Point fromWindow(Point point, const Ref<View>& view)
{
    return view ? view->convertPointFromView(point, nullptr) : point;
}

} // namespace

Touch::Touch(const Ref<View>& view, Point location, double timestamp, int tapCount)
    : _view(view),
      _firstLocation(location),
      _location(location),
      _previousLocation(location),
      _timestamp(timestamp),
      _tapCount(tapCount),
      _recentPath{{location, timestamp}}
{
}

Point Touch::locationInView(const Ref<View>& view) const
{
    return fromWindow(_location, view);
}

Point Touch::velocity() const
{
    const Sample& first = _recentPath.front();
    const Sample& last = _recentPath.back();
    if (last.time - first.time < kShortestSpan || _timestamp - last.time > kVelocityWindow)
        return {};

    const Point velocity = (last.location - first.location) * static_cast<float>(1 / (last.time - first.time));
    return velocity.length() > kFastestSpeed ? velocity * (kFastestSpeed / velocity.length()) : velocity;
}

void Touch::_update(TouchPhase phase, Point location, double timestamp)
{
    _phase = phase;
    _previousLocation = std::exchange(_location, location);
    _timestamp = timestamp;
    // Lifting is reported a little after the last move, and must not read as slowing down.
    if (phase != TouchPhase::Moved && location == _previousLocation)
        return;

    _recentPath.push_back({location, timestamp});
    while (_recentPath.size() > 2 && timestamp - _recentPath.front().time > kVelocityWindow)
        _recentPath.erase(_recentPath.begin());
}

} // namespace toolkit
