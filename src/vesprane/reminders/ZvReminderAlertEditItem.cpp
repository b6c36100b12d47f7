/*
 * Edits when and where a reminder alerts, and folds the rows of an inner due date item and an
 * inner recurrence item in among its own. A refresh reads the reminder into the fields here
 * through setters that do not write back. Switches, the date picker, the proximity rows and the
 * place model change those fields, and one method then rebuilds the alarm from them, cleans up
 * what depended on the old due date and tells the delegate. The layout last worked out is kept in
 * _rows, which answers the table's questions about rows and is compared with the new state
 * whenever something may have changed.
 */
#include "vesprane/reminders/ZvReminderAlertEditItem.h"

#include "platform/foundation/Precondition.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/controls/DatePicker.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/Switch.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/cells/PreferencesTableControlCell.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/editor/EditorStyle.h"
#include "vesprane/editor/ZvCalendarItemEditor.h"
#include "vesprane/editor/ZvEditItemViewController.h"
#include "vesprane/reminders/ReminderDateStrings.h"
#include "vesprane/reminders/ZvReminderDueDateEditItem.h"
#include "vesprane/reminders/ZvReminderLocationPickerCell.h"
#include "vesprane/reminders/ZvReminderRecurrenceEditItem.h"

#include <algorithm>
#include <utility>

