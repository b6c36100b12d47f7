#pragma once

#include "platform/toolkit/controls/TextMetrics.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

/// Shows read-only text, centred vertically. It starts as one left-aligned line of black 17-point text that is cut
/// with an ellipsis, and takes no touches. A change of its text or font asks its superview for layout.
class Label : public View, public TextMetrics {
public:
    explicit Label(const Rect& frame = {});

    const std::string& text() const override { return _text.string(); }
    void setText(std::string_view text) override;
    /// Runs without a font or a colour take the label's.
    const AttributedText& attributedText() const { return _text; }
    void setAttributedText(AttributedText text);

    Font font() const override { return _options.font; }
    void setFont(const Font& font) override;
    Color textColor() const override { return _textColor; }
    void setTextColor(const Color& color) override;
    TextAlignment textAlignment() const override { return _options.alignment; }
    void setTextAlignment(TextAlignment alignment) override;
    LineBreakMode lineBreakMode() const override { return _options.lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode) override;
    /// 0 is no limit.
    int numberOfLines() const override { return _options.maximumLines; }
    void setNumberOfLines(int count) override;

    /// Lets a one-line label shrink its font, down to the minimum size, before it cuts the text.
    bool adjustsFontSizeToFitWidth() const { return _adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    float minimumFontSize() const { return _minimumFontSize; }
    void setMinimumFontSize(float size);

    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);
    /// The colour of all the text while the label is highlighted; without one its colours stay.
    const std::optional<Color>& highlightedTextColor() const { return _highlightedTextColor; }
    void setHighlightedTextColor(const std::optional<Color>& color);

    const std::optional<Color>& shadowColor() const { return _shadowColor; }
    void setShadowColor(const std::optional<Color>& color);
    Size shadowOffset() const { return _shadowOffset; }
    void setShadowOffset(Size offset);

    /// A disabled label is dimmed.
    bool isEnabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    Rect textRectForBoundsLimitedToNumberOfLines(const Rect& bounds, int numberOfLines) const override;
    /// One line is as wide as its text, whatever is offered; more lines wrap in the width offered, unless that is 0.
    /// The height offered is ignored, and an empty text has no size.
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    std::string visibleText() const override;

    /// Whether some of the text does not show as the label draws it in its bounds now: cut with an ellipsis, lines
    /// left out, or running past an edge.
    virtual bool isTextCut() const;
    /// The text as it is set in the bounds now, relative to their top left corner.
    TextLayout textLayout() const;

protected:
    void drawRect(Context& context, const Rect& rect) override;
    /// The colour in which text without a colour of its own is drawn now.
    Color currentTextColor() const;
    /// Where the top of the first line is drawn for a text of this height.
    float topOfText(float height) const;

private:
    template <class Value>
    bool _update(Value& field, const Value& value);
    void _sizeMayHaveChanged();
    TextOptions _optionsToFitWidth(float width) const;

    AttributedText _text;
    TextOptions _options;
    Color _textColor = Color::defaultText();
    std::optional<Color> _highlightedTextColor;
    std::optional<Color> _shadowColor;
    Size _shadowOffset{0, -1};
    float _minimumFontSize = 0;
    bool _adjustsFontSize = false;
    bool _highlighted = false;
    bool _enabled = true;
};

} // namespace toolkit
