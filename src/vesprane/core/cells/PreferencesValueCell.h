#pragma once

#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/cells/ZvCellShortener.h"

namespace vesprane {

/// A row with a title and a value, which asks its owner for a shorter value when it does not fit.
class PreferencesValueCell : public TableViewCell {
public:
    explicit PreferencesValueCell(TableViewCellStyle style = TableViewCellStyle::Value1,
                                  std::string reuseIdentifier = {})
        : TableViewCell(style, std::move(reuseIdentifier))
    {
    }

    Ref<ZvCellShortener> shortener() const { return _shortener.lock(); }
    void setShortener(Weak<ZvCellShortener> shortener) { _shortener = std::move(shortener); }

    void layoutSubviews() override;

private:
    void _checkValueWidth();

    Weak<ZvCellShortener> _shortener;
};

} // namespace vesprane
