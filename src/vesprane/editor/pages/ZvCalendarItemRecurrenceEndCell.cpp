/*
 * Neither control gets an action here: the host reaches both through the accessors and attaches
 * its own, while the cell only sets them up and stacks them.
 */
#include "vesprane/editor/pages/ZvCalendarItemRecurrenceEndCell.h"

#include "vesprane/core/Resources.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/Today.h"

namespace vesprane {

namespace {

constexpr float kTopMargin = 10;

} // namespace

ZvCalendarItemRecurrenceEndCell::ZvCalendarItemRecurrenceEndCell()
    : _neverButton(make<Button>()), _datePicker(make<DatePicker>())
{
    _neverButton->setTitleForState(localized("REPEAT_FOREVER", kEventEditingTable), ControlState::Normal);
    _neverButton->setTitleColorForState(CalendarAppTintColor(), ControlState::Normal);
    _datePicker->setDatePickerMode(DatePickerMode::Date);
    contentView()->addSubview(_neverButton);
    contentView()->addSubview(_datePicker);
}

void ZvCalendarItemRecurrenceEndCell::setDate(std::optional<Date> date)
{
    // An absent end is not remembered: the picker takes the present day, and date() cannot tell
    // the two apart afterwards.
    _datePicker->setDate(date.value_or(CalNowDate()));
}

void ZvCalendarItemRecurrenceEndCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    _neverButton->setFrame({0, kTopMargin, bounds().width, _neverButton->sizeThatFits(bounds().size()).height});
    // The picker starts where the button ends, so the button's frame comes first: with a button 30
    // high, the picker's top is 10 + 30 = 40.
    _datePicker->setFrame({{0, _neverButton->frame().maxY()}, _datePicker->sizeThatFits(bounds().size())});
}

} // namespace vesprane
