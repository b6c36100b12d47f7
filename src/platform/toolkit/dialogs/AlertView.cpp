/*
 * Builds an alert card from title, message and buttons for each showing and centres it in the
 * application's frame. The card is made first, then editing ends and control passes to Dialog,
 * which lays the alert out and calls setContentShown to place the card before and after the
 * animation. Changes to the message or to stacking take effect at the next showing, since nothing
 * here updates a card already made.
 */
#include "platform/toolkit/dialogs/AlertView.h"

#include "platform/toolkit/dialogs/DialogCard.h"
#include "platform/toolkit/views/Application.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr float kWidth = 270;
constexpr float kWindowMargin = 12;
constexpr float kTextPadding = 20;
constexpr float kButtonHeight = 44;
constexpr float kEntryScale = 1.12f;

} // namespace

AlertView::AlertView(std::string title, std::string message, Weak<AlertViewDelegate> delegate,
                     std::string cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : Dialog(std::move(title)), _message(std::move(message)), _delegate(std::move(delegate))
{
    if (!cancelButtonTitle.empty())
        setCancelButtonIndex(addButtonWithTitle(std::move(cancelButtonTitle)));
    for (const std::string& other : otherButtonTitles)
        addButtonWithTitle(other);
}

void AlertView::show()
{
    if (isVisible())
        return;

    if (_card)
        _card->removeFromSuperview();
    _card = make<DialogCard>(Color::barBackground(), Color::separator(), kTextPadding, kButtonHeight);
    _card->addText(title(), Font::boldSystem(17), Color::defaultText());
    // Without a title the message stands alone and gets the larger size.
    _card->addText(_message, Font::system(title().empty() ? 16 : 13), Color::defaultText());
    _addButtons();
    addSubview(_card);

    // What is typed must not go on into a field that the alert blocks.
    Application::shared().endEditing();
    showOver(nullptr);
}

void AlertView::_addButtons()
{
    const Font font = Font::system(17);
    std::vector<Ref<View>> buttons;
    for (const int index : otherButtonIndexes())
        buttons.push_back(makeButton(index, font));
    if (hasCancelButton())
        buttons.push_back(makeButton(cancelButtonIndex(), font.bold()));

    // In a shared row each button gets 270 / 2 = 135; a wider one sends both to rows of their own.
    const auto fitsHalf = [](const Ref<View>& button) { return button->sizeThatFits({}).width <= kWidth / 2; };
    if (buttons.size() == 2 && !_stacksButtons && std::ranges::all_of(buttons, fitsHalf)) {
        // The list holds cancel last, as stacking wants it, but side by side it goes first. With
        // cancel 0 and another button 1, the list is 1, 0 and the row becomes 0, 1. Without a
        // cancel button the order stays.
        if (hasCancelButton())
            std::ranges::reverse(buttons);
        _card->addRow(buttons);
        return;
    }
    for (const auto& button : buttons)
        _card->addRow({button});
}

void AlertView::layoutSubviews()
{
    if (!_card)
        return;
    const Rect room = Application::shared().applicationFrame().insetBy(kWindowMargin, kWindowMargin);
    const Size size = _card->sizeThatFits({std::min(kWidth, room.width), room.height});
    const Rect frame = Rect::centeredAt(room.center(), size);
    _card->setBounds({{}, size});
    _card->setCenter(Rect({std::floor(frame.x), std::floor(frame.y)}, size).center());
}

// Relies on Dialog changing its visible flag first. On entry it is already true, so the hidden
// card is scaled to 1.12; on leaving it is already false, so the scale stays 1.
void AlertView::setContentShown(bool shown)
{
    // It shrinks into place, and only fades as it leaves.
    const float scale = !shown && isVisible() ? kEntryScale : 1;
    _card->setAlpha(shown ? 1 : 0);
    _card->setTransform(Transform::scale(scale, scale));
}

void AlertView::reportClick(int index)
{
    if (const auto delegate = _delegate.lock())
        delegate->alertViewClickedButtonAtIndex(this, index);
}

void AlertView::reportDismissal(int index)
{
    if (const auto delegate = _delegate.lock())
        delegate->alertViewDidDismissWithButtonIndex(this, index);
}

} // namespace toolkit
