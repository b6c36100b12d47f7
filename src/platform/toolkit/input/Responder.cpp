/*
 * Hands touches and keys up the chain of next responders until an override keeps them or the chain
 * ends, and leaves the question of who holds the focus to the shared Focus.
 */
#include "platform/toolkit/input/Responder.h"

#include "platform/toolkit/input/private/Focus.h"

namespace toolkit {

void Responder::touchesBeganWithEvent(const Touches& touches, const TouchEvent& event)
{
    if (const auto next = nextResponder())
        next->touchesBeganWithEvent(touches, event);
}

void Responder::touchesMovedWithEvent(const Touches& touches, const TouchEvent& event)
{
    if (const auto next = nextResponder())
        next->touchesMovedWithEvent(touches, event);
}

void Responder::touchesEndedWithEvent(const Touches& touches, const TouchEvent& event)
{
    if (const auto next = nextResponder())
        next->touchesEndedWithEvent(touches, event);
}

void Responder::touchesCancelledWithEvent(const Touches& touches, const TouchEvent& event)
{
    if (const auto next = nextResponder())
        next->touchesCancelledWithEvent(touches, event);
}

bool Responder::keyPressed(const KeyEvent& event)
{
    const auto next = nextResponder();
    return next && next->keyPressed(event);
}

bool Responder::becomeFirstResponder()
{
    // moveTo asks the present holder to resign, so a responder that already has the focus must not
    // get that far.
    return isFirstResponder() || (canBecomeFirstResponder() && Focus::shared().moveTo(this));
}

bool Responder::resignFirstResponder()
{
    if (isFirstResponder())
        Focus::shared().clear();
    // Also true when this is not the first responder; the focus then stays with its holder.
    return true;
}

bool Responder::isFirstResponder() const
{
    return Focus::shared().firstResponder().get() == this;
}

} // namespace toolkit
