#pragma once

#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace vesprane {

/// The row that leads to an invitation's day.
class ZvEventDetailPreviewCell final : public ZvEventDetailCell {
public:
    ZvEventDetailPreviewCell(const Ref<ZvEvent>& event, bool editable);

    /// Otherwise the row is only for an invitation that still stands.
    bool alwaysVisible() const { return _alwaysVisible; }
    void setAlwaysVisible(bool always) { _alwaysVisible = always; }

    bool update() override;

private:
    bool _alwaysVisible = false;
};

/// An invitation from someone else that is not cancelled; false for null.
bool isStandingInvitation(const Ref<ZvEvent>& event);

} // namespace vesprane
