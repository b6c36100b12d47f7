/*
 * Adds a second title and value row to the two-part cell, with the first row at the top margin and
 * the second at the bottom one. Its labels are created on first use.
 */
#include "vesprane/core/cells/PreferencesDoubleTwoPartValueCell.h"

namespace vesprane {

Ref<Label> PreferencesDoubleTwoPartValueCell::textLabel2()
{
    if (!_textLabel2)
        _textLabel2 = makeTitleLabel();
    return _textLabel2;
}

Ref<TwoPartTextLabel> PreferencesDoubleTwoPartValueCell::twoPartTextLabel2()
{
    if (!_twoPartLabel2)
        _twoPartLabel2 = makeTwoPartLabel();
    return _twoPartLabel2;
}

void PreferencesDoubleTwoPartValueCell::layoutTextAndValue(const Ref<Label>& title, const Ref<Label>& value)
{
    PreferencesTwoPartValueCell::layoutTextAndValue(title, value);
    // The base class is named because a plain virtual call would come back here without end. This
    // call also creates the labels that the lines below use directly.
    PreferencesTwoPartValueCell::layoutTextAndValue(textLabel2(), twoPartTextLabel2());

    const Rect rows = contentView()->bounds().insetBy(0, kVerticalMargin);
    moveTop(*textLabel(), rows.y);
    moveTop(*twoPartTextLabel(), rows.y);
    moveTop(*_textLabel2, rows.maxY() - _textLabel2->frame().height);
    moveTop(*_twoPartLabel2, rows.maxY() - _twoPartLabel2->frame().height);
}

void PreferencesDoubleTwoPartValueCell::_layoutSubviewsCore()
{
    PreferencesTwoPartValueCell::_layoutSubviewsCore();
    // Being virtual, this runs a subclass's override where there is one.
    layoutTextAndValue(textLabel(), twoPartTextLabel2());
}

void PreferencesDoubleTwoPartValueCell::checkValueWidths()
{
    if (isSqueezed(*twoPartTextLabel()) || isSqueezed(*twoPartTextLabel2()))
        shorten();
}

} // namespace vesprane
