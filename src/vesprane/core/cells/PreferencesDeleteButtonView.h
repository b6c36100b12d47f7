#pragma once

#include "platform/toolkit/controls/Button.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A table footer with one wide button for deleting what the table shows.
class PreferencesDeleteButtonView : public View {
public:
    /// `action` is whatever a control takes for one; the target is not kept alive.
    template <class Target, class Callable>
    PreferencesDeleteButtonView(std::string title, Target* target, Callable action)
        : PreferencesDeleteButtonView(std::move(title))
    {
        _button->addTargetActionForControlEvents(target, std::move(action), ControlEvent::TouchUpInside);
    }

    const Ref<Button>& button() const { return _button; }

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

private:
    explicit PreferencesDeleteButtonView(std::string title);
    float _buttonHeight() const;

    Ref<Button> _button;
};

} // namespace vesprane
