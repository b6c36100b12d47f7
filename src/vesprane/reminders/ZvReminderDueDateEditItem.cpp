#include "vesprane/reminders/ZvReminderDueDateEditItem.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/reminders/ReminderDateStrings.h"
#include "vesprane/reminders/pages/ZvReminderDueDateEditViewController.h"

namespace vesprane {

namespace {

/// The wall-clock distance by which the page moves the due date; none when the kind of due date changes.
CalGregorianUnits dueDateChange(const std::optional<DateComponents>& old, const ZvCalendarDate& moved, bool allDay,
                                const TimeZone& storeZone)
{
    if (!old || hasTimeComponents(*old) == allDay)
        return {};
    const TimeZone zone = old->timeZone.value_or(storeZone);
    ZvCalendarDate before = ZvCalendarDate::calendarDateWithDateComponentsTimeZone(*old, zone);
    if (zone != moved.timeZone())
        before = before.calendarDateInTimeZone(storeZone);
    return moved.differenceAsGregorianUnitsFlags(before, GregorianUnitFlags::All);
}

} // namespace

Ref<TableViewCell> ZvReminderDueDateEditItem::cellForSubitemAtIndexInSubsection(int subitem, int subsection)
{
    return makeDisclosureCell(
        localized("DUE", kReminderEditingTable),
        CalReminderStringForDueDateComponents(reminder()->dueDateComponents(), store()->timeZone()), subitem,
        subsection);
}

Ref<ViewController>
ZvReminderDueDateEditItem::detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int, int)
{
    const auto page = make<ZvReminderDueDateEditViewController>(frame, styleProvider());
    const auto list = reminder()->calendar();
    page->setShouldShowAllDay(!list || list->constraints().supportsAllDayDueDates);

    const TimeZone storeZone = store()->timeZone();
    const auto components = reminder()->dueDateComponents();
    page->setHasDueDate(components.has_value());
    if (components) {
        const TimeZone zone = components->timeZone.value_or(storeZone);
        page->setDueDate(ZvCalendarDate::calendarDateWithDateComponentsTimeZone(*components, zone).date());
    } else {
        page->setDueDate(CalReminderNextWholeHour(storeZone));
    }
    page->setIsAllDay(components && components->hour == kUndefinedComponent);
    return page;
}

bool ZvReminderDueDateEditItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    return editItemViewControllerCommitNotify(page, true);
}

bool ZvReminderDueDateEditItem::editItemViewControllerCommitNotify(const Ref<ViewController>& page, bool notify)
{
    const auto duePage = as<ZvReminderDueDateEditViewController>(page);
    const auto edited = reminder();
    const TimeZone storeZone = store()->timeZone();

    CalGregorianUnits change;
    if (duePage->hasDueDate()) {
        ZvCalendarDate moved(duePage->dueDate(), storeZone);
        if (duePage->isAllDay())
            moved = moved.calendarDateForDay();
        change = dueDateChange(edited->dueDateComponents(), moved, duePage->isAllDay(), storeZone);

        DateComponents components = moved.components();
        if (duePage->isAllDay()) {
            clearTimeComponents(components);
            components.timeZone.reset();
        }
        edited->setDueDateComponents(components);
        edited->setStartDateComponents(components);
    } else {
        edited->setDueDateComponents(std::nullopt);
        edited->setStartDateComponents(std::nullopt);
    }

    // Alarms at fixed times keep their distance from the due date.
    if (change != CalGregorianUnits()) {
        std::vector<Ref<ZvAlarm>> alarms;
        for (const auto& alarm : edited->alarms()) {
            auto moved = alarm->copy();
            if (alarm->isAbsolute()) {
                moved->setAbsoluteDate(ZvCalendarDate(*alarm->absoluteDate(), storeZone)
                                           .calendarDateByAddingGregorianUnits(change)
                                           .date());
            }
            alarms.push_back(moved);
        }
        edited->setAlarms(std::move(alarms));
    }

    if (notify)
        notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

} // namespace vesprane
