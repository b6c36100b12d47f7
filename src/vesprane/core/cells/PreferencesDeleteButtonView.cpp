/*
 * Places a full-width button below a top margin and reports a height with the same margin under
 * it. Measuring and layout share _buttonHeight, so the two margins match only when the view gets
 * the height that sizeThatFits returned.
 */
#include "vesprane/core/cells/PreferencesDeleteButtonView.h"

namespace vesprane {

namespace {

constexpr float kVerticalMargin = 14;
constexpr float kButtonPadding = 16;

} // namespace

PreferencesDeleteButtonView::PreferencesDeleteButtonView(std::string title) : _button(make<Button>(ButtonType::Custom))
{
    _button->setAutoresizingMask(Autoresizing::FlexibleWidth);
    _button->setBackgroundColor(Color::white());
    _button->setTitleForState(std::move(title), ControlState::Normal);
    _button->setTitleColorForState(Color::destructiveTint(), ControlState::Normal);
    addSubview(_button);
}

float PreferencesDeleteButtonView::_buttonHeight() const
{
    return _button->intrinsicContentSize().height + kButtonPadding;
}

Size PreferencesDeleteButtonView::sizeThatFits(Size size) const
{
    // A button with an intrinsic height of 20 becomes 36 tall in a view of 64.
    return {size.width, _buttonHeight() + 2 * kVerticalMargin};
}

void PreferencesDeleteButtonView::layoutSubviews()
{
    _button->setFrame({0, kVerticalMargin, bounds().width, _buttonHeight()});
}

} // namespace vesprane
