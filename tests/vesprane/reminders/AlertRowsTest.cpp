/*
 * Tests the alert rows of the reminder form: the day switch with its date, the place switch with
 * its arrive and leave rows, and the footer below them. Most tests build a reminder, open the
 * form, work it with a finger, tap Done and then read the stored copy, so they cover the way from
 * a row to the saved alarms, due date and repeat. The fixture replaces the network and the link
 * opener before a form opens. The last group also scripts the device's position and the geocoder,
 * and a search there moves on when the test reports a fix, gives an answer or lets time pass.
 */
#include "LocationTest.h"
#include "ReminderTest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Preferences.h"
#include "platform/services/system/ApplicationOpener.h"
#include "platform/services/system/DeviceCapabilities.h"
#include "platform/services/system/NetworkObserver.h"
#include "platform/toolkit/controls/ActivityIndicator.h"
#include "platform/toolkit/controls/DatePicker.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/Switch.h"
#include "platform/toolkit/controls/TextField.h"
#include "platform/toolkit/controls/picker/PickerWheel.h"
#include "platform/toolkit/dialogs/AlertView.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/cells/PreferencesTableControlCell.h"
#include "vesprane/core/items/LocationStrings.h"
#include "vesprane/reminders/ZvReminderAlertEditItem.h"

namespace vesprane {
namespace {

using enum EditorAction;
using testing::IsEmpty;

class WiFi final : public NetworkObserver {
public:
    bool isWiFiEnabled() const override { return isOn; }
    // On by default, so tests that are not about Wi-Fi see neither the warning nor the prompt.
    bool isOn = true;
};

// Keeps the links in order instead of opening them, and reports success by returning no error.
class Opener final : public ApplicationOpener {
public:
    std::optional<Error> openSensitiveUrl(const Url& url) override
    {
        opened.push_back(url);
        return std::nullopt;
    }
    std::vector<Url> opened;
};

class AlertRows : public ReminderTest {
protected:
    AlertRows()
    {
        NetworkObserver::setShared(wifi);
        ApplicationOpener::setShared(opener);
    }

    // Settles after showing the form, so that lookups by text find it at rest rather than in the
    // middle of a transition.
    void open(const Ref<ZvReminder>& reminder, const Ref<ZvStyleProvider>& provider = nullptr)
    {
        edit(reminder, provider);
        device.settle();
    }

    /// The footer under the alert rows, which is the only one of the form.
    Ref<View> footer()
    {
        // Asks the editor itself for the footer of each section and remembers the section where it
        // found one. The result is null when no section has a footer.
        const auto table = editor->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            if (const auto view = editor->tableViewViewForFooterInSection(table, section)) {
                _footerSection = section;
                return view;
            }
        }
        return nullptr;
    }

    float footerHeight()
    {
        // Called for its side effect: it stores the section whose height is asked for next.
        footer();
        return editor->tableViewHeightForFooterInSection(editor->tableView(), _footerSection);
    }

    /// The switch in the row that reads `title`.
    Ref<Switch> switchOf(std::string_view title)
    {
        // Climbs from the label through its parents until it meets a cell with a control. The
        // result is null if the text is not shown or lies in another kind of cell.
        for (auto view = device.viewWithText(title); view; view = view->superview()) {
            if (const auto cell = as<PreferencesTableControlCell>(view))
                return as<Switch>(cell->control());
        }
        return nullptr;
    }

    void flip(std::string_view title)
    {
        const auto control = switchOf(title);
        // A failed ASSERT returns from this helper alone, and the test that called it goes on.
        ASSERT_TRUE(control) << title;
        finger.tap(control);
        device.settle();
    }

    std::string footerText()
    {
        const auto view = footer();
        // In the range expression the name still means the footer; inside the loop it means one of
        // its subviews. No footer and a footer with hidden labels both give an empty text.
        for (const auto& view : view ? view->subviews() : std::vector<Ref<View>>()) {
            if (const auto label = as<Label>(view); label && !label->isHidden())
                return label->text();
        }
        return {};
    }

    /// The first label on screen whose text has `part` in it.
    Ref<Label> labelContaining(std::string_view part)
    {
        for (const auto& label : device.viewsOfClass<Label>()) {
            // Matches a part of the text, so "8:45" finds a label that also holds the day. The
            // first match wins, so the part has to be distinctive among the labels on screen.
            if (label->text().find(part) != std::string::npos)
                return label;
        }
        ADD_FAILURE() << "no label shows " << part;
        return nullptr;
    }

    /// Whether the row that shows the text carries the checkmark.
    bool isChecked(std::string_view text)
    {
        // The label itself carries no mark, so the search climbs to the nearest cell of whatever
        // kind and reads its accessory.
        Ref<View> view = labelContaining(text);
        while (view && !as<TableViewCell>(view))
            view = view->superview();
        const auto cell = as<TableViewCell>(view);
        return cell && cell->accessoryType() == TableViewCellAccessoryType::Checkmark;
    }

    Ref<AlertView> shownAlert() { return device.viewOfClass<AlertView>(); }

    static Ref<ZvAlarm> alarmAt(Date date) { return ZvAlarm::alarmWithAbsoluteDate(date); }

    static DateComponents componentsOf(Date date)
    {
        auto components = ZvDateGetDateComponents(date, TimeZone::defaultZone());
        // The zone is stored in the components as well, not just used to split the date.
        components.timeZone = TimeZone::defaultZone();
        return components;
    }

