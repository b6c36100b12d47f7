#pragma once

#include "platform/toolkit/controls/Control.h"

namespace toolkit {

/// An on/off control of a fixed size. A tap, or a slide of its knob, flips it and sends `ValueChanged`.
class Switch final : public Control {
public:
    /// Only the origin of the frame counts.
    explicit Switch(const Rect& frame = {});

    bool isOn() const { return _on; }
    /// Sends nothing.
    void setOn(bool on) { setOnAnimated(on, false); }
    void setOnAnimated(bool on, bool animated);

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits({}); }
    bool pointInsideWithEvent(Point point, const TouchEvent& event) const override;
    bool gestureRecognizerShouldBegin(const Ref<GestureRecognizer>& recognizer) override;
    void tintColorDidChange() override;

private:
    void stateDidChange() override;
    void didTap() override;

    void _knobDragged(const Ref<GestureRecognizer>& recognizer);
    void _choose(bool on);
    /// 0 is off and 1 is on.
    void _showPosition(float position);

    Ref<View> _track;
    Ref<View> _knob;
    bool _on = false;
};

} // namespace toolkit
