#pragma once

#include "platform/toolkit/input/KeyEvent.h"
#include "platform/toolkit/input/Touch.h"

namespace toolkit {

/// A link of the chain that touches and keys travel: a view, its controller, its superview and so on to the window.
class Responder : public Object {
public:
    virtual Ref<Responder> nextResponder() const { return nullptr; }

    /// By default these pass the touches to the next responder.
    virtual void touchesBeganWithEvent(const Touches& touches, const TouchEvent& event);
    virtual void touchesMovedWithEvent(const Touches& touches, const TouchEvent& event);
    virtual void touchesEndedWithEvent(const Touches& touches, const TouchEvent& event);
    virtual void touchesCancelledWithEvent(const Touches& touches, const TouchEvent& event);

    /// Answers whether the key was used. By default the next responder is asked.
    virtual bool keyPressed(const KeyEvent& event);

    virtual bool canBecomeFirstResponder() const { return false; }
    /// Takes the focus once its holder has resigned. A view outside a window may take it too: the keyboard then
    /// appears when the view does.
    virtual bool becomeFirstResponder();
    /// Gives the focus up; false refuses. A view is sent this when it leaves its window, and cannot refuse then.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    /// A view shown at the bottom of the window, in place of the keyboard, while this is the first responder.
    virtual Ref<View> inputView() const { return nullptr; }
};

} // namespace toolkit