    const Ref<WiFi> wifi = make<WiFi>();
    const Ref<Opener> opener = make<Opener>();

private:
    int _footerSection = 0;
};

TEST_F(AlertRows, AnAlertOnADayIsWrittenAtTheNextWholeHourAndTheDueDateFollowsIt)
{
    // The clock stands at 10:37:20, so the next whole hour is 11:00, which the alarm and the due
    // date are both expected to have.
    device.environment().setNow(today(10, 37) + 20);
    const auto reminder = addReminder("Water the plants");
    open(reminder);
    EXPECT_TRUE(device.shows("Remind Me on a Day"));
    EXPECT_TRUE(device.shows("Remind Me at a Location"));
    EXPECT_FALSE(device.shows("When I Leave"));
    EXPECT_FALSE(device.shows("Due"));

    flip("Remind Me on a Day");
    EXPECT_FALSE(device.shows("Due")) << "the due date is the alarm's";
    finger.tap("Done");

    const auto saved = stored(reminder);
    ASSERT_EQ(saved->alarms().size(), 1u);
    EXPECT_EQ(saved->alarms().front()->absoluteDate(), today(11));
    EXPECT_EQ(saved->dueDate(), today(11));
    // The start date is written along with the due date and has to equal it.
    EXPECT_EQ(saved->startDateComponents(), saved->dueDateComponents());
}

TEST_F(AlertRows, MovingAnAlarmThatWasBeforeTheDueDateLeavesTheDueDate)
{
    const auto reminder = addReminder("Pay rent", today(9), [](ZvReminder& reminder) {
        // The offset is in seconds: 900 before 9:00 is 8:45, the time looked for below. As it
        // differs from the due date, the form shows both rows.
        reminder.setAlarms({ZvAlarm::alarmWithRelativeOffset(-900)});
    });
    open(reminder);
    EXPECT_TRUE(device.shows("Due")) << "the due date is not the alarm's";

    finger.tap(labelContaining("8:45"));
    // One step of the minute wheel is five minutes, so three steps back lead from 8:45 to 8:30.
    turn(kMinuteWheel, -3);
    EXPECT_TRUE(device.shows("Due"));
    finger.tap("Done");

    const auto saved = stored(reminder);
    ASSERT_EQ(saved->alarms().size(), 1u);
    // The alarm had an offset from the due date before; once moved, it is stored with a date of
    // its own.
    EXPECT_EQ(saved->alarms().front()->absoluteDate(), today(8, 30));
    EXPECT_EQ(saved->dueDate(), today(9));
}

TEST_F(AlertRows, TurningOffAnAlarmThatWasTheDueDateTakesTheDueDateAndTheRepeatAway)
{
    const auto reminder = addReminder("Stretch", today(15), [](ZvReminder& reminder) {
        // The alarm has the very time of the due date when the form opens, so the form treats the
        // two as one: moving or removing the alarm does the same to the due date.
        reminder.setAlarms({ZvAlarm::alarmWithAbsoluteDate(today(15))});
        reminder.setRecurrenceRules(
            {make<ZvRecurrenceRule>(RecurrencePattern{.frequency = RecurrenceFrequency::Daily})});
    });
    open(reminder);
    EXPECT_TRUE(device.shows("Repeat"));
    finger.tap(labelContaining("3:00"));
    // One hour and six steps of five minutes turn 3:00 into 4:30.
    turn(kHourWheel, 1);
    turn(kMinuteWheel, 6);
    EXPECT_EQ(editor->reminder()->dueDate(), today(16, 30)) << "the due date moves with its alarm";
    EXPECT_FALSE(device.viewsOfClass<PickerWheel>().empty());

    flip("Remind Me on a Day");
    EXPECT_TRUE(device.viewsOfClass<PickerWheel>().empty()) << "the picker goes with the date row";
    EXPECT_FALSE(device.shows("Repeat"));
    finger.tap("Done");

    const auto saved = stored(reminder);
    EXPECT_TRUE(saved->alarms().empty());
    // Without its alarm the reminder has no date left, so the start date and the repeat, which
    // depend on one, have to go as well.
    EXPECT_FALSE(saved->dueDateComponents());
    EXPECT_FALSE(saved->startDateComponents());
    EXPECT_FALSE(saved->hasRecurrenceRules());
}

TEST_F(AlertRows, AnAlarmTriedOnADueDateOfItsOwnLeavesTheDueDateAndTheRepeat)
{
    // The first pass turns the alarm on and straight off again; the second moves it by an hour in
    // between. Both must leave the reminder as it was.
    for (const int hoursMoved : {0, 1}) {
        SCOPED_TRACE(hoursMoved);
        const auto reminder = addReminder("Stretch", today(15), [](ZvReminder& reminder) {
            reminder.setRecurrenceRules(
                {make<ZvRecurrenceRule>(RecurrencePattern{.frequency = RecurrenceFrequency::Daily})});
        });
        open(reminder);
        // The new alarm starts at the due date's 3:00, so equal times alone cannot tell whose date
        // it is. What counts is that the due date was there first, unlike in the test above.
        flip("Remind Me on a Day");
        if (hoursMoved) {
            finger.tap(labelContaining("3:00"));
            turn(kHourWheel, hoursMoved);
            EXPECT_EQ(editor->reminder()->dueDate(), today(15)) << "the due date was there before the alarm";
        }
        flip("Remind Me on a Day");
        EXPECT_TRUE(device.shows("Due"));
        EXPECT_TRUE(device.shows("Repeat"));
        finger.tap("Done");

        const auto saved = stored(reminder);
        EXPECT_TRUE(saved->alarms().empty());
        EXPECT_EQ(saved->dueDate(), today(15));
        EXPECT_TRUE(saved->hasRecurrenceRules());
    }
}

TEST_F(AlertRows, AnAllDayReminderKeepsItsDayWhileItsAlarmMoves)
{
    const auto reminder = addReminder("Pack", std::nullopt, [](ZvReminder& reminder) {
        // No hour is set, which makes this a day rather than a time. It is also the day after the
        // alarm's, so a due date that followed the alarm would show up at the end.
        reminder.setDueDateComponents(DateComponents{.era = 1, .year = 2026, .month = 3, .day = 12});
        reminder.setAlarms({ZvAlarm::alarmWithAbsoluteDate(today(18))});
    });
    open(reminder);
    finger.tap(labelContaining("6:00"));
    // From 6:00 to 7:00 in the evening.
    turn(kHourWheel, 1);
    finger.tap("Done");

    const auto saved = stored(reminder);
    EXPECT_EQ(saved->alarms().front()->absoluteDate(), today(19));
    EXPECT_EQ(saved->dueDateComponents(), (DateComponents{.era = 1, .year = 2026, .month = 3, .day = 12}));
}

TEST_F(AlertRows, ADueDateThatBecomesADayDropsTheAlarmsThatCountedFromItsHour)
{
    // Of the three alarms, the one 900 seconds before the due hour loses its meaning when that
    // hour goes. The one at 7:00 has its own date, and the one at the town hall goes by place, so
    // its offset of 0 does not count against it.
    const auto reminder = addReminder("Renew the passport", today(9), [](ZvReminder& reminder) {
        const auto place = ZvAlarm::alarmWithRelativeOffset(0);
        auto townHall = ZvStructuredLocation::locationWithTitle("Town hall");
        townHall->setGeoLocation(GeoLocation{40.713, -74.006});
        place->setStructuredLocation(townHall);
        place->setProximity(AlarmProximity::Enter);
        reminder.setAlarms({ZvAlarm::alarmWithRelativeOffset(-900), ZvAlarm::alarmWithAbsoluteDate(today(7)), place});
    });
    open(reminder);
    finger.tap("Due");
    device.settle();
    flip("All-day");
    // Leaving the page hands its choice to the form, so this has to come before Done.
    goBack();
    device.settle();
    finger.tap("Done");

    const auto saved = stored(reminder);
    // An undefined hour is what marks a due date as a whole day.
    EXPECT_EQ(saved->dueDateComponents()->hour, kUndefinedComponent) << "due on a day";
    ASSERT_EQ(saved->alarms().size(), 2u);
    EXPECT_EQ(saved->alarms().at(0)->absoluteDate(), today(7));
    EXPECT_EQ(saved->alarms().at(1)->proximity(), AlarmProximity::Enter);
}

TEST_F(AlertRows, ARepeatChosenForAnAlarmWithoutDueDateDatesTheReminderThere)
{
    const auto reminder = addReminder("Take the pill", std::nullopt, [](ZvReminder& reminder) {
        // There is an alarm but no due date. The repeat is offered all the same, and choosing one
        // has to give the reminder a due date and a start at the alarm's 2:00 for the rule to
        // count from.
        reminder.setAlarms({ZvAlarm::alarmWithAbsoluteDate(today(14))});
    });
    open(reminder);
    finger.tap("Repeat");
    device.settle();
    finger.tap("Every Day");
    device.settle();
    finger.tap("Done");

    const auto saved = stored(reminder);
    EXPECT_TRUE(saved->hasRecurrenceRules());
    EXPECT_EQ(saved->dueDate(), today(14));
    EXPECT_EQ(saved->startDateComponents(), saved->dueDateComponents());
}

TEST_F(AlertRows, ADueDateTakenAwayOnItsPageTakesItsRowsAway)
{
    const auto reminder = addReminder("Call the plumber", today(15));
    open(reminder);
    EXPECT_TRUE(device.shows("Repeat"));
    finger.tap("Due");
    device.settle();
    flip("Set a Due Date");
    // The form shows its dates anew in another zone, out of sight under the page.
    device.environment().setTimeZone("Asia/Kolkata");
    // Lets the form take in the new zone while the due date's page still covers it, after the
    // switch on that page has gone off.
    device.settle();
    goBack();
    device.settle();

    EXPECT_FALSE(device.shows("Due"));
    EXPECT_FALSE(device.shows("Repeat"));
    const auto table = editor->tableView();
    // Compares the rows that the table holds with those that the editor now reports. The two must
    // agree in each section, or the table's next change of rows would start from a wrong count.
    for (int section = 0; section < table->numberOfSections(); ++section)
        EXPECT_EQ(table->numberOfRowsInSection(section), editor->tableViewNumberOfRowsInSection(table, section));
    EXPECT_FALSE(editor->reminder()->dueDateComponents());
}

TEST_F(AlertRows, ARepeatChosenOnItsPageBringsItsEndRowAndNeverTakesItAway)
{
    const auto reminder = addReminder("Water plants", today(18));
    open(reminder);
    EXPECT_FALSE(device.shows("End Repeat"));
    // The choices build on one another: the first brings the end row, the second must keep it
    // without adding another, and the third takes it away with the repeat.
    for (const auto& [choice, endShows] : {std::pair("Every Day", true), {"Every Week", true}, {"Never", false}}) {
        finger.tap("Repeat").tap(choice);
        device.settle();
        EXPECT_EQ(device.shows("End Repeat"), endShows) << choice;
        const auto table = editor->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section)
            EXPECT_EQ(table->numberOfRowsInSection(section), editor->tableViewNumberOfRowsInSection(table, section));
    }
    finger.tap("Done");
    EXPECT_FALSE(stored(reminder)->hasRecurrenceRules());
}

