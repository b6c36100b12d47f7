#pragma once

#include "platform/toolkit/controls/Control.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A row with a title and, at its right end, a control such as a switch.
class PreferencesTableControlCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;
    explicit PreferencesTableControlCell(const Rect& frame);

    const Ref<Control>& control() const { return _control; }
    void setControl(const Ref<Control>& control);

private:
    Ref<Control> _control;
};

} // namespace vesprane
