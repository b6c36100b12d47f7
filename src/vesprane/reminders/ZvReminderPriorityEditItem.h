#pragma once

#include "vesprane/reminders/ZvReminderEditItem.h"

namespace vesprane {

/// The row that shows how important the reminder is and opens the page that changes it. The collapsed form shows it
/// only for a reminder with a priority.
class ZvReminderPriorityEditItem final : public ZvReminderEditItem {
public:
    bool shouldAppearWithVisibility(EditItemVisibility visibility) const override;
    Ref<TableViewCell> cellForSubitemAtIndexInSubsection(int subitem, int subsection) override;
    Ref<ViewController> detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                   int subsection) override;
    bool editItemViewControllerCommit(const Ref<ViewController>& page) override;
};

} // namespace vesprane
