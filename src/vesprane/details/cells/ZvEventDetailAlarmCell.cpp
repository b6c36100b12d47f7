/*
 * Shows an event's first two alerts, and holds the rules on whether they can be changed. update
 * reads the alerts from the event and passes them to setAlarms, which writes either the base
 * class's value views or, in the other styles, the standard labels of the cell for a single alert.
 * The free functions give the same title and value to code that has no such cell.
 */
#include "vesprane/details/cells/ZvEventDetailAlarmCell.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/AlarmStrings.h"
#include "vesprane/details/cells/DetailStyle.h"

namespace vesprane {

bool areAlarmsEditable(const ZvEvent& event)
{
    const ZvSourceConstraints constraints = event.constraints();
    // All the conditions must hold: the event is not cancelled, the account allows at least some
    // alerts and supports trigger intervals, and an invitation from outside may be modified.
    return event.status() != EventStatus::Cancelled && constraints.maxAlarmsAllowed != 0 &&
           constraints.supportsAlarmTriggerIntervals &&
           (!event.isExternallyOrganizedInvitation() || constraints.supportsInvitationModifications);
}

std::string alarmRowTitle(std::size_t index)
{
    return localized(index == 0 ? "ALERT" : "SECOND_ALERT", kGeneralTable);
}

std::string alarmRowValue(const std::vector<Ref<ZvAlarm>>& alarms, std::size_t index, bool allDay)
{
    // An index past the end is a valid request and reads as no alert, so callers need not check
    // the count.
    if (index >= alarms.size())
        return localized("NONE_ALERT", kGeneralTable);
    return allDay ? localizedAllDayDescription(alarms[index]) : localizedDescription(alarms[index]);
}

ZvEventDetailAlarmCell::ZvEventDetailAlarmCell(const Ref<ZvEvent>& event, bool editable, TwoValueStyle platformStyle)
    : ZvEventDetailTwoValueCell(event, editable, platformStyle)
{
    titleView()->setText(alarmRowTitle(0));
}

bool ZvEventDetailAlarmCell::isEditable() const
{
    // Narrower than areAlarmsEditable: an event that is not an external invitation is refused here
    // even where its alerts could be changed.
    return ZvEventDetailTwoValueCell::isEditable() && event() && event()->isExternallyOrganizedInvitation() &&
           areAlarmsEditable(*event());
}

void ZvEventDetailAlarmCell::setAlarms(const std::vector<Ref<ZvAlarm>>& alarms)
{
    // Without an event the alerts are described as those of a timed one.
    const bool allDay = event() && event()->isAllDay();
    if (platformStyle() != TwoValueStyle::OwnLabels) {
        // SecondValue picks the second alert, at index 1; the remaining styles show the first.
        const std::size_t index = platformStyle() == TwoValueStyle::SecondValue ? 1 : 0;
        textLabel()->setText(alarmRowTitle(index));
        detailTextLabel()->setText(alarmRowValue(alarms, index, allDay));
        styleAsSecondary(*detailTextLabel());
        return;
    }

    const auto describe = [&](std::size_t index) {
        const auto alarm = index < alarms.size() ? alarms[index] : nullptr;
        return allDay ? longLocalizedAllDayDescription(alarm) : longLocalizedDescription(alarm);
    };
    valueView()->setText(describe(0));
    value2View()->setText(describe(1));
    // Asked after both values are set. An editable row with nothing visible gets the plain title,
    // so that it does not stand blank.
    textLabel()->setText(visibleItems() == 0 && isEditable() ? alarmRowTitle(0) : "");
}

bool ZvEventDetailAlarmCell::update()
{
    // The values are filled in before the base class updates, and its answer is passed on.
    setAlarms(event() ? event()->alarms() : std::vector<Ref<ZvAlarm>>());
    return ZvEventDetailTwoValueCell::update();
}

} // namespace vesprane
