#include "platform/toolkit/controls/Label.h"

#include "platform/graphics/Context.h"
#include "platform/toolkit/views/Pixels.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr float kDisabledAlpha = 0.4f;
constexpr float kSmallestReadableSize = 6;
constexpr float kShrinkStep = 0.5f;

AttributedText withoutColors(AttributedText text)
{
    text.changeAttributes({0, text.string().size()}, [](TextAttributes& attributes) {
        attributes.color.reset();
        attributes.strikethroughColor.reset();
    });
    return text;
}

} // namespace

Label::Label(const Rect& frame) : View(frame), _options{.maximumLines = 1}
{
    setUserInteractionEnabled(false);
    setContentMode(ContentMode::Redraw);
}

template <class Value>
bool Label::_update(Value& field, const Value& value)
{
    if (field == value)
        return false;
    field = value;
    setNeedsDisplay();
    return true;
}

void Label::_sizeMayHaveChanged()
{
    if (const auto parent = superview())
        parent->setNeedsLayout();
}

void Label::setText(std::string_view text)
{
    setAttributedText(AttributedText(text));
}

void Label::setAttributedText(AttributedText text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    setNeedsDisplay();
    _sizeMayHaveChanged();
}

void Label::setFont(const Font& font)
{
    if (_update(_options.font, font))
        _sizeMayHaveChanged();
}

void Label::setTextColor(const Color& color)
{
    _update(_textColor, color);
}

void Label::setTextAlignment(TextAlignment alignment)
{
    _update(_options.alignment, alignment);
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    _update(_options.lineBreakMode, mode);
}

void Label::setNumberOfLines(int count)
{
    _update(_options.maximumLines, std::max(count, 0));
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    _update(_adjustsFontSize, adjusts);
}

void Label::setMinimumFontSize(float size)
{
    _update(_minimumFontSize, size);
}

void Label::setHighlighted(bool highlighted)
{
    if (std::exchange(_highlighted, highlighted) != highlighted && _highlightedTextColor)
        setNeedsDisplay();
}

void Label::setHighlightedTextColor(const std::optional<Color>& color)
{
    _update(_highlightedTextColor, color);
}

void Label::setShadowColor(const std::optional<Color>& color)
{
    _update(_shadowColor, color);
}

void Label::setShadowOffset(Size offset)
{
    _update(_shadowOffset, offset);
}

void Label::setEnabled(bool enabled)
{
    _update(_enabled, enabled);
}

Rect Label::textRectForBoundsLimitedToNumberOfLines(const Rect& bounds, int numberOfLines) const
{
    if (_text.empty())
        return {bounds.origin(), {}};
    TextOptions options = _options;
    options.maximumLines = std::max(numberOfLines, 0);
    return {bounds.origin(), TextLayout(_text, options, bounds.size()).size()};
}

Size Label::sizeThatFits(Size size) const
{
    const float width = numberOfLines() == 1 ? kUnlimited : size.width;
    return textRectForBoundsLimitedToNumberOfLines({0, 0, width, kUnlimited}, numberOfLines()).size();
}

Size Label::intrinsicContentSize() const
{
    return sizeThatFits({kUnlimited, kUnlimited});
}

std::string Label::visibleText() const
{
    return _text.empty() ? View::visibleText() : text();
}

Color Label::currentTextColor() const
{
    const Color color = _highlighted ? _highlightedTextColor.value_or(_textColor) : _textColor;
    return _enabled ? color : color.withAlpha(color.alpha * kDisabledAlpha);
}

float Label::topOfText(float height) const
{
    return bounds().y + roundToPixel((bounds().height - height) / 2);
}

TextOptions Label::_optionsToFitWidth(float width) const
{
    TextOptions options = _options;
    if (!_adjustsFontSize || numberOfLines() != 1)
        return options;
    const float needed = TextLayout(_text, options).size().width;
    if (needed > width) {
        const float fitting = std::floor(options.font.pointSize * width / (needed + 1) / kShrinkStep) * kShrinkStep;
        const float smallest = std::max(_minimumFontSize, kSmallestReadableSize);
        options.font.pointSize = std::min(options.font.pointSize, std::max(fitting, smallest));
    }
    return options;
}

bool Label::isTextCut() const
{
    // What rounding to the screen may take from a frame.
    constexpr float kTolerance = 0.5f;
    if (_text.empty())
        return false;
    const TextLayout layout = textLayout();
    const Size size = layout.size();
    return layout.isTruncated() || size.width > bounds().width + kTolerance ||
           size.height > bounds().height + kTolerance;
}

TextLayout Label::textLayout() const
{
    return {_text, _optionsToFitWidth(bounds().width), bounds().size()};
}

void Label::drawRect(Context& context, const Rect&)
{
    const Rect area = bounds();
    if (_text.empty() || area.isEmpty())
        return;
    const TextOptions options = _optionsToFitWidth(area.width);
    const auto draw = [&](const AttributedText& text, const Color& color, Size offset) {
        const TextLayout layout(text, options, area.size());
        context.setFillColor(color);
        layout.draw(context, {area.x + offset.width, topOfText(layout.size().height) + offset.height});
    };

    if (_shadowColor)
        draw(withoutColors(_text), *_shadowColor, _shadowOffset);
    if (!_enabled || (_highlighted && _highlightedTextColor))
        draw(withoutColors(_text), currentTextColor(), {});
    else
        draw(_text, _textColor, {});
}

} // namespace toolkit
