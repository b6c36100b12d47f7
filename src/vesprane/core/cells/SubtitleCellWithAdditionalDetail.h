#pragma once

#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A row with a title, a subtitle under it, and a value at its right end.
class SubtitleCellWithAdditionalDetail : public TableViewCell {
public:
    explicit SubtitleCellWithAdditionalDetail(TableViewCellStyle style = TableViewCellStyle::Subtitle,
                                              std::string reuseIdentifier = {})
        : TableViewCell(style, std::move(reuseIdentifier))
    {
    }

    Ref<Label> additionalDetailLabel();

    void layoutSubviews() override;

private:
    Ref<Label> _additionalDetailLabel;
};

} // namespace vesprane
