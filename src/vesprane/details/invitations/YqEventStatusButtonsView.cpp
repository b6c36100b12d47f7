/*
 * Lays out a strip of buttons of which at most one is selected, all in one font size. Changing the
 * titles, selection or text size updates the buttons and asks for a layout, which shrinks the font
 * until the titles fit and then places the buttons. The delegate can supply a remembered size to
 * start from and is told the size that was reached. Measured sizes are shared between strips, so
 * the cached font size must match the font the buttons really have.
 */
#include "vesprane/details/invitations/YqEventStatusButtonsView.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/ScreenScale.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vesprane {

namespace {

constexpr float kMinimumFontSize = 13;
constexpr float kLargeFontSize = 17;
/// The room for each button beside its title: what it would like, and what it needs.
constexpr float kComfortableSpacing = 46;
// This smaller spacing decides when the font must shrink; the comfortable one decides whether room
// is left for margins.
constexpr float kMinimumSpacing = 20;

/// The natural sizes of buttons by title, selection and font size, for all strips.
struct ButtonSizes : std::map<std::tuple<std::string, bool, float>, Size> {};

} // namespace

YqEventStatusButtonsView::YqEventStatusButtonsView(const Rect& frame, std::vector<std::string> buttonTitleStrings,
                                                   Weak<YqEventStatusButtonsViewDelegate> delegate)
    : View(frame), _delegate(std::move(delegate))
{
    setButtonTitleStrings(std::move(buttonTitleStrings));
}

void YqEventStatusButtonsView::setButtonTitleStrings(std::vector<std::string> titles)
{
    // Equal titles keep the buttons and the selection; new ones rebuild the buttons and clear the
    // selection.
    if (titles == _buttonTitleStrings)
        return;
    _buttonTitleStrings = std::move(titles);
    _setupButtons();
}

Ref<Button> YqEventStatusButtonsView::_toolbarButtonWithTitle(const std::string& title)
{
    const auto button = make<Button>(ButtonType::System);
    button->setTitleForState(title, ControlState::Normal);
    button->titleLabel()->setFont(_fontForButtonWithSize(*button, _defaultFontSizeForButtons()));
    button->titleLabel()->setLineBreakMode(LineBreakMode::TruncateTail);
    button->setCharge(_buttonsCharge);
    button->addTargetActionForControlEvents(this, &YqEventStatusButtonsView::buttonTapped, ControlEvent::TouchUpInside);
    return button;
}

void YqEventStatusButtonsView::_setupButtons()
{
    // _buttons is emptied before the loop below, which depends on its size.
    for (const auto& button : std::exchange(_buttons, {}))
        button->removeFromSuperview();
    for (const std::string& title : _buttonTitleStrings) {
        using enum ContentHorizontalAlignment;
        const auto button = _toolbarButtonWithTitle(title);
        // The button is added afterwards, so the size is its index: the first aligns left, the
        // second centre and later ones right.
        button->setContentHorizontalAlignment(_buttons.empty() ? Left : _buttons.size() == 1 ? Center : Right);
        _buttons.push_back(button);
        addSubview(button);
    }
    setSelectedButtonIndex(kNoSelection);
}

void YqEventStatusButtonsView::setSelectedButtonIndex(int index)
{
    _selectedButtonIndex = index;
    // An index outside the buttons, such as kNoSelection, is stored as given but leaves all of
    // them unselected.
    const bool isWithin = index >= 0 && index < std::ssize(_buttons);
    _updateSelectionToButton(isWithin ? _buttons[static_cast<std::size_t>(index)] : nullptr);
    // This has to follow the selection, because the selected button gets the bold font. Bold
    // titles differ in width, hence the new layout.
    _updateButtonFontsWithSize(_cachedFittingFontSize);
    setNeedsLayout();
}

void YqEventStatusButtonsView::_updateSelectionToButton(const Ref<Button>& selected)
{
    for (const auto& button : _buttons)
        button->setSelected(button == selected);
}

void YqEventStatusButtonsView::setButtonsCharge(float charge)
{
    _buttonsCharge = charge;
    for (const auto& button : _buttons)
        button->setCharge(charge);
}

void YqEventStatusButtonsView::setTextSizeMode(StatusButtonsTextSize mode)
{
    if (std::exchange(_textSizeMode, mode) == mode)
        return;
    _updateButtonFontsWithSize(_defaultFontSizeForButtons());
    setNeedsLayout();
}

void YqEventStatusButtonsView::updateForMiniBarState(bool isMini)
{
    setTextSizeMode(isMini ? StatusButtonsTextSize::Regular : StatusButtonsTextSize::Large);
}

