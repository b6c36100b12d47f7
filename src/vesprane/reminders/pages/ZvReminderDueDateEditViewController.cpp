/*
 * Keeps three values, the due date, whether there is one and whether it is all day, and shows them
 * in two switches, a text row and a date picker. Each value has one private setter that serves
 * both the owner's calls and the control's action; a flag says where the change came from, so a
 * control is not written back with what it just reported. The setters return early on an equal
 * value, store the new one, then refresh what depends on it. The picker and the table exist only
 * from loadView on, so until then changes reach just the stored values and the switches, and
 * loadView passes the values on to the picker.
 */
#include "vesprane/reminders/pages/ZvReminderDueDateEditViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/controls/Switch.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/cells/PreferencesTableControlCell.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/editor/EditorStyle.h"

namespace vesprane {

namespace {

// The step applies to the picker only. A date given to setDueDate is stored as it is, so 10:07
// stays 10:07 in _dueDate.
constexpr int kMinuteInterval = 5;

} // namespace

ZvReminderDueDateEditViewController::ZvReminderDueDateEditViewController(const Rect& frame,
                                                                         const Ref<ZvStyleProvider>& styleProvider)
    : ZvEditItemViewController(frame, styleProvider), _hasDueDateSwitch(make<Switch>()), _allDaySwitch(make<Switch>())
{
    setTitle(localized("DUE_DATE_DETAIL_NAV_TITLE", kReminderEditingTable));
    // The switches are made and wired here rather than in loadView, so the setters can write to
    // them before there is a view.
    _hasDueDateSwitch->addTargetActionForControlEvents(this, &ZvReminderDueDateEditViewController::_hasDueDateChanged,
                                                       ControlEvent::ValueChanged);
    _allDaySwitch->addTargetActionForControlEvents(this, &ZvReminderDueDateEditViewController::_isAllDayChanged,
                                                   ControlEvent::ValueChanged);
    auto& center = NotificationCenter::defaultCenter();
    // Either change can alter how the same date reads. The callback is bound weakly, and the
    // subscriptions are held for the life of the page.
    for (const char* name : {CurrentLocaleDidChangeNotification, SystemTimeZoneDidChangeNotification})
        _observations.push_back(
            center.addObserver(name, weakly(this, &ZvReminderDueDateEditViewController::_localeChanged)));
}

ZvReminderDueDateEditViewController::~ZvReminderDueDateEditViewController()
{
    // A page that never loaded its view has no picker or table to detach from.
    if (!_container)
        return;
    // Something else may still hold the picker or the table after the page is gone, so they must
    // stop calling it.
    _container->datePicker()->removeTargetForControlEvents(this, ControlEvent::ValueChanged);
    _container->tableView()->setDelegate(nullptr);
    _container->tableView()->setDataSource(nullptr);
}

// Builds the container first and fills it last, because the update helpers do nothing while
// _container is null.
void ZvReminderDueDateEditViewController::loadView()
{
    _container = make<ZvPickerTableView>(initialFrame());
    _container->setDelegate(this);
    _container->setTintColor(CalendarAppTintColor());
    stylePickerTableView(_container, styleProvider());

    const auto& picker = _container->datePicker();
    picker->addTargetActionForControlEvents(this, &ZvReminderDueDateEditViewController::_datePickerChanged,
                                            ControlEvent::ValueChanged);
    picker->setMinuteInterval(kMinuteInterval);

    const auto& table = _container->tableView();
    table->setDataSource(this);
    table->setDelegate(this);
    table->setAutoresizingMask(Autoresizing::FlexibleSize);
    styleEditorTable(table, styleProvider());
    // A style without a background color leaves the container's own in place.
    if (const auto color = styleOf(styleProvider(), &ZvStyleProvider::backgroundColor))
        _container->setBackgroundColor(*color);

    setView(_container);
    // Values set before loading had no picker to go to, so all three are applied now. Nothing
    // animates, since the page is only being built.
    _updatePickerPresenceAnimated(false);
    _updatePickerMode();
    _updatePickerDate();
}

// The values

void ZvReminderDueDateEditViewController::_setDueDateUpdatingPicker(Date date, bool updatesPicker)
{
    if (date == _dueDate)
        return;
    _dueDate = date;
    _updateDueText();
    if (updatesPicker)
        _updatePickerDate();
}

// fromSwitch also decides the animation: the picker slides in or out when the user flips the
// switch, and changes at once when the owner sets the value.
void ZvReminderDueDateEditViewController::_setHasDueDateFromSwitch(bool hasDueDate, bool fromSwitch)
{
    if (hasDueDate == _hasDueDate)
        return;
    _hasDueDate = hasDueDate;
    if (!fromSwitch)
        _hasDueDateSwitch->setOn(hasDueDate);
    _updateEnabledState();
    _updatePickerPresenceAnimated(fromSwitch);
}

// Leaves _dueDate untouched, time included. A reminder due at 14:30 that is switched to all day
// and back is due at 14:30 again, unless the picker reported another date in between.
void ZvReminderDueDateEditViewController::_setIsAllDayFromSwitch(bool allDay, bool fromSwitch)
{
    if (allDay == _isAllDay)
        return;
    _isAllDay = allDay;
    _updateDueText();
    _updatePickerMode();
    // The date follows the mode, so that the picker shows _dueDate in the mode it has just taken
    // on.
    _updatePickerDate();
    if (!fromSwitch)
        _allDaySwitch->setOn(allDay);
}

void ZvReminderDueDateEditViewController::_datePickerChanged()
{
    _setDueDateUpdatingPicker(_container->datePicker()->date(), false);
}

void ZvReminderDueDateEditViewController::pickerTableViewDidChangeDatePickerInterval(const Ref<ZvPickerTableView>& view)
{
    // A new interval can move the picker to another date, so its date is read again just as after
    // a turn of the wheels.
    _setDueDateUpdatingPicker(view->datePicker()->date(), false);
}

void ZvReminderDueDateEditViewController::_localeChanged()
{
    // Reloading builds the rows anew, which formats the due text and looks up the titles again.
    // Without a table there is nothing stale to replace.
    if (_container)
        _container->tableView()->reloadData();
}

// The picker

void ZvReminderDueDateEditViewController::_updatePickerPresenceAnimated(bool animated)
{
    if (!_container)
        return;
    _container->setShowsDatePickerAnimated(_hasDueDate, animated);
    const auto& table = _container->tableView();
    // The selected due row marks what the picker edits. Selection is set here by code alone, since
    // the table's will-select hook refuses taps.
    if (_hasDueDate)
        table->selectRowAtIndexPathAnimatedScrollPosition(IndexPath{0, kDueRow}, false, TableViewScrollPosition::None);
    else
        table->clearSelectionAnimated(false);
}

void ZvReminderDueDateEditViewController::_updatePickerMode()
{
    if (_container)
        _container->datePicker()->setDatePickerMode(_isAllDay ? DatePickerMode::Date : DatePickerMode::DateAndTime);
}

void ZvReminderDueDateEditViewController::_updatePickerDate()
{
    if (_container)
        _container->datePicker()->setDate(_dueDate);
}

// The rows

int ZvReminderDueDateEditViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    // The all-day row is the last one, so leaving it out does not shift the indexes of the other
    // two.
    return _shouldShowAllDay ? 3 : 2;
}

