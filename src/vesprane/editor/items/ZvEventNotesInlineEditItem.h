/*
 * Keeps one text cell and listens to its text view, passing the start, the end and each change of
 * typing on to the editor, while the event itself is touched only on saving.
 */
#pragma once

#include "vesprane/core/cells/CalendarNotesCell.h"
#include "vesprane/editor/ZvEventEditItem.h"
#include "vesprane/editor/items/InlineText.h"

namespace vesprane {

/// The tall row in which an event's notes are typed.
class ZvEventNotesInlineEditItem final : public ZvEventEditItem, public TextViewDelegate {
public:
    // Drops typed text that was not saved; the next cell is filled from the event again.
    void reset() override { _cell = nullptr; }
    bool isInline() const override { return true; }
    float defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int subsection, float width) override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    bool saveAndDismissWithForce(bool force) override;

    void textViewDidBeginEditing(const Ref<TextView>& textView) override { beginInlineEditing(*this, textView); }
    void textViewDidEndEditing(const Ref<TextView>&) override { finishInlineEditing(*this); }
    void textViewDidChange(const Ref<TextView>&) override { notifyTextChanged(); }

private:
    Ref<CalendarNotesCell> _cell;
    // Counts only while there is a cell, and is set anew with each one.
    ShownText _shown;
};

} // namespace vesprane
