#pragma once

#include "vesprane/details/cells/ZvEventDetailCell.h"

namespace toolkit {
class TextView;
}

namespace vesprane {

/// An event's notes under a heading; on a phone only their first ten lines.
class ZvEventDetailNotesCell final : public ZvEventDetailCell {
public:
    ZvEventDetailNotesCell(const Ref<ZvEvent>& event, bool editable);

    /// Whether the last layout left some of the notes out.
    bool isTruncatingNotes() const { return _isTruncatingNotes; }

    bool update() override;
    void layoutForWidthPosition(float width, CellPosition position) override;

private:
    Size _truncatedNotesViewSize(float width);

    Ref<Label> _headingLabel;
    Ref<TextView> _notesView;
    bool _isTruncatingNotes = false;
};

/// Read-only body text in which phone numbers, links and addresses can be tapped.
Ref<TextView> makeNotesTextView();

} // namespace vesprane
