/*
 * Stacks a title and up to two small values in one event detail cell. The constructor makes the
 * three labels and adds them to the content view, but leaves their texts to be set through the
 * accessors. Both update and layoutForWidthPosition ask visibleItems which values have text, so
 * the texts have to be in place before either is called.
 */
#include "vesprane/details/cells/ZvEventDetailTwoValueCell.h"

#include "vesprane/details/cells/DetailStyle.h"

#include <cmath>

namespace vesprane {

ZvEventDetailTwoValueCell::ZvEventDetailTwoValueCell(const Ref<ZvEvent>& event, bool editable,
                                                     TwoValueStyle platformStyle)
    : ZvEventDetailCell(event, editable,
                        platformStyle == TwoValueStyle::OwnLabels ? TableViewCellStyle::Default
                                                                  : TableViewCellStyle::Value1),
      _platformStyle(platformStyle),
      _titleView(make<Label>()),
      _valueView(make<Label>()),
      _value2View(make<Label>())
{
    for (const auto& label : {_titleView, _valueView, _value2View})
        contentView()->addSubview(label);
}

// The mask is worked out from the label texts on every call, so no flag has to be kept in step:
// text in the second label alone gives 0 | 2 = 2, and text in both gives 1 | 2 = 3.
unsigned ZvEventDetailTwoValueCell::visibleItems() const
{
    return (_valueView->text().empty() ? 0 : kFirstValue) | (_value2View->text().empty() ? 0 : kSecondValue);
}

bool ZvEventDetailTwoValueCell::update()
{
    setAccessoryType(isEditable() ? TableViewCellAccessoryType::DisclosureIndicator : TableViewCellAccessoryType::None);
    styleAsPrimary(*textLabel());
    styleAsPrimary(*_titleView);
    for (const auto& label : {_valueView, _value2View})
        styleAsSecondary(*label, Font::preferred(TextStyle::Caption1));
    for (const auto& label : {_titleView, _valueView, _value2View})
        setWraps(*label, usesLargeDetailText());
    // An editable cell answers true even with both values empty.
    return visibleItems() != 0 || isEditable();
}

void ZvEventDetailTwoValueCell::layoutForWidthPosition(float width, CellPosition position)
{
    constexpr float kGapUnderTitle = 5;
    constexpr float kGapBetweenValues = 1;
    constexpr float kPaddingBeforeAnotherRow = 7;
    ZvEventDetailCell::layoutForWidthPosition(width, position);
    _titleView->setHidden(visibleItems() == 0);
    // Without values the height stays as the base class left it.
    if (visibleItems() == 0)
        return;

    const float room = contentRectForBounds({0, 0, width, frame().height}).width - 2 * kDetailMargin;
    float bottom = placeLine(*_titleView, kDetailHeadingTop, room);
    bottom = placeLine(*_valueView, bottom + kGapUnderTitle, room);
    if (visibleItems() & kSecondValue)
        bottom = placeLine(*_value2View, bottom + kGapBetweenValues, room);
    setFrameSize({width, std::ceil(bottom) + detailBottomPadding(position, kPaddingBeforeAnotherRow)});
}

} // namespace vesprane
