/*
 * Turns an item's recurrence rules into a repeat row and an end row, and turns the choices made on
 * their pages back into rules. _readRules sorts the rules into a repeat type and an end date;
 * _writeRepeatType and _writeRepeatEnd go the other way. A newly picked type is checked against
 * the account's limits before it is written. After a type is written the item's rules are read
 * again, so the rows follow the item, and a monthly choice is written afresh on each configuration
 * because it depends on the start date.
 */
#include "vesprane/editor/items/ZvCalendarItemRecurrenceEditItem.h"

#include "platform/foundation/dates/Calendar.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ValidationAlert.h"
#include "vesprane/core/cells/PreferencesValueCell.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/items/RecurrenceStrings.h"
#include "vesprane/editor/pages/ZvRecurrenceEndEditItemViewController.h"
#include "vesprane/editor/pages/ZvRecurrenceTypeEditItemViewController.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr int kRepeatRow = 0;
constexpr int kEndRow = 1;

bool isSimple(RepeatType type)
{
    return type != RepeatType::Never && type != RepeatType::Custom;
}

/// For the simple types.
RecurrencePattern patternOf(RepeatType type)
{
    switch (type) {
    case RepeatType::Weekly: return {.frequency = RecurrenceFrequency::Weekly};
    case RepeatType::Biweekly: return {.frequency = RecurrenceFrequency::Weekly, .interval = 2};
    case RepeatType::Monthly: return {.frequency = RecurrenceFrequency::Monthly};
    case RepeatType::Yearly: return {.frequency = RecurrenceFrequency::Yearly};
    default: return {.frequency = RecurrenceFrequency::Daily};
    }
}

/// How far away the first end lies that is offered.
DateComponents suggestedLengthOf(RepeatType type)
{
    switch (type) {
    case RepeatType::Daily: return {.day = 7};
    case RepeatType::Biweekly: return {.month = 2};
    case RepeatType::Monthly: return {.year = 1};
    case RepeatType::Yearly: return {.year = 5};
    default: return {.month = 1};
    }
}

/// Some accounts need an occurrence to be over before the next one starts, or before that one's alert.
std::optional<ZvErrorCode> limitBrokenBy(RepeatType type, const Ref<ZvCalendarItem>& item, const TimeZone& zone)
{
    const auto event = as<ZvEvent>(item);
    const auto reminder = as<ZvReminder>(item);
    const std::optional<Date> start = event ? event->startDate() : reminder ? reminder->dueDate() : std::nullopt;
    // Never and Custom give no interval to measure with, and a reminder without a due date has no
    // start to count from, so no limit is tested.
    if (!isSimple(type) || !start)
        return std::nullopt;

    const RecurrencePattern pattern = patternOf(type);
    const Date end = event ? event->endDate() : *start;
    // A daily event from Monday 09:00 to Tuesday 10:00 has its next start on Tuesday 09:00, before
    // the end, so it breaks the duration limit; one ending at exactly 09:00 passes. Counting
    // calendar units in the zone, not seconds, keeps 09:00 at 09:00 across a clock change.
    const Date nextStart(CalAbsoluteTimeAddGregorianUnits(
        start->absoluteTime(), zone,
        CalGregorianUnitsForRecurrenceTypeAndInterval(pattern.frequency, pattern.interval)));
    const auto firesTooEarly = [&](const Ref<ZvAlarm>& alarm) {
        // For a daily event from 09:00 to 20:00 with an alert 14 hours ahead, the next alert falls
        // at 19:00, before the current occurrence is over. An absolute alert does not move with
        // the occurrences and is passed over.
        return !alarm->isAbsolute() && nextStart + alarm->relativeOffset() < end;
    };

    const ZvSourceConstraints constraints = item->constraints();
    if (constraints.eventDurationConstrainedToRecurrenceInterval && nextStart < end)
        return ZvErrorCode::DurationGreaterThanRecurrence;
    if (constraints.alarmTriggerIntervalConstrainedToRecurrenceInterval &&
        std::ranges::any_of(item->alarms(), firesTooEarly))
        return ZvErrorCode::AlarmGreaterThanRecurrence;
    return std::nullopt;
}

} // namespace

void ZvCalendarItemRecurrenceEditItem::refreshFromCalendarItemAndStore()
{
    // Rules read from the item were not chosen here, and configuring must leave them as they are;
    // with the flag still set a monthly rule would be rewritten and lose the parts that
    // _writeRepeatType drops.
    _followsDayOfMonth = false;
    _readRules();
}

