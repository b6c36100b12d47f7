/*
 * Edits a start and an end through one date picker, which belongs to whichever of the two rows is
 * selected. A turn of the picker goes into the edited dates and from there to the rows; a setter
 * or a change of row goes the other way and sets the picker as well. All values can be set before
 * the view loads, since the updates of rows and picker do nothing until the content view exists,
 * and viewDidLoad then brings both up to date. The all-day switch also adds or removes the time
 * zone's row, so the data and the table must change together.
 */
#include "vesprane/editor/pages/ZvEventDateEditItemViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/Errors.h"
#include "platform/tallix/dates/CalendarTimeZone.h"
#include "platform/toolkit/navigation/NavigationController.h"
#include "platform/toolkit/navigation/NavigationItem.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/ValidationAlert.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/Today.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr int kMinuteInterval = 5;
constexpr float kHeaderHeight = 35;
constexpr float kHeaderHeightWithTimeZone = 12;
constexpr float kOffsetWhenAllDay = 35;
constexpr float kOffsetWhenTimed = 10;

bool isUpright()
{
    return isPortrait(Application::shared().statusBarOrientation());
}

} // namespace

// The rows get this page as their shortener, which is how shortenCell comes to be called. The
// default start and end are derived from the present moment and read in the calendar's time zone.
ZvEventDateEditItemViewController::ZvEventDateEditItemViewController(const Rect& frame)
    : ZvEditItemViewController(frame), _rows(this)
{
    setTitle(navigationTitle());
    const auto [start, end] = CalGetDefaultStartAndEndTimeForDate(CalNowDate());
    _dates = EditedDates::between(start, end, calendarTimeZone(), false);
    _rows.allDaySwitch->addTargetActionForControlEvents(
        this, [this] { setAllDay(_rows.allDaySwitch->isOn()); }, ControlEvent::ValueChanged);
    // Off the tablet the time zone picker comes up as a sheet and is not pushed, so its row has no
    // accessory.
    if (!isTablet())
        _rows.timeZone->setAccessoryType(TableViewCellAccessoryType::None);
}

std::string ZvEventDateEditItemViewController::navigationTitle()
{
    return localized("DATE_DETAIL_NAV_TITLE", kEventEditingTable);
}

void ZvEventDateEditItemViewController::loadView()
{
    _contentView = make<ZvPickerTableView>(initialFrame());
    _contentView->setTintColor(CalendarAppTintColor());
    _contentView->setDelegate(this);
    _contentView->datePicker()->setMinuteInterval(kMinuteInterval);
    _contentView->datePicker()->addTargetActionForControlEvents(
        this, &ZvEventDateEditItemViewController::datePickerChanged, ControlEvent::ValueChanged);
    _contentView->tableView()->setDataSource(this);
    _contentView->tableView()->setDelegate(this);
    // Held upright the table stands still. In landscape it can scroll, and the rotation handler
    // keeps this in step.
    _contentView->tableView()->setScrollEnabled(!isUpright());
    setView(_contentView);
    _contentView->layoutIfNeeded();
}

void ZvEventDateEditItemViewController::viewDidLoad()
{
    ZvEditItemViewController::viewDidLoad();
    // _reload uses the content view without a check, so it is first called here, and the locale
    // observer is added only after it.
    _reload();
    _updatePicker(false);
    _localeObservation = NotificationCenter::defaultCenter().addObserver(
        CalLocaleChangedNotification, weakly(this, &ZvEventDateEditItemViewController::_reload));
}

void ZvEventDateEditItemViewController::willAnimateRotationToInterfaceOrientationDuration(
    InterfaceOrientation orientation, double)
{
    _contentView->tableView()->setScrollEnabled(isLandscape(orientation));
}

bool ZvEventDateEditItemViewController::fitsPopoverWhenKeyboardActive()
{
    return isUpright();
}

