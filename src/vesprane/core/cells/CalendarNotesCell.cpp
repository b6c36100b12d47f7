/*
 * Fills a cell with one text view, kept 6 inside each edge of the content view, so 320 by 100
 * leaves it 308 by 88. Its initial 1 by 1 frame lasts only until the first layout.
 */
#include "vesprane/core/cells/CalendarNotesCell.h"

namespace vesprane {

namespace {

constexpr float kInset = 6;

} // namespace

CalendarNotesCell::CalendarNotesCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)), _textView(make<ZvPlaceholderTextView>(Rect(0, 0, 1, 1)))
{
    _textView->setTextColor(Color::tableCellBlueText());
    _textView->setAutoresizingMask(Autoresizing::FlexibleSize);
    contentView()->addSubview(_textView);
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

void CalendarNotesCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    _textView->setFrame(contentView()->bounds().insetBy(kInset, kInset));
}

} // namespace vesprane
