#include "platform/toolkit/controls/TextField.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/controls/text/TextEditor.h"
#include "platform/toolkit/views/Pixels.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr float kClearButtonWidth = 28;
constexpr float kRoomForCaret = 2;
/// Shown around the caret when a list scrolls to it, so that the whole row appears.
constexpr float kRevealedHeight = 44;

} // namespace

TextField::TextField(const Rect& frame)
    : Control(frame),
      _editor(make<TextEditor>(*this, static_cast<TextEditorHost&>(*this), false)),
      _placeholderLabel(make<Label>()),
      _clearButton(make<Button>(ButtonType::Custom))
{
    _placeholderLabel->setTextColor(Color::placeholderText());
    // A hint that is cut says only half of what to type: at a large text size it takes a smaller one.
    _placeholderLabel->setAdjustsFontSizeToFitWidth(true);
    _clearButton->setImageForState(Image::named("control-clear"), ControlState::Normal);
    _clearButton->setAccessibilityLabel(localized("CLEAR_TEXT", "Toolkit"));
    _clearButton->setHidden(true);
    _clearButton->setCharge(-0.5f);
    _clearButton->addTargetActionForControlEvents(this, &TextField::_clear, ControlEvent::TouchUpInside);
    addSubview(_placeholderLabel);
    addSubview(_editor);
    addSubview(_clearButton);
}

const std::string& TextField::text() const
{
    return _editor->text();
}

void TextField::setText(std::string_view text)
{
    _editor->setText(AttributedText(text));
}

TextRange TextField::selectedRange() const
{
    return _editor->selectedRange();
}

void TextField::setSelectedRange(TextRange range)
{
    _editor->setSelectedRange(range);
    setNeedsLayout();
}

const std::string& TextField::placeholder() const
{
    return _placeholderLabel->text();
}

void TextField::setPlaceholder(std::string_view placeholder)
{
    _placeholderLabel->setText(placeholder);
}

void TextField::setPlaceholderColor(const Color& color)
{
    _placeholderLabel->setTextColor(color);
}

Font TextField::font() const
{
    return _editor->style().font;
}

void TextField::setFont(const Font& font)
{
    _editor->setFont(font);
    _placeholderLabel->setFont(font);
}

Color TextField::textColor() const
{
    return _editor->textColor();
}

void TextField::setTextColor(const Color& color)
{
    _editor->setTextColor(color);
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    _alignment = alignment;
    _placeholderLabel->setTextAlignment(alignment);
    setNeedsLayout();
}

void TextField::setClearButtonMode(TextFieldViewMode mode)
{
    _clearButtonMode = mode;
    setNeedsLayout();
}

void TextField::setClearButtonOffset(Size offset)
{
    _clearButtonOffset = offset;
    setNeedsLayout();
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    const Ref<TextField> self(this);
    if (!Control::becomeFirstResponder())
        return false;
    _editor->setFocused(true);
    setNeedsLayout();
    if (const auto listener = delegate())
        listener->textFieldDidBeginEditing(self);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    const Ref<TextField> self(this);
    Control::resignFirstResponder();
    _editor->setFocused(false);
    setNeedsLayout();
    if (const auto listener = delegate())
        listener->textFieldDidEndEditing(self);
    return true;
}

bool TextField::keyPressed(const KeyEvent& event)
{
    const Ref<TextField> self(this);
    if (_editor->keyPressed(event))
        return true;
    if (event.key != Key::Return || !isEditing())
        return Control::keyPressed(event);
    if (const auto listener = delegate(); !listener || listener->textFieldShouldReturn(self))
        resignFirstResponder();
    return true;
}

void TextField::insertText(std::string_view text)
{
    _editor->insertText(text);
}

void TextField::setMarkedText(std::string_view text, std::size_t caretOffset)
{
    _editor->setMarkedText(text, caretOffset);
}

Rect TextField::caretRect() const
{
    const Rect caret = _editor->caretRect();
    const float x = std::clamp(caret.x, 0.f, std::max(0.f, bounds().width - caret.width));
    return Rect::centeredAt({x + caret.width / 2, bounds().midY()}, {caret.width, kRevealedHeight});
}

Size TextField::sizeThatFits(Size) const
{
    const float width = text().empty() ? _placeholderLabel->intrinsicContentSize().width : _editor->textSize().width;
    return {width + kRoomForCaret, std::ceil(font().lineHeight())};
}

void TextField::layoutSubviews()
{
    const bool offersClearing = _clearButtonMode == TextFieldViewMode::Always ||
                                (_clearButtonMode == TextFieldViewMode::WhileEditing && isEditing());
    _clearButton->setHidden(!offersClearing || text().empty() || !isEnabled());
    _clearButton->setFrame(Rect(bounds().width - kClearButtonWidth, 0, kClearButtonWidth, bounds().height)
                               .offsetBy(_clearButtonOffset.width, _clearButtonOffset.height));

    _placeholderLabel->setHidden(!text().empty());
    _placeholderLabel->setFrame(bounds());
    const float width = _clearButton->isHidden() ? bounds().width : std::max(0.f, _clearButton->frame().x);
    _editor->setFrame({0, 0, width, bounds().height});
    _placeText();
}

void TextField::_placeText()
{
    const float room = _editor->bounds().width - kRoomForCaret;
    const Rect caret = isEditing() ? _editor->caretRect().offsetBy(-_editor->textOrigin()) : Rect();
    const float width = std::max(_editor->textSize().width, caret.x);

    float x = 0;
    if (width > room && isEditing()) {
        _scrollOffset = std::min({std::max(_scrollOffset, caret.x - room), caret.x, width - room});
        x = -_scrollOffset;
    } else {
        _scrollOffset = 0;
        if (_alignment == TextAlignment::Center)
            x = std::max(0.f, room - width) / 2;
        else if (_alignment == TextAlignment::Right ||
                 (_alignment == TextAlignment::Natural && isRightToLeftText(text())))
            x = std::max(0.f, room - width);
    }
    _editor->setTextOrigin({x, roundToPixel((bounds().height - std::ceil(font().lineHeight())) / 2) - caret.y});
}

bool TextField::pointInsideWithEvent(Point point, const TouchEvent&) const
{
    return comfortableTouchRect().contains(point);
}

std::string TextField::visibleText() const
{
    return text();
}

void TextField::stateDidChange()
{
    if (_editor->isEnabled() == isEnabled())
        return;
    _editor->setEnabled(isEnabled());
    setNeedsLayout();
    if (!isEnabled())
        resignFirstResponder();
}

void TextField::didTap()
{
    becomeFirstResponder();
}

bool TextField::editorShouldReplace(TextRange range, const std::string& replacement)
{
    const auto listener = delegate();
    return !listener || listener->textFieldShouldChangeCharactersInRangeReplacementString(this, range, replacement);
}

void TextField::editorTextDidChange()
{
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, this);
}

void TextField::editorNeedsLayout()
{
    setNeedsLayout();
}

void TextField::editorRevealCaret()
{
    setNeedsLayout();
    layoutIfNeeded();
    revealRect(caretRect(), true);
}

void TextField::_clear()
{
    if (!_editor->replace({0, text().size()}, {}))
        return;
    becomeFirstResponder();
    if (const auto listener = delegate())
        listener->textFieldClearButtonPressed(this);
}

} // namespace toolkit
