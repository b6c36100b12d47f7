#pragma once

#include "platform/toolkit/controls/Button.h"
#include "platform/toolkit/controls/DatePicker.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// For a host that edits the end of a repetition within one row: a button to repeat for ever, above a date picker.
class ZvCalendarItemRecurrenceEndCell final : public TableViewCell {
public:
    ZvCalendarItemRecurrenceEndCell();

    const Ref<Button>& neverButton() const { return _neverButton; }
    const Ref<DatePicker>& datePicker() const { return _datePicker; }
    Date date() const { return _datePicker->date(); }
    /// Nothing shows the present day.
    void setDate(std::optional<Date> date);

    void layoutSubviews() override;

private:
    const Ref<Button> _neverButton;
    const Ref<DatePicker> _datePicker;
};

} // namespace vesprane