bool ZvEventDateEditItemViewController::prepareValueForCommitAllowingAlert(bool allowsAlert)
{
    // Inverted dates hold the page open whether or not an alert is allowed; the flag only decides
    // if the user is told.
    if (_dates.endsBeforeStart() && allowsAlert)
        PresentValidationAlert(ZvError(ZvErrorCode::DatesInverted));
    return !_dates.endsBeforeStart();
}

// The values

void ZvEventDateEditItemViewController::setStartDate(DateComponents date)
{
    // Dates are kept as wall-clock times and the zone separately, so a zone that came with the
    // components is dropped. Unlike a turn of the picker, this leaves the end where it is.
    date.timeZone.reset();
    _dates.start = std::move(date);
    _updateRows();
    _updatePicker(false);
}

void ZvEventDateEditItemViewController::setEndDate(DateComponents date)
{
    date.timeZone.reset();
    _dates.end = std::move(date);
    _updateRows();
    _updatePicker(false);
}

// The start and end keep their wall-clock times: 9:00 stays 9:00 in the new zone. The picker
// therefore needs no update.
void ZvEventDateEditItemViewController::setTimeZone(std::optional<TimeZone> zone)
{
    _timeZone = std::move(zone);
    _updateRows();
}

void ZvEventDateEditItemViewController::setAllDay(bool allDay)
{
    if (allDay == _dates.allDay)
        return;
    // Before the view exists only the flag is stored: dates, zone and rows stay as they were
    // given.
    if (!_contentView) {
        _dates.allDay = allDay;
        return;
    }

    _dates.setAllDay(allDay);
    // A return to timed dates starts from the calendar's zone, not from the zone chosen earlier.
    // It is set before _updateRows, which displays it.
    if (!allDay)
        _timeZone = calendarTimeZone();
    _updateRows();
    _updatePicker(true);
    // Without a time zone the number of rows does not depend on the all-day state, and the table
    // needs no change.
    if (!_showsTimeZone)
        return;

    const auto& table = _contentView->tableView();
    // Counted after the change, and the time zone's row is the last one. With the switch shown,
    // all-day leaves 3 cells, so the row to delete was number 3; back to timed there are 4, and
    // the one to insert is 4 - 1 = 3.
    const int rows = static_cast<int>(_cells().size());
    if (allDay)
        table->deleteRowsAtIndexPathsWithRowAnimation({{0, rows}}, TableViewRowAnimation::Fade);
    else
        table->insertRowsAtIndexPathsWithRowAnimation({{0, rows - 1}}, TableViewRowAnimation::Fade);
    // A table that cannot be scrolled takes the offset as it is: the rows move up under the bar to make room for the
    // picker. One that can be scrolled keeps within its content.
    const Point offset{0, allDay ? kOffsetWhenAllDay : kOffsetWhenTimed};
    table->setContentOffset(table->isScrollEnabled() ? table->clampedContentOffset(offset) : offset);
}

void ZvEventDateEditItemViewController::datePickerChanged()
{
    const DateComponents picked = wallClockOfPickerDate(_contentView->datePicker()->date());
    // While the dates are in order, a new start goes through moveStartTo, which may adjust the end
    // as well. If the end was already before the start, only the start changes, so that the user
    // can repair the order: with 10:00 to 9:00, picking 8:00 gives 8:00 to 9:00.
    if (_editsStart && !_endWasBeforeStart)
        _dates.moveStartTo(picked);
    else
        (_editsStart ? _dates.start : _dates.end) = picked;
    _updateRows();
}

void ZvEventDateEditItemViewController::_updatePicker(bool animated)
{
    if (!_contentView)
        return;
    // Noted when the picker is set and not on each turn, so one stretch of editing keeps to one
    // rule even after the dates come into order. It is not renewed while the end is edited, as
    // only changes of the start read it.
    if (_editsStart)
        _endWasBeforeStart = _dates.endsBeforeStart();
    const auto& picker = _contentView->datePicker();
    // The mode is set before the date, so that the picker already shows the right parts when the
    // date arrives.
    picker->setDatePickerMode(_dates.allDay ? DatePickerMode::Date : DatePickerMode::DateAndTime);
    picker->setDateAnimated(pickerDateFor(_editsStart ? _dates.start : _dates.end), animated);
}

