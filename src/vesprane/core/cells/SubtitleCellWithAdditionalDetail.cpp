/*
 * Adds a value to the right end of a subtitle row and narrows the title and subtitle to stop short
 * of it. The value's label is made on first request; until then the row keeps the base layout,
 * which is why the layout tests the member and does not call the accessor.
 */
#include "vesprane/core/cells/SubtitleCellWithAdditionalDetail.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

constexpr float kRightMargin = 6;
constexpr float kGap = 5;
/// How far the content view reaches under an accessory.
constexpr float kAccessoryOverlap = 5;

} // namespace

Ref<Label> SubtitleCellWithAdditionalDetail::additionalDetailLabel()
{
    if (!_additionalDetailLabel) {
        _additionalDetailLabel = make<Label>();
        _additionalDetailLabel->setFont(Font::preferred(TextStyle::Body, TextSize::Standard));
        _additionalDetailLabel->setTextColor(Color::tableCellBlueText());
        contentView()->addSubview(_additionalDetailLabel);
    }
    return _additionalDetailLabel;
}

void SubtitleCellWithAdditionalDetail::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (!_additionalDetailLabel)
        return;
    if (_additionalDetailLabel->text().empty()) {
        _additionalDetailLabel->removeFromSuperview();
        return;
    }

    const Rect content = contentView()->bounds();
    const Size size = _additionalDetailLabel->intrinsicContentSize();
    // A content view narrower than the cell is taken to mean an accessory. With 290 of 320 and a
    // value 60 wide, x is 290 - 5 - 6 - 60 = 219.
    const float overlap = content.width < bounds().width ? kAccessoryOverlap : 0;
    const float x = content.maxX() - overlap - kRightMargin - size.width;
    _additionalDetailLabel->setFrame({{x, std::round((content.maxY() - size.height) / 2)}, size});
    if (!_additionalDetailLabel->superview())
        contentView()->addSubview(_additionalDetailLabel);

    for (const auto& label : {textLabel(), detailTextLabel()}) {
        if (!label)
            continue;
        label->sizeToFit();
        const Rect frame = label->frame();
        // Only narrows: a title at 15 gets at most 219 - 5 - 15 = 199, and 0 if the value reaches
        // past its start.
        label->setFrameSize({std::clamp(x - kGap - frame.x, 0.f, frame.width), frame.height});
    }
}

} // namespace vesprane