namespace vesprane {

namespace {

// Subsection 0: the day.
constexpr int kDaySubsection = 0;
constexpr int kOnADayRow = 0;
constexpr int kDateRow = 1;

// Subsection 1: the place.
constexpr int kLocationSubsection = 1;
constexpr int kAtALocationRow = 0;
constexpr int kLocationRow = 1;
constexpr int kLeavingRow = 2;
constexpr int kArrivingRow = 3;
// Counts the switch row as well, so the rows that come and go with the switch are one fewer, rows
// 1 to 3.
constexpr int kLocationRowsWhileAtALocation = 4;

constexpr const char* kAlarmDateTemplate = "EEEEMMMdyjmma";

/// The proximity to take when the user has not chosen one.
constexpr AlarmProximity kDefaultProximity = AlarmProximity::Leave;

// An undefined hour marks a due date that means a whole day. Having no components at all answers
// false, and testing that first keeps the hour from being read out of an empty optional.
bool isAllDayComponents(const std::optional<DateComponents>& components)
{
    return components && components->hour == kUndefinedComponent;
}

// Proximity alone decides. An alarm may carry a day and a place together, so a true answer does
// not mean that absoluteDate() is empty.
bool isLocationAlarm(const Ref<ZvAlarm>& alarm)
{
    return alarm->proximity() != AlarmProximity::None;
}

// Lists a run of neighbouring rows: first 2 and count 3 give rows 2, 3 and 4, and a count of 0
// gives an empty list.
std::vector<IndexPath> rowsOf(int first, int count, int subsection)
{
    std::vector<IndexPath> rows;
    for (int row = first; row < first + count; ++row)
        rows.push_back({subsection, row});
    return rows;
}

} // namespace

// Both inner items exist from the start, so the methods below use them without a null check.
// Whether the device can alert by place is asked here once and then kept.
ZvReminderAlertEditItem::ZvReminderAlertEditItem()
    : _dueDateItem(make<ZvReminderDueDateEditItem>()),
      _recurrenceItem(make<ZvReminderRecurrenceEditItem>()),
      _locationAlertsAvailable(ZvAlarm::areLocationsAvailable())
{
}

// The model and the alert both point back at this item and may outlive it, so each is told to
// forget it. The model's field is tested directly, because locationPickerModel() would create a
// model just to leave it.
ZvReminderAlertEditItem::~ZvReminderAlertEditItem()
{
    if (_locationPickerModel)
        _locationPickerModel->removeDelegate(this);
    if (_wifiDisabledAlert)
        _wifiDisabledAlert->setDelegate(nullptr);
}

// Two conditions must hold: the reminder's source supports proximity alarms, and the device can
// watch places. The number of subsections depends on this answer.
bool ZvReminderAlertEditItem::isShowingLocation() const
{
    return _showsLocation && _locationAlertsAvailable;
}

// Makes the model on first use and registers this item with it at once, so selections made in it
// are heard from then on.
const Ref<ZvReminderLocationPickerModel>& ZvReminderAlertEditItem::locationPickerModel()
{
    if (!_locationPickerModel) {
        _locationPickerModel = make<ZvReminderLocationPickerModel>();
        _locationPickerModel->addDelegate(this);
    }
    return _locationPickerModel;
}

// What is edited

void ZvReminderAlertEditItem::setCalendarItemStore(const Ref<ZvCalendarItem>& calendarItem,
                                                   const Ref<ZvEventStore>& store)
{
    // The remembered due date belongs to one reminder and must not be matched against another's.
    // The comparison has to come before the base call, which replaces the item being compared.
    if (calendarItem != this->calendarItem())
        _dueDateOfItsOwn = std::nullopt;
    // Until the two calls further down, the inner items still hold the former reminder, so a
    // refresh that runs inside the base call must not reach them.
    _dontRefreshInnerEditItems = true;
    ZvReminderEditItem::setCalendarItemStore(calendarItem, store);
    _dontRefreshInnerEditItems = false;
    _dueDateItem->setCalendarItemStore(calendarItem, store);
    _recurrenceItem->setCalendarItemStore(calendarItem, store);
    // The row counts are partly those of the inner items, so they can be worked out only after
    // these have the new reminder.
    _updateRows();
}

// The inner items get the same delegate, not this item, as the one they report to.
void ZvReminderAlertEditItem::setDelegate(Weak<ZvCalendarItemEditItemDelegate> delegate)
{
    ZvReminderEditItem::setDelegate(delegate);
    _dueDateItem->setDelegate(delegate);
    _recurrenceItem->setDelegate(delegate);
}

void ZvReminderAlertEditItem::setStyleProvider(const Ref<ZvStyleProvider>& provider)
{
    ZvReminderEditItem::setStyleProvider(provider);
    _dueDateItem->setStyleProvider(provider);
    _recurrenceItem->setStyleProvider(provider);
}

void ZvReminderAlertEditItem::reset()
{
    _dueDateItem->reset();
    _recurrenceItem->reset();
}

// Loads the fields from the reminder without writing to it. The order matters: setIsAtALocation
// looks at the place to decide about the Done button and fills in a default proximity if there is
// none, so the place and the proximity are set before it.
void ZvReminderAlertEditItem::refreshFromCalendarItemAndStore()
{
    ZvReminderEditItem::refreshFromCalendarItemAndStore();
    const auto reminder = this->reminder();
    if (!reminder || !store())
        return;

    const auto alarm = reminder->bestDisplayAlarm();
    // Stays empty for an alarm that has only a place, which leaves the day switch off.
    const std::optional<Date> alarmDate = alarm ? _alarmDateOfAlarm(alarm) : std::nullopt;
    const bool hasPlace = alarm && isLocationAlarm(alarm);

    setIsOnADay(alarmDate.has_value());
    // Even with the day switch off the date gets a value, so that turning the switch on has a time
    // to offer straight away.
    setDate(alarmDate.value_or(_defaultDate()));
    setStructuredLocation(hasPlace ? alarm->structuredLocation() : nullptr);
    setAlarmProximity(alarm ? alarm->proximity() : AlarmProximity::None);
    setIsAtALocation(hasPlace);
    const auto calendar = reminder->calendar();
    const auto source = calendar ? calendar->source() : nullptr;
    // A reminder without a calendar or source counts as one that cannot hold places.
    setShowsLocation(source && source->constraints().supportsAlarmProximity);

    // Callers raise the flag when the inner items hold another reminder or need no fresh read.
    if (!_dontRefreshInnerEditItems) {
        _dueDateItem->refreshFromCalendarItemAndStore();
        _recurrenceItem->refreshFromCalendarItemAndStore();
    }
    _updateFooterStringAndUpdateHeight(false);
    _updateRows();
}

// A fixed date wins, also on an alarm that has a place. Otherwise the time is reckoned from the
// due date: due at 10:00 with an offset of -900 seconds gives 9:45. An alarm with a place but no
// date, or an offset without a due date, has no time to show.
std::optional<Date> ZvReminderAlertEditItem::_alarmDateOfAlarm(const Ref<ZvAlarm>& alarm) const
{
    if (alarm->absoluteDate())
        return alarm->absoluteDate();
    const auto due = reminder()->dueDate();
    if (isLocationAlarm(alarm) || !due)
        return std::nullopt;
    return ZvCalendarDate(*due, store()->timeZone())
        .calendarDateByAddingGregorianUnits({.seconds = alarm->relativeOffset()})
        .date();
}

// Needs both a reminder and a store, which the refresh has checked before it calls this. The due
// date is preferred, so that an alarm switched on starts out at the time the reminder is due.
Date ZvReminderAlertEditItem::_defaultDate() const
{
    if (const auto due = reminder()->dueDate())
        return *due;
    return CalReminderNextWholeHour(store()->timeZone());
}

DateComponents ZvReminderAlertEditItem::_componentsOfDate(Date date) const
{
    DateComponents components = ZvDateGetDateComponents(date, store()->timeZone());
    // Ties the fields to the zone they were computed in, so that the hour they name stands for one
    // definite moment.
    components.timeZone = store()->timeZone();
    return components;
}

// With the day switch off, a due date of either kind gets its rows. With it on, an alarm at 9:00
// hides a due date at 9:00 but not one at 10:00. A due date without a time is shown even on the
// alarm's own day, since it says something different.
bool ZvReminderAlertEditItem::_showsDueDate() const
{
    const auto reminder = this->reminder();
    if (!reminder)
        return false;
    const auto dueComponents = reminder->dueDateComponents();
    if (!_isOnADay)
        return dueComponents.has_value();
    // A due date that is the alarm's own time is shown once, on the date row.
    return !(dueComponents && hasTimeComponents(*dueComponents) && reminder->dueDate() == std::optional(_date));
}

// A rule needs something to repeat from: a due date, or failing that a first alarm with a fixed
// date, which the commit of the recurrence page then turns into the due date.
bool ZvReminderAlertEditItem::_showsRecurrence() const
{
    const auto reminder = this->reminder();
    if (!_allowsRecurrence || !reminder)
        return false;
    if (reminder->dueDateComponents())
        return true;
    const auto alarms = reminder->alarms();
    return !alarms.empty() && alarms.front()->absoluteDate().has_value();
}

// Setters

void ZvReminderAlertEditItem::setDate(Date date)
{
    _date = date;
}

void ZvReminderAlertEditItem::setStructuredLocation(const Ref<ZvStructuredLocation>& location)
{
    if (location == _structuredLocation)
        return;
    // Works on a copy, so that the alarm's own location object is not shared with the picker.
    _structuredLocation = location ? location->copy() : nullptr;
    if (_structuredLocation) {
        // Selecting in the model calls back into this item, and that path writes the reminder.
        // Loading a place must not count as a choice by the user, so the callback is muted
        // meanwhile.
        _ignoreLocationPickerModelSelectionChanges = true;
        locationPickerModel()->selectLocation(_structuredLocation);
        _ignoreLocationPickerModelSelectionChanges = false;
    }
    _updateLocationCell();
}

// The quiet form used while loading: neither the table nor the reminder is touched. A change from
// on to off still ends date picking, because its row is going.
void ZvReminderAlertEditItem::setIsOnADay(bool onADay)
{
    _setIsOnADayUpdateTableAnimateDatePickerUpdateReminder(onADay, false, false, false);
}

// Leaves the table and the reminder alone, but a change still reaches the delegate as a request
// about the Done button.
void ZvReminderAlertEditItem::setIsAtALocation(bool atALocation)
{
    _setIsAtALocationUpdateTableUpdateReminder(atALocation, false, false);
}

// Writing the reminder

void ZvReminderAlertEditItem::_updateReminderFromInlineSubitemInSubsection(int subitem, int subsection)
{
    const auto reminder = this->reminder();
    // Taken before anything is written, because the cleanup compares it with the due date as it is
    // afterwards.
    const bool wasAllDay = reminder->isAllDay();

    // Tells whether the due date moves along with the alarm. It does when both stood at the same
    // moment: due and alarm at 9:00 both go to 10:00 when the user picks 10:00. With the alarm at
    // 9:00 and the due date at 11:00, only the alarm moves. An all-day due date that already has
    // an alarm stays put.
    bool follows = false;
    const auto alarms = reminder->alarms();
    if (alarms.empty()) {
        // With no alarm yet, a reminder without a due date gets one from the new alarm, while an
        // existing due date is left as it is.
        follows = !reminder->dueDate();
    } else if (!wasAllDay) {
        const auto alarm = reminder->bestDisplayAlarm();
        if (!alarm->isAbsolute() && !isLocationAlarm(alarm))
            follows = alarm->relativeOffset() == 0;
        else if (alarm->absoluteDate())
            follows = alarm->absoluteDate() == reminder->dueDate();
        else
            follows = !reminder->dueDate();
    }
    const auto due = reminder->dueDateComponents();
    // Remembers a due date once it was found apart from the alarm, so that meeting it by chance
    // does not tie the two together. Due at 11:00, alarm moved from 9:00 to 11:00 and then to
    // 12:00: at the second move the times are equal, but the remembered 11:00 keeps the due date
    // in place.
    if (due && due == _dueDateOfItsOwn)
        follows = false;
    else if (due && !follows)
        _dueDateOfItsOwn = due;

    // A place that this device cannot show stays on the alarm, so that another device can still watch it.
    const bool hasHiddenLocation = !isShowingLocation() && _structuredLocation;
    // Nothing is left to alert on, so the alarms go. A due date that followed the alarm goes with
    // them, and one of its own stays.
    if (!_isOnADay && !_isAtALocation && !hasHiddenLocation) {
        reminder->setAlarms({});
        if (follows) {
            reminder->setDueDateComponents(std::nullopt);
            reminder->setStartDateComponents(std::nullopt);
        }
    } else {
        // Builds a fresh alarm from the fields and replaces the whole list with it, so a day and a
        // place end up on one alarm. With a place alone, the zero offset remains and the proximity
        // makes it a location alarm.
        const auto alarm = ZvAlarm::alarmWithRelativeOffset(0);
        if (_isOnADay)
            alarm->setAbsoluteDate(_date);
        if (_isAtALocation || hasHiddenLocation) {
            alarm->setStructuredLocation(_structuredLocation);
            alarm->setProximity(_alarmProximity);
        }
        reminder->setAlarms({alarm});
        if (follows) {
            // When the day was switched off and a place remains, the new alarm has no fixed date.
            // The components are then empty, and a due date that followed the alarm is cleared.
            const auto components =
                alarm->absoluteDate() ? std::optional(_componentsOfDate(*alarm->absoluteDate())) : std::nullopt;
            reminder->setDueDateComponents(components);
            reminder->setStartDateComponents(components);
        }
    }
    _cleanupAndCommitFromSubitemInSubsectionWasAllDay(subitem, subsection, wasAllDay);
}

void ZvReminderAlertEditItem::_cleanupAndCommitFromSubitemInSubsectionWasAllDay(int subitem, int subsection,
                                                                                bool wasAllDay)
{
    // The place rows leave the due date's alarms and rules alone.
    if (subsection == kDaySubsection)
        _cleanupAfterDueDateChangeWasAllDay(wasAllDay);
    // The rows are brought up to date before the commit is announced, so that whoever hears of it
    // and asks for rows gets the new layout.
    _updateRows();
    notifySubitemDidCommitInSubsection(subitem, subsection);
}

// Expects the reminder to hold its new due date already, with wasAllDay describing the old one.
// For example, a due date of 9:00 with an alarm 15 minutes before loses that alarm when it becomes
// all-day. Alarms with a fixed date or a place do not measure from the due date and stay.
void ZvReminderAlertEditItem::_cleanupAfterDueDateChangeWasAllDay(bool wasAllDay)
{
    const auto reminder = this->reminder();
    const auto due = reminder->dueDateComponents();
    if (!due || isAllDayComponents(due) != wasAllDay) {
        // A distance from a due date that has gone, or that now means a day rather than an hour, means nothing.
        for (const auto& alarm : reminder->alarms()) {
            if (!alarm->isAbsolute() && !isLocationAlarm(alarm))
                reminder->removeAlarm(alarm);
        }
    }
    if (due) {
        if (reminder->hasRecurrenceRules())
            _recurrenceItem->refreshFromCalendarItemAndStore();
    } else {
        // Without a due date the rules go first, so that the refresh after it reads a reminder
        // that no longer repeats. Whether recurrence is allowed is then asked anew.
        reminder->setRecurrenceRules({});
        _recurrenceItem->refreshFromCalendarItemAndStore();
        _allowsRecurrence = _recurrenceItem->configureForCalendarConstraints(reminder->calendar());
    }
}

// Tells the pages apart by the weak references taken when they were created, hands the commit to
// the inner item concerned and then repairs whatever depends on what it wrote. The answer is the
// inner item's, or true if the recurrence commit was skipped.
bool ZvReminderAlertEditItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    const auto reminder = this->reminder();
    // Has to be read before the inner item commits, since that may change the due date.
    const bool wasAllDay = isAllDayComponents(reminder->dueDateComponents());

