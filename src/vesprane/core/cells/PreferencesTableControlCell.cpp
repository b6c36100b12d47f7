/*
 * Keeps a typed reference to the control that it also installs as the row's accessory view.
 */
#include "vesprane/core/cells/PreferencesTableControlCell.h"

namespace vesprane {

PreferencesTableControlCell::PreferencesTableControlCell(const Rect& frame)
{
    setFrame(frame);
}

void PreferencesTableControlCell::setControl(const Ref<Control>& control)
{
    _control = control;
    setAccessoryView(control);
}

} // namespace vesprane
