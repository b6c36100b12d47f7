#pragma once

#include "platform/foundation/Object.h"
#include "vesprane/core/Prelude.h"

namespace toolkit {
class TableViewCell;
}

namespace vesprane {

/// The owner of a cell that knows shorter ways to write the cell's value.
class ZvCellShortener {
public:
    /// The value does not fit: put shorter texts into the labels. Sent at most once in each layout of the cell.
    virtual void shortenCell(const Ref<TableViewCell>& cell) = 0;

protected:
    ~ZvCellShortener() = default;
};

} // namespace vesprane
