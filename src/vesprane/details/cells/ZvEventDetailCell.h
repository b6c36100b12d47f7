#pragma once

#include "platform/tallix/Types.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Where a row lies in its section. The values are bits, so the only row is both first and last.
enum class CellPosition { First = 1, Middle = 2, Last = 4, Only = 5 };

constexpr bool isLast(CellPosition position)
{
    return position == CellPosition::Last || position == CellPosition::Only;
}

constexpr CellPosition positionOfRow(int row, int rowCount)
{
    if (rowCount == 1)
        return CellPosition::Only;
    return row == 0 ? CellPosition::First : row == rowCount - 1 ? CellPosition::Last : CellPosition::Middle;
}

/// A row of the event details that fills itself from its event and decides its own height.
class ZvEventDetailCell : public TableViewCell {
public:
    ZvEventDetailCell(const Ref<ZvEvent>& event, bool editable, TableViewCellStyle style = TableViewCellStyle::Default);

    const Ref<ZvEvent>& event() const { return _event; }
    /// Shows nothing new until `update`.
    void setEvent(const Ref<ZvEvent>& event) { _event = event; }
    virtual bool isEditable() const { return _editable; }

    /// Reads the event again, and answers whether there is anything to show.
    virtual bool update() { return false; }
    /// Places the subviews and sets the cell's size, whose height is then that of its row.
    virtual void layoutForWidthPosition(float width, CellPosition position);

private:
    Ref<ZvEvent> _event;
    const bool _editable;
};

} // namespace vesprane
