/*
 * Starts a timer when the finger lands and begins the gesture when it fires. Until then, travel of
 * kTouchSlop or a lift fails it; afterwards moves and the lift are reported as Changed and Ended.
 */
#include "platform/toolkit/input/LongPressGestureRecognizer.h"

#include "platform/foundation/loop/RunLoop.h"

namespace toolkit {

void LongPressGestureRecognizer::touchBegan(const Touch&)
{
    if (_minimumPressDuration <= 0)
        recognize(GestureState::Began);
    else
        _timer = RunLoop::main().after(_minimumPressDuration, weakly(this, [this] { recognize(GestureState::Began); }));
}

void LongPressGestureRecognizer::touchMoved(const Touch& touch)
{
    if (isRunning())
        advance(GestureState::Changed);
    else if (touch.travel().length() >= kTouchSlop)
        fail();
}

void LongPressGestureRecognizer::touchEnded(const Touch&)
{
    if (isRunning())
        advance(GestureState::Ended);
    else
        fail();
}

} // namespace toolkit
