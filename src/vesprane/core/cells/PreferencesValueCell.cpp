/*
 * Lays the row out, and once more after its owner has shortened a value wider than its label.
 */
#include "vesprane/core/cells/PreferencesValueCell.h"

namespace vesprane {

void PreferencesValueCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    _checkValueWidth();
}

void PreferencesValueCell::_checkValueWidth()
{
    const auto owner = shortener();
    const auto value = detailTextLabel();
    if (!owner || !value || value->sizeThatFits(value->frame().size()).width <= value->frame().width)
        return;
    const Ref<TableViewCell> self(this);
    owner->shortenCell(self);
    // Goes straight to the base class, so the new text is not checked again.
    TableViewCell::layoutSubviews();
}

} // namespace vesprane
