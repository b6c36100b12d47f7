#pragma once

#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace vesprane {

/// How a two-value cell is built: from its own labels, or as a standard value row for one of the two values.
enum class TwoValueStyle { OwnLabels = 0, FirstValue = 1, SecondValue = 2 };

/// A title with one or two small values under it.
class ZvEventDetailTwoValueCell : public ZvEventDetailCell {
public:
    /// The bits of `visibleItems`.
    static constexpr unsigned kFirstValue = 1;
    static constexpr unsigned kSecondValue = 2;

    ZvEventDetailTwoValueCell(const Ref<ZvEvent>& event, bool editable, TwoValueStyle platformStyle);

    TwoValueStyle platformStyle() const { return _platformStyle; }
    const Ref<Label>& titleView() const { return _titleView; }
    const Ref<Label>& valueView() const { return _valueView; }
    const Ref<Label>& value2View() const { return _value2View; }
    /// The values that have text.
    unsigned visibleItems() const;

    bool update() override;
    void layoutForWidthPosition(float width, CellPosition position) override;

private:
    const TwoValueStyle _platformStyle;
    Ref<Label> _titleView;
    Ref<Label> _valueView;
    Ref<Label> _value2View;
};

} // namespace vesprane
