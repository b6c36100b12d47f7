/*
 * Shows the reminder's priority in a disclosure row, hands the number to a page and takes it back
 * on commit.
 */
#include "vesprane/reminders/ZvReminderPriorityEditItem.h"

#include "platform/tallix/objects/ZvReminder.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/Priorities.h"
#include "vesprane/reminders/pages/ZvReminderPriorityEditViewController.h"

namespace vesprane {

bool ZvReminderPriorityEditItem::shouldAppearWithVisibility(EditItemVisibility visibility) const
{
    // Priority 0 counts as none: a reminder with 0 has this row in the expanded form only, one
    // with 5 in the collapsed form too.
    return visibility == EditItemVisibility::Expanded || (reminder() && reminder()->priority() != 0);
}

Ref<TableViewCell> ZvReminderPriorityEditItem::cellForSubitemAtIndexInSubsection(int subitem, int subsection)
{
    return makeDisclosureCell(localized("PRIORITY", kReminderEditingTable),
                              CalStringForPriorityLevel(CalPriorityLevelForPriority(reminder()->priority())), subitem,
                              subsection);
}

Ref<ViewController>
ZvReminderPriorityEditItem::detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int, int)
{
    const auto page = make<ZvReminderPriorityEditViewController>(frame, styleProvider());
    page->setPriority(reminder()->priority());
    return page;
}

bool ZvReminderPriorityEditItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    // The page must be of the type made above, as the cast is used without a test. The reminder is
    // written first, so that whoever hears the commit reads the new priority.
    reminder()->setPriority(as<ZvReminderPriorityEditViewController>(page)->priority());
    notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

} // namespace vesprane