    bool answer = true;
    if (page == _duePage.lock()) {
        const auto dueBefore = reminder->dueDateComponents();
        // The false leaves the announcement to this item, which makes it once at the end, after
        // its own follow-up changes.
        answer = _dueDateItem->editItemViewControllerCommitNotify(page, false);
        // A due date chosen on its own page is the user's, so later changes to the alarm must not
        // drag it along, even if both show the same time. Removing it there empties the memory
        // too.
        if (reminder->dueDateComponents() != dueBefore)
            _dueDateOfItsOwn = reminder->dueDateComponents();
        // A relative alarm's time is reckoned from the due date, so the fields here must be read
        // again. The due date item has just written the reminder itself, and the cleanup below
        // refreshes the recurrence item where that is needed.
        _dontRefreshInnerEditItems = true;
        refreshFromCalendarItemAndStore();
        _dontRefreshInnerEditItems = false;
        _cleanupAfterDueDateChangeWasAllDay(wasAllDay);
    } else if (page == _recurrencePage.lock()) {
        // Rows that went while the page was on its way leave nothing to repeat from, and a rule kept then could
        // neither be seen nor taken away.
        if (_showsRecurrence())
            answer = _recurrenceItem->editItemViewControllerCommitNotify(page, false);
        const auto alarms = reminder->alarms();
        if (answer && reminder->hasRecurrenceRules() && !reminder->dueDateComponents() && !alarms.empty() &&
            alarms.front()->absoluteDate()) {
            // A rule repeats from a due date, and the alarm's day is the one that the user meant.
            const auto components = _componentsOfDate(*alarms.front()->absoluteDate());
            // A daily rule on an alarm for tomorrow at 9:00 makes the reminder due tomorrow at
            // 9:00. That equals the alarm's time, so _showsDueDate() gives it no rows of its own.
            reminder->setDueDateComponents(components);
            reminder->setStartDateComponents(components);
        }
    } else {
        failPrecondition("Should not have had an edit item view controller commit to the alert edit item for anything "
                         "except recurrence and due date.");
    }
    _updateRows();
    // However the rows moved meanwhile, what a page committed is told as such, so that the table shows it.
    if (const auto editor = delegate())
        editor->editItemDidCommitFromDetailViewController(this, true);
    return answer;
}