/// One finger slides the on-a-day switch off while another opens a page, and lets go once the page is in: the row that
/// opened the page has moved, or gone, by the time that the page commits.
TEST_F(AlertRows, APageWhoseRowMovedWhileItOpenedCommitsWhatItShows)
{
    // A second finger with its own number, so that its touch can begin while the first is still
    // down.
    Finger other(device, 2);
    const auto openWhileSlidingTheSwitchOff = [&](std::string_view row) {
        // The switch is slid to the left but not let go, so it has not gone off yet when the other
        // finger opens the page. The release further down does that, with the page already in.
        finger.press(switchOf("Remind Me on a Day")).moveBy(-40, 0, 100ms);
        other.press(row).release();
        device.settle();
        finger.release();
        device.settle();
        // Two pages are the form and the one just opened. A failure here leaves the lambda, not
        // the test.
        ASSERT_EQ(navigation->viewControllers().size(), 2u) << "the page is in";
    };
    {
        SCOPED_TRACE("the due date, whose row moves up");
        const auto reminder = addReminder("Pay rent", today(9), [](ZvReminder& reminder) {
            reminder.setAlarms({ZvAlarm::alarmWithRelativeOffset(-900)});
        });
        open(reminder);
        openWhileSlidingTheSwitchOff("Due");
        // Makes sure that the case has come about: the alarm's date row is gone, so the row of the
        // due date now sits higher than when it was tapped.
        ASSERT_TRUE(editor->reminder()->alarms().empty()) << "the switch went off under the page";
        flip("Set a Due Date");
        goBack();
        device.settle();
        EXPECT_FALSE(editor->reminder()->dueDateComponents()) << "the page's choice is kept";
        EXPECT_FALSE(device.shows("Due"));
    }
    {
        SCOPED_TRACE("the repeat, whose rows go");
        const auto reminder = addReminder("Stretch", today(15), [](ZvReminder& reminder) {
            // Alarm and due date coincide, so the slide takes away both and the repeat's rows with
            // them.
            reminder.setAlarms({ZvAlarm::alarmWithAbsoluteDate(today(15))});
        });
        open(reminder);
        openWhileSlidingTheSwitchOff("Repeat");
        ASSERT_FALSE(editor->reminder()->dueDateComponents()) << "the due date went with the alarm";
        // The page still lets a repeat be chosen, but its row and the date behind it are gone, so
        // the choice must come to nothing.
        finger.tap("Every Week");
        device.settle();
        EXPECT_FALSE(device.shows("Repeat"));
        finger.tap("Done");
        EXPECT_FALSE(stored(reminder)->hasRecurrenceRules()) << "nothing is left to repeat from";
    }
}

/// Checks that every change of rows that the item asks for adds up to the rows that it then has.
class RowCounter final : public Object, public ZvCalendarItemEditItemDelegate {
public:
    // The counts start from the rows that the item has now, so it must be configured before the
    // counter is made.
    explicit RowCounter(const Ref<ZvReminderAlertEditItem>& item) : _item(item) { _counts = countsOf(*item); }

