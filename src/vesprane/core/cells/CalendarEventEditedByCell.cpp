/*
 * Lays out one or two title and value rows, the first from the table cell's own labels, the second
 * from labels created when asked for. The placeholder setters only record a bit and request a
 * layout, which applies the colours. Titles are placed before the second value, whose room depends
 * on where they end. If that value is still too wide, the shortener is called and the rows are
 * laid out once more.
 */
#include "vesprane/core/cells/CalendarEventEditedByCell.h"

#include "vesprane/core/ScreenScale.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

constexpr float kLeftMargin = 15;
constexpr float kVerticalMargin = 9;
constexpr float kValueMargin = 10;

Color valueColor(bool isPlaceholder)
{
    return isPlaceholder ? Color::placeholderText() : Color::tableCellBlueText();
}

} // namespace

void CalendarEventEditedByCell::setDetailTextIsPlaceholder(bool isPlaceholder)
{
    _valuePlaceholder = isPlaceholder ? _valuePlaceholder | kFirstValue : _valuePlaceholder & ~kFirstValue;
    // Without this a cell on screen would keep its old colour.
    setNeedsLayout();
}

void CalendarEventEditedByCell::setDetailText2IsPlaceholder(bool isPlaceholder)
{
    _valuePlaceholder = isPlaceholder ? _valuePlaceholder | kSecondValue : _valuePlaceholder & ~kSecondValue;
    setNeedsLayout();
}

Ref<Label> CalendarEventEditedByCell::_labelOnFirstUse(Ref<Label>& label)
{
    // The parameter refers to the member itself, so the new label is stored there and later calls
    // return it.
    if (!label) {
        label = make<Label>();
        contentView()->addSubview(label);
        setNeedsLayout();
    }
    return label;
}

void CalendarEventEditedByCell::_copyTextLabelAttributesFromTo(const Ref<Label>& source, const Ref<Label>& target)
{
    if (!source || !target)
        return;
    target->setFont(source->font());
    target->setTextColor(source->textColor());
    if (source->highlightedTextColor())
        target->setHighlightedTextColor(source->highlightedTextColor());
    target->setOpaque(source->isOpaque());
    target->setBackgroundColor(source->backgroundColor());
    target->setLineBreakMode(source->lineBreakMode());
    target->setNumberOfLines(source->numberOfLines());
}

void CalendarEventEditedByCell::layoutSubviews()
{
    _layOutRows();
    _checkValueWidth();
}

void CalendarEventEditedByCell::_layOutRows()
{
    // Comes first, because the steps below start from the frames that the base gives the first
    // row.
    TableViewCell::layoutSubviews();

    const auto value = detailTextLabel();
    _copyTextLabelAttributesFromTo(textLabel(), _titleLabel2);
    _copyTextLabelAttributesFromTo(value, _valueLabel2);
    // Must follow the copying, which has just given this label the first value's colour.
    if (_valueLabel2)
        _valueLabel2->setTextColor(valueColor(detailText2IsPlaceholder()));
    if (value) {
        value->setTextColor(valueColor(detailTextIsPlaceholder()));
        // Without a title the value takes the row from the left margin and keeps its right edge: x
        // 100 and width 200 become x 15 and width 285.
        if (textLabel()->text().empty() || !textLabel()->superview()) {
            const Rect frame = value->frame();
            value->setTextAlignment(TextAlignment::Left);
            value->setFrame({kLeftMargin, frame.y, frame.maxX() - kLeftMargin, frame.height});
        }
    }

    _layOutTitles();
    if (_valueLabel2)
        _layOutSecondValue();
}

void CalendarEventEditedByCell::_layOutTitles()
{
    const Rect content = contentView()->bounds();
    const Rect first = textLabel()->frame();
    // A lone title is centred: a height of 20 in 44 puts it at 12. Once a second title label
    // exists, even an empty one, the first moves to the top margin.
    if (!_titleLabel2) {
        textLabel()->setFrameOrigin({first.x, CalFloorToScreenScale((content.maxY() - first.height) / 2)});
        return;
    }
    textLabel()->setFrameOrigin({first.x, content.y + kVerticalMargin});
    if (_titleLabel2->text().empty()) {
        // The member keeps the label, and a later layout adds it back once it has text.
        _titleLabel2->removeFromSuperview();
        return;
    }
    const float x = textLabel()->text().empty() ? kLeftMargin : first.x;
    const Size size = _titleLabel2->intrinsicContentSize();
    // Leaves the same margin on the right as on the left: content from 0 to 320 with x 15 allows
    // 290 at most.
    const float width = std::min(size.width, content.maxX() - (x - content.x) - x);
    _titleLabel2->setFrame(Rect(x, content.maxY() - kVerticalMargin - size.height, width, size.height).integral());
    if (!_titleLabel2->superview())
        contentView()->addSubview(_titleLabel2);
}

void CalendarEventEditedByCell::_layOutSecondValue()
{
    const Rect content = contentView()->bounds();
    const float right = content.maxX() - kValueMargin;
    if (const auto first = detailTextLabel()) {
        const Rect frame = first->frame();
        first->setFrame({std::round(frame.x), content.y + kVerticalMargin, std::ceil(frame.width), frame.height});
    }
    if (_valueLabel2->text().empty()) {
        _valueLabel2->removeFromSuperview();
        return;
    }

    // The value keeps clear of both titles: of the first to stay in its column, of the second so as not to cover it.
    float left = kLeftMargin;
    // With content 320 wide the right edge is 310, so a title ending at 120 leaves 180 for the
    // value.
    for (const auto& title : {textLabel(), _titleLabel2}) {
        if (title && !title->text().empty())
            left = std::max(left, title->frame().maxX() + kValueMargin);
    }
    const Size size = _valueLabel2->sizeThatFits(content.size());
    // Titles that reach too far right make the room negative, which becomes a width of 0.
    const float width = std::clamp(right - left, 0.f, size.width);
    _valueLabel2->setFrame(
        Rect(right - width, content.maxY() - kVerticalMargin - size.height, width, size.height).integral());
    if (!_valueLabel2->superview())
        contentView()->addSubview(_valueLabel2);
}

void CalendarEventEditedByCell::_checkValueWidth()
{
    const auto owner = shortener();
    if (!owner || !_valueLabel2 ||
        _valueLabel2->sizeThatFits(_valueLabel2->frame().size()).width <= _valueLabel2->frame().width)
        return;
    const Ref<TableViewCell> self(this);
    owner->shortenCell(self);
    // Not layoutSubviews, which would check the width again and could call the shortener without
    // end.
    _layOutRows();
}

} // namespace vesprane
