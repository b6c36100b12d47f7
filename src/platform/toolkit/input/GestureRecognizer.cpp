/*
 * Carries one touch from acceptance to release and reports the gesture's states to the action.
 * _follow stores the touch with two callbacks, _touchChanged feeds its phases to the subclass's
 * handlers, and these can answer with recognize, advance or fail. A gesture is over with _letGo,
 * which returns to possible and calls withdraw. Views, delegates and the action may call back into
 * the recognizer, so several methods hold references or test the state again.
 */
#include "platform/toolkit/input/GestureRecognizer.h"

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

GestureRecognizer::GestureRecognizer(Action action) : _action(std::move(action)) {}

Ref<View> GestureRecognizer::view() const
{
    return _view.lock();
}

Point GestureRecognizer::locationInView(const Ref<View>& view) const
{
    return view ? view->convertPointFromView(_location, nullptr) : _location;
}

void GestureRecognizer::setState(GestureState state)
{
    require(state != GestureState::Began && state != GestureState::Changed, "Only a touch can start or move a gesture");
    if (state == _state)
        return;

    // While the action runs, the new state is only stored, and the loop in _report picks it up
    // afterwards. Other requests let go of the touch without a report.
    if (isRunning() && (state == GestureState::Ended || state == GestureState::Cancelled)) {
        _state = state;
        if (!_reporting)
            _report();
    } else {
        _letGo();
    }
}

void GestureRecognizer::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (!enabled)
        _abort();
}

void GestureRecognizer::recognize(GestureState state)
{
    const Ref<GestureRecognizer> self(this);
    if (!_mayBegin()) {
        fail();
        return;
    }
    // Copied, because claiming may lead to _letGo, which clears _claim while it is still running.
    if (const auto claim = _claim)
        claim();
    // Cancelling the touch for the view runs the view's code, which may have switched this recognizer off.
    if (!_touch)
        return;
    _state = state;
    _report();
}

void GestureRecognizer::advance(GestureState state)
{
    _state = state;
    _report();
}

void GestureRecognizer::fail()
{
    _letGo();
}

bool GestureRecognizer::_accepts(const Ref<Touch>& touch)
{
    if (!_enabled || _touch)
        return false;
    const auto delegate = _delegate.lock();
    return !delegate || delegate->gestureRecognizerShouldReceiveTouch(this, touch);
}

bool GestureRecognizer::_mayBegin()
{
    const auto own = view();
    if (!own || !_touch)
        return false;
    const auto touched = _touch->view();
    // The touched view has a say beside the one that owns the recognizer; when they are the same,
    // it is asked once.
    if (touched != own && !touched->gestureRecognizerShouldBegin(this))
        return false;
    const auto delegate = _delegate.lock();
    return own->gestureRecognizerShouldBegin(this) && (!delegate || delegate->gestureRecognizerShouldBegin(this));
}

void GestureRecognizer::_follow(const Ref<Touch>& touch, std::function<void()> claim, std::function<void()> withdraw)
{
    _touch = touch;
    _location = touch->locationInView(nullptr);
    _claim = std::move(claim);
    _withdraw = std::move(withdraw);
}

void GestureRecognizer::_touchChanged()
{
    // Held here because a handler may let go of the touch.
    const Ref<Touch> touch = _touch;
    _location = touch->locationInView(nullptr);
    switch (touch->phase()) {
    case TouchPhase::Began: touchBegan(*touch); break;
    case TouchPhase::Moved: touchMoved(*touch); break;
    case TouchPhase::Ended: touchEnded(*touch); break;
    case TouchPhase::Cancelled: _abort(); break;
    }
}

void GestureRecognizer::_abort()
{
    // A gesture that has ended but is still being reported is left alone, since _report lets go of
    // it itself.
    if (isRunning())
        setState(GestureState::Cancelled);
    else if (_touch && !_reporting)
        _letGo();
}

void GestureRecognizer::_report()
{
    const Ref<GestureRecognizer> self(this);
    {
        _reporting = true;
        const Subscription done([this] { _reporting = false; });
        GestureState reported = GestureState::Possible;
        // Example: began runs the action, which sets ended; the loop runs it once more with ended
        // and stops. A return to possible stops it without another call.
        while (_action && _state != reported && _state != GestureState::Possible) {
            reported = _state;
            _action(self);
        }
    }
    if (!isRunning())
        _letGo();
}

void GestureRecognizer::_letGo()
{
    // _location is kept, so the finger's last place can still be asked for.
    _state = GestureState::Possible;
    _touch = nullptr;
    _claim = nullptr;
    reset();
    // Taken out of the member first, so that it runs once even if _letGo is entered again.
    if (const auto withdraw = std::exchange(_withdraw, nullptr))
        withdraw();
}

} // namespace toolkit