    std::string defaultAlertTitleForEditItem(const Item&) override { return {}; }
    Ref<ViewController> viewControllerForEditItem(const Item&) override { return nullptr; }
    void editItemWantsRowInsertionsRowDeletionsRowReloads(const Item&, const Rows& insertions, const Rows& deletions,
                                                          const Rows&) override
    {
        // Expected are the rows known so far, plus the insertions, minus the deletions. With 1 row
        // and 2 insertions the item must report 3 at the time of this call, so it has to change
        // its own state before it asks for the update.
        auto expected = _counts;
        for (const IndexPath& row : insertions)
            ++expected.at(row.section);
        for (const IndexPath& row : deletions)
            --expected.at(row.section);
        // The real counts are taken over even if they differ, so one wrong update does not make
        // the following ones fail too.
        _counts = countsOf(*_item.lock());
        EXPECT_EQ(expected, _counts);
        ++updates;
    }
    void editItemWantsDoneButtonDisabled(const Item&, bool disabled) override { isDoneDisabled = disabled; }
    void editItemWillBeginDatePickingWithDateActionAnimatedForSubitemInSubsection(const Item&, Date,
                                                                                  const DatePickingAction& action, bool,
                                                                                  int, int) override
    {
        // Kept until pick() runs it, as no real picker is opened here.
        _pick = action;
    }

    /// Picks a date on the date row, as the host's picker reports it.
    void pick(Date date)
    {
        const auto item = _item.lock();
        // Selects the second row of the day subsection, which makes the item hand over its picking
        // action through the delegate call above. The day switch has to be on, or there is no date
        // row to select.
        item->editorDidSelectSubitemInSubsection(nullptr, 1, 0);
        const auto picker = make<DatePicker>();
        picker->setDate(date);
        _pick(picker);
    }

    /// Flips the switch of the first row of a subsection, as a finger does.
    void flip(int subsection)
    {
        const auto item = _item.lock();
        const auto cell = as<PreferencesTableControlCell>(item->cellForSubitemAtIndexInSubsection(0, subsection));
        const auto control = as<Switch>(cell->control());
        control->setOn(!control->isOn());
        // The new value alone is not the whole of a tap; the item acts on this event.
        control->sendActionsForControlEvents(ControlEvent::ValueChanged);
    }

    int updates = 0;
    bool isDoneDisabled = false;

private:
    static std::vector<int> countsOf(ZvReminderAlertEditItem& item)
    {
        // There is room for the day and the place. If the item has no place subsection, its count
        // stays 0 and the two vectors can still be compared.
        std::vector<int> counts(2, 0);
        for (int subsection = 0; subsection < item.numberOfSubsections(); ++subsection)
            counts[subsection] = item.numberOfSubitemsInSubsection(subsection);
        return counts;
    }

    // Weak, so the counter does not keep the item alive.
    Weak<ZvReminderAlertEditItem> _item;
    std::vector<int> _counts;
    DatePickingAction _pick;
};

TEST_F(AlertRows, EveryChangeOfRowsAddsUp)
{
    // Four starting points: no dates at all, an alarm before the due date, an alarm at the due
    // date, and a due date without an alarm.
    const std::function<void(ZvReminder&)> reminders[] = {
        [](ZvReminder&) {},
        [](ZvReminder& reminder) {
            reminder.setDueDateComponents(componentsOf(today(9)));
            reminder.setAlarms({ZvAlarm::alarmWithRelativeOffset(-900)});
        },
        [](ZvReminder& reminder) {
            reminder.setDueDateComponents(componentsOf(today(15)));
            reminder.setAlarms({ZvAlarm::alarmWithAbsoluteDate(today(15))});
        },
        [](ZvReminder& reminder) { reminder.setDueDateComponents(componentsOf(today(16))); },
    };
    for (std::size_t index = 0; index < std::size(reminders); ++index) {
        SCOPED_TRACE(index);
        const auto item = make<ZvReminderAlertEditItem>();
        item->setCalendarItemStore(addReminder("Errand", std::nullopt, reminders[index]), store);
        // Comes before the delegate is set, so that changes of rows made while configuring are not
        // counted.
        item->configureForCalendarConstraints(item->reminder()->calendar());
        const auto counter = make<RowCounter>(item);
        item->setDelegate(counter);

        // The day is flipped four times and ends as it began. The place, off at the start, is
        // flipped three times and ends on. Each flip must lead to exactly one update, which makes
        // seven.
        for (int subsection : {0, 1, 0, 1, 1, 0, 0})
            counter->flip(subsection);
        EXPECT_EQ(counter->updates, 7);
        EXPECT_TRUE(counter->isDoneDisabled) << "at a place without coordinates";
        // The fourth flip of the place turns it off again, and with it goes the reason to hold
        // Done back.
        counter->flip(1);
        EXPECT_FALSE(counter->isDoneDisabled);

        // Onto the due date and off it again, which hides and shows the due row.
        if (!item->isOnADay())
            counter->flip(0);
        // A reminder without a due date gets noon in its stead, so that there is a date to pick.
        const Date due = item->reminder()->dueDate().value_or(today(12));
        // The middle date is half an hour, 1800 seconds, later than the due date.
        for (const Date date : {due, due + 1800, due})
            counter->pick(date);
    }
}