// The rows

std::vector<Ref<TableViewCell>> ZvEventDateEditItemViewController::_cells() const
{
    std::vector<Ref<TableViewCell>> cells{_rows.start, _rows.end};
    if (_showsAllDaySwitch)
        cells.emplace_back(_rows.allDay);
    if (_showsTimeZoneRow())
        cells.push_back(_rows.timeZone);
    return cells;
}

void ZvEventDateEditItemViewController::_reload()
{
    _updateRows();
    _contentView->tableView()->reloadData();
    // A reload drops the selection, yet the selected row is what shows which date the picker
    // edits.
    _reselectRow();
}

void ZvEventDateEditItemViewController::_reselectRow()
{
    _contentView->tableView()->selectRowAtIndexPathAnimatedScrollPosition(IndexPath{0, _editsStart ? 0 : 1}, false,
                                                                          TableViewScrollPosition::None);
}

void ZvEventDateEditItemViewController::_updateRows()
{
    if (!_contentView)
        return;
    _rows.show(_dates, _usesShortDates);
    if (_showsTimeZoneRow())
        _rows.showTimeZone(_timeZone);
    // Inverted dates turn both rows red; otherwise each gets its own value colour back.
    for (const auto& cell : {_rows.start, _rows.end})
        cell->twoPartTextLabel()->setTextColor(_dates.endsBeforeStart() ? Color::systemRed() : cell->valueColor());
    _updateRowHeights();
}

std::pair<float, float> ZvEventDateEditItemViewController::_measureDateRows(const Ref<TableView>& tableView)
{
    return _rows.dateRowHeights(tableView->bounds().width, tableView->rowHeight());
}

void ZvEventDateEditItemViewController::_updateRowHeights()
{
    // A date that goes onto two lines, or back onto one, changes the height of its row. While rows come or go the
    // table measures them anyway.
    const auto& table = _contentView->tableView();
    // Nothing is done before the table has asked for heights, while its row count differs from the
    // cells, or when the heights are as before. The middle test matters in setAllDay, where the
    // rows are updated before the table hears of the new count.
    if (!_dateRowHeights || table->numberOfRowsInSection(0) != static_cast<int>(_cells().size()) ||
        _measureDateRows(table) == *_dateRowHeights)
        return;
    // An empty pair of updates makes the table ask for the heights again without reloading its
    // cells.
    table->beginUpdates();
    table->endUpdates();
}

float ZvEventDateEditItemViewController::_rowHeight(const Ref<TableView>& tableView, const Ref<TableViewCell>& cell)
{
    if (cell != _rows.start && cell != _rows.end)
        return tableView->rowHeight();
    // Remembers what the table is being told, so that _updateRowHeights can later see whether it
    // has become outdated.
    _dateRowHeights = _measureDateRows(tableView);
    return cell == _rows.start ? _dateRowHeights->first : _dateRowHeights->second;
}

void ZvEventDateEditItemViewController::shortenCell(const Ref<TableViewCell>&)
{
    // Only the first call does anything: several cells may ask in one layout, and another update
    // each time could go round in circles. Once short, the dates stay short for the life of the
    // page.
    if (!std::exchange(_usesShortDates, true))
        _updateRows();
}

int ZvEventDateEditItemViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    return static_cast<int>(_cells().size());
}

Ref<TableViewCell> ZvEventDateEditItemViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>&,
                                                                                     IndexPath indexPath)
{
    return _cells().at(indexPath.row);
}

bool ZvEventDateEditItemViewController::tableViewWantsHeaderForSection(const Ref<TableView>&, int)
{
    return isTablet() || isUpright();
}