bool ZvReminderAlertEditItem::configureForCalendarConstraints(const Ref<ZvCalendar>& calendar)
{
    const auto reminder = this->reminder();
    const auto alarms = reminder ? reminder->alarms() : std::vector<Ref<ZvAlarm>>();
    if (!alarms.empty() && isLocationAlarm(alarms.front())) {
        const auto itemCalendar = reminder->calendar();
        const auto source = itemCalendar ? itemCalendar->source() : nullptr;
        const bool holdsPlaces =
            source && source->constraints().supportsAlarmProximity && source->constraints().supportsStructuredLocations;
        // An alarm that also has a day loses just its place and still goes off then. One with a
        // place alone would have nothing left to wait for, so the alarms are removed.
        if (!holdsPlaces) {
            const auto& alarm = alarms.front();
            if (alarm->absoluteDate()) {
                alarm->setProximity(AlarmProximity::None);
                alarm->setStructuredLocation(nullptr);
            } else {
                reminder->setAlarms({});
            }
        }
    }
    _allowsRecurrence = _recurrenceItem->canBeConfiguredForCalendarConstraints(calendar);
    _updateRows();
    return true;
}

void ZvReminderAlertEditItem::applicationDidResume()
{
    _updateFooterStringAndUpdateHeight(true);
}

// Rows

ZvReminderAlertEditItem::Rows ZvReminderAlertEditItem::_rowsOfState()
{
    // Works the layout out from the current state without storing it. Hidden blocks count as zero
    // rows, which makes their ranges empty in _isDueRow and _isRecurrenceRow.
    return {
        .date = _isOnADay,
        .due = _showsDueDate() ? _dueDateItem->numberOfSubitemsInSubsection(0) : 0,
        .recurrence = _showsRecurrence() ? _recurrenceItem->numberOfSubitemsInSubsection(0) : 0,
        .place = _isAtALocation,
    };
}

