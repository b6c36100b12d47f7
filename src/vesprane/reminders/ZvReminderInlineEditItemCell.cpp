#include "vesprane/reminders/ZvReminderInlineEditItemCell.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/tables/TableAppearance.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

/// Between the label and the text that follows it.
constexpr float kLabelGap = 10;

} // namespace

ZvReminderInlineEditItemCell::ZvReminderInlineEditItemCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)), _textView(make<ZvExpandingTextView>())
{
    _textView->setScrollEnabled(false);
    contentView()->addSubview(_textView);
}

void ZvReminderInlineEditItemCell::setVerticalPadding(float padding)
{
    _verticalPadding = padding;
    setNeedsLayout();
}

ZvReminderInlineEditItemCell::TextColumn ZvReminderInlineEditItemCell::_textColumnForContentWidth(float width)
{
    // The typed text lines up with the labels of the other rows, or follows this row's label.
    const EdgeInsets margins = _textView->textMargins();
    float start = kTableMargin;
    if (style() == TableViewCellStyle::Value1) {
        const float label = textLabel()->sizeThatFits({width, 0}).width;
        start += label + kLabelGap;
    }
    const float x = start - margins.left;
    return {x, std::max(0.f, width - x - (kTableMargin - margins.right))};
}

float ZvReminderInlineEditItemCell::heightNeededForContentWidth(float width)
{
    if (width != _lastSeenContentWidth) {
        _lastSeenContentWidth = width;
        setNeedsLayout();
    }
    const TextColumn column = _textColumnForContentWidth(width);
    return _textView->sizeThatFits({column.width, 0}).height + 2 * _verticalPadding;
}

Ref<View> ZvReminderInlineEditItemCell::hitTestWithEvent(Point point, const TouchEvent& event)
{
    const auto hit = TableViewCell::hitTestWithEvent(point, event);
    if (!hit || hit == _textView || hit->isDescendantOfView(_textView))
        return hit;
    // What lies under the nearest point of the text.
    const Rect area = _textView->bounds();
    const Point inside = convertPointToView(point, _textView);
    const Point nearest{std::clamp(inside.x, area.minX(), area.maxX() - 1),
                        std::clamp(inside.y, area.minY(), area.maxY() - 1)};
    const auto text = _textView->hitTestWithEvent(nearest, event);
    return text ? text : hit;
}

void ZvReminderInlineEditItemCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();

    const float width = _lastSeenContentWidth > 0 ? _lastSeenContentWidth : bounds().width;
    const TextColumn column = _textColumnForContentWidth(width);
    const float height = heightNeededForContentWidth(width) - 2 * _verticalPadding;
    _textView->setFrame({column.x, _verticalPadding, column.width, height});

    if (style() != TableViewCellStyle::Value1)
        return;
    // The label's first line sits on the text's first line.
    const auto label = textLabel();
    Rect frame = label->frame();
    frame.y = _textView->frame().y + _textView->textMargins().top +
              std::floor(_textView->font().ascender() - label->font().ascender());
    if (Environment::current().screenScale() > 1)
        frame.y += 0.5f;
    label->setFrame(frame);
}

} // namespace vesprane
