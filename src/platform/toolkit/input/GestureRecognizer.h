#pragma once

#include "platform/toolkit/input/Touch.h"

namespace toolkit {

class GestureRecognizer;

enum class GestureState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };

/// Decides which touches a recognizer sees and whether it may win them.
class GestureRecognizerDelegate {
public:
    virtual bool gestureRecognizerShouldReceiveTouch(const Ref<GestureRecognizer>&, const Ref<Touch>&) { return true; }
    virtual bool gestureRecognizerShouldBegin(const Ref<GestureRecognizer>&) { return true; }

protected:
    ~GestureRecognizerDelegate() = default;
};

/// Watches one finger at a time on a view and its subviews. All recognizers above a touch compete for it, innermost
/// first: when one recognizes its gesture the others fail, and the touch is cancelled for the view.
class GestureRecognizer : public Object {
public:
    /// Runs when the state becomes began, changed, ended or cancelled.
    using Action = std::function<void(const Ref<GestureRecognizer>&)>;

    GestureState state() const { return _state; }
    /// A client may end or cancel a running gesture, which runs the action once more after the current call has
    /// returned, or put it back to possible, which is silent. The rest of that touch is then ignored.
    void setState(GestureState state);

    Ref<View> view() const;
    void setDelegate(Weak<GestureRecognizerDelegate> delegate) { _delegate = std::move(delegate); }
    bool isEnabled() const { return _enabled; }
    /// Disabling cancels a running gesture.
    void setEnabled(bool enabled);
    /// Holds touches back from the view until this recognizer has failed.
    bool delaysTouchesBegan() const { return _delaysTouchesBegan; }
    void setDelaysTouchesBegan(bool delays) { _delaysTouchesBegan = delays; }
    bool cancelsTouchesInView() const { return _cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { _cancelsTouchesInView = cancels; }

    /// Where the finger is, or last was. With a null view, in the window's coordinates.
    Point locationInView(const Ref<View>& view) const;
    int numberOfTouches() const { return _touch ? 1 : 0; }

protected:
    explicit GestureRecognizer(Action action);

    virtual void touchBegan(const Touch& touch) = 0;
    virtual void touchMoved(const Touch& touch) = 0;
    virtual void touchEnded(const Touch& touch) = 0;
    /// The recognizer has let go of its touch.
    virtual void reset() {}

    /// Claims the touch, unless the view or the delegate objects, and enters `state`: began, or ended for a tap.
    void recognize(GestureState state);
    /// Moves a running gesture on to changed or ended.
    void advance(GestureState state);
    void fail();
    bool isRunning() const { return _state == GestureState::Began || _state == GestureState::Changed; }

private:
    friend class TouchContest;
    friend class View;

    bool _accepts(const Ref<Touch>& touch);
    void _follow(const Ref<Touch>& touch, std::function<void()> claim, std::function<void()> withdraw);
    void _touchChanged();
    bool _mayBegin();
    void _abort();
    void _report();
    void _letGo();

    Action _action;
    Weak<View> _view;
    Weak<GestureRecognizerDelegate> _delegate;
    Ref<Touch> _touch;
    std::function<void()> _claim;
    std::function<void()> _withdraw;
    Point _location;
    GestureState _state = GestureState::Possible;
    bool _enabled = true;
    bool _delaysTouchesBegan = false;
    bool _cancelsTouchesInView = true;
    bool _reporting = false;
};

} // namespace toolkit
