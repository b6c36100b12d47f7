/*
 * Shows a table with a date picker that covers its lower end, and insets the table's content so
 * that the last rows can scroll clear of it. The picker is either a subview pinned to the bottom
 * edge or, in keyboard mode, the input view that appears when this view becomes first responder.
 * Two flags, for shown and for keyboard mode, determine the picker's frame, and the pinned
 * picker's frame determines the inset. So a setter changes its flag first, and placement follows.
 */
#include "vesprane/core/cells/ZvPickerTableView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/dates/Calendar.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/input/TapGestureRecognizer.h"
#include "platform/toolkit/tables/TableViewController.h"
#include "platform/toolkit/views/Application.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr int kCoarseMinuteInterval = 5;
constexpr float kPickerHeight = 216;
constexpr float kLowPickerHeight = 162;
constexpr float kInputViewWidth = 320;
constexpr double kSlideDuration = 0.3;

} // namespace

bool toggleMinuteInterval(const Ref<DatePicker>& picker)
{
    if (picker->minuteInterval() == kCoarseMinuteInterval) {
        picker->setMinuteInterval(1);
        return false;
    }
    picker->setMinuteInterval(kCoarseMinuteInterval);

    // Adding the difference, unlike rebuilding the date, stays in the right one of two repeated hours.
    const Date before = picker->date();
    const int minute = Calendar::current().componentsFromDate(CalendarUnit::Minute, before).minute;
    // Rounds to the nearest multiple of 5: 37 gives 39 / 5 * 5 = 35 and 38 gives 40. From 58 it
    // gives 60, and adding the 2 minutes runs into the next hour.
    const int rounded = (minute + kCoarseMinuteInterval / 2) / kCoarseMinuteInterval * kCoarseMinuteInterval;
    picker->setDate(before + (rounded - minute) * kSecondsPerMinute);
    // True only if the date moved: at minute 35 the interval changes but the date does not.
    return picker->date() != before;
}

ZvPickerTableView::ZvPickerTableView(const Rect& frame, const Ref<TableViewController>& controller)
    : View(frame), _tableView(controller ? controller->tableView() : make<TableView>(Rect(), TableViewStyle::Grouped))
{
    setAutoresizingMask(Autoresizing::FlexibleSize);
    _datePicker = make<DatePicker>(_frameForDatePicker());
    addSubview(_tableView);
    // Added after the table, so that the picker lies over it.
    addSubview(_datePicker);

    const auto doubleTap = make<TapGestureRecognizer>(weakly(this, &ZvPickerTableView::_datePickerDoubleTapped));
    doubleTap->setNumberOfTapsRequired(2);
    _datePicker->addGestureRecognizer(doubleTap);

    // Only a table made here takes its inset from keyboard notifications; one that belongs to a
    // controller is left out.
    if (!controller) {
        for (const char* name : {KeyboardWillShowNotification, KeyboardWillHideNotification}) {
            _keyboardObservations.push_back(NotificationCenter::defaultCenter().addObserver(
                name, weakly(this, &ZvPickerTableView::_updateTableContentInsetForKeyboard)));
        }
    }
}

void ZvPickerTableView::setShowsDatePickerAnimated(bool shows, bool animated)
{
    if (std::exchange(_showsDatePicker, shows) == shows)
        return;
    // In keyboard mode, being first responder is what shows the picker, so the animated argument
    // plays no part.
    if (_usesKeyboard) {
        if (shows)
            becomeFirstResponder();
        else
            resignFirstResponder();
        return;
    }

    // Goes in before the move, so that the picker can be seen sliding up from its place below the
    // edge.
    if (shows)
        addSubview(_datePicker);
    const auto removeIfHidden = [this](bool finished) {
        // Reads the flags when the slide ends, not when it starts: a picker shown again in the
        // meantime, or handed to the keyboard, must not be removed.
        if (finished && !_showsDatePicker && !_usesKeyboard)
            _datePicker->removeFromSuperview();
    };
    if (animated) {
        animateWithDuration(
            kSlideDuration, [this] { _placeDatePicker(); }, weakly(this, removeIfHidden));
    } else {
        _placeDatePicker();
        removeIfHidden(true);
    }
}

