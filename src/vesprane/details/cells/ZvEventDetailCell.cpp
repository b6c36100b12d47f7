/*
 * Holds what the detail rows derived from it share, and takes the selection style from the
 * accessory at each layout, so the accessory must be set before then.
 */
#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace vesprane {

ZvEventDetailCell::ZvEventDetailCell(const Ref<ZvEvent>& event, bool editable, TableViewCellStyle style)
    : TableViewCell(style), _event(event), _editable(editable)
{
}

void ZvEventDetailCell::layoutForWidthPosition(float, CellPosition)
{
    const bool opensPage = accessoryType() == TableViewCellAccessoryType::DisclosureIndicator;
    setSelectionStyle(opensPage ? TableViewCellSelectionStyle::Default : TableViewCellSelectionStyle::None);
}

} // namespace vesprane
