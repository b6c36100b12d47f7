/*
 * Sets up the label of a row that wraps its text by words, and measures a value beforehand so that
 * a table can give the row its height.
 */
#include "vesprane/core/cells/PreferencesMultiLineCell.h"

namespace vesprane {

namespace {

constexpr float kFontSize = 17;
constexpr float kHorizontalPadding = 40;
constexpr float kVerticalPadding = 26;

} // namespace

PreferencesMultiLineCell::PreferencesMultiLineCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
    const auto label = textLabel();
    label->setFont(Font::system(kFontSize));
    label->setTextColor(Color::tableCellBlueText());
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
}

Size PreferencesMultiLineCell::fitValueForWidthFont(std::string_view value, float width,
                                                    const std::optional<Font>& font)
{
    // In a table 320 wide the text gets 320 - 40 = 280; two lines, 40 high together, ask for a row
    // of 66.
    const Size limit{width - kHorizontalPadding, kUnlimited};
    const Size text = measureText(value, font.value_or(Font::system(kFontSize)), limit, LineBreakMode::TruncateTail);
    return {limit.width, text.height + kVerticalPadding};
}

} // namespace vesprane
