#pragma once

#include "platform/graphics/TextLayout.h"
#include "platform/toolkit/controls/Control.h"
#include "platform/toolkit/controls/TextInputTraits.h"
#include "platform/toolkit/controls/text/TextEditorHost.h"
#include "platform/toolkit/input/TextInputClient.h"

namespace toolkit {

class Button;
class Label;
class TextField;

/// Posted by a field after the person has changed its text.
inline constexpr char TextFieldTextDidChangeNotification[] = "TextFieldTextDidChangeNotification";

enum class TextFieldViewMode { Never = 0, WhileEditing = 1, Always = 3 };

/// Hears, and may refuse, what the person does in a text field.
class TextFieldDelegate {
public:
    virtual void textFieldDidBeginEditing(const Ref<TextField>&) {}
    /// Sent before `resignFirstResponder` returns.
    virtual void textFieldDidEndEditing(const Ref<TextField>&) {}
    /// Asked before every change by the person, the clear button's among them.
    virtual bool textFieldShouldChangeCharactersInRangeReplacementString(const Ref<TextField>&, TextRange /*range*/,
                                                                         const std::string& /*replacement*/)
    {
        return true;
    }
    /// True lets the return key end the editing.
    virtual bool textFieldShouldReturn(const Ref<TextField>&) { return true; }
    /// Sent once the text is cleared.
    virtual void textFieldClearButtonPressed(const Ref<TextField>&) {}

protected:
    ~TextFieldDelegate() = default;
};

/// One line of editable text, centred vertically, without a border. The person's changes send `EditingChanged`.
class TextField : public Control, public TextInputClient, public TextInputTraits, private TextEditorHost {
public:
    explicit TextField(const Rect& frame = {});

    Ref<TextFieldDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<TextFieldDelegate> delegate) { _delegate = std::move(delegate); }

    /// With what an input method is still composing.
    const std::string& text() const;
    /// Reports nothing. Another text than the present one puts the caret at its end.
    void setText(std::string_view text);
    /// In bytes; empty for a caret.
    TextRange selectedRange() const;
    void setSelectedRange(TextRange range);

    const std::string& placeholder() const;
    /// Shown in a smaller font where it would not fit in the field's own.
    void setPlaceholder(std::string_view placeholder);
    void setPlaceholderColor(const Color& color);

    Font font() const;
    void setFont(const Font& font);
    Color textColor() const;
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return _alignment; }
    void setTextAlignment(TextAlignment alignment);

    /// The button shows only while there is text to clear.
    TextFieldViewMode clearButtonMode() const { return _clearButtonMode; }
    void setClearButtonMode(TextFieldViewMode mode);
    Size clearButtonOffset() const { return _clearButtonOffset; }
    void setClearButtonOffset(Size offset);

    bool isEditing() const { return isFirstResponder(); }
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool keyPressed(const KeyEvent& event) override;

    /// Line ends become spaces.
    void insertText(std::string_view text) override;
    void setMarkedText(std::string_view text, std::size_t caretOffset) override;
    Rect caretRect() const override;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    /// A low field is touched as one of 44 points.
    bool pointInsideWithEvent(Point point, const TouchEvent& event) const override;
    std::string visibleText() const override;

protected:
    void stateDidChange() override;
    void didTap() override;

private:
    bool editorShouldReplace(TextRange range, const std::string& replacement) override;
    void editorTextDidChange() override;
    void editorNeedsLayout() override;
    void editorRevealCaret() override;

    void _clear();
    void _placeText();

    Weak<TextFieldDelegate> _delegate;
    Ref<TextEditor> _editor;
    Ref<Label> _placeholderLabel;
    Ref<Button> _clearButton;
    TextAlignment _alignment = TextAlignment::Left;
    TextFieldViewMode _clearButtonMode = TextFieldViewMode::Never;
    Size _clearButtonOffset;
    /// How much of a text that is too long lies beyond the left edge.
    float _scrollOffset = 0;
};

} // namespace toolkit