// Finds the difference between the stored layout and the current state and reports it to the
// delegate. Calling it when nothing moved is harmless, so the methods here do so freely after a
// change.
void ZvReminderAlertEditItem::_updateRows()
{
    // The new layout is stored before the delegate hears of it, because a table that inserts or
    // deletes rows asks for counts and cells, and these answers come from _rows. It is stored
    // without a delegate too.
    const Rows before = std::exchange(_rows, _rowsOfState());
    const Rows& now = _rows;
    const auto delegate = this->delegate();
    if (now == before || !delegate)
        return;

    // A block whose size changed goes as a whole and comes back as a whole; one that kept its size moves along.
    std::vector<IndexPath> insertions;
    std::vector<IndexPath> deletions;
    // Deletions use the old row numbers and insertions the new ones. Switching the day on while
    // one due row stays lists just an insertion at row 1; the due row shifts down without being
    // named. A block growing from one row to two is listed as one deletion and two insertions.
    const auto replace = [&](int oldFirst, int oldCount, int newFirst, int newCount, int subsection) {
        if (oldCount == newCount)
            return;
        std::ranges::copy(rowsOf(oldFirst, oldCount, subsection), std::back_inserter(deletions));
        std::ranges::copy(rowsOf(newFirst, newCount, subsection), std::back_inserter(insertions));
    };
    replace(kDateRow, before.date ? 1 : 0, kDateRow, now.date ? 1 : 0, kDaySubsection);
    replace(before.dueOffset(), before.due, now.dueOffset(), now.due, kDaySubsection);
    replace(before.recurrenceOffset(), before.recurrence, now.recurrenceOffset(), now.recurrence, kDaySubsection);
    // While the place subsection is not shown, the table has no such section, and rows reported
    // for it would point nowhere.
    if (isShowingLocation()) {
        constexpr int kPlaceRows = kLocationRowsWhileAtALocation - 1;
        replace(kLocationRow, before.place ? kPlaceRows : 0, kLocationRow, now.place ? kPlaceRows : 0,
                kLocationSubsection);
    }
    delegate->editItemWantsRowInsertionsRowDeletions(this, insertions, deletions);
}

// Goes by the stored layout rather than the live state, so that the answer fits the rows the table
// was told about. The range excludes its end, so a block of zero rows matches nothing.
bool ZvReminderAlertEditItem::_isDueRow(int subitem, int subsection) const
{
    return subsection == kDaySubsection && subitem >= _rows.dueOffset() && subitem < _rows.recurrenceOffset();
}

bool ZvReminderAlertEditItem::_isRecurrenceRow(int subitem, int subsection) const
{
    return subsection == kDaySubsection && subitem >= _rows.recurrenceOffset() && subitem < _rows.dayRowCount();
}

int ZvReminderAlertEditItem::numberOfSubsections()
{
    return isShowingLocation() ? 2 : 1;
}

int ZvReminderAlertEditItem::numberOfSubitemsInSubsection(int subsection)
{
    if (subsection == kLocationSubsection)
        return _rows.place ? kLocationRowsWhileAtALocation : 1;
    return _rows.dayRowCount();
}

// The inner items number their rows from zero, so the block's offset is taken off first: with the
// due block starting at row 2, row 3 here is row 1 there. The cells they return get this item's
// styling as well.
Ref<TableViewCell> ZvReminderAlertEditItem::cellForSubitemAtIndexInSubsection(int subitem, int subsection)
{
    Ref<TableViewCell> cell;
    if (subsection == kLocationSubsection) {
        switch (subitem) {
        case kAtALocationRow: {
            // From the largest sizes on, the long title no longer fits beside its switch.
            const bool isLarge = currentTextSize() >= TextSize::Largest;
            cell = _switchCell(localized(isLarge ? "AT_A_LOCATION_LARGE_TEXT" : "AT_A_LOCATION", kReminderEditingTable),
                               _isAtALocation, &ZvReminderAlertEditItem::_atALocationSwitchChanged);
            break;
        }
        case kLocationRow: cell = _locationCell(); break;
        case kLeavingRow: cell = _proximityCell(AlarmProximity::Leave); break;
        case kArrivingRow: cell = _proximityCell(AlarmProximity::Enter); break;
        default: return nullptr;
        }
    } else if (subitem == kOnADayRow) {
        cell = _switchCell(localized("ON_A_DAY", kReminderEditingTable), _isOnADay,
                           &ZvReminderAlertEditItem::_onADaySwitchChanged);
    } else if (subitem == kDateRow && _rows.date) {
        cell = _dateCell();
    } else if (_isDueRow(subitem, subsection)) {
        cell = _dueDateItem->cellForSubitemAtIndexInSubsection(subitem - _rows.dueOffset(), 0);
    } else if (_isRecurrenceRow(subitem, subsection)) {
        cell = _recurrenceItem->cellForSubitemAtIndexInSubsection(subitem - _rows.recurrenceOffset(), 0);
    } else {
        failPrecondition("Should have taken care of day-based alarm cells already.");
    }
    addStylingToCellForSubitemAtIndexInSubsection(cell, subitem, subsection);
    // The provider's colour of plain text must not hide which row is checked.
    if (subsection == kLocationSubsection && (subitem == kLeavingRow || subitem == kArrivingRow))
        _setCellChecked(cell, _cellForProximity(_alarmProximity) == cell);
    return cell;
}

// The base styling runs first, so that the location row's own fonts and colours win. A style that
// the provider does not offer leaves what the base has set.
void ZvReminderAlertEditItem::addStylingToCellForSubitemAtIndexInSubsection(const Ref<TableViewCell>& cell, int subitem,
                                                                            int subsection)
{
    ZvReminderEditItem::addStylingToCellForSubitemAtIndexInSubsection(cell, subitem, subsection);
    if (subsection != kLocationSubsection || subitem != kLocationRow)
        return;
    const auto& provider = styleProvider();
    if (const auto color = styleOf(provider, &ZvStyleProvider::defaultTextColor))
        cell->textLabel()->setTextColor(*color);
    if (const auto font = styleOf(provider, &ZvStyleProvider::editorSubtitleFont))
        cell->detailTextLabel()->setFont(*font);
    if (const auto color = styleOf(provider, &ZvStyleProvider::editorSubtitleColor))
        cell->detailTextLabel()->setTextColor(*color);
}

