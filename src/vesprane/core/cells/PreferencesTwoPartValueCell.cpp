/*
 * Lays out a title and a two-part value in one row, and has the value shortened when it is
 * squeezed. A layout first places both labels, then compares the value's frame with its ideal
 * size; if that is too narrow, the shortener changes the texts and the labels are placed once
 * more. The value label is made on first use, which the first layout brings about at the latest.
 * Measuring a height runs the same layout at a trial width, shortening included.
 */
#include "vesprane/core/cells/PreferencesTwoPartValueCell.h"

#include "vesprane/core/ScreenScale.h"

#include <algorithm>
#include <cmath>

namespace vesprane {

namespace {

constexpr float kMargin = 15;
constexpr float kIndentationWidth = 15;
constexpr float kColumnGap = 6;
constexpr float kFontSize = 17;
/// Above and below a value on two lines, as in the rows that hold two dates.
constexpr float kVerticalMargin = 9;

Size sizeOnLines(const Ref<Label>& label, float width, int lines)
{
    // Two parts never wrap within a part. A width of 0 would be no limit.
    if (as<TwoPartTextLabel>(label))
        return label->sizeThatFits({width, kUnlimited});
    return label->textRectForBoundsLimitedToNumberOfLines({0, 0, std::max(width, 1.f), kUnlimited}, lines).size();
}

/// As wide as the wrapped text if all of that shows, else as wide as the column, where it is cut.
Size sizeInColumn(const Ref<Label>& label, Size column)
{
    if (!label)
        return {};
    const int limit = label->numberOfLines();
    const float cap = limit > 0 ? sizeOnLines(label, column.width, 1).height * static_cast<float>(limit) : kUnlimited;
    // One line more than the limit tells as much as all of them.
    const Size wrapped = sizeOnLines(label, column.width, limit > 0 ? limit + 1 : 0);
    const float height = std::min(wrapped.height, cap);
    const bool fits = height <= column.height && wrapped.height <= height;
    return {fits ? wrapped.width : column.width, height};
}

void showOnlyWithText(const Ref<Label>& label, const Ref<View>& container)
{
    // Runs before the frames are set, so a label that has its text back is in the content view
    // again in time to be placed.
    if (label && label->text().empty())
        label->removeFromSuperview();
    else if (label && !label->superview())
        container->addSubview(label);
}

} // namespace

Ref<TwoPartTextLabel> PreferencesTwoPartValueCell::twoPartTextLabel()
{
    if (!_twoPartLabel)
        _twoPartLabel = makeTwoPartLabel();
    return _twoPartLabel;
}

Ref<Label> PreferencesTwoPartValueCell::makeTitleLabel()
{
    const auto label = make<Label>();
    label->setFont(Font::boldSystem(kFontSize));
    contentView()->addSubview(label);
    return label;
}

Ref<TwoPartTextLabel> PreferencesTwoPartValueCell::makeTwoPartLabel()
{
    const auto label = make<TwoPartTextLabel>();
    label->setFont(Font::system(kFontSize));
    label->setTextColor(valueColor());
    contentView()->addSubview(label);
    return label;
}

void PreferencesTwoPartValueCell::layoutSubviews()
{
    _layoutSubviewsCore();
    checkValueWidths();
}

void PreferencesTwoPartValueCell::_layoutSubviewsCore()
{
    TableViewCell::layoutSubviews();
    layoutTextAndValue(textLabel(), twoPartTextLabel());
}

void PreferencesTwoPartValueCell::layoutTextAndValue(const Ref<Label>& title, const Ref<Label>& value)
{
    const float indent = static_cast<float>(indentationLevel()) * kIndentationWidth;
    const Rect row = contentView()->bounds().insetBy({.left = kMargin + indent, .right = kMargin});
    const float titleWish = title->sizeThatFits(row.size()).width;
    float valueWish = value ? value->sizeThatFits(row.size()).width : 0;
    // A value that may put its parts on two lines does so, rather than cut the title short.
    if (const auto parts = as<TwoPartTextLabel>(value); parts && parts->numberOfLines() != 1)
        valueWish = parts->sizeThatFits({std::max(0.f, row.width - titleWish - kColumnGap), row.height}).width;
    showOnlyWithText(title, contentView());
    showOnlyWithText(value, contentView());

    // Splits the row in proportion to the wishes. In a row of 290, wishes of 200 and 150 give the
    // title ceil(290 * 200 / 356) = 163. If both wishes and the gap fit, the column is at least as
    // wide as the title wants. The gap also keeps the divisor above zero.
    const float titleColumn = std::ceil(row.width * titleWish / (titleWish + valueWish + kColumnGap));
    const Size titleSize = sizeInColumn(title, {titleColumn, row.height});
    // The value gets what the title really uses, not the rest of its column, so a title that wraps
    // narrower leaves it more room.
    const Size valueSize = sizeInColumn(value, {std::max(0.f, row.width - titleSize.width - kColumnGap), row.height});

    // The label with the smaller ascender moves down by the difference: with 16 for the title and
    // 14 for the value, the value starts 2 lower.
    const float lead = value ? CalRoundToScreenScale(title->font().ascender() - value->font().ascender()) : 0;
    const Rect titleFrame({0, std::max(-lead, 0.f)}, titleSize);
    const Rect valueFrame({row.width - valueSize.width, std::max(lead, 0.f)}, valueSize);
    const float height = std::max(titleFrame.maxY(), valueFrame.maxY());
    const Point offset{row.x, CalCeilToScreenScale((row.height - height) / 2)};

    if (title->superview() == contentView())
        title->setFrame(titleFrame.offsetBy(offset));
    if (value && value->superview() == contentView())
        value->setFrame(valueFrame.offsetBy(offset));
}

bool PreferencesTwoPartValueCell::isSqueezed(const TwoPartTextLabel& label)
{
    // The ideal size has the parts side by side, so a value that stacks them counts as squeezed
    // too.
    return label.hasTwoParts() && label.frame().width < label.idealSize().width;
}

void PreferencesTwoPartValueCell::checkValueWidths()
{
    if (isSqueezed(*twoPartTextLabel()))
        shorten();
}

void PreferencesTwoPartValueCell::shorten()
{
    const auto owner = shortener();
    if (!owner)
        return;
    const Ref<TableViewCell> self(this);
    owner->shortenCell(self);
    // Calls the core and not layoutSubviews, which would check the widths again and could go round
    // forever with a text that still does not fit.
    _layoutSubviewsCore();
}

float PreferencesTwoPartValueCell::heightForWidth(float width, float minimum)
{
    const Rect shown = frame();
    setFrame({shown.origin(), {width, minimum}});
    layoutSubviews();
    const auto value = twoPartTextLabel();
    const float height =
        value->stacksParts() ? std::max(minimum, std::ceil(value->frame().height + 2 * kVerticalMargin)) : minimum;
    setFrame(shown);
    // The labels still stand where the trial width put them, and any shortened texts stay in them,
    // so the old frame needs a new layout.
    setNeedsLayout();
    return height;
}

} // namespace vesprane
