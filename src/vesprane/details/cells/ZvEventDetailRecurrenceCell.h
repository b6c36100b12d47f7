#pragma once

#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace vesprane {

/// A title, and to its right a description of a recurrence that wraps.
class ZvEventDetailRecurrenceCell : public ZvEventDetailCell {
public:
    ZvEventDetailRecurrenceCell();

    void setRecurrenceString(std::string_view text);
    /// What the description needs at the width of the last layout.
    float height() const;

    void layoutForWidthPosition(float width, CellPosition position) override;
    void layoutSubviews() override;

private:
    Ref<Label> _recurrenceLabel;
    float _lastLayoutWidth = frame().width;
};

} // namespace vesprane