Ref<TableViewCell> ZvReminderAlertEditItem::_switchCell(const std::string& title, bool on, SwitchHandler changed)
{
    const auto cell = make<PreferencesTableControlCell>();
    const auto control = make<Switch>();
    // Set before the target is added, so that filling in the row cannot pass for a change by the
    // user.
    control->setOn(on);
    control->addTargetActionForControlEvents(this, changed, ControlEvent::ValueChanged);
    cell->setControl(control);
    cell->textLabel()->setText(title);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

// The cell is kept, so that a new date from the picker can be written into the row in place.
Ref<TableViewCell> ZvReminderAlertEditItem::_dateCell()
{
    if (!_dateCell_) {
        _dateCell_ = make<TableViewCell>();
        // The time at the end of the date must not be cut off at large text sizes.
        _dateCell_->textLabel()->setAdjustsFontSizeToFitWidth(true);
    }
    _updateDateCell();
    return _dateCell_;
}

void ZvReminderAlertEditItem::_updateDateCell()
{
    if (_dateCell_ && store())
        _dateCell_->textLabel()->setText(
            CalReminderStringForDateWithTemplate(_date, kAlarmDateTemplate, store()->timeZone()));
}

Ref<TableViewCell> ZvReminderAlertEditItem::_locationCell()
{
    if (!_locationCell_) {
        _locationCell_ = make<TableViewCell>(TableViewCellStyle::Subtitle);
        _locationCell_->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    }
    _updateLocationCell();
    return _locationCell_;
}

void ZvReminderAlertEditItem::_updateLocationCell()
{
    // Updates from the model may arrive before the row exists or after the switch went off.
    // _locationCell() calls this again whenever the row is asked for, so nothing is lost by
    // leaving.
    if (!_isAtALocation || !_locationCell_)
        return;
    const auto item = locationPickerModel()->selectedLocationItem();
    // The cell is reused, so missing texts are set to empty strings to clear what an earlier
    // candidate left behind.
    _locationCell_->textLabel()->setText(item ? item->label() : "");
    _locationCell_->detailTextLabel()->setText(item ? item->stringForSubtitle().value_or("") : "");

    // An address of the user's own card is never shown as busy here.
    const bool isBusy = item && item->type() != ReminderLocationType::MeCard && item->isLocationBeingDetermined();
    _locationCell_->setAccessoryView(isBusy ? _spinnerView() : _chevronView());
}

Ref<View> ZvReminderAlertEditItem::_spinnerView()
{
    if (!_spinnerView_)
        _spinnerView_ = CalReminderCellSpinner(styleProvider());
    return _spinnerView_;
}

Ref<View> ZvReminderAlertEditItem::_chevronView()
{
    // Without the host's image the cell's own disclosure indicator shows.
    const auto image = styleOf(styleProvider(), &ZvStyleProvider::cellAccessoryDisclosureIndicator);
    if (!_chevronView_ && image)
        _chevronView_ = make<ImageView>(image);
    return _chevronView_;
}

Ref<TableViewCell> ZvReminderAlertEditItem::_proximityCell(AlarmProximity proximity)
{
    // A reference to the member itself, so that the cell made below is kept there and
    // _selectProximity can move the check mark later.
    Ref<TableViewCell>& cell = proximity == AlarmProximity::Leave ? _onExitCell : _onArrivalCell;
    if (!cell) {
        cell = make<TableViewCell>();
        cell->textLabel()->setText(
            localized(proximity == AlarmProximity::Leave ? "ALARM_PROXIMITY_LEAVE" : "ALARM_PROXIMITY_ENTER",
                      kReminderEditingTable));
        _setCellChecked(cell, _alarmProximity == proximity);
    }
    return cell;
}

// No proximity means no row, and _setCellChecked accepts the null that comes back.
Ref<TableViewCell> ZvReminderAlertEditItem::_cellForProximity(AlarmProximity proximity) const
{
    switch (proximity) {
    case AlarmProximity::Leave: return _onExitCell;
    case AlarmProximity::Enter: return _onArrivalCell;
    case AlarmProximity::None: break;
    }
    return nullptr;
}

void ZvReminderAlertEditItem::_setCellChecked(const Ref<TableViewCell>& cell, bool checked) const
{
    // A row that is not made yet is checked when it is.
    if (cell)
        styleCellAsChecked(cell, checked, styleProvider());
}

// Pages

bool ZvReminderAlertEditItem::usesDetailViewControllerForSubitemInSubsection(int subitem, int subsection)
{
    if (subsection == kLocationSubsection)
        return subitem == kLocationRow;
    return _isDueRow(subitem, subsection) || _isRecurrenceRow(subitem, subsection);
}

Ref<ViewController>
ZvReminderAlertEditItem::detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame, int subitem,
                                                                                    int subsection)
{
    // Stays null for the location row, although that row counts as one with a detail page: its
    // picker is pushed when the row is selected.
    Ref<ViewController> page;
    if (_isDueRow(subitem, subsection)) {
        page = _dueDateItem->detailViewControllerWithFrameForSubitemAtIndexInSubsection(frame,
                                                                                        subitem - _rows.dueOffset(), 0);
        // Kept so that editItemViewControllerCommit can recognise the page. The reference is weak
        // and does not prolong the page's life.
        _duePage = page;
    } else if (_isRecurrenceRow(subitem, subsection)) {
        page = _recurrenceItem->detailViewControllerWithFrameForSubitemAtIndexInSubsection(
            frame, subitem - _rows.recurrenceOffset(), 0);
        _recurrencePage = page;
    }
    // The page knows the row that opened it, though its commit is told apart by the page itself.
    if (const auto editPage = as<ZvEditItemViewController>(page)) {
        editPage->setSubitem(subitem);
        editPage->setSubsection(subsection);
    }
    return page;
}

