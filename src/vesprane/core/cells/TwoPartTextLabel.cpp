/*
 * Measures and draws two texts in one label, side by side or stacked. The base label holds the
 * first text and draws it when they are side by side; the second is kept and drawn here. The width
 * alone decides between the two forms once more than one line is allowed, and measuring, drawing
 * and the test for cut text share that decision, so they have to change together. Sizes are
 * measured afresh on each call, so no cached size can go stale.
 */
#include "vesprane/core/cells/TwoPartTextLabel.h"

#include "platform/graphics/Context.h"
#include "vesprane/core/ScreenScale.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kUsualGap = 18;
constexpr float kSmallestGap = 4;
constexpr float kBarRightMargin = 2;
/// What rounding to the screen may take from a frame.
constexpr float kTolerance = 0.5f;

} // namespace

void TwoPartTextLabel::setTextPart1Part2(std::string_view part1, std::string_view part2)
{
    if (part2 != _secondTextPart) {
        _secondTextPart = part2;
        _idealSizeDidChange();
    }
    setTextPart1(part1);
}

bool TwoPartTextLabel::hasTwoParts() const
{
    // Goes by measured width, so a text that is not empty but takes no width does not count as a
    // part.
    return textPart2Size().width > 0 && _textPart1Size().width > 0;
}

Size TwoPartTextLabel::textPart2Size() const
{
    return _secondTextPart.empty() ? Size() : measureText(_secondTextPart, font());
}

Size TwoPartTextLabel::_textPart1Size() const
{
    return text().empty() ? Size() : measureText(text(), font());
}

Size TwoPartTextLabel::idealSize() const
{
    const Size part1 = _textPart1Size();
    const Size part2 = textPart2Size();
    const float width =
        hasTwoParts() ? part1.width + kUsualGap + std::max(part2.width, _minPart2Width) : part1.width + part2.width;
    return {width, std::max(part1.height, part2.height)};
}

float TwoPartTextLabel::rightmostDisplayedPartWidth() const
{
    const float part2 = textPart2Size().width;
    return part2 > 0 ? part2 : _textPart1Size().width;
}

void TwoPartTextLabel::setMinimumPart2Width(float width)
{
    // The exchange returns the old width, so setting the same one again causes no drawing or
    // layout.
    if (std::exchange(_minPart2Width, width) != width)
        _idealSizeDidChange();
}

void TwoPartTextLabel::setStrikethroughPart1(bool strikes)
{
    if (std::exchange(_strikethroughPart1, strikes) != strikes)
        setNeedsDisplay();
}

void TwoPartTextLabel::setStrikethroughPart2(bool strikes)
{
    if (std::exchange(_strikethroughPart2, strikes) != strikes)
        setNeedsDisplay();
}

Size TwoPartTextLabel::sizeThatFits(Size size) const
{
    const Size fitting = _stacksInWidth(size.width) ? _stackedSize() : idealSize();
    // The width never exceeds what was offered, but the height is not capped: stacked parts report
    // both lines even if the offered height is less.
    return {std::min(size.width, fitting.width), fitting.height};
}

bool TwoPartTextLabel::_stacksInWidth(float width) const
{
    // At exactly the ideal width the parts stay side by side; with an ideal of 168, a width of 167
    // stacks them.
    return numberOfLines() != 1 && hasTwoParts() && width < idealSize().width;
}

Size TwoPartTextLabel::_stackedSize() const
{
    const Size part1 = _textPart1Size();
    const Size part2 = textPart2Size();
    return {std::max(part1.width, part2.width), part1.height + part2.height};
}

bool TwoPartTextLabel::isTextCut() const
{
    const Size size = bounds().size();
    const Size part1 = _textPart1Size();
    const Size part2 = textPart2Size();
    if (stacksParts())
        return std::max(part1.width, part2.width) > size.width + kTolerance ||
               part1.height + part2.height > size.height + kTolerance;
    // Side by side the second part may come closer, but not so close that the parts touch.
    const float needed = hasTwoParts() ? part1.width + kSmallestGap + part2.width : part1.width + part2.width;
    return needed > size.width + kTolerance || std::max(part1.height, part2.height) > size.height + kTolerance;
}

