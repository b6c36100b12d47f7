#pragma once

#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A row of the chooser: a checkmark on the left or on the right, a colour dot, and the title.
class ZvCalendarChooserCell : public TableViewCell {
public:
    explicit ZvCalendarChooserCell(TableViewCellStyle style = TableViewCellStyle::Default,
                                   std::string reuseIdentifier = {});

    bool showCheckmarksOnLeft() const { return _showCheckmarksOnLeft; }
    void setShowCheckmarksOnLeft(bool shows) { setShowCheckmarksOnLeftAnimated(shows, false); }
    void setShowCheckmarksOnLeftAnimated(bool shows, bool animated);
    bool checked() const { return _checked; }
    /// Without the left checkmark it is shown by the accessory, unless that is of another kind.
    void setChecked(bool checked);
    /// Whether the next layout moves things gradually.
    bool shouldAnimate() const { return _shouldAnimate; }
    void setShouldAnimate(bool animates) { _shouldAnimate = animates; }
    bool showsColorDot() const { return _showsColorDot; }
    void setShowsColorDot(bool shows);
    void setColorDotImage(const Ref<Image>& image);
    void setColorDotHighlightedImage(const Ref<Image>& image);
    /// Dims the title, but neither the dot nor the checkmark.
    void setContentAlpha(float alpha);

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void _dropCheckmarkView();
    void _placeColumns(float dotX, float textX, float previousTextX);
    float _centeredY(Size size) const;

    bool _showCheckmarksOnLeft = false;
    bool _checked = false;
    bool _shouldAnimate = false;
    bool _showsColorDot = false;
    const Ref<ImageView> _colorDotView;
    Ref<ImageView> _checkmarkView;
};

} // namespace vesprane