// Selection

bool ZvReminderAlertEditItem::editorCanSelectSubitemInSubsection(const Editor&, int subitem, int)
{
    // Row 0 is the switch row in both subsections, so the subsection does not matter.
    return subitem != kOnADayRow;
}

bool ZvReminderAlertEditItem::editorShouldClearSelectionFromSubitemInSubsection(const Editor& editor, int subitem,
                                                                                int subsection)
{
    // The date row stays selected while it has the date picker.
    if (subsection == kDaySubsection && subitem == kDateRow && _rows.date)
        return false;
    return ZvReminderEditItem::editorShouldClearSelectionFromSubitemInSubsection(editor, subitem, subsection);
}

void ZvReminderAlertEditItem::editorDidSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection)
{
    // Keeps this item alive until the method returns, in case a callback drops the last other
    // reference to it.
    const Ref<ZvReminderAlertEditItem> self(this);
    if (subsection == kDaySubsection) {
        if (subitem == kDateRow && _rows.date) {
            _isDateRowSelected = true;
            if (const auto delegate = this->delegate()) {
                // The picker reports back through a weak link, so an open picker does not keep
                // this item alive. Its changes arrive in _datePickerChanged.
                delegate->editItemWillBeginDatePickingWithDateActionAnimatedForSubitemInSubsection(
                    this, _date, weakly(this, &ZvReminderAlertEditItem::_datePickerChanged), true, kDateRow,
                    kDaySubsection);
            }
        } else {
            ZvReminderEditItem::editorDidSelectSubitemInSubsection(editor, subitem, subsection);
        }
        return;
    }
    switch (subitem) {
    case kLocationRow: _pushLocationPicker(); break;
    case kLeavingRow: _selectProximity(AlarmProximity::Leave); break;
    case kArrivingRow: _selectProximity(AlarmProximity::Enter); break;
    default: break;
    }
}

void ZvReminderAlertEditItem::editorDidDeselectSubitemInSubsection(const Editor&, int subitem, int subsection)
{
    if (subsection == kDaySubsection && subitem == kDateRow && _isDateRowSelected) {
        _isDateRowSelected = false;
        _endDatePickingAnimated(true);
    }
}

void ZvReminderAlertEditItem::editorDidScroll(const Editor&)
{
    _deselectDateRow();
}

void ZvReminderAlertEditItem::editorDidStartEditingItem(const Editor&, const Ref<ZvCalendarItemEditItem>& item)
{
    // Editing that starts in this item itself must not close its own date picker.
    if (item.get() != this)
        _deselectDateRow();
}

void ZvReminderAlertEditItem::_deselectDateRow()
{
    if (!_isDateRowSelected)
        return;
    // Cleared before the table is asked to deselect. Should that lead to
    // editorDidDeselectSubitemInSubsection, it finds the flag down and does not end date picking a
    // second time.
    _isDateRowSelected = false;
    if (const auto editor = as<ZvCalendarItemEditor>(delegate()); editor && editor->isViewLoaded()) {
        // The table counts sections over all edit items, so the day subsection is found relative
        // to this item's first section.
        const IndexPath row{editor->firstSectionForEditItem(this) + kDaySubsection, kDateRow};
        editor->tableView()->deselectRowAtIndexPathAnimated(row, true);
    }
    _endDatePickingAnimated(true);
}

void ZvReminderAlertEditItem::_endDatePickingAnimated(bool animated)
{
    if (const auto delegate = this->delegate())
        delegate->editItemDidEndDatePickingAnimated(this, animated);
}

// The picker works on the same model as this item, so a choice made in it comes back through the
// model's delegate calls. Without a navigation controller nothing is pushed.
void ZvReminderAlertEditItem::_pushLocationPicker()
{
    const auto picker = make<ZvReminderLocationPicker>(locationPickerModel(), styleProvider());
    picker->setLocationPickerDelegate(this);
    const auto delegate = this->delegate();
    const auto screen = delegate ? delegate->viewControllerForEditItem(this) : nullptr;
    if (const auto navigation = screen ? screen->navigationController() : nullptr)
        navigation->pushViewControllerAnimated(picker, true);
}

void ZvReminderAlertEditItem::_selectProximity(AlarmProximity proximity)
{
    // The old row is unchecked while _alarmProximity still names it. Tapping the row that is
    // already checked changes no marks, but still writes the reminder and announces a commit.
    if (proximity != _alarmProximity) {
        _setCellChecked(_cellForProximity(_alarmProximity), false);
        _setCellChecked(_cellForProximity(proximity), true);
        _alarmProximity = proximity;
        _updateFooterStringAndUpdateHeight(true);
    }
    _updateReminderFromInlineSubitemInSubsection(proximity == AlarmProximity::Leave ? kLeavingRow : kArrivingRow,
                                                 kLocationSubsection);
}

// The switches and the date

void ZvReminderAlertEditItem::_onADaySwitchChanged(const Ref<Switch>& control)
{
    const Ref<ZvReminderAlertEditItem> self(this);
    _setIsOnADayUpdateTableAnimateDatePickerUpdateReminder(control->isOn(), true, true, true);
}

void ZvReminderAlertEditItem::_atALocationSwitchChanged(const Ref<Switch>& control)
{
    const Ref<ZvReminderAlertEditItem> self(this);
    _setIsAtALocationUpdateTableUpdateReminder(control->isOn(), true, true);
    _deselectDateRow();
}

