#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/controls/DatePicker.h"
#include "platform/toolkit/tables/TableView.h"
#include "vesprane/core/Prelude.h"

namespace toolkit {
class TableViewController;
}

namespace vesprane {

class ZvPickerTableView;

/// Hears of a date that changed without a wheel being turned.
class ZvPickerTableViewDelegate {
public:
    /// A double tap has made the minute steps coarser, which has moved the picker's date.
    virtual void pickerTableViewDidChangeDatePickerInterval(const Ref<ZvPickerTableView>& view) = 0;

protected:
    ~ZvPickerTableViewDelegate() = default;
};

/// Switches a picker between steps of one and five minutes, as a double tap on it does, and rounds its date to the
/// nearest five. Answers whether the date moved.
bool toggleMinuteInterval(const Ref<DatePicker>& picker);

/// A table with a date picker that is pinned under it, or that rises in place of the keyboard.
class ZvPickerTableView : public View {
public:
    /// Takes the controller's table; without one, makes a grouped table that keeps clear of the keyboard.
    explicit ZvPickerTableView(const Rect& frame = {}, const Ref<TableViewController>& controller = nullptr);

    const Ref<DatePicker>& datePicker() const { return _datePicker; }
    const Ref<TableView>& tableView() const { return _tableView; }

    Ref<ZvPickerTableViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<ZvPickerTableViewDelegate> delegate) { _delegate = std::move(delegate); }

    bool showsDatePicker() const { return _showsDatePicker; }
    void setShowsDatePicker(bool shows) { setShowsDatePickerAnimated(shows, false); }
    void setShowsDatePickerAnimated(bool shows, bool animated);

    /// Whether the picker is this view's input view rather than its subview.
    bool usesKeyboard() const { return _usesKeyboard; }
    void setUsesKeyboard(bool usesKeyboard);

    bool usesBlackDatePicker() const { return _datePicker->usesDarkAppearance(); }
    void setUsesBlackDatePicker(bool black) { _datePicker->setUsesDarkAppearance(black); }

    float heightWithDatePickerAndTableHeight(float tableHeight) const { return tableHeight + _heightForDatePicker(); }

    bool canBecomeFirstResponder() const override { return _usesKeyboard && _showsDatePicker; }
    Ref<View> inputView() const override;
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

private:
    float _heightForDatePicker() const;
    Rect _frameForDatePicker() const;
    void _placeDatePicker();
    void _updateTableContentInset();
    void _updateTableContentInsetForKeyboard(const Notification& notification);
    void _datePickerDoubleTapped();

    Ref<DatePicker> _datePicker;
    Ref<TableView> _tableView;
    bool _showsDatePicker = true;
    bool _usesKeyboard = false;
    Weak<ZvPickerTableViewDelegate> _delegate;
    std::vector<Subscription> _keyboardObservations;
};

} // namespace vesprane
