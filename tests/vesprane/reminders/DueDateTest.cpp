#include "ReminderTest.h"
#include "platform/toolkit/controls/DatePicker.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/Switch.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/editor/items/ZvCalendarItemCalendarEditItem.h"
#include "vesprane/reminders/ZvReminderDueDateEditItem.h"
#include "vesprane/reminders/ZvReminderRecurrenceEditItem.h"
#include "vesprane/reminders/ZvReminderTitleInlineEditItem.h"

namespace vesprane {
namespace {

/// A form with the due date and repeat rows on their own, as the alert rows nest them.
class DueDateForm final : public ZvReminderEditor {
protected:
    Items _editItems() override
    {
        return {make<ZvReminderTitleInlineEditItem>(), make<ZvReminderDueDateEditItem>(),
                make<ZvReminderRecurrenceEditItem>(), make<ZvCalendarItemCalendarEditItem>(EntityType::Reminder)};
    }
};

class DueDate : public ReminderTest {
protected:
    void editDueDate(const Ref<ZvReminder>& reminder)
    {
        edit(make<DueDateForm>(), reminder);
        finger.tap("Due");
        ASSERT_EQ(navigation->viewControllers().size(), 2u);
    }

    void flip(std::string_view row)
    {
        Ref<View> view = device.viewWithText(row);
        while (view && !as<TableViewCell>(view))
            view = view->superview();
        ASSERT_TRUE(view) << row;
        finger.tap(as<TableViewCell>(view)->accessoryView());
    }

    /// Leaves the page and saves the form.
    void save()
    {
        goBack();
        finger.tap("Done");
    }

