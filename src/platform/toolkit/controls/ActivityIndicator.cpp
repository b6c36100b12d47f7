/*
 * Paints ten dots on a ring, the leading one opaque and the older ones fainter, and turns the ring
 * by advancing the leading index with a timer. Starting, stopping and a change of window end in
 * _updateTimer, which decides from the present state whether the timer should exist. A tick only
 * moves the index and asks for a redraw; drawRect derives the whole picture from that index.
 */
#include "platform/toolkit/controls/ActivityIndicator.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Context.h"

#include <cmath>
#include <numbers>

namespace toolkit {

namespace {

constexpr Size kSize{20, 20};
constexpr int kDotCount = 10;
constexpr float kDotSize = 3.4f;
constexpr float kOrbit = 8;
constexpr float kFaintestAlpha = 0.15f;
constexpr double kSecondsPerTurn = 0.9;

} // namespace

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style)
    : View({{}, kSize}), _color(style == ActivityIndicatorStyle::White ? Color::white() : Color::informationalText())
{
    setUserInteractionEnabled(false);
    setContentMode(ContentMode::Redraw);
    _update();
}

void ActivityIndicator::setHidesWhenStopped(bool hides)
{
    _hidesWhenStopped = hides;
    _update();
}

Size ActivityIndicator::sizeThatFits(Size) const
{
    return kSize;
}

void ActivityIndicator::didMoveToWindow()
{
    _updateTimer();
}

void ActivityIndicator::_setAnimating(bool animating)
{
    _animating = animating;
    _update();
}

void ActivityIndicator::_update()
{
    setHidden(_hidesWhenStopped && !_animating);
    _updateTimer();
}

void ActivityIndicator::_updateTimer()
{
    if (!_animating || !window()) {
        _timer.cancel();
    } else if (!_timer) {
        // A running timer is left alone, so that a second start does not disturb the rhythm. One
        // step takes 0.9 / 10 = 0.09 seconds.
        _timer = RunLoop::main().every(kSecondsPerTurn / kDotCount, weakly(this, [this] {
                                           _leadingDot = (_leadingDot + 1) % kDotCount;
                                           setNeedsDisplay();
                                       }));
    }
}

void ActivityIndicator::drawRect(Context& context, const Rect&)
{
    for (int age = 0; age < kDotCount; ++age) {
        // Angle 0 gives the offset (0, -8). With _leadingDot at 2, age 3 gives minus a tenth of a
        // turn, which is the same place as nine tenths.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(_leadingDot - age) / kDotCount;
        const Point center = bounds().center() + Point{std::sin(angle), -std::cos(angle)} * kOrbit;
        // Age 0 gives 1 and age 9 gives 1 - 0.85 = 0.15.
        context.setFillColor(_color.withAlpha(1 - (1 - kFaintestAlpha) * static_cast<float>(age) / (kDotCount - 1)));
        context.fillEllipse(Rect::centeredAt(center, {kDotSize, kDotSize}));
    }
}

} // namespace toolkit