TEST_F(AlertRows, AListThatCannotWatchPlacesKeepsOnlyTheDayOfAnAlarm)
{
    const auto account = addAccount("Work", ZvSourceConstraints::none());
    const auto plainList = addReminderList("Errands", account);
    // Makes a new location on each call, so the two reminders do not share one object.
    const auto place = [] {
        auto location = ZvStructuredLocation::locationWithTitle("Harbour");
        location->setGeoLocation(GeoLocation{40.70, -74.01});
        return location;
    };
    const auto both = addReminder("Both", std::nullopt, [&](ZvReminder& reminder) {
        const auto alarm = ZvAlarm::alarmWithAbsoluteDate(today(12));
        alarm->setStructuredLocation(place());
        alarm->setProximity(AlarmProximity::Enter);
        reminder.setAlarms({alarm});
    });
    const auto placeOnly = addReminder("Place only", std::nullopt, [&](ZvReminder& reminder) {
        const auto alarm = ZvAlarm::alarmWithRelativeOffset(0);
        alarm->setStructuredLocation(place());
        alarm->setProximity(AlarmProximity::Leave);
        reminder.setAlarms({alarm});
    });

    for (const auto& reminder : {both, placeOnly}) {
        // Both reminders were given their places before they move to the list that does not allow
        // them. Configuring the item for that list is what removes the places.
        reminder->setCalendar(plainList);
        const auto item = make<ZvReminderAlertEditItem>();
        item->setCalendarItemStore(reminder, store);
        EXPECT_TRUE(item->configureForCalendarConstraints(plainList));
        EXPECT_FALSE(item->isShowingLocation());
        // Just the day's subsection is left.
        EXPECT_EQ(item->numberOfSubsections(), 1);
    }
    ASSERT_EQ(both->alarms().size(), 1u);
    // The alarm at noon stays and loses its place and direction, since its date still gives it a
    // time to go off.
    EXPECT_EQ(both->alarms().front()->proximity(), AlarmProximity::None);
    EXPECT_FALSE(both->alarms().front()->structuredLocation());
    EXPECT_EQ(both->alarms().front()->absoluteDate(), today(12));
    // This alarm had nothing but its place, so it goes as a whole instead of staying behind with
    // its offset of 0.
    EXPECT_TRUE(placeOnly->alarms().empty());
}

TEST_F(AlertRows, ADeviceThatCannotWatchPlacesKeepsAPlaceItCannotShow)
{
    // This setting belongs to the class, not to one alarm, so it is put back on the last line for
    // the tests that follow.
    ZvAlarm::setLocationsAvailable(false);
    const auto reminder = addReminder("Post the letter", std::nullopt, [](ZvReminder& reminder) {
        const auto alarm = ZvAlarm::alarmWithAbsoluteDate(today(12));
        auto location = ZvStructuredLocation::locationWithTitle("Post office");
        location->setGeoLocation(GeoLocation{40.71, -74.0});
        alarm->setStructuredLocation(location);
        alarm->setProximity(AlarmProximity::Enter);
        reminder.setAlarms({alarm});
    });
    open(reminder);
    // In contrast to a list that forbids places, the place stays in the reminder here; it just has
    // no rows. Changing the time and saving must carry it along.
    EXPECT_FALSE(device.shows("Remind Me at a Location"));
    finger.tap(labelContaining("12:00"));
    // Six steps of five minutes, from 12:00 to 12:30.
    turn(kMinuteWheel, 6);
    finger.tap("Done");

    const auto alarm = stored(reminder)->alarms().at(0);
    EXPECT_EQ(alarm->absoluteDate(), today(12, 30));
    EXPECT_EQ(alarm->proximity(), AlarmProximity::Enter);
    ASSERT_TRUE(alarm->structuredLocation());
    EXPECT_EQ(alarm->structuredLocation()->title(), "Post office");
    ZvAlarm::setLocationsAvailable(true);
}

TEST_F(AlertRows, TheFooterPutsTheWiFiWarningBeforeTheExplanationAsPlainText)
{
    const auto reminder = addReminder("Buy bread", std::nullopt, [](ZvReminder& reminder) {
        const auto alarm = ZvAlarm::alarmWithAbsoluteDate(today(17, 30));
        auto location = ZvStructuredLocation::locationWithTitle("Bakery");
        location->setGeoLocation(GeoLocation{40.73, -73.99});
        alarm->setStructuredLocation(location);
        alarm->setProximity(AlarmProximity::Leave);
        reminder.setAlarms({alarm});
    });
    // The alarm has a time and a place, so the footer explains both, with the direction as a word
    // in the sentence.
    const std::string explanation =
        localized("DUE_AND_LOCATION_EXPLANATORY_FORMAT", kReminderEditingTable, "Mar 11", "leave", "5:30 PM");
    open(reminder);
    EXPECT_EQ(footerText(), explanation);

    // A translation may well hold a '%', which only a separator used as a pattern would change.
    const std::string separator = " (100%%) ";
    // A formatter would turn the two percent signs into one, and the comparison below would then
    // fail.
    device.environment().replaceText("REMIND_ME_EXPLANATORY_SEPARATOR", kReminderEditingTable, separator);
    wifi->isOn = false;
    // Changing the flag tells nobody. The form looks at the network again when the app resumes.
    editor->applicationDidResume();
    EXPECT_EQ(footerText(), localized("WIFI_DISABLED_SUBTEXT", kReminderEditingTable) + separator + explanation);

    // With this capability the warning says WLAN instead of Wi-Fi. The tap that follows changes
    // the direction and builds the footer anew, so both new wordings appear together.
    DeviceCapabilities::setShared(make<DeviceCapabilities>(std::set<std::string, std::less<>>{kWapiCapability}));
    finger.tap("When I Arrive");
    EXPECT_EQ(footerText(), localized("WLAN_DISABLED_SUBTEXT", kReminderEditingTable) + separator +
                                localized("DUE_AND_LOCATION_EXPLANATORY_FORMAT", kReminderEditingTable, "Mar 11",
                                          "arrive", "5:30 PM"));
    finger.tap("Done");
    EXPECT_EQ(stored(reminder)->alarms().at(0)->proximity(), AlarmProximity::Enter);
}

TEST_F(AlertRows, APlaceAloneShowsOnlyWhatIsWrong)
{
    const auto reminder = addReminder("Return the book", std::nullopt, [](ZvReminder& reminder) {
        // The alarm has a place but no date, so there is no time to explain and the footer should
        // be empty.
        const auto alarm = ZvAlarm::alarmWithRelativeOffset(0);
        auto location = ZvStructuredLocation::locationWithTitle("Library");
        location->setGeoLocation(GeoLocation{40.75, -73.98});
        alarm->setStructuredLocation(location);
        alarm->setProximity(AlarmProximity::Enter);
        reminder.setAlarms({alarm});
    });
    open(reminder);
    EXPECT_TRUE(device.shows("Library"));
    EXPECT_EQ(footerText(), "");
    // An empty footer must also take up no height, or it would leave a gap below the rows.
    EXPECT_EQ(footerHeight(), 0);

    ZvAlarm::setLocationAuthorizationStatus(AuthorizationStatus::Denied);
    // The new permission shows once the app resumes, as with the network above.
    editor->applicationDidResume();
    EXPECT_EQ(footerText(), localized("LOCATION_SERVICES_DISABLED_SUBTEXT", kReminderEditingTable));
    const float height = footerHeight();
    EXPECT_GT(height, 20);
    device.settle();
    const Rect text = device.visibleRectOf(footer()->subviews().at(0));
    EXPECT_EQ(text.x, kTableMargin) << "without a host's margin, the table's own";
    EXPECT_EQ(text.maxX(), device.window()->bounds().width - kTableMargin);
    // The height depends on the width, so it has to be worked out again after the turn: the wider
    // window needs fewer lines.
    device.rotateTo(InterfaceOrientation::LandscapeLeft);
    EXPECT_LT(footerHeight(), height) << "a wider footer needs fewer lines";
    // Put back because the permission is shared by the tests that follow.
    ZvAlarm::setLocationAuthorizationStatus(AuthorizationStatus::NotDetermined);
}

