#pragma once

#include "platform/toolkit/input/Responder.h"

namespace toolkit {

class ScrollView;

/// Knows the first responder, shows its input view, and keeps it clear of that or of the system's keyboard.
class Focus {
public:
    static Focus& shared();

    Ref<Responder> firstResponder() const { return _firstResponder.lock(); }
    /// False when the present holder refuses to resign.
    bool moveTo(const Ref<Responder>& responder);
    void clear();

    void viewWillLeaveWindow(const Ref<View>& view);
    void viewDidEnterWindow(const Ref<View>& view);
    void windowDidResize();

    void setSystemKeyboardFrame(const Rect& frame);
    Rect keyboardFrame() const { return _keyboardFrame; }
    /// Scrolls the caret into sight.
    void revealCaret(bool animated);

private:
    Ref<View> _viewOnScreen() const;
    bool _isInside(const Ref<View>& view) const;
    void _update();
    void _showInputView(const Ref<View>& inputView);
    Rect _inputViewFrame() const;
    void _announceKeyboardFrame(const Rect& frame);
    void _makeRoomForKeyboard();

    Weak<Responder> _firstResponder;
    Ref<View> _inputView;
    Weak<ScrollView> _coveredScrollView;
    Rect _systemKeyboardFrame;
    Rect _keyboardFrame;
    /// While the focus passes from one responder to the next, the keyboard stays as it is.
    bool _isMoving = false;
};

/// The key of the end frame in a keyboard notification.
inline constexpr char kKeyboardEndFrameKey[] = "endFrame";

} // namespace toolkit