void ZvPickerTableView::setUsesKeyboard(bool usesKeyboard)
{
    if (std::exchange(_usesKeyboard, usesKeyboard) == usesKeyboard)
        return;
    if (!usesKeyboard) {
        resignFirstResponder();
        addSubview(_datePicker);
        _placeDatePicker();
        return;
    }
    // Has to come before the placing, which in keyboard mode sets the frame only of a picker
    // without a superview.
    _datePicker->removeFromSuperview();
    _placeDatePicker();
    if (_showsDatePicker)
        becomeFirstResponder();
    else
        _tableView->setContentInset({});
}

Ref<View> ZvPickerTableView::inputView() const
{
    return _usesKeyboard ? _datePicker : nullptr;
}

Size ZvPickerTableView::sizeThatFits(Size size) const
{
    const Size table = _tableView->sizeThatFits(size);
    const Size picker = _datePicker->sizeThatFits(size);
    return {std::max(table.width, picker.width), table.height + picker.height};
}

void ZvPickerTableView::layoutSubviews()
{
    // The table goes first, because the inset is worked out from its lower edge.
    _tableView->setFrame(bounds());
    _placeDatePicker();
    // A popover's width changes after its table has measured the rows.
    if (isTablet()) {
        // An empty update makes the table ask for its row heights again.
        _tableView->beginUpdates();
        _tableView->endUpdates();
    }
}

float ZvPickerTableView::_heightForDatePicker() const
{
    // The low height is for a pinned picker on a device that is not a tablet and not in portrait.
    const bool hasRoom = _usesKeyboard || isTablet() || isPortrait(Application::shared().statusBarOrientation());
    return hasRoom ? kPickerHeight : kLowPickerHeight;
}

Rect ZvPickerTableView::_frameForDatePicker() const
{
    const float height = _heightForDatePicker();
    if (_usesKeyboard)
        return {0, 0, kInputViewWidth, height};
    // In a view 480 high, a picker of 216 starts at 264 when shown and at 480, just below the
    // edge, when hidden.
    return {0, bounds().height - (_showsDatePicker ? height : 0), bounds().width, height};
}

void ZvPickerTableView::_placeDatePicker()
{
    // While it stands in for the keyboard, the window places it.
    if (!_usesKeyboard || !_datePicker->superview())
        _datePicker->setFrame(_frameForDatePicker());
    _updateTableContentInset();
}

void ZvPickerTableView::_updateTableContentInset()
{
    // With the table ending at 480, a shown picker at 264 gives an inset of 216 and a hidden one
    // at 480 gives 0.
    if (!_usesKeyboard)
        _tableView->setContentInset({.bottom = std::max(0.f, _tableView->frame().maxY() - _datePicker->frame().y)});
}

void ZvPickerTableView::_updateTableContentInsetForKeyboard(const Notification& notification)
{
    const Rect keyboard = _tableView->convertRectFromView(keyboardEndFrame(notification), nullptr);
    // Counts only the part of the keyboard that lies over the table, so one that has moved off the
    // table gives 0.
    const float covered = keyboard.intersection(_tableView->bounds()).height;
    _tableView->setContentInset({.bottom = covered});
    // A pinned picker still covers the table's end when the keyboard has gone.
    if (covered == 0)
        _updateTableContentInset();
}

void ZvPickerTableView::_datePickerDoubleTapped()
{
    // The delegate hears of a toggle only when it moved the date, so going back to single minutes
    // is not reported.
    if (!toggleMinuteInterval(_datePicker))
        return;
    if (const auto listener = delegate())
        listener->pickerTableViewDidChangeDatePickerInterval(this);
}

} // namespace vesprane