TEST_F(AlertRows, TheWiFiPromptShowsAtMostOnceAWeekAndOpensTheSettings)
{
    wifi->isOn = false;
    const Preferences preferences(kRemindersPreferenceDomain);
    // The stored value is a text instead of a date. It must count as never shown, so the first
    // visit still prompts.
    preferences.setValue("LastSeenWiFiAlert", "last week");
    const Date start = device.environment().now();
    const struct {
        TimeInterval after;
        // A week is 604800 seconds. One second less shows nothing, exactly a week prompts again.
        // The times count from the start, which works because the visit in the middle does not
        // prompt and so must not move the stored date.
        bool prompts;
    } visits[] = {{0, true}, {604799, false}, {604800, true}};

    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.after);
        device.environment().setNow(start + visit.after);
        // A new reminder each time, so that the place switch starts off and the flip turns it on.
        open(newReminder());
        flip("Remind Me at a Location");
        const auto alert = shownAlert();
        EXPECT_EQ(alert != nullptr, visit.prompts);
        if (alert) {
            EXPECT_EQ(alert->message(), localized("WIFI_DISABLED_PROMPT", kReminderEditingTable));
            // The date is already stored while the alert is up, before a button is tapped.
            EXPECT_EQ(preferences.value("LastSeenWiFiAlert").asDate(), start + visit.after);
            finger.tap("OK");
            device.settle();
        }
        EXPECT_TRUE(opener->opened.empty());
    }

    // Two weeks after the start is one week after the last prompt, so the alert is due again, and
    // this time the other button is tapped.
    device.environment().setNow(start + 2 * 604800);
    open(newReminder());
    flip("Remind Me at a Location");
    finger.tap("Settings");
    EXPECT_THAT(opener->opened, testing::ElementsAre(wiFiSettingsUrl()));
}

TEST_F(AlertRows, NoPromptWhileWiFiIsOnOrPlacesAreForbidden)
{
    open(newReminder());
    flip("Remind Me at a Location");
    EXPECT_FALSE(shownAlert());

    wifi->isOn = false;
    ZvAlarm::setLocationAuthorizationStatus(AuthorizationStatus::Denied);
    // The switch is still on from above, so the first flip turns it off. The second turns it on
    // again, now with Wi-Fi off and places forbidden.
    flip("Remind Me at a Location");
    flip("Remind Me at a Location");
    EXPECT_FALSE(shownAlert());
    // A prompt that was not shown leaves no date behind, so it does not use up the week.
    EXPECT_FALSE(Preferences(kRemindersPreferenceDomain).value("LastSeenWiFiAlert").asDate());
    ZvAlarm::setLocationAuthorizationStatus(AuthorizationStatus::NotDetermined);
}

/// A host that answers everything that the alert rows ask.
class HostStyle final : public ZvStyleProvider {
public:
    std::optional<Color> backgroundColor() const override { return Color::hex(0x202830); }
    std::optional<float> editorTableViewHorizontalMargin() const override { return 12; }
    std::optional<Color> defaultTextColor() const override { return Color::hex(0xEEEEEE); }
    std::optional<Color> checkedTextColor() const override { return Color::hex(0xFFCC00); }
    std::optional<Font> editorSubtitleFont() const override { return Font::system(13); }
    std::optional<Color> editorSubtitleColor() const override { return Color::hex(0x99AABB); }
    Ref<Image> cellAccessoryCheckmark() const override { return checkmark; }

    const Ref<Image> checkmark = Image::createByDrawing({14, 14}, [](Context&) {});
};

TEST_F(AlertRows, AHostsStyleColoursTheRowsAndTheFooter)
{
    const auto style = make<HostStyle>();
    const auto reminder = addReminder("Call the plumber", std::nullopt, [](ZvReminder& reminder) {
        const auto alarm = ZvAlarm::alarmWithAbsoluteDate(today(16));
        auto location = ZvStructuredLocation::locationWithTitle("Office");
        location->setGeoLocation(GeoLocation{40.76, -73.97});
        alarm->setStructuredLocation(location);
        alarm->setProximity(AlarmProximity::Leave);
        reminder.setAlarms({alarm});
    });
    open(reminder, style);

    // The two labels are looked up once and read again after the tap, so the rows on screen have
    // to be recoloured in place and not replaced by new ones.
    const auto leaving = labelContaining("When I Leave");
    const auto arriving = labelContaining("When I Arrive");
    EXPECT_EQ(leaving->textColor(), *style->checkedTextColor());
    EXPECT_EQ(arriving->textColor(), *style->defaultTextColor());
    finger.tap("When I Arrive");
    EXPECT_EQ(leaving->textColor(), *style->defaultTextColor());
    EXPECT_EQ(arriving->textColor(), *style->checkedTextColor());

    const auto view = footer();
    EXPECT_EQ(view->backgroundColor(), *style->backgroundColor());
    const auto label = as<Label>(view->subviews().at(0));
    EXPECT_EQ(label->font(), Font::system(13));
    EXPECT_EQ(label->textColor(), *style->editorSubtitleColor());
    // This is the host's margin of 12, which takes the place of the table's own.
    EXPECT_EQ(label->frame().x, 12);
}

/// The device's position and the geocoder's answers come from the test.
class PlaceAlerts : public AlertRows {
protected:
    PlaceAlerts()
    {
        // The prompt for the own card has been seen today.
        Preferences(kRemindersPreferenceDomain).setValue("LastSeenMeCardAlert", device.environment().now());
        // Hands over the three members, which their initializers have already made, before a test
        // opens a form.
        useScriptedLocation(contacts, geocoder, manager);
    }

    Ref<ZvStructuredLocation> storedPlace(const Ref<ZvReminder>& reminder)
    {
        const auto alarms = stored(reminder)->alarms();
        // Null stands for no alarm, for several alarms and for an alarm without a place. A test
        // that finds a place here therefore also knows that there is just one alarm.
        return alarms.size() == 1 ? alarms.front()->structuredLocation() : nullptr;
    }

