#pragma once

#include "vesprane/details/items/ZvEventDetailItem.h"

namespace vesprane {

/// An item of one row, whose cell is made on first use and kept until the item is reset. A detail cell decides the
/// row's height.
class SingleRowDetailItem : public ZvEventDetailItem {
public:
    void reset() override { _cell = nullptr; }
    Ref<TableViewCell> cellForSubitemAtIndex(int index) override;
    float defaultCellHeightForSubitemAtIndexForWidth(int index, float width) override;

protected:
    /// A detail cell is updated and laid out afterwards.
    virtual Ref<TableViewCell> makeCell() = 0;
    /// Null until it is asked for.
    const Ref<TableViewCell>& existingCell() const { return _cell; }

private:
    Ref<TableViewCell> _cell;
};

} // namespace vesprane
