/*
 * Keeps a fractional position, in rows, and a whole-numbered target, and moves the first to the
 * second by finger, glide or jump. Drags set the position directly; taps, flings and selectRow go
 * through _glideTo, whose frames end in _arrive. _turning marks a turn by the person that has yet
 * to be reported: _snapTo clears it and calls didSettle at once, while a fling leaves it set for
 * _arrive to report. Drawing projects the position onto a drum, and taps invert that projection.
 */
#include "platform/toolkit/controls/picker/PickerWheel.h"

#include "platform/graphics/Context.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/input/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr double kSnapDuration = 0.25;
constexpr double kLongestCoast = 1.2;
/// A flung wheel goes as far as it would in this time at its first speed.
constexpr double kCoastReach = 0.3;
/// In rows a second; a slower finger has only placed the wheel.
constexpr double kSlowestFling = 4;
constexpr double kOverdragRows = 0.8;
/// The drum's radius as a share of the height, and the angle at which a row is out of sight.
constexpr float kRadiusShare = 0.47f;
constexpr float kHorizon = 1.35f;
constexpr float kNeighborAlpha = 0.45f;
constexpr float kUnavailableAlpha = 0.35f;

} // namespace

// Both numbers start on the first row, so nothing glides at first. rowCount must be at least 1,
// since _rowAt divides by it and _withinEnds clamps to it.
PickerWheel::PickerWheel(Content content) : _content(std::move(content))
{
    _position = _target = _content.firstRow;
    setContentMode(ContentMode::Redraw);
    addGestureRecognizer(make<PanGestureRecognizer>(weakly(this, &PickerWheel::_dragged)));
}

void PickerWheel::selectRow(int row, bool animated)
{
    // A finger on the wheel wins over the program.
    if (_dragging)
        return;
    // With this cleared, _arrive does not call didSettle for a choice that the program made.
    _turning = false;
    double position = _withinEnds(row);
    // The remainder lies within half a turn either way. With 60 rows, going from position 58 to
    // row 2 gives +4, so the wheel runs on to 62 instead of back through 56 rows.
    if (_content.wraps)
        position = _position + std::remainder(row - _position, _content.rowCount);
    _glideTo(position, animated && areAnimationsEnabled() ? kSnapDuration : 0);
}

void PickerWheel::setTitleMargins(float left, float right)
{
    const EdgeInsets margins{.left = left, .right = right};
    if (std::exchange(_titleMargins, margins) != margins)
        setNeedsDisplay();
}

int PickerWheel::_rowAt(double position) const
{
    const int offset = static_cast<int>(std::lround(_withinEnds(position))) - _content.firstRow;
    // The second remainder lifts negative offsets. With rows 1 to 12, position 0 has offset -1,
    // which becomes 11 and so row 12.
    return _content.firstRow + (offset % _content.rowCount + _content.rowCount) % _content.rowCount;
}

double PickerWheel::_withinEnds(double position) const
{
    if (_content.wraps)
        return position;
    return std::clamp<double>(position, _content.firstRow, _content.firstRow + _content.rowCount - 1);
}

float PickerWheel::_radius() const
{
    // Never less than one row's height, so divisions by the radius hold even before the view has a
    // size.
    return std::max(bounds().height * kRadiusShare, kRowHeight);
}

void PickerWheel::didMoveToWindow()
{
    // A turning wheel is left alone here, because arriving would call didSettle.
    if (!window() && !_turning)
        _glideTo(_target, 0);
}

void PickerWheel::touchesBeganWithEvent(const Touches&, const TouchEvent&)
{
    if (_dragging)
        return;
    // A wheel that has all but arrived is tapped again, not caught.
    _caught = _turning && std::abs(_target - _position) > 1;
    if (_caught) {
        _glide.cancel();
        // The nearest row becomes the selected one while the finger rests; lifting or cancelling
        // then snaps to it.
        _target = std::round(_withinEnds(_position));
    }
}

void PickerWheel::touchesEndedWithEvent(const Touches& touches, const TouchEvent&)
{
    if (_dragging || touches.empty())
        return;
    const float height = touches.front()->locationInView(this).y - bounds().midY();
    // Undoes the sine in drawRect. In a view 200 high the radius is 94, so a touch 60 below the
    // middle gives asin(0.638) * 94 / 34, about 1.9 rows, which _glideTo rounds to 2.
    const double rows = std::asin(std::clamp(height / _radius(), -1.f, 1.f)) * _radius() / kRowHeight;
    const bool caught = std::exchange(_caught, false);
    // A tap on the middle row changes nothing, but a caught wheel must still snap, as its glide
    // was cancelled and its turn not yet reported.
    if (!caught && std::round(rows) == 0)
        return;
    _snapTo(caught ? _target : _position + rows);
}