// Off the tablet the header has a fixed height, smaller when the time zone adds a row. On the
// tablet it centres the rows: four rows of 44 and one point for each of the three gaps make 179,
// so a room of 399 gives (399 - 179) / 2 = 110. Rows taller than the room give 0.
float ZvEventDateEditItemViewController::tableViewHeightForHeaderInSection(const Ref<TableView>& tableView, int)
{
    if (!isTablet())
        return _showsTimeZoneRow() ? kHeaderHeightWithTimeZone : kHeaderHeight;

    const std::vector<Ref<TableViewCell>> cells = _cells();
    float rowsHeight = static_cast<float>(cells.size()) - 1;
    for (const auto& cell : cells)
        rowsHeight += _rowHeight(tableView, cell);
    const float room = tableView->bounds().insetBy(tableView->contentInset()).height;
    return std::max(0.f, CalRoundToScreenScale((room - rowsHeight) / 2));
}

std::optional<float>
ZvEventDateEditItemViewController::tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                    IndexPath indexPath)
{
    return _rowHeight(tableView, _cells().at(indexPath.row));
}

std::optional<IndexPath> ZvEventDateEditItemViewController::tableViewWillSelectRowAtIndexPath(const Ref<TableView>&,
                                                                                              IndexPath indexPath)
{
    // The all-day row only carries a switch, so a tap on it selects the date being edited again.
    return _cells().at(indexPath.row) == _rows.allDay ? IndexPath{0, _editsStart ? 0 : 1} : indexPath;
}

void ZvEventDateEditItemViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>&, IndexPath indexPath)
{
    const auto cell = _cells().at(indexPath.row);
    if (cell == _rows.timeZone) {
        _openTimeZonePicker();
        // The time zone's row never stays selected, since the picker below still edits the start
        // or the end.
        _reselectRow();
    } else {
        // The all-day row was turned away before this point, so a row that is not the start is the
        // end.
        _editsStart = cell == _rows.start;
        _updatePicker(true);
    }
}

// The time zone

void ZvEventDateEditItemViewController::_openTimeZonePicker()
{
    // Pushing needs a tablet and a navigation controller; in all other cases the picker comes up
    // in a sheet of its own.
    const auto navigation = isTablet() ? navigationController() : nullptr;
    const auto picker =
        make<ZvTimeZoneViewController>(navigation ? TimeZoneChooserStyle::Pushed : TimeZoneChooserStyle::Modal);
    picker->setTimeZone(_timeZone);
    picker->setDelegate(this);
    if (navigation) {
        navigation->pushViewControllerAnimated(picker, true);
        return;
    }

    // On its own the picker has no way out but a choice.
    const auto cancel = [this, weakPicker = Weak(picker)] { timeZoneViewControllerDidCancel(weakPicker.lock()); };
    picker->navigationItem()->setLeftBarButtonItem(
        make<BarButtonItem>(BarButtonSystemItem::Cancel, weakly(this, cancel)));
    const auto sheet = make<NavigationController>(picker);
    sheet->setModalPresentationStyle(ModalPresentationStyle::CurrentContext);
    sheet->view()->setTintColor(CalendarAppTintColor());
    presentViewControllerAnimatedCompletion(sheet, true);
}

void ZvEventDateEditItemViewController::timeZoneViewControllerDidSelectTimeZone(
    const Ref<ZvTimeZoneViewController>& picker, const TimeZone& timeZone)
{
    // The choice is stored first, then the picker closes along the same path as a cancel.
    setTimeZone(timeZone);
    timeZoneViewControllerDidCancel(picker);
}

void ZvEventDateEditItemViewController::timeZoneViewControllerDidCancel(const Ref<ZvTimeZoneViewController>& picker)
{
    // The style given when the picker was made tells how it was shown, and so how it has to be
    // closed.
    if (picker->chooserStyle() == TimeZoneChooserStyle::Modal)
        picker->dismissViewControllerAnimatedCompletion(true);
    else if (const auto navigation = navigationController())
        navigation->popToViewControllerAnimated(this, true);
}

} // namespace vesprane
