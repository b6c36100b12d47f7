/*
 * Shows a section title with one label, styled by the constructor and placed by `layoutSubviews`.
 * A table calls `groupedHeight` before any view exists, so measuring and layout have to agree on
 * text, font, width and gaps.
 */
#include "platform/toolkit/tables/TableSectionTitleView.h"

#include "platform/foundation/text/Strings.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/tables/TableAppearance.h"

#include <algorithm>

namespace toolkit {

namespace {

/// Around the text of a grouped title: towards its rows, and away from them.
constexpr float kInnerGap = 7;
constexpr float kOuterGap = 12;
constexpr float kPlainFontSize = 14;

std::string groupedText(const std::string& title, bool isHeader)
{
    return isHeader ? uppercased(title, Locale::current()) : title;
}

Font groupedFont()
{
    return Font::preferred(TextStyle::Footnote);
}

} // namespace

TableSectionTitleView::TableSectionTitleView(const std::string& title, TableViewStyle style, bool isHeader,
                                             float margin)
    : _label(make<Label>()), _style(style), _isHeader(isHeader), _margin(margin)
{
    if (style == TableViewStyle::Grouped) {
        _label->setText(groupedText(title, isHeader));
        _label->setFont(groupedFont());
        _label->setTextColor(Color::informationalText());
        _label->setNumberOfLines(0);
    } else {
        _label->setText(title);
        _label->setFont(Font::boldSystem(kPlainFontSize));
        setBackgroundColor(Color::groupedBackground());
    }
    addSubview(_label);
}

float TableSectionTitleView::groupedHeight(const std::string& title, bool isHeader, float cellWidth)
{
    // This must match the width in `layoutSubviews`. A table of 320 with a margin of 10 has cells
    // of 300 and leaves 270 for text; layout gets 320 - 2 * (10 + 15) = 270.
    const Size room{std::max(0.f, cellWidth - 2 * kTableMargin), kUnlimited};
    return kInnerGap + measureText(groupedText(title, isHeader), groupedFont(), room).height + kOuterGap;
}

void TableSectionTitleView::layoutSubviews()
{
    Rect frame = bounds().insetBy(_margin + kTableMargin, 0);
    if (_style == TableViewStyle::Grouped) {
        frame.height = _label->sizeThatFits(frame.size()).height;
        // A header's text hangs from the bottom, so extra height ends up above it. Text of 16 in a
        // height of 7 + 16 + 12 = 35 starts at 12 in a header and at 7 in a footer.
        frame.y = _isHeader ? bounds().height - kInnerGap - frame.height : kInnerGap;
    }
    _label->setFrame(frame);
}

} // namespace toolkit