Ref<TableViewCell> ZvReminderDueDateEditViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>&,
                                                                                       IndexPath indexPath)
{
    const auto cell = _cellForRow(indexPath.row);
    _styleRow(cell, indexPath.row);
    return cell;
}

// Makes a new cell on each call instead of reusing one, while the two switches are single objects
// that move into the newest cell. Their state is written from the stored values each time.
Ref<TableViewCell> ZvReminderDueDateEditViewController::_cellForRow(int row)
{
    switch (row) {
    case kHasDueDateRow:
        _hasDueDateSwitch->setOn(_hasDueDate);
        return _makeSwitchRow(localized("HAS_DUE_DATE_SWITCH_TITLE", kReminderEditingTable), _hasDueDateSwitch);
    case kAllDayRow:
        _allDaySwitch->setOn(_isAllDay);
        _allDaySwitch->setEnabled(_hasDueDate);
        return _makeSwitchRow(localized("ALL_DAY_SWITCH_TITLE", kEventEditingTable), _allDaySwitch);
    default: break;
    }

    const auto cell = make<TableViewCell>(TableViewCellStyle::Value1);
    cell->textLabel()->setText(localized("DUE", kReminderEditingTable));
    cell->detailTextLabel()->setText(_dueText());
    // Building the due row also brings the picker in line with the stored values, so a reload
    // refreshes both.
    _updatePickerMode();
    _updatePickerDate();
    return cell;
}

