/*
 * Lists alert times with a checkmark and keeps which one is chosen. The rows are the custom text
 * if there is one, then None, then the presets, and the methods here translate between rows and
 * preset identifiers. The choice is the pair of preset identifier and custom flag, which changes
 * only in _choose. Setters change it silently; only a tap also tells the delegate. In immediate
 * mode there is a single row, and the presets are not listed.
 */
#include "vesprane/editor/pages/CalendarEventAlarmTable.h"

#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/items/AlarmStrings.h"
#include "vesprane/editor/EditorStyle.h"

namespace vesprane {

namespace {

// Seconds from the start, negative before it. The position in the list is the preset's identifier.
constexpr TimeInterval PresetAlarmIntervals[] = {
    0,
    -5 * kSecondsPerMinute,
    -15 * kSecondsPerMinute,
    -30 * kSecondsPerMinute,
    -kSecondsPerHour,
    -2 * kSecondsPerHour,
    -kSecondsPerDay,
    -2 * kSecondsPerDay,
    -kSecondsPerWeek,
};

/// Only the first of these lies after the start of the day.
constexpr TimeInterval kNineInTheMorning = 9 * kSecondsPerHour;
// For example, the second entry is 9 hours less 24, or 15 hours before the day begins: nine
// o'clock on the day before.
constexpr TimeInterval PresetAllDayAlarmIntervals[] = {
    kNineInTheMorning,
    kNineInTheMorning - kSecondsPerDay,
    kNineInTheMorning - 2 * kSecondsPerDay,
    kNineInTheMorning - kSecondsPerWeek,
};

} // namespace

CalendarEventAlarmTable::CalendarEventAlarmTable(const Rect& frame)
    : TableView(frame, TableViewStyle::Grouped),
      _createsImmediateAlarms(CalendarPreferences::sharedPreferences()->immediateAlarmCreation())
{
    setAutoresizingMask(Autoresizing::FlexibleSize);
    setDataSource(this);
    setDelegate(this);
}

std::span<const TimeInterval> CalendarEventAlarmTable::_presets() const
{
    if (!_useAllDayAlarms)
        return PresetAlarmIntervals;
    // Leaving out the first entry shifts the identifiers: 0 then means nine on the day before, not
    // nine on the day. The entry after the start must therefore stay first.
    return std::span(PresetAllDayAlarmIntervals).subspan(_allowsAlarmsAfterStart ? 0 : 1);
}

TimeInterval CalendarEventAlarmTable::intervalForPresetIdentifier(int identifier) const
{
    require(identifier >= 0 && identifier < countOfPresets(), "There is no such alert preset");
    return _presets()[identifier];
}

int CalendarEventAlarmTable::rowForPresetIdentifier(int identifier) const
{
    // With a custom row, preset 2 is in row 1 + 3 = 4; without one, in row 3. kNoAlarmPreset is
    // the largest int, so adding 1 to it would overflow.
    return _noneRow() + (identifier == kNoAlarmPreset ? 0 : identifier + 1);
}

int CalendarEventAlarmTable::_presetIdentifierForRow(int row) const
{
    return row > _noneRow() ? presetIdentifierAtIndex(row - _noneRow() - 1) : kNoAlarmPreset;
}

void CalendarEventAlarmTable::setCustomString(const std::string& text)
{
    if (std::exchange(_customString, text) == text)
        return;
    // The custom row may have come or gone, so the rows are rebuilt before the checkmark is placed
    // by row number.
    reloadData();
    if (!_createsImmediateAlarms)
        setCustomSelected(!text.empty());
}

void CalendarEventAlarmTable::setPresetIdentifier(int identifier)
{
    if (identifier != _presetIdentifier)
        _choose(identifier, false);
}

void CalendarEventAlarmTable::setCustomSelected(bool selected)
{
    _choose(selected ? kNoAlarmPreset : _presetIdentifier, selected);
}

void CalendarEventAlarmTable::_choose(int identifier, bool custom)
{
    _presetIdentifier = identifier;
    _customSelected = custom;
    // Rows out of sight need nothing, as they get their checkmark when their cell is made.
    for (const IndexPath shown : indexPathsForVisibleRows()) {
        if (const auto cell = cellForRowAtIndexPath(shown))
            styleCellAsChecked(cell, _isChecked(shown.row), _styleProvider);
    }
}

bool CalendarEventAlarmTable::_isChecked(int row) const
{
    // Row 0 is the custom row in the one case and the only row in the other.
    return row == (_customSelected || _createsImmediateAlarms ? 0 : rowForPresetIdentifier(_presetIdentifier));
}

std::string CalendarEventAlarmTable::_titleOfRow(int row) const
{
    if (_createsImmediateAlarms)
        return localized("IMMEDIATE_ALERT", kGeneralTable);
    if (const int preset = _presetIdentifierForRow(row); preset != kNoAlarmPreset)
        return CalStringForRelativeOffset(intervalForPresetIdentifier(preset), true, _useAllDayAlarms);
    return row == _noneRow() ? localized("NONE_ALERT", kGeneralTable) : _customString;
}

int CalendarEventAlarmTable::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    return _createsImmediateAlarms ? 1 : _noneRow() + 1 + countOfPresets();
}

Ref<TableViewCell> CalendarEventAlarmTable::tableViewCellForRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    const auto cell = makeChoiceCell(_titleOfRow(indexPath.row), _styleProvider);
    styleCellAsChecked(cell, _isChecked(indexPath.row), _styleProvider);
    return cell;
}

void CalendarEventAlarmTable::tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    // Keeps the table alive while the listener runs, since the selection is still cleared
    // afterwards.
    const Ref<CalendarEventAlarmTable> self(this);
    // None and the custom row share an identifier, so the flag tells them apart. The listener
    // reads both, so they are set first.
    _choose(_presetIdentifierForRow(indexPath.row), !_createsImmediateAlarms && indexPath.row < _noneRow());
    if (const auto listener = alarmTableDelegate())
        listener->alarmTableDidChangeAlarm(self);
    clearSelectionAnimated(true);
}

} // namespace vesprane