void PickerWheel::touchesCancelledWithEvent(const Touches&, const TouchEvent&)
{
    if (std::exchange(_caught, false) && !_dragging)
        _snapTo(_target);
}

void PickerWheel::_dragged(const Ref<GestureRecognizer>& recognizer)
{
    const auto pan = as<PanGestureRecognizer>(recognizer);
    if (pan->state() == GestureState::Began) {
        _glide.cancel();
        _dragStart = _position;
        _turning = _dragging = true;
    }
    const double wanted = _dragStart - pan->translationInView(this).y / kRowHeight;
    const double inside = _withinEnds(wanted);
    // Within the ends the second term is zero. Beyond them it approaches 0.8 rows: a pull of 2
    // rows too far shows as 0.8 * tanh(1), about 0.6.
    _position = inside + kOverdragRows * std::tanh((wanted - inside) / 2);
    _target = std::round(inside);
    setNeedsDisplay();
    if (pan->state() == GestureState::Began || pan->state() == GestureState::Changed)
        return;

    _dragging = false;
    const double speed = pan->state() == GestureState::Ended ? -pan->velocityInView(this).y / kRowHeight : 0;
    if (std::abs(speed) < kSlowestFling) {
        _snapTo(_position);
        return;
    }
    // The glide starts at three times its mean speed, which this duration makes the finger's.
    const double target = std::round(_withinEnds(_position + speed * kCoastReach));
    // At 10 rows a second from position 5 the target is 8 and the time 3 * 3 / 10 = 0.9 s. From
    // beyond an end the target can lie against the speed; the quotient is then negative and clamps
    // to the shortest time.
    _glideTo(target, std::clamp(3 * (target - _position) / speed, kSnapDuration, kLongestCoast));
}

void PickerWheel::_snapTo(double position)
{
    // The choice is made, so it is told now: a quick tap on Done must not lose it.
    const Ref<PickerWheel> self(this);
    // Cleared before the glide, so that _arrive does not report the same choice a second time.
    _turning = false;
    _glideTo(position, kSnapDuration);
    _content.didSettle();
}

void PickerWheel::_glideTo(double position, double duration)
{
    _target = std::round(_withinEnds(position));
    // Without a window the wheel jumps, and a zero duration never reaches the division below.
    if (duration <= 0 || _target == _position || !window()) {
        _arrive();
        return;
    }
    _glide = onEveryFrame(weakly(this, [this, from = _position, start = frameTime(), duration](double now) {
        const double remaining = 1 - (now - start) / duration;
        if (remaining <= 0) {
            _arrive();
            return;
        }
        _position = _target + (from - _target) * std::pow(remaining, 3);
        setNeedsDisplay();
    }));
}

void PickerWheel::_arrive()
{
    const Ref<PickerWheel> self(this);
    // Moved out first, so that a glide started from within didSettle is stored in an empty _glide
    // and is not dropped when this one ends.
    const Subscription glide = std::move(_glide);
    _position = _target;
    setNeedsDisplay();
    if (std::exchange(_turning, false))
        _content.didSettle();
}

void PickerWheel::drawRect(Context& context, const Rect&)
{
    const Rect area = bounds().insetBy(_titleMargins);
    const float radius = _radius();
    const double reach = kHorizon * radius / kRowHeight;
    const TextOptions options{.font = _content.font, .maximumLines = 1, .alignment = _content.alignment};

    // Steps through whole positions, not rows, so a short wheel that wraps may show a row more
    // than once. At radius 94 the reach is about 3.7 rows each way.
    for (double position = std::ceil(_position - reach); position <= _position + reach; ++position) {
        if (position != _withinEnds(position))
            continue;
        const int row = _rowAt(position);
        const auto distance = static_cast<float>(position - _position);
        const float angle = distance * kRowHeight / radius;
        const float squash = std::cos(angle);

        // Fades over the first row from the middle: half a row away the factor is 0.725, before
        // the squash.
        float alpha = std::lerp(1.f, kNeighborAlpha, std::min(std::abs(distance), 1.f)) * squash;
        if (!_content.isAvailable(row))
            alpha *= kUnavailableAlpha;

        const Context::Saved saved(context);
        context.translateBy({area.x, area.midY() + radius * std::sin(angle)});
        context.concat(Transform::scale(1, squash));
        context.setFillColor(_content.color.withAlpha(alpha));
        const TextLayout layout(_content.title(row), options, {area.width, kUnlimited});
        // By the baseline, so that a script from another typeface sits level with its neighbours.
        layout.draw(context, {0, _content.font.capHeight() / 2 - layout.lines().front().baseline});
    }
}

} // namespace toolkit
