#pragma once

#include "platform/toolkit/controls/Label.h"
#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace vesprane {

// The measures, fonts and colours that the rows of the event details share.

constexpr float kDetailMargin = 15;
/// The y of the heading in a row whose content goes under it.
constexpr float kDetailHeadingTop = 11;

inline Font detailBodyFont()
{
    return Font::preferred(TextStyle::Body);
}

inline Color detailSecondaryColor()
{
    return Color::gray(0.625f);
}

/// Whether the person's text size is one at which single lines must wrap.
bool usesLargeDetailText();
/// How far a row's content lies below the top of its heading.
float detailLineOffset();
/// A row of one line of body text is the standard height, and taller where the text size needs it.
float detailRowHeight(float standardHeight);
/// The room under a row's last line.
float detailBottomPadding(CellPosition position, float beforeAnotherRow);

/// Black body text.
void styleAsPrimary(TextMetrics& text);
/// Grey text, by default in the body font.
void styleAsSecondary(TextMetrics& text, const Font& font = detailBodyFont());
/// Any number of lines, or one that is cut at its end.
void setWraps(Label& label, bool wraps);
/// Puts a label at the left margin, as large as its text is within the width, and answers its bottom.
float placeLine(Label& label, float top, float maximumWidth);

/// A row with a title on the left and a value on the right.
Ref<TableViewCell> makeDetailValueCell(std::string_view title, std::string_view value, bool opensPage);

} // namespace vesprane