Ref<PreferencesTableControlCell> ZvReminderDueDateEditViewController::_makeSwitchRow(const std::string& title,
                                                                                     const Ref<Switch>& control)
{
    const auto cell = make<PreferencesTableControlCell>();
    cell->textLabel()->setText(title);
    cell->setControl(control);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

// Colors a row when it is built. _updateEnabledState recolors rows already on screen, so the rule
// for gray text must stay the same in both.
void ZvReminderDueDateEditViewController::_styleRow(const Ref<TableViewCell>& cell, int row) const
{
    const auto& provider = styleProvider();
    std::vector<Ref<Label>> texts{cell->textLabel()};
    // Not every cell style has a detail label, so it joins the list only if it exists.
    if (const auto value = cell->detailTextLabel())
        texts.push_back(value);

    if (const auto font = styleOf(provider, &ZvStyleProvider::defaultTextFont)) {
        for (const auto& label : texts)
            label->setFont(*font);
    }
    styleAsRowLabel(cell->textLabel(), provider);
    // Without a due date the due and all-day rows turn gray. The first row keeps its normal color,
    // because its switch is what brings the others back.
    if (!_hasDueDate && row != kHasDueDateRow) {
        for (const auto& label : texts)
            label->setTextColor(Color::lightGray());
    } else if (const auto color = styleOf(provider, &ZvStyleProvider::defaultTextColor)) {
        for (const auto& label : texts)
            label->setTextColor(*color);
    }
    if (const auto color = styleOf(provider, &ZvStyleProvider::defaultHighlightedTextColor)) {
        for (const auto& label : texts)
            label->setHighlightedTextColor(color);
    }
    styleCellBackground(cell, provider);
    // Only the switch rows go clear when the style brings its own background view; the due row
    // keeps the color it has.
    if (row != kDueRow && styleOf(provider, &ZvStyleProvider::cellBackgroundViewClass))
        cell->setBackgroundColor(Color::clear());
}

std::string ZvReminderDueDateEditViewController::_dueText() const
{
    return _isAllDay ? CalStringForDateAndDayOfWeekSystemTime(_dueDate, true) : CalStringForDateAndTime(_dueDate);
}

void ZvReminderDueDateEditViewController::_updateDueText()
{
    if (!_container)
        return;
    // The table returns no cell for a row that is off screen. Nothing is lost then, as _cellForRow
    // reads the text afresh when it builds the row.
    if (const auto cell = _container->tableView()->cellForRowAtIndexPath({0, kDueRow}))
        cell->detailTextLabel()->setText(_dueText());
}

void ZvReminderDueDateEditViewController::_updateEnabledState()
{
    // This comes before the container check because the switch exists from construction on.
    _allDaySwitch->setEnabled(_hasDueDate);
    if (!_container)
        return;
    const Color color =
        _hasDueDate ? styleOf(styleProvider(), &ZvStyleProvider::defaultTextColor).value_or(Color::defaultText())
                    : Color::lightGray();
    for (const int row : {kDueRow, kAllDayRow}) {
        const auto cell = _container->tableView()->cellForRowAtIndexPath({0, row});
        // The all-day row may be left out of the table, and either row may be off screen.
        if (!cell)
            continue;
        cell->textLabel()->setTextColor(color);
        if (row == kDueRow)
            cell->detailTextLabel()->setTextColor(color);
    }
}

} // namespace vesprane
