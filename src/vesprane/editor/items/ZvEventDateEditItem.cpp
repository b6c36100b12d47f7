/*
 * Edits an event's start, end, all-day state and time zone in rows, with a date picker that opens
 * below the tapped date. A refresh reads the event into wall-clock components and a zone; the
 * pickers and the switch change these working values, and _writeEvent carries them to the event
 * when they differ from the committed copies. _selectedSubitem decides which date the picker edits
 * and where its row sits, so a row's index has to be looked up again after it changes.
 */
#include "vesprane/editor/items/ZvEventDateEditItem.h"

#include "platform/foundation/Log.h"
#include "platform/graphics/TextLayout.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/input/TapGestureRecognizer.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/core/cells/ZvPickerTableView.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/core/items/ItemStatus.h"
#include "vesprane/editor/EditorStyle.h"

#include <algorithm>

namespace vesprane {

ZvEventDateEditItem::ZvEventDateEditItem() : _rows(this)
{
    _rows.allDaySwitch->addTargetActionForControlEvents(this, &ZvEventDateEditItem::_allDaySwitchChanged,
                                                        ControlEvent::ValueChanged);
}

// The event

TimeZone ZvEventDateEditItem::_eventZone() const
{
    // Reading and writing both convert through this zone; with no zone row or no zone set, the
    // store's zone steps in.
    return _showsTimeZoneRow() && _timeZone ? *_timeZone : store()->timeZone();
}

void ZvEventDateEditItem::refreshFromCalendarItemAndStore()
{
    const auto edited = event();
    if (!edited || !store())
        return;

    // The zone to read in depends on these two, so they come first.
    _dates.allDay = edited->isAllDay();
    _timeZone = _committedTimeZone = edited->timeZone();
    _dates = _committedDates =
        EditedDates::between(edited->startDate(), edited->endDate(), _eventZone(), _dates.allDay);
    _updateRows();
    _updatePicker(false);
}

// The force flag has no effect, and the commit is reported even when there was nothing to write.
bool ZvEventDateEditItem::saveAndDismissWithForce(bool)
{
    _writeEvent();
    notifySubitemDidCommitInSubsection(0, 0);
    return true;
}

void ZvEventDateEditItem::_writeEvent()
{
    const auto edited = event();
    // A new zone alone is a change: 9:00 keeps its components but names another instant.
    const bool changesClock = _dates.allDay != _committedDates.allDay || _timeZone != _committedTimeZone;
    if (!edited || (!changesClock && _dates == _committedDates))
        return;

    if (_showsAllDay)
        edited->setAllDay(_dates.allDay);
    if (_showsTimeZoneRow() && changesClock)
        edited->setTimeZone(_timeZone);

    // An end that already reads right is left alone: in the hour that the clock repeats, its reading names two
    // instants.
    const TimeZone zone = _eventZone();
    // Read after the all-day state and zone are written, so it includes what those calls did to
    // the dates. An instant that read 9:00 in UTC+1 reads 11:00 in UTC+3, which differs from the
    // 9:00 in _dates, so the start is set anew.
    const auto present = EditedDates::between(edited->startDate(), edited->endDate(), zone, _dates.allDay);
    if (present.start != _dates.start)
        edited->setStartDate(ZvDateComponentsGetDate(_dates.start, zone));
    if (present.end != _dates.end)
        edited->setEndDate(ZvDateComponentsGetDate(_dates.end, zone));

    _committedDates = _dates;
    _committedTimeZone = _timeZone;
}

bool ZvEventDateEditItem::configureForCalendarConstraints(const Ref<ZvCalendar>& calendar)
{
    const bool isLimited = event() && !event()->occurrenceDate() && calendar &&
                           calendar->constraints().futureStartDateLimitedToOccurrenceCacheBounds;
    if (isLimited && !CalCheckEventStartDateAgainstOccurrenceCacheBounds(
                         ZvDateComponentsGetDate(_dates.start, _eventZone()).absoluteTime())) {
        const DateComponents today = CalTodayComponents();
        // Just the day changes: 14:30 on a date outside the bounds becomes 14:30 today.
        DateComponents start = _dates.start;
        start.year = today.year;
        start.month = today.month;
        start.day = today.day;
        _dates.moveStartTo(start);
        _writeEvent();
        _updateRows();
        _updatePicker(false);
    }
    return canBeConfiguredForCalendarConstraints(calendar);
}

// The rows

std::vector<ZvEventDateEditItem::Subitem> ZvEventDateEditItem::_subitems() const
{
    // The order here is the source of the row indexes. With the all-day and zone rows shown and
    // Start selected it is AllDay, Start, DatePicker, End, TimeZone, so End is row 3; with the
    // picker closed End is row 2.
    std::vector<Subitem> subitems;
    if (_showsAllDay)
        subitems.push_back(Subitem::AllDay);
    for (const Subitem date : {Subitem::Start, Subitem::End}) {
        subitems.push_back(date);
        if (date == _selectedSubitem)
            subitems.push_back(Subitem::DatePicker);
    }
    if (_showsTimeZoneRow())
        subitems.push_back(Subitem::TimeZone);
    return subitems;
}

ZvEventDateEditItem::Subitem ZvEventDateEditItem::_subitemAt(int row) const
{
    const auto subitems = _subitems();
    return row >= 0 && row < std::ssize(subitems) ? subitems[row] : Subitem::None;
}

// Gives an empty list for a row that is not shown, so the result can go to _changeRows as it is.
std::vector<IndexPath> ZvEventDateEditItem::_rowOf(Subitem subitem) const
{
    const auto subitems = _subitems();
    const auto place = std::ranges::find(subitems, subitem);
    if (place == subitems.end())
        return {};
    return {{0, static_cast<int>(place - subitems.begin())}};
}

Ref<TableViewCell> ZvEventDateEditItem::cellForSubitemAtIndexInSubsection(int subitem, int)
{
    switch (_subitemAt(subitem)) {
    case Subitem::AllDay: return _rows.allDay;
    case Subitem::Start: _updateRows(); return _rows.start;
    case Subitem::End: _updateRows(); return _rows.end;
    case Subitem::TimeZone: _rows.showTimeZone(_timeZone); return _rows.timeZone;
    case Subitem::DatePicker: return _openPickerRow().cell;
    case Subitem::None: break;
    }
    logToConsole("This should never happen! Got subitem %ld for index %ld", Subitem::None, subitem);
    return nullptr;
}

float ZvEventDateEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(int subitem, int subsection,
                                                                                  float width)
{
    const Subitem kind = _subitemAt(subitem);
    if (kind == Subitem::DatePicker)
        return _openPickerRow().picker->sizeThatFits({width, kUnlimitedRoom.height}).height;
    const float height =
        ZvEventEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(subitem, subsection, width);
    if (kind != Subitem::Start && kind != Subitem::End)
        return height;
    // Kept so that _updateRows can measure again at this width and ask for new heights once they
    // differ from these.
    _measuredWidth = width;
    _dateRowHeights = _measureDateRows(width);
    return kind == Subitem::Start ? _dateRowHeights->first : _dateRowHeights->second;
}

std::pair<float, float> ZvEventDateEditItem::_measureDateRows(float width)
{
    return _rows.dateRowHeights(width,
                                ZvEventEditItem::defaultCellHeightForSubitemAtIndexInSubsectionForWidth(0, 0, width));
}

void ZvEventDateEditItem::_updateRows()
{
    const auto colorOf = [this](Subitem subitem) {
        return subitem == _selectedSubitem ? CalendarAppTintColor() : Color::black();
    };
    _rows.show(_dates);
    _rows.start->twoPartTextLabel()->setTextColor(colorOf(Subitem::Start));

    const auto end = _rows.end->twoPartTextLabel();
    end->setTextColor(colorOf(Subitem::End));
    // An end before the start is allowed while editing and merely struck through, in both parts of
    // the label.
    end->setStrikethroughPart1(_dates.endsBeforeStart());
    end->setStrikethroughPart2(_dates.endsBeforeStart());

    // A date that goes onto two lines, or back onto one, changes the height of its row.
    if (_measuredWidth && _dateRowHeights && _measureDateRows(*_measuredWidth) != *_dateRowHeights)
        notifyRequiresHeightChange();
}

// Deletions are indexes in the old row list and insertions in the new one, so the caller looks
// each up on its own side of the change. Colors and texts are refreshed even when both lists are
// empty.
void ZvEventDateEditItem::_changeRows(const std::vector<IndexPath>& insertions, const std::vector<IndexPath>& deletions)
{
    _updateRows();
    if (const auto editor = delegate(); editor && !(insertions.empty() && deletions.empty()))
        editor->editItemWantsRowInsertionsRowDeletions(this, insertions, deletions);
}

void ZvEventDateEditItem::shortenCell(const Ref<TableViewCell>& cell)
{
    const bool isStart = cell == _rows.start;
    const auto label = (isStart ? _rows.start : _rows.end)->twoPartTextLabel();
    if (!label->hasTwoParts())
        return;

    const DateComponents& components = isStart ? _dates.start : _dates.end;
    const Date date = CalendarForFormattingStrings().dateFromComponents(components);
    std::string shorter = CalShortStringForDateWithCommaAndYear(date);
    // Some languages have no shorter form in words than the one that does not fit. Shorter is narrower on screen:
    // bytes say nothing, where a letter of one script takes two and a direction mark three.
    const Font& font = label->font();
    if (measureText(shorter, font).width >= measureText(label->text(), font).width)
        shorter = StringValuePartsForDateComponents(components, {}, false, true).datePart;
    label->setTextPart1(shorter);
}

// Selection

bool ZvEventDateEditItem::editorCanSelectSubitemInSubsection(const Editor&, int subitem, int)
{
    const Subitem kind = _subitemAt(subitem);
    return kind == Subitem::Start || kind == Subitem::End || kind == Subitem::TimeZone;
}

bool ZvEventDateEditItem::usesDetailViewControllerForSubitemInSubsection(int subitem, int)
{
    return _subitemAt(subitem) == Subitem::TimeZone;
}

void ZvEventDateEditItem::editorDidSelectSubitemInSubsection(const Editor& editor, int subitem, int subsection)
{
    // Looked up before a picker moves: with the rows AllDay, Start, DatePicker, End, the tapped
    // End is row 3, but once its own picker is open, row 3 is that picker.
    const Subitem tapped = _subitemAt(subitem);
    ZvEventEditItem::editorDidSelectSubitemInSubsection(editor, subitem, subsection);

    // A second tap on the open date closes its picker, as does a tap on the time zone.
    if ((tapped == Subitem::Start || tapped == Subitem::End) && tapped != _selectedSubitem)
        _openPicker(tapped);
    else
        _closePicker();
    if (tapped == Subitem::TimeZone)
        _pushTimeZonePicker();
}

void ZvEventDateEditItem::editorDidStartEditingItem(const Editor&, const Ref<ZvCalendarItemEditItem>& item)
{
    if (item != this && item->isInline())
        _closePicker();
}

// The pickers

const ZvEventDateEditItem::PickerRow& ZvEventDateEditItem::_openPickerRow()
{
    // Call this with a date selected; for anything but Start it gives the end picker. Each picker
    // is built at first use and then kept with its cell, so closing and reopening a row brings
    // back the same one.
    PickerRow& row = _selectedSubitem == Subitem::Start ? _startPicker : _endPicker;
    if (row.picker)
        return row;

    row.picker = make<DatePicker>();
    row.picker->addTargetActionForControlEvents(this, &ZvEventDateEditItem::_pickerChanged, ControlEvent::ValueChanged);
    // The captured row is a member, so the reference holds as long as the item does. A true result
    // is treated like a turn of the wheel, which reads the picker's date again.
    const auto doubleTap = make<TapGestureRecognizer>(weakly(this, [this, &row] {
        if (toggleMinuteInterval(row.picker))
            _pickerChanged(row.picker);
    }));
    doubleTap->setNumberOfTapsRequired(2);
    row.picker->addGestureRecognizer(doubleTap);
    row.cell = makePickerCell(row.picker);
    return row;
}

void ZvEventDateEditItem::_openPicker(Subitem subitem)
{
    // Moving from Start to End with the all-day row shown deletes row 2 and inserts row 3: the
    // first is looked up before the selection changes, the second after it.
    const auto oldRow = _rowOf(Subitem::DatePicker);
    _selectedSubitem = subitem;
    _updatePicker(false);
    const auto newRow = _rowOf(Subitem::DatePicker);
    _changeRows(newRow, oldRow);
    if (const auto editor = delegate())
        editor->editItemWantsIndexPathsScrolledToVisible(this, {_rowOf(subitem).front(), newRow.front()});
}

void ZvEventDateEditItem::_closePicker()
{
    if (_selectedSubitem == Subitem::None)
        return;
    const auto row = _rowOf(Subitem::DatePicker);
    _selectedSubitem = Subitem::None;
    _changeRows({}, row);
    notifyDidEndEditing();
}

void ZvEventDateEditItem::_updatePicker(bool animated)
{
    if (_selectedSubitem == Subitem::None)
        return;

    const bool editsStart = _selectedSubitem == Subitem::Start;
    // Taken when the picker is set up, not at each turn, so that the way the start moves stays the
    // same while the wheels are turned.
    if (editsStart)
        _endWasBeforeStart = _dates.endsBeforeStart();
    const auto& picker = _openPickerRow().picker;
    picker->setDatePickerMode(_dates.allDay ? DatePickerMode::Date : DatePickerMode::DateAndTime);
    // Components go in through pickerDateFor and come back through wallClockOfPickerDate, neither
    // of which is given the event's zone.
    picker->setDateAnimated(pickerDateFor(editsStart ? _dates.start : _dates.end), animated);
}

void ZvEventDateEditItem::_pickerChanged(const Ref<DatePicker>& picker)
{
    // A wheel may come to rest after its row has closed.
    if (_selectedSubitem == Subitem::None || picker != _openPickerRow().picker)
        return;

    _liftVeto();
    const DateComponents picked = wallClockOfPickerDate(picker->date());
    // If the start was at 10:00 and the end at 9:00 when the picker opened, a turn to 8:00 sets
    // the start alone and leaves the end after it. Otherwise moveStartTo takes the new start.
    if (_selectedSubitem == Subitem::End)
        _dates.end = picked;
    else if (_endWasBeforeStart)
        _dates.start = picked;
    else
        _dates.moveStartTo(picked);
    _updateRows();
}

void ZvEventDateEditItem::_liftVeto()
{
    if (const auto editor = delegate())
        editor->editItemWantsDoneButtonDisabled(this, false);
}

// All-day and time zone

void ZvEventDateEditItem::_allDaySwitchChanged()
{
    const bool allDay = _rows.allDaySwitch->isOn();
    if (allDay == _dates.allDay)
        return;

    // Must be read before setAllDay, as the zone row may come or go with the all-day state.
    const auto oldZoneRow = _rowOf(Subitem::TimeZone);
    _dates.setAllDay(allDay);
    // An event switched to all-day and back takes the calendar's zone, not the one it had before.
    if (!allDay)
        _timeZone = calendarTimeZone();
    _updatePicker(true);
    _changeRows(_rowOf(Subitem::TimeZone), oldZoneRow);

    notifyDidStartEditing();
    notifyDidEndEditing();
    // Done commits only the current item, which this one must remain while a picker can still change it.
    if (_selectedSubitem != Subitem::None)
        notifyDidStartEditing();
}

Ref<NavigationController> ZvEventDateEditItem::_navigationController()
{
    const auto editor = delegate();
    const auto screen = editor ? editor->viewControllerForEditItem(this) : nullptr;
    return screen ? screen->navigationController() : nullptr;
}

void ZvEventDateEditItem::_pushTimeZonePicker()
{
    const auto picker = make<ZvTimeZoneViewController>(TimeZoneChooserStyle::Pushed);
    picker->setTimeZone(_timeZone);
    picker->setDelegate(this);
    if (const auto navigation = _navigationController())
        navigation->pushViewControllerAnimated(picker, true);
}

void ZvEventDateEditItem::timeZoneViewControllerDidSelectTimeZone(const Ref<ZvTimeZoneViewController>& picker,
                                                                  const TimeZone& timeZone)
{
    _timeZone = timeZone;
    // Writes pending date edits along with the zone. The wall-clock values are kept, so an event
    // at 9:00 stays at 9:00 in the new zone.
    saveAndDismissWithForce(true);
    _liftVeto();
    for (const IndexPath row : _rowOf(Subitem::TimeZone))
        notifySubitemDidCommitInSubsection(row.row, row.section);
    // Pops just the chooser itself; if another page is on top by now, that page stays.
    if (const auto navigation = _navigationController(); navigation && navigation->topViewController() == picker)
        navigation->popViewControllerAnimated(true);
}

void ZvEventDateEditItem::timeZoneViewControllerDidCancel(const Ref<ZvTimeZoneViewController>& picker)
{
    // Puts the chooser back to the working zone and writes nothing to the event.
    picker->setTimeZone(_timeZone);
}

} // namespace vesprane
