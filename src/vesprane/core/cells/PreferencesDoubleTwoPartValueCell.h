#pragma once

#include "vesprane/core/cells/PreferencesTwoPartValueCell.h"

namespace vesprane {

constexpr float PreferencesTableDoubleRowHeight = 61;

/// Two titles with their two-part values, one pair at the top of the cell and one at its bottom.
class PreferencesDoubleTwoPartValueCell : public PreferencesTwoPartValueCell {
public:
    using PreferencesTwoPartValueCell::PreferencesTwoPartValueCell;

    Ref<Label> textLabel2();
    Ref<TwoPartTextLabel> twoPartTextLabel2();

    void layoutTextAndValue(const Ref<Label>& title, const Ref<Label>& value) override;
    void checkValueWidths() override;

protected:
    static constexpr float kVerticalMargin = 9;

    static void moveTop(View& view, float top) { view.setFrameOrigin({view.frame().x, top}); }
    void _layoutSubviewsCore() override;

private:
    Ref<Label> _textLabel2;
    Ref<TwoPartTextLabel> _twoPartLabel2;
};

} // namespace vesprane
