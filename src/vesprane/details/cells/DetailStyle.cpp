/*
 * Holds the measurements and text styles from which the detail rows build their layouts. Sizes
 * derive from the preferred body font on each call, so rows follow a changed text size when they
 * are laid out again.
 */
#include "vesprane/details/cells/DetailStyle.h"

#include "vesprane/core/ScreenScale.h"

#include <algorithm>

namespace vesprane {

bool usesLargeDetailText()
{
    constexpr float kSmallestLargeSize = 18.5f;
    return detailBodyFont().pointSize >= kSmallestLargeSize;
}

float detailLineOffset()
{
    const Font body = detailBodyFont();
    return CalRoundToScreenScale(body.capHeight() * 1.5f - body.descender());
}

float detailRowHeight(float standardHeight)
{
    constexpr float kRoomAroundLine = 9;
    return std::max(standardHeight, CalCeilToScreenScale(detailBodyFont().lineHeight() + 2 * kRoomAroundLine));
}

float detailBottomPadding(CellPosition position, float beforeAnotherRow)
{
    constexpr float kUnderOnlyRow = 12;
    constexpr float kUnderLastRow = 9;
    // A sole row is tested for first, so it gets 12 even if it also counts as last.
    return position == CellPosition::Only ? kUnderOnlyRow : isLast(position) ? kUnderLastRow : beforeAnotherRow;
}

void styleAsPrimary(TextMetrics& text)
{
    text.setFont(detailBodyFont());
    text.setTextColor(Color::black());
}

void styleAsSecondary(TextMetrics& text, const Font& font)
{
    text.setFont(font);
    text.setTextColor(detailSecondaryColor());
}

void setWraps(Label& label, bool wraps)
{
    // Zero lines means no limit.
    label.setNumberOfLines(wraps ? 0 : 1);
    label.setLineBreakMode(wraps ? LineBreakMode::WordWrap : LineBreakMode::TruncateTail);
}

float placeLine(Label& label, float top, float maximumWidth)
{
    const Size size = label.sizeThatFits({maximumWidth, kUnlimited});
    // The fitted width is capped, since a label may report more than it was offered.
    label.setFrame({kDetailMargin, top, std::min(size.width, maximumWidth), size.height});
    return top + size.height;
}

Ref<TableViewCell> makeDetailValueCell(std::string_view title, std::string_view value, bool opensPage)
{
    const auto cell = make<TableViewCell>(TableViewCellStyle::Value1);
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(value);
    styleAsPrimary(*cell->textLabel());
    styleAsSecondary(*cell->detailTextLabel());
    // A row that leads nowhere also shows no highlight when tapped.
    if (opensPage)
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    else
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

} // namespace vesprane
