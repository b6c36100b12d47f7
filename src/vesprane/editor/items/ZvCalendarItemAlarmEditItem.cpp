/*
 * Keeps an item's alerts and the rows that show them in step. Changes go through _setAlarms, which
 * writes the item and then copies its list back into _alarms, from which the rows are drawn.
 * Default alerts are applied on refresh and on configuration, guided by _userChangedAlarms and
 * _lastSeenAllDay, so setCalendarItemStore has to set those two before either runs.
 */
#include "vesprane/editor/items/ZvCalendarItemAlarmEditItem.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/AlarmStrings.h"
#include "vesprane/editor/pages/ZvAlarmEditItemViewController.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr int kRowsWithoutLimit = 2;

Ref<ZvAlarm> alarmAt(const std::vector<Ref<ZvAlarm>>& alarms, int index)
{
    return index < std::ssize(alarms) ? alarms[index] : nullptr;
}

bool firesAfter(const ZvAlarm& alarm, Date start)
{
    // An alert at the very start, with an offset of 0, does not count as after it.
    return alarm.isAbsolute() ? *alarm.absoluteDate() > start : alarm.relativeOffset() > 0;
}

} // namespace

void ZvCalendarItemAlarmEditItem::setCalendarItemStore(const Ref<ZvCalendarItem>& item, const Ref<ZvEventStore>& store)
{
    if (item != calendarItem()) {
        _userChangedAlarms = false;
        _lastSeenAllDay.reset();
    }
    // Alerts that came with the item count as the user's, and noting its kind here keeps
    // _applyDefaultAlarm from seeing a change of kind and replacing them.
    if (item && item->hasAlarms()) {
        _userChangedAlarms = true;
        _lastSeenAllDay = item->isAllDay();
    }
    ZvCalendarItemEditItem::setCalendarItemStore(item, store);
}

void ZvCalendarItemAlarmEditItem::refreshFromCalendarItemAndStore()
{
    _alarms = calendarItem() ? calendarItem()->alarms() : Alarms();
    _applyDefaultAlarm();
}

bool ZvCalendarItemAlarmEditItem::configureForCalendarConstraints(const Ref<ZvCalendar>& calendar)
{
    // Defaults come first so that the filter below also removes a default alert the calendar
    // cannot hold.
    _applyDefaultAlarm();

    const auto event = as<ZvEvent>(calendarItem());
    if (event && calendar && !calendar->constraints().supportsAlarmsTriggeringAfterStartDate) {
        Alarms alarms = event->alarms();
        if (std::erase_if(alarms, [&](const Ref<ZvAlarm>& alarm) { return firesAfter(*alarm, event->startDate()); }))
            _setAlarms(std::move(alarms));
    }
    return ZvCalendarItemEditItem::configureForCalendarConstraints(calendar);
}

void ZvCalendarItemAlarmEditItem::_setAlarms(Alarms alarms)
{
    calendarItem()->setAlarms(std::move(alarms));
    _alarms = calendarItem()->alarms();
}

void ZvCalendarItemAlarmEditItem::_applyDefaultAlarm()
{
    if (!calendarItem() || !store())
        return;

    const bool allDay = calendarItem()->isAllDay();
    // For an item without alerts the first call compares an empty optional with a bool, which
    // counts as a change. The new kind is stored before the notification below, so a nested call
    // would not notify again.
    const bool kindChanged = std::exchange(_lastSeenAllDay, allDay) != allDay;
    if (kindChanged || !_userChangedAlarms)
        _setAlarms(_defaultAlarms());
    if (kindChanged)
        notifySubitemDidCommitInSubsection(0, 0);
}

ZvCalendarItemAlarmEditItem::Alarms ZvCalendarItemAlarmEditItem::_defaultAlarms() const
{
    const auto& item = calendarItem();
    // A saved item that is back to its stored kind gets its stored alerts: one saved as timed with
    // no alert, then switched to all-day and back, ends with none, not with the store's default.
    if (!item->isNew() && item->committedValueForKey("allDay") == CommittedValue(item->isAllDay())) {
        const CommittedValue stored = item->committedValueForKey("alarms");
        const auto* alarms = std::get_if<Alarms>(&stored);
        return alarms ? *alarms : Alarms();
    }
    const auto alarm = item->isAllDay() ? store()->defaultAllDayAlarm() : store()->defaultTimedAlarm();
    return alarm ? Alarms{alarm} : Alarms();
}

int ZvCalendarItemAlarmEditItem::numberOfSubitemsInSubsection(int)
{
    const int limit = calendarItem()->constraints().maxAlarmsAllowed;
    // With no limit, 0, 1 and 2 alerts give 1, 2 and 2 rows; with a limit of 5, 3 alerts give 4
    // rows, and a limit of 0 gives none.
    return std::min(static_cast<int>(_alarms.size()) + 1, limit < 0 ? kRowsWithoutLimit : limit);
}

Ref<TableViewCell> ZvCalendarItemAlarmEditItem::cellForSubitemAtIndexInSubsection(int subitem, int)
{
    std::string value = localized("NONE_ALERT", kGeneralTable);
    if (const auto alarm = alarmAt(_alarms, subitem))
        value = calendarItem()->isAllDay() ? localizedAllDayDescription(alarm) : localizedDescription(alarm);
    return makeDisclosureCell(localized(subitem == 0 ? "ALERT" : "SECOND_ALERT", kGeneralTable), value, subitem);
}

Ref<ViewController>
ZvCalendarItemAlarmEditItem::detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                        int)
{
    const auto& item = calendarItem();
    const auto page = make<ZvAlarmEditItemViewController>(frame, styleProvider());
    page->setAlarmIndex(subitem);
    page->setAlarm(alarmAt(item->alarms(), subitem));
    page->setAllDay(item->isAllDay());
    page->setShouldAllowAlarmsTriggeringAfterStartDate(item->constraints().supportsAlarmsTriggeringAfterStartDate);
    return page;
}

bool ZvCalendarItemAlarmEditItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    const auto alertPage = as<ZvAlarmEditItemViewController>(page);
    if (alertPage->customSelected())
        return true;

    Alarms alarms = calendarItem()->alarms();
    const auto& chosen = alertPage->alarm();
    // Null when the page was opened from the row that adds an alert, whose index equals the number
    // of alerts; otherwise the item's own alert, which is changed in place below.
    const auto existing = alarmAt(alarms, alertPage->alarmIndex());
    if (chosen && !existing)
        alarms.push_back(chosen);
    else if (chosen && chosen->isAbsolute())
        existing->setAbsoluteDate(chosen->absoluteDate());
    else if (chosen)
        existing->setRelativeOffset(chosen->relativeOffset());
    else if (existing)
        alarms.erase(alarms.begin() + alertPage->alarmIndex());

    // Picking none on the empty row changes nothing, so defaults may still be applied later.
    _userChangedAlarms |= chosen || existing;
    _setAlarms(std::move(alarms));
    notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

void ZvCalendarItemAlarmEditItem::writePendingValue()
{
    if (!areAlarmsEqual(_alarms, calendarItem()->alarms()))
        _setAlarms(_alarms);
}

} // namespace vesprane
