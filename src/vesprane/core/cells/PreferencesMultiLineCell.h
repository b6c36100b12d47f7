#pragma once

#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A row whose text is a value that wraps over any number of lines.
class PreferencesMultiLineCell : public TableViewCell {
public:
    explicit PreferencesMultiLineCell(TableViewCellStyle style = TableViewCellStyle::Default,
                                      std::string reuseIdentifier = {});

    /// The width of the text, and the height of its row, in a table of `width`.
    static Size fitValueForWidthFont(std::string_view value, float width,
                                     const std::optional<Font>& font = std::nullopt);
};

} // namespace vesprane