    const Ref<LocalContactsDatabase> contacts = make<LocalContactsDatabase>();
    const Ref<ScriptedGeocoder> geocoder = make<ScriptedGeocoder>();
    const Ref<ScriptedLocationManager> manager = make<ScriptedLocationManager>();
};

TEST_F(PlaceAlerts, LeavingTheCurrentLocationIsSavedOnceItIsFoundAndNamed)
{
    const auto reminder = newReminder();
    open(reminder);
    flip("Remind Me at a Location");
    EXPECT_TRUE(device.shows("Current Location"));
    EXPECT_TRUE(isChecked("When I Leave")) << "leaving is the default";
    EXPECT_FALSE(isChecked("When I Arrive"));
    EXPECT_FALSE(isDoneEnabled()) << "no coordinates yet";

    EXPECT_TRUE(device.viewOfClass<ActivityIndicator>()) << "the place row says that it is being sought";

    // The third number is how rough the fix is. At 20 it is good enough for the form to ask the
    // geocoder for its address right away.
    manager->report(40.7128, -74.006, 20);
    ASSERT_EQ(geocoder->requests.size(), 1u);
    // The request stays open until it is answered here. The answer gives the place its name and
    // stops the activity indicator.
    geocoder->answer({placemarkAt(40.7128, -74.006, streetAddress("12 Pine St", "New York"))});
    device.settle();
    EXPECT_TRUE(device.shows("12 Pine St, New York"));
    EXPECT_FALSE(device.viewOfClass<ActivityIndicator>());
    EXPECT_TRUE(isDoneEnabled());
    finger.tap("Done");

    const auto alarm = stored(reminder)->alarms().at(0);
    EXPECT_EQ(alarm->proximity(), AlarmProximity::Leave);
    // The alarm goes by place alone, so it has no date and the reminder gets no due date either.
    EXPECT_FALSE(alarm->absoluteDate());
    EXPECT_EQ(alarm->structuredLocation()->title(), "12 Pine St, New York");
    EXPECT_EQ(alarm->structuredLocation()->geoLocation(), GeoLocation(40.7128, -74.006));
    EXPECT_FALSE(stored(reminder)->dueDateComponents()) << "a place alone sets no due date";
}

TEST_F(PlaceAlerts, APlaceThatCannotBeFoundHoldsDoneBackUntilTheSwitchIsOff)
{
    open(newReminder());
    flip("Remind Me at a Location");
    manager->fail(LocationErrorCode::LocationUnknown);
    device.settle();
    EXPECT_TRUE(device.shows("Cannot Determine Location"));
    EXPECT_FALSE(isDoneEnabled());

    // With the switch off, no alarm lacks a position any more, so nothing holds Done back.
    flip("Remind Me at a Location");
    EXPECT_TRUE(isDoneEnabled());
    EXPECT_FALSE(device.shows("When I Leave"));
}

TEST_F(PlaceAlerts, TheHostsSaveOfAPlaceWithoutPositionIsRefusedAndKeepsTheForm)
{
    const auto reminder = addReminder("Post");
    open(reminder);
    flip("Remind Me at a Location");
    manager->fail(LocationErrorCode::LocationUnknown);
    device.settle();
    ASSERT_FALSE(isDoneEnabled());
    // The host saves without the Done button, so the disabled button cannot stop it. The save has
    // to check the position itself and report the refusal by returning false.
    EXPECT_FALSE(screen->saveReminderAnimated(false));

    EXPECT_THAT(host->actions, IsEmpty());
    EXPECT_TRUE(stored(reminder)->alarms().empty());
    EXPECT_TRUE(device.shows("Cannot Determine Location"));
    // The reminder in the form still has its alarm after the refusal, while the stored one has
    // none.
    ASSERT_EQ(reminder->alarms().size(), 1u);

    // Taking the place away and setting a day instead gives an alarm that can be saved, so the
    // same call now succeeds and the host hears of it once.
    flip("Remind Me at a Location");
    flip("Remind Me on a Day");
    EXPECT_TRUE(screen->saveReminderAnimated(false));
    EXPECT_EQ(host->actions, Actions{Saved});
    ASSERT_EQ(stored(reminder)->alarms().size(), 1u);
    EXPECT_FALSE(stored(reminder)->alarms().front()->structuredLocation());
}

TEST_F(PlaceAlerts, AfterThirtySecondsWithoutAGoodFixATypedPlaceIsSavedOnceOneIsFound)
{
    const auto reminder = newReminder();
    open(reminder);
    flip("Remind Me at a Location");
    // At 900 the fix is too rough to use, so the search goes on as if nothing had come in.
    manager->report(40.7128, -74.006, 900);
    device.advance(29s);
    EXPECT_TRUE(device.shows("Current Location"));
    EXPECT_TRUE(geocoder->requests.empty()) << "a fix this rough is never named";
    // 29 seconds and 1 more make 30, at which the search gives up.
    device.advance(1s);
    EXPECT_TRUE(device.shows("Cannot Determine Location"));
    EXPECT_FALSE(isDoneEnabled());

    finger.tap("Cannot Determine Location");
    device.settle();
    const Ref<View> field(device.viewOfClass<TextField>());
    finger.tap(field).type("Qqqville\n");
    // The geocoder finds nothing for this text, so it must not become the chosen place.
    geocoder->fail();
    device.settle();
    goBack();
    device.settle();
    EXPECT_TRUE(device.shows("Cannot Determine Location")) << "the current location stays chosen";
    EXPECT_FALSE(isDoneEnabled());

    finger.tap("Cannot Determine Location");
    device.settle();
    finger.tap(Ref<View>(device.viewOfClass<TextField>()));
    // "Qqqville" has eight letters, and the field still shows it on the second visit.
    for (int count = 0; count < 8; ++count)
        finger.pressKey(Key::Backspace);
    finger.type("Troy Falls\n");
    // Just the new search is open. The failed one has left the list, so the first entry is the one
    // to look at.
    ASSERT_EQ(geocoder->requests.size(), 1u);
    EXPECT_EQ(geocoder->requests.front().text, "Troy Falls");
    // The answer has a position but no address, so the title is expected to remain the text as
    // typed.
    geocoder->answer({placemarkAt(42.73, -73.69)});
    device.settle();
    goBack();
    device.settle();
    EXPECT_TRUE(isDoneEnabled());
    finger.tap("Done");

    const auto place = storedPlace(reminder);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->title(), "Troy Falls");
    EXPECT_EQ(place->geoLocation(), GeoLocation(42.73, -73.69));
}

