#pragma once

#include "platform/toolkit/views/View.h"

namespace toolkit {

/// What a control reports; combine with `|`.
enum class ControlEvent : unsigned {
    TouchDown = 1 << 0,
    TouchUpInside = 1 << 6,
    ValueChanged = 1 << 12,
    EditingChanged = 1 << 17,
    All = ~0U,
};

/// Combine with `|`.
enum class ControlState : unsigned { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b)
{
    return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr ControlState operator|(ControlState a, ControlState b)
{
    return static_cast<ControlState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// A view that follows a finger and reports to its targets, which it does not keep alive. Its touches go no further.
class Control : public View {
public:
    using Action = std::function<void(const Ref<Control>& sender)>;

    explicit Control(const Rect& frame = {}) : View(frame) {}

    /// `action` is a member function of the target or any callable, and takes the sender or nothing. A target has one
    /// action for each event: a later one replaces the earlier.
    template <class Target, class Callable>
    void addTargetActionForControlEvents(Target* target, Callable action, ControlEvent events)
    {
        _addAction(target, weakly(target, std::move(action)), events);
    }

    /// For a member function that takes the sender as the kind of control that it is.
    template <class Target, class Owner, class Sender>
    void addTargetActionForControlEvents(Target* target, void (Owner::*action)(const Ref<Sender>&), ControlEvent events)
    {
        const auto call = [target, action](const Ref<Control>& sender) { (target->*action)(as<Sender>(sender)); };
        _addAction(target, weakly(target, call), events);
    }

    /// May be called from the target's destructor, though a target that is gone is dropped anyway.
    void removeTargetForControlEvents(const Object* target, ControlEvent events);
    /// Each living target once.
    std::vector<Ref<Object>> allTargets() const;
    /// In the order of adding. An action that an earlier one removes is not run.
    void sendActionsForControlEvents(ControlEvent events);

    ControlState state() const;
    /// A disabled control is dimmed, and swallows its touches.
    bool isEnabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    /// True while a finger is on the control or near it.
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);

    void touchesBeganWithEvent(const Touches& touches, const TouchEvent& event) override;
    void touchesMovedWithEvent(const Touches& touches, const TouchEvent& event) override;
    void touchesEndedWithEvent(const Touches& touches, const TouchEvent& event) override;
    void touchesCancelledWithEvent(const Touches& touches, const TouchEvent& event) override;
    bool gestureRecognizerShouldBegin(const Ref<GestureRecognizer>& recognizer) override;

protected:
    /// The control has been enabled, selected or highlighted, or the reverse.
    virtual void stateDidChange() {}
    /// The finger has lifted on the control or near it.
    virtual void didTap() { sendActionsForControlEvents(ControlEvent::TouchUpInside); }
    /// The bounds, grown to the size of a fingertip where they are smaller.
    Rect comfortableTouchRect() const;

private:
    struct Entry {
        Weak<Object> target;
        Action action;
        unsigned events;
    };

    void _addAction(Object* target, Action action, ControlEvent events);
    void _setFlag(bool& flag, bool value);
    bool _isTracked(const Touches& touches) const;
    bool _isNear(const Touch& touch);
    void _stopTracking();

    std::vector<std::shared_ptr<Entry>> _entries;
    Weak<Touch> _trackedTouch;
    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
};

} // namespace toolkit
