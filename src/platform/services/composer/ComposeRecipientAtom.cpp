/*
 * Draws a recipient as a rounded capsule in the tint color, with a label on top and, for an
 * unverified address, a mark at the right. Measuring and layout share _textInsets(), so the label
 * gets the room that was measured for it. Selection and highlighting swap the fill and ink colors
 * together.
 */
#include "platform/services/composer/ComposeRecipientAtom.h"

#include "platform/graphics/Context.h"
#include "platform/toolkit/controls/Label.h"

namespace services {

namespace {

constexpr float kHeight = 26;
constexpr float kPadding = 9;
constexpr float kFontSize = 15;
constexpr float kMarkSize = 14;
constexpr float kMarkGap = 4;
constexpr float kUnselectedFillAlpha = 0.1f;

} // namespace

ComposeRecipientAtom::ComposeRecipientAtom(const Ref<CalendarComposeRecipient>& recipient)
    : _recipient(recipient), _label(make<Label>())
{
    _label->setFont(Font::system(kFontSize));
    // The name is read once, here; a later change to the recipient doesn't reach the label.
    _label->setText(recipient->displayString());
    _label->setTextColor(_inkColor());
    addSubview(_label);
    // The rounded ends and the mark's place depend on the bounds, so a resize has to draw again.
    setContentMode(ContentMode::Redraw);
}

void ComposeRecipientAtom::setPresentationOptions(AtomPresentationOptions options)
{
    _options = options;
    setNeedsLayout();
    setNeedsDisplay();
    // The mark changes the width that sizeThatFits() reports, so the field must flow its atoms
    // again.
    if (const auto field = superview())
        field->setNeedsLayout();
}

Size ComposeRecipientAtom::sizeThatFits(Size size) const
{
    const EdgeInsets insets = _textInsets();
    return {std::min(size.width, insets.left + _label->intrinsicContentSize().width + insets.right), kHeight};
}

void ComposeRecipientAtom::layoutSubviews()
{
    _label->setFrame(bounds().insetBy(_textInsets()));
}

void ComposeRecipientAtom::stateDidChange()
{
    _label->setTextColor(_inkColor());
    setNeedsDisplay();
}

void ComposeRecipientAtom::drawRect(Context& context, const Rect&)
{
    context.setFillColor(tintColor().withAlpha(isSelected() || isHighlighted() ? 1 : kUnselectedFillAlpha));
    context.fillRoundedRect(bounds(), kHeight / 2);
    if (_options == AtomPresentationOptions::Unverified) {
        // (26 - 14) / 2 = 6 centers the mark vertically and keeps it as far from the right edge.
        const float margin = (kHeight - kMarkSize) / 2;
        context.drawImage(Image::named("recipient-unverified")->tinted(_inkColor()),
                          Point{bounds().maxX() - margin - kMarkSize, margin});
    }
}

Color ComposeRecipientAtom::_inkColor() const
{
    return isSelected() || isHighlighted() ? Color::white() : tintColor();
}

EdgeInsets ComposeRecipientAtom::_textInsets() const
{
    const bool isMarked = _options == AtomPresentationOptions::Unverified;
    // With a mark the right inset is 4 + (26 + 14) / 2 = 24: the gap of 4, the mark's 14 and its
    // margin of 6. It must agree with the mark's place in drawRect().
    return {.left = kPadding, .right = isMarked ? kMarkGap + (kHeight + kMarkSize) / 2 : kPadding};
}

} // namespace services
