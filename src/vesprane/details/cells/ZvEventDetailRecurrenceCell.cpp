/*
 * Sets a wrapping description to the right of the cell's own title and reports the height it
 * needs. The text has to be set first, then `layoutForWidthPosition` called, and only then
 * `height` read, as it comes from the label's last frame. The cell holds no event of its own from
 * construction.
 */
#include "vesprane/details/cells/ZvEventDetailRecurrenceCell.h"

#include "platform/toolkit/tables/TableView.h"
#include "vesprane/details/cells/DetailStyle.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kVerticalMargin = 9;

} // namespace

ZvEventDetailRecurrenceCell::ZvEventDetailRecurrenceCell()
    : ZvEventDetailCell(nullptr, false, TableViewCellStyle::Value1), _recurrenceLabel(make<Label>())
{
    setWraps(*_recurrenceLabel, true);
    styleAsSecondary(*_recurrenceLabel, Font::preferred(TextStyle::Subheadline));
    _recurrenceLabel->setTextAlignment(TextAlignment::Right);
    contentView()->addSubview(_recurrenceLabel);
}

void ZvEventDetailRecurrenceCell::setRecurrenceString(std::string_view text)
{
    _recurrenceLabel->setText(text);
}

float ZvEventDetailRecurrenceCell::height() const
{
    return 2 * kVerticalMargin + _recurrenceLabel->frame().height;
}

void ZvEventDetailRecurrenceCell::layoutForWidthPosition(float width, CellPosition position)
{
    ZvEventDetailCell::layoutForWidthPosition(width, position);
    _lastLayoutWidth = width;
    // Layout is forced here so that `height` is right as soon as this method returns, not only
    // after a later layout pass.
    setNeedsLayout();
    layoutIfNeeded();
}

void ZvEventDetailRecurrenceCell::layoutSubviews()
{
    constexpr float kSideInset = 11;
    constexpr float kGapAfterTitle = 10;
    const auto title = textLabel();
    // The base class places the title, whose right edge is needed below.
    ZvEventDetailCell::layoutSubviews();

    const auto table = as<TableView>(superview());
    const float inset = kSideInset + (table ? table->backgroundInset() : 0);
    const float x = title->frame().maxX() + kGapAfterTitle + inset;
    // At a width of 320, with a title that ends at 90 and no table inset, x is 111 and the width
    // 320 - 111 - 11 = 198. A title that leaves no room gives 0 instead of a negative width.
    const float width = std::max(_lastLayoutWidth - x - inset, 0.f);
    _recurrenceLabel->setFrame({x, kVerticalMargin, width, _recurrenceLabel->sizeThatFits({width, kUnlimited}).height});
}

} // namespace vesprane