    DateComponents components(Date date, bool allDay = false) const
    {
        DateComponents made = ZvCalendarDate(date, store->timeZone()).components();
        if (allDay) {
            made.hour = made.minute = made.second = kUndefinedComponent;
            made.timeZone.reset();
        }
        return made;
    }
};

TEST_F(DueDate, ANewDueDateIsTheNextWholeHour)
{
    for (const auto& [now, proposed] :
         std::vector<std::pair<Date, Date>>{{today(14, 20), today(15)}, {today(23, 40), today(24)}}) {
        device.environment().setNow(now);
        const auto reminder = addReminder("Pay rent");
        editDueDate(reminder);
        flip("Set a Due Date");
        EXPECT_TRUE(device.viewOfClass<DatePicker>());
        save();
        EXPECT_EQ(stored(reminder)->dueDateComponents(), components(proposed));
        EXPECT_EQ(stored(reminder)->startDateComponents(), components(proposed));
    }
}

TEST_F(DueDate, AMovedDueDateTakesTheAlarmsAtFixedTimesAlong)
{
    struct Case {
        const char* name;
        Date due;
        Date alarm;
        std::vector<std::pair<Wheel, int>> turns;
        Date movedDue;
        Date movedAlarm;
    };
    for (const Case& example : {
             Case{"later the same day",
                  today(9),
                  today(8, 45),
                  {{kHourWheel, 2}, {kMinuteWheel, 6}},
                  today(11, 30),
                  today(11, 15)},
             Case{"the next day", today(9), today(8, 45), {{kDayWheel, 1}}, today(33), today(32, 45)},
             Case{"into a month of another length",
                  dateAt(2026, 3, 1, 9),
                  dateAt(2026, 2, 28, 23, 45),
                  {{kDayWheel, 31}},
                  dateAt(2026, 4, 1, 9),
                  dateAt(2026, 3, 31, 23, 45)},
             // Six weeks before stays six weeks before, where a month later would be another distance.
             Case{"by a month, with the alarm over a month before",
                  dateAt(2026, 3, 15, 9),
                  dateAt(2026, 2, 1, 9),
                  {{kDayWheel, 31}},
                  dateAt(2026, 4, 15, 9),
                  dateAt(2026, 3, 4, 9)},
         }) {
        SCOPED_TRACE(example.name);
        const auto reminder = addReminder("Pay rent", example.due, [&](ZvReminder& reminder) {
            reminder.setAlarms({ZvAlarm::alarmWithAbsoluteDate(example.alarm), ZvAlarm::alarmWithRelativeOffset(-600)});
        });
        editDueDate(reminder);
        for (const auto& [wheel, steps] : example.turns)
            turn(wheel, steps);
        save();
        const auto saved = stored(reminder);
        EXPECT_EQ(saved->dueDate(), example.movedDue);
        ASSERT_EQ(saved->alarms().size(), 2u);
        EXPECT_EQ(saved->alarms()[0]->absoluteDate(), example.movedAlarm);
        EXPECT_EQ(saved->alarms()[1]->relativeOffset(), -600);
    }
}

TEST_F(DueDate, ChangingTheKindOrRemovingTheDueDateLeavesTheAlarms)
{
    const auto alarmed = [](ZvReminder& reminder) { reminder.setAlarms({ZvAlarm::alarmWithAbsoluteDate(today(8))}); };

    const auto toAllDay = addReminder("Pay rent", today(9), alarmed);
    editDueDate(toAllDay);
    flip("All-day");
    save();
    EXPECT_EQ(stored(toAllDay)->dueDateComponents(), components(today(), true));
    EXPECT_EQ(stored(toAllDay)->alarms().at(0)->absoluteDate(), today(8));

    const auto removed = addReminder("Pay rent", today(9), alarmed);
    editDueDate(removed);
    flip("Set a Due Date");
    EXPECT_FALSE(device.viewOfClass<DatePicker>());
    save();
    EXPECT_EQ(stored(removed)->dueDateComponents(), std::nullopt);
    EXPECT_EQ(stored(removed)->startDateComponents(), std::nullopt);
    EXPECT_EQ(stored(removed)->alarms().at(0)->absoluteDate(), today(8));
}

TEST_F(DueDate, WithoutADueDateTheRowsAreGreyAndAllDayCannotBeChanged)
{
    editDueDate(addReminder("Pay rent"));
    const auto allDay = device.viewsOfClass<Switch>().back();
    EXPECT_FALSE(allDay->isEnabled());
    EXPECT_EQ(as<Label>(device.viewWithText("All-day"))->textColor(), Color::lightGray());

    flip("Set a Due Date");
    EXPECT_TRUE(allDay->isEnabled());
    EXPECT_EQ(as<Label>(device.viewWithText("All-day"))->textColor(), Color::defaultText());
}

TEST_F(DueDate, AListWithoutDueDaysOffersNoAllDayRow)
{
    const auto list = addReminderList("Office", addAccount("Exchange", [] {
                                          auto constraints = ZvSourceConstraints::server();
                                          constraints.supportsAllDayDueDates = false;
                                          return constraints;
                                      }()));
    editDueDate(addReminder("Pay rent", today(9), [&](ZvReminder& reminder) { reminder.setCalendar(list); }));
    EXPECT_TRUE(device.shows("Set a Due Date"));
    EXPECT_FALSE(device.shows("All-day"));
}

TEST_F(DueDate, TheRowWritesTimedAndWholeDayDueDatesDifferently)
{
    edit(make<DueDateForm>(), addReminder("Undated"));
    EXPECT_TRUE(device.shows("None"));
    edit(make<DueDateForm>(), addReminder("Timed", today(15)));
    EXPECT_TRUE(device.shows("Wed, 3/11/26, 3:00\u202FPM"));
    edit(make<DueDateForm>(), addReminder("Whole day", std::nullopt, [](ZvReminder& reminder) {
             reminder.setDueDateComponents(DateComponents{.era = 1, .year = 2026, .month = 3, .day = 12});
         }));
    EXPECT_TRUE(device.shows("Thu, 3/12/26, All Day"));
}

TEST_F(DueDate, ADoubleTapOnThePickerRoundsTheDueDate)
{
    const auto reminder = addReminder("Pay rent", today(9, 3));
    editDueDate(reminder);
    const auto picker = device.viewOfClass<DatePicker>();
    picker->setMinuteInterval(1);
    finger.doubleTap(picker);
    device.settle();
    EXPECT_TRUE(device.shows(CalStringForDateAndTime(today(9, 5))));
    save();
    EXPECT_EQ(stored(reminder)->dueDate(), today(9, 5));
}

TEST_F(DueDate, TheRepeatCountsFromTheDueDate)
{
    const auto reminder = addReminder("Water plants", today(18));
    edit(make<DueDateForm>(), reminder);
    finger.tap("Repeat").tap("Every Week");
    device.settle();
    finger.tap("End Repeat").tap("On Date");
    goBack();
    finger.tap("Done");

    const auto rules = stored(reminder)->recurrenceRules();
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->frequency(), RecurrenceFrequency::Weekly);
    ASSERT_TRUE(rules[0]->recurrenceEnd());
    EXPECT_GT(rules[0]->recurrenceEnd()->endDate(), std::optional(today(18)));
}

} // namespace
} // namespace vesprane