std::string TwoPartTextLabel::visibleText() const
{
    if (text().empty() || _secondTextPart.empty())
        return text() + _secondTextPart;
    return text() + "\n" + _secondTextPart;
}

void TwoPartTextLabel::_idealSizeDidChange()
{
    setNeedsDisplay();
    // The label does not resize itself; its superview has to give it a frame for the new ideal
    // size.
    if (const auto parent = superview())
        parent->setNeedsLayout();
}

float TwoPartTextLabel::_part2Origin() const
{
    const float width1 = _textPart1Size().width;
    const float width2 = textPart2Size().width;
    // The minimum width pushes a short second part to the right end of its column: for 80, 60 and
    // a minimum of 70, x is 80 + 18 + 10 = 108 and the text ends at 168.
    const float x = CalRoundToScreenScale(width1 + kUsualGap + std::max(0.f, _minPart2Width - width2));
    // Too narrow for that, the second part moves left to end at the right edge, but stays 4 clear
    // of the first. At a width of 150 it starts at 90; at 130 it starts at 84 and has 46 left to
    // draw in.
    return x + width2 <= bounds().width ? x : std::max(width1 + kSmallestGap, bounds().width - width2);
}

void TwoPartTextLabel::drawRect(Context& context, const Rect& rect)
{
    if (stacksParts()) {
        _drawStacked(context);
        return;
    }
    Label::drawRect(context, rect);
    context.setFillColor(currentTextColor());

    const float width = bounds().width;
    const float top = topOfText(idealSize().height);
    const float part2X = textPart2Size().width > 0 ? _part2Origin() : 0;
    drawTextInRect(context, _secondTextPart, {.font = font(), .maximumLines = 1, .lineBreakMode = lineBreakMode()},
                   {part2X, top, width - part2X, kUnlimited});

    if (_strikethroughPart1 || _strikethroughPart2) {
        const float thickness = CalRoundToScreenScale(0.5f);
        // One bar serves both parts: struck from the first it starts at 0, else at the second
        // part. With a width of 168 and the second part at 108, it is 166 or 58 long.
        const float x = _strikethroughPart1 ? 0 : part2X;
        // Raises the bar by the x-height from the bottom of the line: a line height of 20, an
        // x-height of 8 and a thickness of 0.5 put it 11.5 below the top, before rounding.
        const float y = CalRoundToScreenScale(top + font().lineHeight() - thickness - font().xHeight());
        context.fillRect({x, y, std::max(0.f, width - kBarRightMargin - x), thickness});
    }
}

void TwoPartTextLabel::_drawStacked(Context& context)
{
    context.setFillColor(currentTextColor());
    const float width = bounds().width;
    const TextOptions options{
        .font = font(), .maximumLines = 1, .lineBreakMode = lineBreakMode(), .alignment = TextAlignment::Right};
    const Size part1 = _textPart1Size();
    const Size part2 = textPart2Size();
    const float top = topOfText(part1.height + part2.height);
    const struct {
        const std::string& text;
        Size size;
        float y;
        bool struck;
    } lines[] = {{text(), part1, top, _strikethroughPart1},
                 {_secondTextPart, part2, top + part1.height, _strikethroughPart2 || _strikethroughPart1}};
    const float thickness = CalRoundToScreenScale(0.5f);
    for (const auto& line : lines) {
        drawTextInRect(context, line.text, options, {0, line.y, width, line.size.height});
        if (line.struck) {
            // The lines are right-aligned, so a bar starts where its own text does: a line of 60
            // in a width of 100 is struck from 40 to the edge. A text wider than the label is
            // struck from 0.
            const float x = std::max(0.f, width - line.size.width);
            const float y = CalRoundToScreenScale(line.y + font().lineHeight() - thickness - font().xHeight());
            context.fillRect({x, y, width - x, thickness});
        }
    }
}

} // namespace vesprane
