/*
 * Follows one touch at a time and turns it into highlighting, a TouchDown and, if it lifts near
 * enough, a call of didTap. Reports go through a list of shared entries, each with a weak target,
 * an action and a mask of events. An action may change that list or let go of the control while a
 * report is under way, which is why the list is copied and the control held. The enabled, selected
 * and highlighted flags change through _setFlag, which tells the subclass.
 */
#include "platform/toolkit/controls/Control.h"

#include "platform/toolkit/input/TapGestureRecognizer.h"

#include <algorithm>

namespace toolkit {

namespace {

/// How far a finger may stray from a control and still be on it.
constexpr float kTrackingSlop = 50;
constexpr float kMinimumTouchSize = 44;

} // namespace

void Control::_addAction(Object* target, Action action, ControlEvent events)
{
    // The old entry loses only the events that the new one takes over. One for TouchDown and
    // ValueChanged keeps ValueChanged when TouchDown is given a new action.
    removeTargetForControlEvents(target, events);
    _entries.push_back(std::make_shared<Entry>(Entry{target, std::move(action), static_cast<unsigned>(events)}));
}

void Control::removeTargetForControlEvents(const Object* target, ControlEvent events)
{
    // The mask is cleared in the shared entry before the entry is erased, so that a report still
    // walking its copy of the list sees the removal too.
    for (const auto& entry : _entries) {
        const auto living = entry->target.lock();
        if (!living)
            entry->events = 0;
        else if (living.get() == target)
            entry->events &= ~static_cast<unsigned>(events);
    }
    std::erase_if(_entries, [](const auto& entry) { return entry->events == 0; });
}

std::vector<Ref<Object>> Control::allTargets() const
{
    std::vector<Ref<Object>> targets;
    for (const auto& entry : _entries) {
        if (auto target = entry->target.lock(); target && std::ranges::find(targets, target) == targets.end())
            targets.push_back(std::move(target));
    }
    return targets;
}

void Control::sendActionsForControlEvents(ControlEvent events)
{
    const Ref<Control> self(this);
    // The copy lets actions add and remove entries without upsetting the loop. An entry added
    // meanwhile waits for the next report.
    const auto entries = _entries;
    for (const auto& entry : entries) {
        if (entry->events & static_cast<unsigned>(events))
            entry->action(self);
    }
}

ControlState Control::state() const
{
    const auto when = [](bool condition, ControlState state) { return condition ? state : ControlState::Normal; };
    return when(_highlighted, ControlState::Highlighted) | when(!_enabled, ControlState::Disabled) |
           when(_selected, ControlState::Selected);
}

void Control::setEnabled(bool enabled)
{
    // Forgetting the touch first means that a finger already down cannot end in a tap once the
    // control is disabled.
    if (!enabled)
        _stopTracking();
    _setFlag(_enabled, enabled);
}

void Control::setSelected(bool selected)
{
    _setFlag(_selected, selected);
}

void Control::setHighlighted(bool highlighted)
{
    _setFlag(_highlighted, highlighted);
}

void Control::_setFlag(bool& flag, bool value)
{
    // The new value is stored before the call, so stateDidChange already sees it in state().
    if (std::exchange(flag, value) != value)
        stateDidChange();
}

void Control::touchesBeganWithEvent(const Touches& touches, const TouchEvent&)
{
    // A second finger is ignored while the first is still followed.
    if (!_enabled || touches.empty() || _trackedTouch.lock())
        return;
    _trackedTouch = touches.front();
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
}

void Control::touchesMovedWithEvent(const Touches& touches, const TouchEvent&)
{
    if (_isTracked(touches))
        setHighlighted(_isNear(*_trackedTouch.lock()));
}

void Control::touchesEndedWithEvent(const Touches& touches, const TouchEvent&)
{
    if (!_isTracked(touches))
        return;
    const Ref<Control> self(this);
    // Nearness must be read before _stopTracking forgets the touch. Tracking ends before didTap,
    // so actions find the control no longer highlighted.
    const bool isTap = _isNear(*_trackedTouch.lock());
    _stopTracking();
    if (isTap)
        didTap();
}

void Control::touchesCancelledWithEvent(const Touches& touches, const TouchEvent&)
{
    if (_isTracked(touches))
        _stopTracking();
}

bool Control::gestureRecognizerShouldBegin(const Ref<GestureRecognizer>& recognizer)
{
    const auto owner = recognizer->view();
    // A tap recognizer on a view outside the control may not begin, or it would compete for the
    // control's own taps. Other kinds of recognizer may.
    return !as<TapGestureRecognizer>(recognizer) || (owner && owner->isDescendantOfView(this));
}

Rect Control::comfortableTouchRect() const
{
    const Rect area = bounds();
    // Each side grows by itself around the same centre: 30 by 60 becomes 44 by 60.
    return Rect::centeredAt(area.center(),
                            {std::max(area.width, kMinimumTouchSize), std::max(area.height, kMinimumTouchSize)});
}

bool Control::_isTracked(const Touches& touches) const
{
    const auto tracked = _trackedTouch.lock();
    return tracked && std::ranges::find(touches, tracked) != touches.end();
}

bool Control::_isNear(const Touch& touch)
{
    return bounds().insetBy(-kTrackingSlop, -kTrackingSlop).contains(touch.locationInView(this));
}

void Control::_stopTracking()
{
    _trackedTouch = nullptr;
    setHighlighted(false);
}

} // namespace toolkit