TEST_F(PlaceAlerts, ArrivingAtOnesOwnAddressKeepsTheAddressOfTheCard)
{
    Contact card{.firstName = "Mara", .lastName = "Quill"};
    card.postalAddresses.push_back(
        {PostalAddress::fromDictionary(streetAddress("3 Elm Rd", "Albany")), kContactLabelHome});
    ASSERT_FALSE(contacts->saveContact(card));
    // The card has to be saved first, since this call needs its recordID.
    ASSERT_FALSE(contacts->setOwnCard(card.recordID));
    const std::string entity =
        LocationKinfileEntityIDForRecordAndMultiValueIdentifier(card, card.postalAddresses.front().identifier);

    const auto reminder = addReminder("Water the garden", std::nullopt, [&](ZvReminder& reminder) {
        const auto alarm = ZvAlarm::alarmWithRelativeOffset(0);
        auto home = ZvStructuredLocation::locationWithTitle("3 Elm Rd, Albany");
        // This identifier ties the place to the address entry of the own card, which is why the
        // row can read "Home" above the address.
        home->setKinfileEntityID(entity);
        // The position comes with the reminder, so Done is enabled at once, without a search.
        home->setGeoLocation(GeoLocation{42.651, -73.755});
        alarm->setStructuredLocation(home);
        alarm->setProximity(AlarmProximity::Leave);
        reminder.setAlarms({alarm});
    });
    open(reminder);
    EXPECT_TRUE(device.shows("Home"));
    EXPECT_TRUE(device.shows("3 Elm Rd, Albany"));
    EXPECT_TRUE(isDoneEnabled());

    finger.tap("When I Arrive");
    finger.tap("Done");
    const auto alarm = stored(reminder)->alarms().at(0);
    EXPECT_EQ(alarm->proximity(), AlarmProximity::Enter);
    // Changing the direction must leave the rest of the place alone, the tie to the card included.
    EXPECT_EQ(alarm->structuredLocation()->kinfileEntityID(), entity);
    EXPECT_EQ(alarm->structuredLocation()->geoLocation(), GeoLocation(42.651, -73.755));
}

TEST_F(PlaceAlerts, ArrivingAtATypedPlaceIsChosenOnThePlacesScreen)
{
    const auto reminder = newReminder();
    open(reminder);
    flip("Remind Me at a Location");
    manager->fail(LocationErrorCode::LocationUnknown);
    device.settle();
    finger.tap("Cannot Determine Location");
    device.settle();

    // The spaces around the text are cut off before the search, and the trimmed text becomes the
    // title later.
    finger.tap(Ref<View>(device.viewOfClass<TextField>())).type("  4 Harbour Rd  \n");
    ASSERT_EQ(geocoder->requests.size(), 1u);
    EXPECT_EQ(geocoder->requests.front().text, "4 Harbour Rd");
    // The text alone is not enough: until the geocoder answers, the place has no position.
    EXPECT_FALSE(isDoneEnabled());
    geocoder->answer({placemarkAt(40.701, -74.012)});
    device.settle();
    goBack();
    device.settle();

    EXPECT_TRUE(device.shows("4 Harbour Rd"));
    EXPECT_TRUE(isDoneEnabled());
    finger.tap("When I Arrive").tap("Done");
    const auto place = storedPlace(reminder);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->title(), "4 Harbour Rd");
    EXPECT_EQ(place->geoLocation(), GeoLocation(40.701, -74.012));
    EXPECT_EQ(stored(reminder)->alarms().at(0)->proximity(), AlarmProximity::Enter);
}

TEST_F(PlaceAlerts, LeavingOnesOwnAddressIsChosenOnThePlacesScreen)
{
    Contact card{.firstName = "Mara", .lastName = "Quill"};
    card.postalAddresses.push_back(
        {PostalAddress::fromDictionary(streetAddress("3 Elm Rd", "Albany")), kContactLabelHome});
    ASSERT_FALSE(contacts->saveContact(card));
    ASSERT_FALSE(contacts->setOwnCard(card.recordID));

    const auto reminder = newReminder();
    open(reminder);
    flip("Remind Me at a Location");
    // Turning the switch on also looks up the position of the own address. The device has not
    // reported a fix yet, so this is the one request.
    ASSERT_EQ(geocoder->requests.size(), 1u) << "the address of the card";
    geocoder->answer({placemarkAt(42.651, -73.755)});
    device.settle();

    finger.tap("Current Location");
    device.settle();
    finger.tap("Home");
    goBack();
    device.settle();
    EXPECT_TRUE(device.shows("Home"));
    EXPECT_TRUE(isDoneEnabled()) << "the address has its position, though the device's is still sought";
    finger.tap("Done");

    const auto place = storedPlace(reminder);
    ASSERT_TRUE(place);
    // The saved place must point to the card's own entry, not just to the same position.
    EXPECT_EQ(place->kinfileEntityID(),
              LocationKinfileEntityIDForRecordAndMultiValueIdentifier(card, card.postalAddresses.front().identifier));
    EXPECT_EQ(place->geoLocation(), GeoLocation(42.651, -73.755));
    EXPECT_EQ(stored(reminder)->alarms().at(0)->proximity(), AlarmProximity::Leave);
}

TEST_F(PlaceAlerts, AFormClosedWhileItsPlaceIsSoughtHearsNothingMore)
{
    const auto reminder = addReminder("Feed the cat");
    open(reminder);
    flip("Remind Me at a Location");
    manager->report(40.7128, -74.006, 20);
    ASSERT_EQ(geocoder->requests.size(), 1u);

    // The geocoder keeps the request even if the closing form cancels it. Without this the late
    // answer would have nowhere to come from, and the test would check nothing.
    geocoder->ignoresCancel = true;
    device.show(make<ViewController>());
    // The fixture's own references have to go as well, or they would keep the form alive after it
    // has left the screen.
    screen = nullptr;
    editor = nullptr;
    navigation = nullptr;
    device.settle();
    ASSERT_EQ(geocoder->requests.size(), 1u) << "its answer is on its way";
    geocoder->answer({placemarkAt(40.7128, -74.006, streetAddress("12 Pine St", "New York"))});
    device.settle();
    ASSERT_EQ(reminder->alarms().size(), 1u);
    EXPECT_FALSE(reminder->alarms().front()->structuredLocation()) << "no form is left to write the answer in";
    // The alarm was changed on the form's reminder without a save, so the stored copy still has
    // none.
    EXPECT_TRUE(stored(reminder)->alarms().empty());
}

} // namespace
} // namespace vesprane
