#pragma once

#include "vesprane/reminders/ZvReminderInlineEditItem.h"

namespace vesprane {

/// The reminder's notes, after their label; the collapsed form shows them only when there are some.
class ZvReminderNotesInlineEditItem final : public ZvReminderInlineEditItem {
public:
    TableViewCellStyle cellStyle() const override { return TableViewCellStyle::Value1; }
    std::string textFromReminder() const override;
    bool shouldAppearWithVisibility(EditItemVisibility visibility) const override;
    void addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell, int subitem,
                                                       int subsection) override;
    /// Writes the notes as typed, white space and all.
    bool saveAndDismissWithForce(bool force) override;

protected:
    Ref<ZvReminderInlineEditItemCell> newCell() override;
};

} // namespace vesprane
