#pragma once

#include "platform/graphics/TextLayout.h"
#include "platform/toolkit/controls/TextInputTraits.h"
#include "platform/toolkit/controls/text/TextEditorHost.h"
#include "platform/toolkit/input/TextInputClient.h"
#include "platform/toolkit/views/ScrollView.h"

namespace toolkit {

class TextView;

/// Posted by a text view after the person has changed its text, before its delegate hears of it.
inline constexpr char TextViewTextDidChangeNotification[] = "TextViewTextDidChangeNotification";

/// What a read-only text view turns into links; combine with `|`.
enum class DataDetectorTypes : unsigned { None = 0, PhoneNumber = 1, Link = 2, Address = 4, All = 7 };

constexpr DataDetectorTypes operator|(DataDetectorTypes a, DataDetectorTypes b)
{
    return static_cast<DataDetectorTypes>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// Hears, and may refuse, what the person does in a text view.
class TextViewDelegate {
public:
    virtual void textViewDidBeginEditing(const Ref<TextView>&) {}
    /// Sent before `resignFirstResponder` returns.
    virtual void textViewDidEndEditing(const Ref<TextView>&) {}
    virtual bool textViewShouldChangeTextInRangeReplacementText(const Ref<TextView>&, TextRange /*range*/,
                                                                const std::string& /*replacement*/)
    {
        return true;
    }
    /// After a change by the person, never after one by code.
    virtual void textViewDidChange(const Ref<TextView>&) {}

protected:
    ~TextViewDelegate() = default;
};

/// Text of any length that wraps, scrolls and can be edited, or only selected and copied. It starts editable, in black
/// 17-point text on a clear ground. Of a read-only one, taps that miss its links go to the views behind it.
class TextView : public ScrollView, public TextInputClient, public TextInputTraits, private TextEditorHost {
public:
    explicit TextView(const Rect& frame = {});

    Ref<TextViewDelegate> delegate() const { return _textDelegate.lock(); }
    void setDelegate(Weak<TextViewDelegate> delegate) { _textDelegate = std::move(delegate); }

    /// With what an input method is still composing.
    virtual const std::string& text() const;
    /// Reports nothing. Another text than the present one puts the caret at its end.
    virtual void setText(std::string_view text);
    bool hasText() const { return !text().empty(); }
    /// Runs without a font or a colour take the view's. Editing drops the attributes.
    AttributedText attributedText() const;
    void setAttributedText(const AttributedText& text);
    /// In bytes; empty for a caret.
    TextRange selectedRange() const;
    void setSelectedRange(TextRange range);

    virtual Font font() const;
    virtual void setFont(const Font& font);
    virtual Color textColor() const;
    virtual void setTextColor(const Color& color);
    virtual TextAlignment textAlignment() const;
    virtual void setTextAlignment(TextAlignment alignment);

    /// The room between the text and the edges of the content: 8 points above and below and 5 at the sides at first.
    EdgeInsets textMargins() const { return _textMargins; }
    void setTextMargins(const EdgeInsets& margins);
    /// The bounds down to the bottom margin.
    Rect visibleTextRect() const;

    bool isEditable() const;
    void setEditable(bool editable);
    DataDetectorTypes dataDetectorTypes() const { return _detectorTypes; }
    void setDataDetectorTypes(DataDetectorTypes types);
    /// Whether holding a link offers a sheet to open or copy it, as it does by default. A tap opens it either way.
    bool showsLinkSheets() const { return _showsLinkSheets; }
    void setShowsLinkSheets(bool shows) { _showsLinkSheets = shows; }

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool keyPressed(const KeyEvent& event) override;

    void insertText(std::string_view text) override;
    void setMarkedText(std::string_view text, std::size_t caretOffset) override;
    Rect caretRect() const override;
    bool acceptsTextInput() const override { return isEditable(); }

    /// The text, at least one line, wrapped in the width offered, and its margins; never higher than is offered.
    /// A side of 0 is no limit. The content inset plays no part.
    Size sizeThatFits(Size size) const override;
    /// Fits the text at the present width, whatever the present height.
    void sizeToFit() override;
    void layoutSubviews() override;
    std::string visibleText() const override { return text(); }

private:
    bool editorShouldReplace(TextRange range, const std::string& replacement) override;
    void editorTextDidChange() override;
    void editorNeedsLayout() override;
    void editorRevealCaret() override;
    bool editorDidTouchLink(const std::string& link, bool held) override;

    void _updateDetection();
    float _wrapWidthFor(float width) const;
    void _placeText();

    Weak<TextViewDelegate> _textDelegate;
    Ref<TextEditor> _editor;
    EdgeInsets _textMargins{8, 5, 8, 5};
    DataDetectorTypes _detectorTypes = DataDetectorTypes::None;
    bool _showsLinkSheets = true;
};

} // namespace toolkit