void YqEventStatusButtonsView::buttonTapped(const Ref<Button>& button)
{
    const auto found = std::ranges::find(_buttons, button);
    // Tapping the selected button again does nothing, so the listener hears of changes only. A
    // selection made through setSelectedButtonIndex() is not reported.
    if (found == _buttons.end() || button->isSelected())
        return;
    // Keeps the strip alive until the call ends, even if the listener lets go of it.
    const Ref<YqEventStatusButtonsView> self(this);
    setSelectedButtonIndex(static_cast<int>(found - _buttons.begin()));
    if (const auto listener = delegate())
        listener->eventStatusButtonsViewDidSelectButtonAtIndex(self, _selectedButtonIndex);
}

float YqEventStatusButtonsView::_defaultFontSizeForButtons() const
{
    return _textSizeMode == StatusButtonsTextSize::Large ? kLargeFontSize : kMinimumFontSize;
}

Font YqEventStatusButtonsView::_fontForButtonWithSize(const Button& button, float size)
{
    return button.isSelected() ? Font::boldSystem(size) : Font::system(size);
}

void YqEventStatusButtonsView::_updateButtonFontsWithSize(float size)
{
    _cachedFittingFontSize = size;
    for (const auto& button : _buttons)
        button->titleLabel()->setFont(_fontForButtonWithSize(*button, size));
}

Size YqEventStatusButtonsView::_naturalSizeOf(const Button& button) const
{
    auto& sizes = Environment::current().shared<ButtonSizes>();
    // The key has all that varies here: one title at size 17 has separate entries for regular and
    // bold. An empty size goes in first and is measured just when the entry is new.
    const auto [entry, isNew] = sizes.try_emplace({button.currentTitle(), button.isSelected(), _cachedFittingFontSize});
    if (isNew)
        entry->second = button.intrinsicContentSize();
    return entry->second;
}

float YqEventStatusButtonsView::_totalWidthOfButtons() const
{
    float total = 0;
    for (const auto& button : _buttons)
        total += _naturalSizeOf(*button).width;
    return total;
}

void YqEventStatusButtonsView::layoutSubviews()
{
    // A strip that has yet to get its size would settle on the smallest font for good.
    const float width = bounds().width;
    if (width <= 0 || _buttons.empty())
        return;

    const auto listener = delegate();
    // Zero means that no size is remembered. Any other size is where the search starts, and it can
    // still shrink but not grow.
    const float remembered = listener ? listener->eventStatusButtonsViewButtonFontSize(this) : 0;
    const auto count = static_cast<float>(_buttons.size());
    _updateButtonFontsWithSize(remembered != 0 ? remembered : _defaultFontSizeForButtons());
    // Three titles 250 wide at size 17 need 3 * 20 + 250 = 310. In a width of 300 the size drops
    // to 16, and if they then measure 235, the need is 295 and the loop stops. It also stops at
    // 13, whether or not the titles fit, and the label then truncates its text.
    while (count * kMinimumSpacing + _totalWidthOfButtons() > width && _cachedFittingFontSize - 1 >= kMinimumFontSize)
        _updateButtonFontsWithSize(_cachedFittingFontSize - 1);
    if (listener)
        listener->eventStatusButtonsViewCalculatedFontSizeToFit(this, _cachedFittingFontSize);

    // In a width of 500, three titles of 200 in all leave 500 - 200 - 138 = 162, so the margin is
    // 81 on each side. A lone button gets none.
    const float spare = width - _totalWidthOfButtons() - count * kComfortableSpacing;
    _placeButtons(spare > 0 && _buttons.size() > 1 ? CalRoundToScreenScale(spare / 2) : 0);
}

void YqEventStatusButtonsView::_placeButtons(float margin)
{
    // With those numbers a slot is 338 / 3, about 112.7. A middle button 60 wide starts at 81 +
    // 169 - 30 = 220, centred on 250.
    const float slot = (bounds().width - 2 * margin) / static_cast<float>(_buttons.size());
    for (std::size_t index = 0; index < _buttons.size(); ++index) {
        const Size size = _naturalSizeOf(*_buttons[index]);
        float x = margin;
        // The last button ends at the right margin. The check on index keeps a lone button, which
        // is first and last at once, at the left.
        if (index > 0 && index + 1 == _buttons.size())
            x = bounds().width - margin - size.width;
        else if (index > 0)
            x += CalRoundToScreenScale(slot * (static_cast<float>(index) + 0.5f) - size.width / 2);
        _buttons[index]->setFrame({{x, CalRoundToScreenScale((bounds().height - size.height) / 2)}, size});
    }
}

} // namespace vesprane
