#pragma once

#include "vesprane/reminders/ZvReminderInlineEditItem.h"

namespace vesprane {

/// The reminder's title, typed at the top of the form.
class ZvReminderTitleInlineEditItem final : public ZvReminderInlineEditItem {
public:
    TableViewCellStyle cellStyle() const override { return TableViewCellStyle::Default; }
    std::string textFromReminder() const override;
    void addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell, int subitem,
                                                       int subsection) override;
    /// Only a change that is more than white space at the ends is written.
    bool saveAndDismissWithForce(bool force) override;

protected:
    Ref<ZvReminderInlineEditItemCell> newCell() override;
};

} // namespace vesprane
