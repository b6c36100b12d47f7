/*
 * Stacks centred texts above rows of buttons, each part in a scroll view of its own, and divides
 * the card's height between them. addText and addRow collect the content; sizeThatFits and
 * layoutSubviews share the same helpers for measuring it, so the size asked for matches the
 * layout. Texts have to be added before rows, because addRow decides on the line above the first
 * row by what is already there.
 */
#include "platform/toolkit/dialogs/DialogCard.h"

#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/views/Pixels.h"
#include "platform/toolkit/views/ScrollView.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr float kCornerRadius = 12;
constexpr float kSidePadding = 16;
constexpr float kTextGap = 4;

} // namespace

DialogCard::DialogCard(const Color& background, Color lineColor, float textPadding, float rowHeight)
    : _lineColor(std::move(lineColor)),
      _textPadding(textPadding),
      _rowHeight(rowHeight),
      _textArea(make<ScrollView>()),
      _buttonArea(make<ScrollView>())
{
    setBackgroundColor(background);
    setClipsToBounds(true);
    layer()->setCornerRadius(kCornerRadius);
    for (const auto& area : {_textArea, _buttonArea}) {
        area->setDelaysContentTouches(false);
        area->setScrollsToTop(false);
        addSubview(area);
    }
}

void DialogCard::addText(const std::string& text, const Font& font, const Color& color)
{
    if (text.empty())
        return;
    const auto label = make<Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    _labels.push_back(label);
    _textArea->addSubview(label);
}

void DialogCard::addRow(const std::vector<Ref<View>>& buttons)
{
    // Taken before the new row is added, after which _rows would not be empty. Only a first row
    // with no text above it goes without a top line.
    const bool isAtTop = _rows.empty() && _labels.empty();
    auto& row = _rows.emplace_back();
    for (const auto& button : buttons) {
        // The button goes in before its lines, so that they are drawn over it and its highlight.
        _buttonArea->addSubview(button);
        row.push_back({button, isAtTop ? nullptr : _addLine(), row.empty() ? nullptr : _addLine()});
    }
}

Ref<View> DialogCard::_addLine()
{
    const auto line = make<View>();
    line->setBackgroundColor(_lineColor);
    line->setUserInteractionEnabled(false);
    _buttonArea->addSubview(line);
    return line;
}

// Example: a width of 270 leaves 270 - 32 = 238 for the texts. With padding 20, a title 20 high
// lies at 20 to 40 and a message 32 high at 44 to 76, which makes _textHeight 96.
std::vector<Rect> DialogCard::_textFrames(float width) const
{
    std::vector<Rect> frames;
    Rect frame(kSidePadding, _textPadding, width - 2 * kSidePadding, 0);
    for (const auto& label : _labels) {
        frame.height = label->sizeThatFits(frame.size()).height;
        frames.push_back(frame);
        frame.y = frame.maxY() + kTextGap;
    }
    return frames;
}

float DialogCard::_textHeight(float width) const
{
    return _labels.empty() ? 0 : _textFrames(width).back().maxY() + _textPadding;
}

// A card without content measures 0, which the action sheet takes to mean that there is no cancel
// button.
Size DialogCard::sizeThatFits(Size size) const
{
    return {size.width, std::min(size.height, _textHeight(size.width) + _rowsHeight())};
}

void DialogCard::layoutSubviews()
{
    const Rect all = bounds();
    const auto frames = _textFrames(all.width);
    for (std::size_t index = 0; index < frames.size(); ++index)
        _labels[index]->setFrame(frames[index]);

    const float textHeight = _textHeight(all.width);
    // The texts give way first, but keep a third of the card if they need it. Example: in 300 with
    // texts of 200, four rows of 48 leave the texts 108; five would leave 60, so the texts get 100
    // and the rows scroll in the other 200.
    const float shown = std::min(textHeight, std::max(all.height - _rowsHeight(), roundToPixel(all.height / 3)));
    _textArea->setFrame({0, 0, all.width, shown});
    _textArea->setContentSize({all.width, textHeight});
    _buttonArea->setFrame(all.insetBy({.top = shown}));
    _buttonArea->setContentSize({all.width, _rowsHeight()});
    _layOutRows();
}

void DialogCard::_layOutRows()
{
    float y = 0;
    for (const auto& row : _rows) {
        Rect frame(0, y, bounds().width / static_cast<float>(row.size()), _rowHeight);
        for (const Slot& slot : row) {
            slot.button->setFrame(frame);
            if (slot.topLine)
                slot.topLine->setFrame({frame.origin(), {frame.width, hairlineWidth()}});
            if (slot.leftLine)
                slot.leftLine->setFrame({frame.origin(), {hairlineWidth(), frame.height}});
            frame.x += frame.width;
        }
        y += _rowHeight;
    }
}

} // namespace toolkit
