/*
 * Shows the event's alerts as rows and carries edits of them back to the event. The rows are drawn
 * from the list taken at reset, while the edit page and the commit read the event's current
 * alarms. A row's index travels with the page, so that the commit knows which alarm to change, add
 * or remove.
 */
#include "vesprane/details/items/ZvEventAlarmDetailItem.h"

#include "platform/tallix/Tallix.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "vesprane/details/cells/DetailStyle.h"
#include "vesprane/details/cells/ZvEventDetailAlarmCell.h"
#include "vesprane/editor/pages/ZvAlarmEditItemViewController.h"

namespace vesprane {

void ZvEventAlarmDetailItem::reset()
{
    _alarms = event() ? event()->alarms() : std::vector<Ref<ZvAlarm>>();
}

bool ZvEventAlarmDetailItem::configureWithCalendarPreview(const Ref<ZvCalendar>&, bool)
{
    // An event without alarms gets the row only if it is an invitation from outside whose alarms
    // can be edited. Either way, the event's actions must be allowed.
    const bool canCreate = areAlarmsEditable(*event()) && event()->isExternallyOrganizedInvitation();
    return (event()->hasAlarms() || canCreate) && event()->actionsState() == ActionsState::Allowed;
}

Ref<TableViewCell> ZvEventAlarmDetailItem::cellForSubitemAtIndex(int index)
{
    // The row can lie past the end of the list, as an event without alarms still has one row.
    const auto row = static_cast<std::size_t>(index);
    return makeDetailValueCell(alarmRowTitle(row), alarmRowValue(_alarms, row, event()->isAllDay()), true);
}

float ZvEventAlarmDetailItem::defaultCellHeightForSubitemAtIndexForWidth(int, float)
{
    return detailRowHeight(kStandardRowHeight);
}

Ref<ViewController> ZvEventAlarmDetailItem::detailViewControllerWithFrameForSubitemAtIndex(const Rect& frame, int index)
{
    if (!areAlarmsEditable(*event()))
        return nullptr;
    const auto alarms = event()->alarms();
    const auto page = make<ZvAlarmEditItemViewController>(frame);
    page->setAlarmIndex(index);
    page->setAllDay(event()->isAllDay());
    // The page works on a copy, so the event's alarm stays as it is until the commit. An index
    // past the last alarm gives the page no alarm, which stands for a new one.
    page->setAlarm(index < std::ssize(alarms) ? alarms[index]->copy() : nullptr);
    return page;
}

bool ZvEventAlarmDetailItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    const auto alarmPage = as<ZvAlarmEditItemViewController>(page);
    // With the custom choice selected, nothing is written and no commit is announced.
    if (alarmPage->customSelected())
        return true;

    auto alarms = event()->alarms();
    const auto chosen = alarmPage->alarm();
    const int index = alarmPage->alarmIndex();
    // There is no alarm at this index yet, so a choice adds one; without a choice the event stays
    // as it is.
    if (index >= std::ssize(alarms)) {
        if (chosen)
            event()->addAlarm(ZvAlarm::alarmWithRelativeOffset(chosen->relativeOffset()));
    } else if (chosen) {
        alarms[index]->setRelativeOffset(chosen->relativeOffset());
    } else {
        // Choosing none for an existing alarm removes it. The list is a local copy, so it has to
        // be handed back to the event.
        alarms.erase(alarms.begin() + index);
        event()->setAlarms(alarms);
    }
    notifySubitemDidCommit(index);
    return true;
}

} // namespace vesprane
