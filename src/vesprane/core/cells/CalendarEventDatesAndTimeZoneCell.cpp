/*
 * Lays out three title and value rows, creating the third pair of labels on first use. The base
 * classes place the labels first, then each column is stacked downwards on its own, which replaces
 * the tops they chose.
 */
#include "vesprane/core/cells/CalendarEventDatesAndTimeZoneCell.h"

namespace vesprane {

namespace {

constexpr float kRowGap = 5;

} // namespace

Ref<Label> CalendarEventDatesAndTimeZoneCell::textLabel3()
{
    if (!_textLabel3)
        _textLabel3 = makeTitleLabel();
    return _textLabel3;
}

Ref<Label> CalendarEventDatesAndTimeZoneCell::detailLabel3()
{
    if (!_detailLabel3) {
        _detailLabel3 = make<Label>();
        _detailLabel3->setTextColor(valueColor());
        contentView()->addSubview(_detailLabel3);
    }
    return _detailLabel3;
}

void CalendarEventDatesAndTimeZoneCell::layoutTextAndValue(const Ref<Label>& title, const Ref<Label>& value)
{
    PreferencesDoubleTwoPartValueCell::layoutTextAndValue(title, value);
    // The double version would lay out the second row again as well, so the third goes straight to
    // the two-part one.
    PreferencesTwoPartValueCell::layoutTextAndValue(textLabel3(), detailLabel3());

    const auto stack = [this](std::initializer_list<Ref<Label>> column) {
        float top = contentView()->bounds().y + kVerticalMargin;
        for (const auto& label : column) {
            moveTop(*label, top);
            // A label at 10 with a height of 20 puts the next one at 35.
            top = label->frame().maxY() + kRowGap;
        }
    };
    stack({textLabel(), textLabel2(), textLabel3()});
    stack({twoPartTextLabel(), twoPartTextLabel2(), detailLabel3()});
}

void CalendarEventDatesAndTimeZoneCell::_layoutSubviewsCore()
{
    PreferencesDoubleTwoPartValueCell::_layoutSubviewsCore();
    layoutTextAndValue(textLabel(), detailLabel3());
}

} // namespace vesprane