void ZvReminderAlertEditItem::_setIsOnADayUpdateTableAnimateDatePickerUpdateReminder(bool onADay, bool updateTable,
                                                                                     bool, bool updateReminder)
{
    if (onADay == _isOnADay)
        return;

    // Set before the reminder is written, because the writing method reads the switch state from
    // this field.
    _isOnADay = onADay;
    if (updateReminder)
        _updateReminderFromInlineSubitemInSubsection(kOnADayRow, kDaySubsection);
    if (updateTable) {
        _updateFooterStringAndUpdateHeight(false);
        // If the reminder was written above, the rows are normally current already and this finds
        // no difference.
        _updateRows();
    }
    if (!onADay)
        _endDatePickingAnimated(true);
}

void ZvReminderAlertEditItem::_setIsAtALocationUpdateTableUpdateReminder(bool atALocation, bool updateTable,
                                                                         bool updateReminder)
{
    // On a device that cannot watch places the value stays false, whatever the reminder's alarm
    // says.
    const bool value = atALocation && _locationAlertsAvailable;
    if (value == _isAtALocation)
        return;

    _isAtALocation = value;
    if (value) {
        // An alarm with no proximity does not count as a location alarm, so without a default the
        // place would be gone at the next refresh.
        if (_alarmProximity == AlarmProximity::None)
            _alarmProximity = kDefaultProximity;
        locationPickerModel()->startUpdatingLocationItemsIfNecessary();
        // Done stays disabled until there is a place with coordinates. A place known by its
        // address alone holds it back, and switching the place off releases it again.
        _requestDoneButtonDisabled(!_structuredLocation || !_structuredLocation->geoLocation());
    } else {
        _requestDoneButtonDisabled(false);
    }
    _showWifiAlertIfNecessary();

    if (updateReminder)
        _updateReminderFromInlineSubitemInSubsection(kAtALocationRow, kLocationSubsection);
    if (updateTable) {
        _updateFooterStringAndUpdateHeight(false);
        _updateRows();
    }
}

void ZvReminderAlertEditItem::_requestDoneButtonDisabled(bool disabled)
{
    if (const auto delegate = this->delegate())
        delegate->editItemWantsDoneButtonDisabled(this, disabled);
}

void ZvReminderAlertEditItem::_datePickerChanged(const Ref<DatePicker>& picker)
{
    _setDateUpdateTableUpdateReminder(picker->date(), true, true);
}

void ZvReminderAlertEditItem::_setDateUpdateTableUpdateReminder(Date date, bool updateTable, bool updateReminder)
{
    // A picker that reports the same date again causes no write and no commit.
    if (date == _date)
        return;

    _date = date;
    if (updateReminder)
        _updateReminderFromInlineSubitemInSubsection(kDateRow, kDaySubsection);
    if (updateTable) {
        _updateDateCell();
        _updateFooterStringAndUpdateHeight(false);
        _updateRows();
    }
}

// The candidates

void ZvReminderAlertEditItem::_selectedItemChangedInModel()
{
    // True while setStructuredLocation mirrors the reminder's place into the model. Going on would
    // write the reminder in the middle of loading it.
    if (_ignoreLocationPickerModelSelectionChanges)
        return;
    const auto item = locationPickerModel()->selectedLocationItem();
    const auto location = item ? item->location() : nullptr;
    if (location != _structuredLocation)
        _structuredLocation = location ? location->copy() : nullptr;
    _updateLocationCell();

    _updateReminderFromInlineSubitemInSubsection(kLocationRow, kLocationSubsection);
    // Coordinates may arrive some time after the choice, so the Done button is judged again at
    // each update. With the switch off, a place without coordinates must not block it.
    if (_isAtALocation)
        _requestDoneButtonDisabled(!_structuredLocation || !_structuredLocation->geoLocation());
}

void ZvReminderAlertEditItem::locationPickerModelDidChangeSelection(const Ref<ZvReminderLocationPickerModel>&)
{
    _selectedItemChangedInModel();
}

void ZvReminderAlertEditItem::locationPickerModelDidUpdateCurrentLocation(
    const Ref<ZvReminderLocationPickerModel>& model)
{
    // The model also reports on candidates that are not selected. Letting those through would
    // write the reminder and announce a commit without any change to the chosen place; the card
    // and custom updates below are filtered for the same reason.
    if (model->isCurrentLocationSelected())
        _selectedItemChangedInModel();
}

void ZvReminderAlertEditItem::locationPickerModelDidUpdateMeCardItem(const Ref<ZvReminderLocationPickerModel>& model,
                                                                     int index)
{
    // There can be several card entries, so the index has to match the selected one.
    if (model->selectedMeCardItem() == index)
        _selectedItemChangedInModel();
}

void ZvReminderAlertEditItem::locationPickerModelDidUpdateCustomLocation(
    const Ref<ZvReminderLocationPickerModel>& model)
{
    if (model->isCustomLocationSelected())
        _selectedItemChangedInModel();
}

void ZvReminderAlertEditItem::locationPickerModelDidEncounterError(const Ref<ZvReminderLocationPickerModel>&,
                                                                   const std::optional<Error>&)
{
    // The location row shows the candidate's own state instead.
}

void ZvReminderAlertEditItem::locationPickerRequiresHeightChange(const Ref<ZvReminderLocationPicker>&)
{
    // The picker knows just this item, so its wish for another height is passed on to the
    // delegate, which is asked to update the popover's size.
    if (const auto delegate = this->delegate())
        delegate->editItemRequiresPopoverSizeUpdate(this);
}

} // namespace vesprane
