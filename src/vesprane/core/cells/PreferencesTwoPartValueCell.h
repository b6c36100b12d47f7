#pragma once

#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/cells/TwoPartTextLabel.h"
#include "vesprane/core/cells/ZvCellShortener.h"

namespace vesprane {

/// A row with a title and a value in two parts, which asks its owner for shorter parts when they do not fit.
class PreferencesTwoPartValueCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;

    Ref<TwoPartTextLabel> twoPartTextLabel();
    virtual Color valueColor() const { return Color::tableCellBlueText(); }

    Ref<ZvCellShortener> shortener() const { return _shortener.lock(); }
    void setShortener(Weak<ZvCellShortener> shortener) { _shortener = std::move(shortener); }

    void layoutSubviews() override;
    /// Shares the row's width between a title and a value, which may be null, and centres them on one baseline.
    /// A label without text leaves the cell.
    virtual void layoutTextAndValue(const Ref<Label>& title, const Ref<Label>& value);
    /// Shortens the value if it needs that.
    virtual void checkValueWidths();
    /// Asks the shortener, if there is one, and lays the new texts out.
    void shorten();

    /// The height that the row needs in a table of `width`, once its shortener has had its say: `minimum`, or more
    /// where the value puts its parts on two lines. It lays the cell out at that width.
    float heightForWidth(float width, float minimum);

protected:
    virtual void _layoutSubviewsCore();

    /// New labels in the content view.
    Ref<Label> makeTitleLabel();
    Ref<TwoPartTextLabel> makeTwoPartLabel();
    static bool isSqueezed(const TwoPartTextLabel& label);

private:
    Ref<TwoPartTextLabel> _twoPartLabel;
    Weak<ZvCellShortener> _shortener;
};

} // namespace vesprane
