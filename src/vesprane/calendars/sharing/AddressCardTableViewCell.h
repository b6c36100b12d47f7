#pragma once

#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A row whose image is a person's photo of a fixed size.
class AddressCardTableViewCell : public TableViewCell {
public:
    static constexpr float kPhotoSide = 61;

    using TableViewCell::TableViewCell;

    void layoutSubviews() override
    {
        TableViewCell::layoutSubviews();
        imageView()->setFrame({imageView()->frame().x, 1, kPhotoSide, kPhotoSide});
    }
};

} // namespace vesprane
