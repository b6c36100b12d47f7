#pragma once

#include "vesprane/reminders/ZvReminderEditItem.h"

namespace vesprane {

/// The row of a reminder's due date, which opens its page. A moved due date takes the reminder's alarms at fixed
/// times along.
class ZvReminderDueDateEditItem final : public ZvReminderEditItem {
public:
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                   int subsection) override;
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;
    /// Writes the page's due date; without notifying, the owner of a nested row reports the commit itself.
    bool editItemViewControllerCommitNotify(const Ref<ViewController>& page, bool notify);
};

} // namespace vesprane
