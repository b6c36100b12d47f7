#include "platform/toolkit/controls/Switch.h"

#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/input/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr Size kSize{48, 28};
constexpr float kKnobInset = 2.5f;
constexpr float kKnobSize = kSize.height - 2 * kKnobInset;
constexpr float kKnobTravel = kSize.width - kSize.height;
constexpr float kDisabledAlpha = 0.45f;
constexpr std::uint32_t kOffColor = 0xD8D9DE;

} // namespace

Switch::Switch(const Rect& frame)
    : Control({frame.origin(), kSize}), _track(make<View>(Rect({}, kSize))), _knob(make<View>())
{
    _track->layer()->setCornerRadius(kSize.height / 2);
    _track->setUserInteractionEnabled(false);
    addSubview(_track);

    _knob->setBackgroundColor(Color::white());
    _knob->layer()->setCornerRadius(kKnobSize / 2);
    _knob->layer()->setShadowOpacity(0.2f);
    _knob->layer()->setShadowRadius(1.5f);
    _knob->layer()->setShadowOffset({0, 1});
    _track->addSubview(_knob);

    addGestureRecognizer(make<PanGestureRecognizer>(weakly(this, &Switch::_knobDragged)));
    _showPosition(0);
}

void Switch::setOnAnimated(bool on, bool animated)
{
    _on = on;
    const auto show = [this] { _showPosition(_on ? 1 : 0); };
    if (animated)
        animate({.curve = AnimationCurve::EaseOut, .beginFromCurrentState = true, .allowUserInteraction = true}, show);
    else
        show();
}

Size Switch::sizeThatFits(Size) const
{
    return kSize;
}

bool Switch::pointInsideWithEvent(Point point, const TouchEvent&) const
{
    return comfortableTouchRect().contains(point);
}

bool Switch::gestureRecognizerShouldBegin(const Ref<GestureRecognizer>& recognizer)
{
    // A finger that goes up or down means to scroll the list around the switch.
    if (const auto pan = as<PanGestureRecognizer>(recognizer); pan && pan->view() == this) {
        const Point travel = pan->translationInView(this);
        return isEnabled() && std::abs(travel.x) > std::abs(travel.y);
    }
    return Control::gestureRecognizerShouldBegin(recognizer);
}

void Switch::tintColorDidChange()
{
    _showPosition(_on ? 1 : 0);
}

void Switch::stateDidChange()
{
    _track->setAlpha(isEnabled() ? 1 : kDisabledAlpha);
}

void Switch::didTap()
{
    _choose(!_on);
}

void Switch::_knobDragged(const Ref<GestureRecognizer>& recognizer)
{
    const float travel = as<PanGestureRecognizer>(recognizer)->translationInView(this).x;
    const float position = std::clamp((_on ? 1.f : 0.f) + travel / kKnobTravel, 0.f, 1.f);
    if (recognizer->state() == GestureState::Ended && isEnabled())
        _choose(position > 0.5f);
    else if (recognizer->state() == GestureState::Began || recognizer->state() == GestureState::Changed)
        _showPosition(position);
    else
        setOnAnimated(_on, true);
}

void Switch::_choose(bool on)
{
    const bool changes = on != _on;
    setOnAnimated(on, true);
    if (changes)
        sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void Switch::_showPosition(float position)
{
    _knob->setFrame({kKnobInset + position * kKnobTravel, kKnobInset, kKnobSize, kKnobSize});
    _track->setBackgroundColor(Color::hex(kOffColor).blendedWith(tintColor(), position));
}

} // namespace toolkit