bool ZvCalendarItemRecurrenceEditItem::configureForCalendarConstraints(const Ref<ZvCalendar>& calendar)
{
    // The editor configures its items after every change of the dates.
    if (_followsDayOfMonth)
        _writeRepeatType(RepeatType::Monthly);
    return ZvCalendarItemEditItem::configureForCalendarConstraints(calendar);
}

void ZvCalendarItemRecurrenceEditItem::_readRules()
{
    const auto rules = calendarItem() ? calendarItem()->recurrenceRules() : std::vector<Ref<ZvRecurrenceRule>>();
    const RepeatTypeAndEndDate read =
        rules.empty() ? RepeatTypeAndEndDate()
                      : CalGetTypeAndEndDateForRecurrenceRules(rules, recurrenceDate(),
                                                               recurrenceTimeZone().value_or(store()->timeZone()));
    _repeatType = read.type;
    // Equal from the start, so writePendingValue has nothing to write until an end page is
    // committed.
    _repeatEnd = _committedRepeatEnd = read.endDate;

    _customDescription.clear();
    if (_repeatType == RepeatType::Custom) {
        _customDescription = CalStringForRecurrenceRule(rules.front(), recurrenceDate(), store()->timeZone(), false,
                                                        calendarItem()->isAllDay());
        // Where the rule yields no description, the type page still gets the general name for a
        // custom repeat.
        if (_customDescription.empty())
            _customDescription = CalStringForRepeatType(RepeatType::Custom);
    }
}

void ZvCalendarItemRecurrenceEditItem::reset()
{
    // The cell may still be held by the table after this item drops it, so its link back is cut;
    // the next _endRow call makes a new cell.
    if (const auto cell = std::exchange(_endCell, nullptr))
        cell->setShortener(nullptr);
}

bool ZvCalendarItemRecurrenceEditItem::canBeConfiguredForCalendarConstraints(const Ref<ZvCalendar>& calendar) const
{
    const auto& item = calendarItem();
    // An item that already repeats keeps its rows even when it does not allow the recurrence to be
    // modified.
    return item && calendar && calendar->constraints().maxRecurrencesAllowed != 0 &&
           (item->hasRecurrenceRules() || item->allowsRecurrenceModifications());
}

int ZvCalendarItemRecurrenceEditItem::numberOfSubitemsInSubsection(int)
{
    // An absent or custom rule has no end row, so the end of a custom rule is not edited here.
    return isSimple(_repeatType) ? 2 : 1;
}

Ref<TableViewCell> ZvCalendarItemRecurrenceEditItem::cellForSubitemAtIndexInSubsection(int subitem, int)
{
    if (subitem == kRepeatRow)
        return makeDisclosureCell(localized("REPEAT", kEventEditingTable), CalStringForRepeatType(_repeatType));
    return subitem == kEndRow ? _endRow() : nullptr;
}

Ref<TableViewCell> ZvCalendarItemRecurrenceEditItem::_endRow()
{
    if (!_endCell) {
        _endCell = make<PreferencesValueCell>();
        _endCell->setShortener(this);
        _endCell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    }
    // The cell is reused and gets its full text again below, so shortening has to start over from
    // its first step.
    _endIsShortened = false;
    _endCell->textLabel()->setText(localized("END_REPEAT", kEventEditingTable));
    _endCell->detailTextLabel()->setText(_repeatEnd ? stringForDate(*_repeatEnd) : localized("NEVER", kGeneralTable));
    addStylingToCellForSubitemAtIndexInSubsection(_endCell, kEndRow, 0);
    return _endCell;
}

void ZvCalendarItemRecurrenceEditItem::shortenCell(const Ref<TableViewCell>& cell)
{
    if (!_repeatEnd)
        return;
    // The first call swaps in the long month form, later calls the short one; exchange gives back
    // the old flag and sets it in the same step.
    cell->detailTextLabel()->setText(std::exchange(_endIsShortened, true) ? CalShortStringForDay(_repeatEnd)
                                                                          : CalDayLongMonthStringForDate(_repeatEnd));
}

Ref<ViewController>
ZvCalendarItemRecurrenceEditItem::detailViewControllerWithFrameForSubitemAtIndexInSubsection(const Rect& frame,
                                                                                             int subitem, int)
{
    if (subitem == kRepeatRow)
        return _makeTypePage(frame);
    return subitem == kEndRow ? _makeEndPage(frame) : nullptr;
}

