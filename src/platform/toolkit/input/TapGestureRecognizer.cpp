/*
 * Recognizes on the lift, provided the finger is then within kTouchSlop of where it landed.
 */
#include "platform/toolkit/input/TapGestureRecognizer.h"

namespace toolkit {

void TapGestureRecognizer::setNumberOfTapsRequired(int count)
{
    // touchEnded takes a remainder by this count.
    require(count > 0, "A tap gesture needs at least one tap");
    _numberOfTapsRequired = count;
}

void TapGestureRecognizer::touchMoved(const Touch& touch)
{
    if (touch.travel().length() >= kTouchSlop)
        fail();
}

void TapGestureRecognizer::touchEnded(const Touch& touch)
{
    // With two taps required, tap counts 2 and 4 recognize, while 1 and 3 fail.
    if (touch.travel().length() < kTouchSlop && touch.tapCount() % _numberOfTapsRequired == 0)
        recognize(GestureState::Ended);
    else
        fail();
}

} // namespace toolkit
