/*
 * Shows a reminder's due date, opens the page that edits it and writes the page's answer back. The
 * commit sets the due and start dates alike, then shifts the alarms at fixed times by as much as
 * the due date moved. For that it takes the old due date before overwriting it, and works it out
 * only where old and new are of the same kind, both all-day or both timed.
 */
#include "vesprane/reminders/ZvReminderDueDateEditItem.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/reminders/ReminderDateStrings.h"
#include "vesprane/reminders/pages/ZvReminderDueDateEditViewController.h"

namespace vesprane {

namespace {

/// The due date that the page moves from, in the zone of the date it moves to; none when the kind of due date changes.
std::optional<ZvCalendarDate> dueDateBefore(const std::optional<DateComponents>& old, const ZvCalendarDate& moved,
                                            bool allDay, const TimeZone& storeZone)
{
    // The two flags are equal exactly when the kind changes: timed to all-day gives true and true,
    // all-day to timed gives false and false. With no result the alarms stay where they are.
    if (!old || hasTimeComponents(*old) == allDay)
        return std::nullopt;
    // A due date without a zone of its own is read in the store's zone.
    const TimeZone zone = old->timeZone.value_or(storeZone);
    ZvCalendarDate before = ZvCalendarDate::calendarDateWithDateComponentsTimeZone(*old, zone);
    if (zone != moved.timeZone())
        before = before.calendarDateInTimeZone(storeZone);
    return before;
}

/// Days and wall-clock time, never months: a month is not the same distance from every day.
constexpr GregorianUnitFlags kAlarmDistanceUnits =
    GregorianUnitFlags::Days | GregorianUnitFlags::Hours | GregorianUnitFlags::Minutes | GregorianUnitFlags::Seconds;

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
    // A reminder that has no list yet is offered all-day dates too.
    page->setShouldShowAllDay(!list || list->constraints().supportsAllDayDueDates);

    const TimeZone storeZone = store()->timeZone();
    const auto components = reminder()->dueDateComponents();
    page->setHasDueDate(components.has_value());
    if (components) {
        const TimeZone zone = components->timeZone.value_or(storeZone);
        page->setDueDate(ZvCalendarDate::calendarDateWithDateComponentsTimeZone(*components, zone).date());
    } else {
        // Only a starting point for the page's picker: hasDueDate stays false, so the reminder
        // gets no date from this alone.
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

    // Both stay empty when the due date is removed, and then no alarm is moved.
    std::optional<ZvCalendarDate> before;
    std::optional<ZvCalendarDate> after;
    if (duePage->hasDueDate()) {
        ZvCalendarDate moved(duePage->dueDate(), storeZone);
        if (duePage->isAllDay())
            moved = moved.calendarDateForDay();
        // This has to read the reminder before the setters below replace its due date.
        before = dueDateBefore(edited->dueDateComponents(), moved, duePage->isAllDay(), storeZone);
        after = moved;

        DateComponents components = moved.components();
        if (duePage->isAllDay()) {
            // An all-day date keeps neither time nor zone, so it names the same day wherever it is
            // read.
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
    if (before && after && before->date() != after->date()) {
        std::vector<Ref<ZvAlarm>> alarms;
        for (const auto& alarm : edited->alarms()) {
            auto moved = alarm->copy();
            if (alarm->isAbsolute()) {
                // The distance is signed. With a due date of 10 March 09:00 and an alarm at 08:30,
                // it is minus 30 minutes; when the due date moves to 12 March 14:00, the alarm
                // lands on 13:30.
                const auto distance = ZvCalendarDate(*alarm->absoluteDate(), storeZone)
                                          .differenceAsGregorianUnitsFlags(*before, kAlarmDistanceUnits);
                moved->setAbsoluteDate(after->calendarDateByAddingGregorianUnits(distance).date());
            }
            // Alarms that are not at a fixed time go into the new list as plain copies, so none is
            // lost when the list is replaced.
            alarms.push_back(moved);
        }
        edited->setAlarms(std::move(alarms));
    }

    if (notify)
        notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

} // namespace vesprane