Ref<ViewController> ZvCalendarItemRecurrenceEditItem::_makeTypePage(const Rect& frame) const
{
    const auto page = make<ZvRecurrenceTypeEditItemViewController>(frame, styleProvider());
    page->setCustomString(_customDescription);
    page->setRepeatType(_repeatType);
    return page;
}

Ref<ViewController> ZvCalendarItemRecurrenceEditItem::_makeEndPage(const Rect& frame) const
{
    const auto page = make<ZvRecurrenceEndEditItemViewController>(frame, styleProvider());
    const std::optional<Date> earliest = minRecurrenceEndDate();
    // A weekly rule without an end and with an earliest end of 3 March suggests 3 April; a daily
    // one suggests 10 March.
    if (!_repeatEnd && earliest)
        page->setBestInitialDate(Calendar().dateByAddingComponentsToDate(suggestedLengthOf(_repeatType), *earliest));
    page->setRepeatEndDate(_repeatEnd);
    page->setMinimumEndDate(earliest);
    return page;
}

bool ZvCalendarItemRecurrenceEditItem::editItemViewControllerCommit(const Ref<ViewController>& page)
{
    return editItemViewControllerCommitNotify(page, true);
}

bool ZvCalendarItemRecurrenceEditItem::editItemViewControllerCommitNotify(const Ref<ViewController>& page, bool notify)
{
    if (const auto typePage = as<ZvRecurrenceTypeEditItemViewController>(page)) {
        const RepeatType type = typePage->repeatType();
        // Custom means that an existing custom rule is to stay. patternOf has no pattern for it,
        // so writing it would replace the rule with a daily one.
        if (type != _repeatType && type != RepeatType::Custom) {
            // A refusal leaves the item and the rows as they were and sends no notification.
            if (!_validateRepeatType(type))
                return false;
            _writeRepeatType(type);
        }
    } else if (const auto endPage = as<ZvRecurrenceEndEditItemViewController>(page)) {
        _repeatEnd = endPage->repeatEndDate();
        _writeRepeatEnd();
    }

    if (notify)
        notifySubitemDidCommitInSubsection(kRepeatRow, 0);
    return true;
}

void ZvCalendarItemRecurrenceEditItem::writePendingValue()
{
    if (_repeatEnd != _committedRepeatEnd)
        _writeRepeatEnd();
}

bool ZvCalendarItemRecurrenceEditItem::_validateRepeatType(RepeatType type)
{
    const auto limit = limitBrokenBy(type, calendarItem(), store()->timeZone());
    if (limit) {
        const auto editor = delegate();
        PresentValidationAlertWithDefaultTitle(ZvError(*limit),
                                               editor ? editor->defaultAlertTitleForEditItem(this) : "");
    }
    return !limit;
}

void ZvCalendarItemRecurrenceEditItem::_writeRepeatType(RepeatType type)
{
    const auto& item = calendarItem();
    if (type == RepeatType::Never) {
        item->setRecurrenceRules({});
    } else {
        // Of the old rules only the first one's end date and week start remain: anything more, a count of
        // occurrences among it, would still be custom.
        RecurrencePattern pattern = patternOf(type);
        std::optional<ZvRecurrenceEnd> end;
        if (const auto rules = item->recurrenceRules(); !rules.empty()) {
            pattern.firstDayOfTheWeek = rules.front()->firstDayOfTheWeek();
            if (const auto kept = rules.front()->recurrenceEnd(); kept && kept->endDate())
                end = kept;
        }
        const auto rule = make<ZvRecurrenceRule>(std::move(pattern), end);
        if (type == RepeatType::Monthly)
            rule->pinToEndsOfMonthsWithCalendarItem(item);
        item->setRecurrenceRules({rule});
    }
    // Of the types written here only the monthly one is pinned to the item's date, so it alone is
    // written again when the form is next configured.
    _followsDayOfMonth = type == RepeatType::Monthly;
    _readRules();
}

void ZvCalendarItemRecurrenceEditItem::_writeRepeatEnd()
{
    // Without rules there is nothing to end. An empty _repeatEnd clears the rule's end, and it
    // then repeats without limit.
    if (const auto rules = calendarItem()->recurrenceRules(); !rules.empty()) {
        rules.front()->setRecurrenceEnd(
            _repeatEnd ? std::optional(ZvRecurrenceEnd::recurrenceEndWithEndDate(*_repeatEnd)) : std::nullopt);
    }
}

} // namespace vesprane
