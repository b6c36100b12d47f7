/*
 * Lets the user choose between no end and an end day, in a table that gains a third row with a
 * date picker while an end is set. Row taps and outside callers both go through
 * `setRepeatEndDate`, which updates the picker, the row set and the checks together. The wheel
 * writes `_repeatEndDate` directly through `datePickerChanged`. Row count and checks are derived
 * from `_repeatEndDate`, so it has to change before the table is told of any change in its rows.
 */
#include "vesprane/editor/pages/ZvRecurrenceEndEditItemViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/tallix/dates/ZvCalendarDate.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/navigation/PopoverController.h"
#include "platform/toolkit/views/Application.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/editor/EditorStyle.h"

namespace vesprane {

namespace {

constexpr int kNeverRow = 0;
constexpr int kUntilRow = 1;
constexpr int kPickerRow = 2;
constexpr float kPortraitSectionGap = 10;
constexpr float kLandscapeSectionGap = 5;

} // namespace

ZvRecurrenceEndEditItemViewController::ZvRecurrenceEndEditItemViewController(const Rect& frame,
                                                                             const Ref<ZvStyleProvider>& styleProvider)
    : ZvEditItemViewController(frame, styleProvider), _picker(make<DatePicker>())
{
    setTitle(localized("END_REPEAT_NAV_TITLE", kEventEditingTable));
    _picker->setDatePickerMode(DatePickerMode::Date);
    _picker->addTargetActionForControlEvents(this, &ZvRecurrenceEndEditItemViewController::datePickerChanged,
                                             ControlEvent::ValueChanged);
}

void ZvRecurrenceEndEditItemViewController::loadView()
{
    _table = loadGroupedTable(this);
    // The page scrolls in landscape only. This covers the orientation at loading time, and the
    // rotation callback covers later ones.
    _table->setScrollEnabled(isLandscape(Application::shared().statusBarOrientation()));
    _pickerCell = makePickerCell(_picker);
    styleCellBackground(_pickerCell, styleProvider());
}

void ZvRecurrenceEndEditItemViewController::viewDidLoad()
{
    ZvEditItemViewController::viewDidLoad();
    // Subscribed once the view is loaded, because the handler needs the `_table` that `loadView`
    // creates.
    _localeObservation = NotificationCenter::defaultCenter().addObserver(
        CalLocaleChangedNotification, weakly(this, [this] { _table->reloadData(); }));
}

void ZvRecurrenceEndEditItemViewController::setRepeatEndDate(std::optional<Date> date)
{
    // Stored before the table is touched: the table checks its row count on an insert or delete,
    // and by then the answer must already be 3 or 2.
    const bool hadEnd = std::exchange(_repeatEndDate, date).has_value();
    if (date)
        _lastEndDate = date;
    updatePicker();
    // Moving from one day to another keeps the same rows, so only the picker changes. Before
    // loading there is no table, and the first load reads the stored value.
    if (!_table || hadEnd == date.has_value())
        return;

    const std::vector<IndexPath> pickerRow{{0, kPickerRow}};
    if (date)
        _table->insertRowsAtIndexPathsWithRowAnimation(pickerRow, TableViewRowAnimation::Fade);
    else
        _table->deleteRowsAtIndexPathsWithRowAnimation(pickerRow, TableViewRowAnimation::Fade);
    // Inserting or deleting the picker row does not rebuild the two choice rows, so the check is
    // moved between them here.
    for (const int row : {kNeverRow, kUntilRow})
        _markChoice(_table->cellForRowAtIndexPath({0, row}), row);
    // The content has just become taller or shorter by the picker row.
    if (const auto popover = popoverController())
        popover->setNeedsResize();
}

void ZvRecurrenceEndEditItemViewController::setMinimumEndDate(std::optional<Date> date)
{
    if (date)
        _picker->setMinimumDate(date);
}

void ZvRecurrenceEndEditItemViewController::updatePicker()
{
    // With no end the picker keeps its old date, as it has no way to show Never.
    if (_repeatEndDate)
        _picker->setDate(*_repeatEndDate);
}

// Whatever time the picker carries, 5 March becomes the end of 5 March, so an occurrence later
// that day still falls before the end. `setRepeatEndDate` is not needed here, since the picker
// already shows the day and the rows stay the same.
void ZvRecurrenceEndEditItemViewController::datePickerChanged()
{
    // A wheel may come to rest after the user has chosen Never.
    if (_repeatEndDate)
        _repeatEndDate = _lastEndDate =
            ZvCalendarDate(_picker->date(), TimeZone::system()).calendarDateForEndOfDay().date();
}

void ZvRecurrenceEndEditItemViewController::_markChoice(const Ref<TableViewCell>& cell, int row) const
{
    const bool checked = row == (_repeatEndDate ? kUntilRow : kNeverRow);
    setCellChecked(cell, checked);
    if (cell && checked && row == kUntilRow)
        cell->textLabel()->setTextColor(CalendarAppTintColor());
}

int ZvRecurrenceEndEditItemViewController::tableViewNumberOfRowsInSection(const Ref<TableView>&, int)
{
    return _repeatEndDate ? kPickerRow + 1 : kPickerRow;
}

Ref<TableViewCell> ZvRecurrenceEndEditItemViewController::tableViewCellForRowAtIndexPath(const Ref<TableView>&,
                                                                                         IndexPath indexPath)
{
    // One cell is kept for the life of the page, so the picker inside it survives every reload.
    if (indexPath.row == kPickerRow)
        return _pickerCell;

    const auto cell = makeChoiceCell(indexPath.row == kNeverRow ? localized("NEVER", kGeneralTable)
                                                                : localized("REPEAT_UNTIL", kEventEditingTable),
                                     styleProvider());
    _markChoice(cell, indexPath.row);
    styleAsRowLabel(cell->textLabel(), styleProvider());
    return cell;
}

std::optional<float>
ZvRecurrenceEndEditItemViewController::tableViewHeightForRowAtIndexPath(const Ref<TableView>& tableView,
                                                                        IndexPath indexPath)
{
    if (indexPath.row != kPickerRow)
        return std::nullopt;
    // Measured at the table's present width, so a reload after rotation gives the height for the
    // new width.
    return _picker->sizeThatFits({tableView->bounds().width, kUnlimitedRoom.height}).height;
}

std::optional<IndexPath> ZvRecurrenceEndEditItemViewController::tableViewWillSelectRowAtIndexPath(const Ref<TableView>&,
                                                                                                  IndexPath indexPath)
{
    // Refusing the picker row here keeps it away from `tableViewDidSelectRowAtIndexPath`, which
    // would treat it like the until row.
    return indexPath.row == kPickerRow ? std::nullopt : std::optional(indexPath);
}

void ZvRecurrenceEndEditItemViewController::tableViewDidSelectRowAtIndexPath(const Ref<TableView>& tableView,
                                                                             IndexPath indexPath)
{
    tableView->deselectRowAtIndexPathAnimated(indexPath, true);
    // Tapping the until row while an end is set changes nothing. Otherwise the last end is
    // offered, then the initial date, and if both are empty the page stays on Never.
    if (indexPath.row == kNeverRow)
        setRepeatEndDate(std::nullopt);
    else if (!_repeatEndDate)
        setRepeatEndDate(_lastEndDate ? _lastEndDate : _bestInitialDate);
}

void ZvRecurrenceEndEditItemViewController::willAnimateRotationToInterfaceOrientationDuration(
    InterfaceOrientation orientation, double)
{
    const float gap = isLandscape(orientation) ? kLandscapeSectionGap : kPortraitSectionGap;
    _table->setScrollEnabled(isLandscape(orientation));
    _table->setSectionHeaderHeight(gap);
    _table->setSectionFooterHeight(gap);
    // The reload makes the table ask again for the picker's height and apply the new gaps.
    _table->reloadData();
}

bool ZvRecurrenceEndEditItemViewController::fitsPopoverWhenKeyboardActive()
{
    return isPortrait(Application::shared().statusBarOrientation());
}

} // namespace vesprane
