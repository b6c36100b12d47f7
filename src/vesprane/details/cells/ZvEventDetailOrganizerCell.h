#pragma once

#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace vesprane {

/// Who an invitation is from: a value row, or at large text sizes a heading with the name under it.
class ZvEventDetailOrganizerCell final : public ZvEventDetailCell {
public:
    ZvEventDetailOrganizerCell(const Ref<ZvEvent>& event, bool editable);

    bool hasCustomLayout() const;
    /// Whether somebody other than the user organizes the event.
    bool shouldDisplayForEvent() const;

    bool update() override;
    void layoutForWidthPosition(float width, CellPosition position) override;

private:
    Ref<Label> _headingLabel;
    Ref<Label> _organizerLabel;
};

} // namespace vesprane
