#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/foundation/dates/TimeZone.h"
#include "platform/graphics/Font.h"
#include "platform/toolkit/controls/Control.h"

namespace toolkit {

class DateWheels;
class PickerWheel;

enum class DatePickerMode { Date = 1, DateAndTime = 2 };

/// Wheels for choosing a day, or a day and a time, in the order, words and clock of the current locale. When a wheel
/// that the person has turned settles on another date it sends `ValueChanged`; nothing set from code does.
class DatePicker final : public Control {
public:
    /// It starts at the present, with date and time. A frame without a size gets the fitting one, 320 by 216.
    explicit DatePicker(const Rect& frame = {});
    ~DatePicker() override;

    DatePickerMode datePickerMode() const { return _mode; }
    void setDatePickerMode(DatePickerMode mode);

    /// As it was set or chosen. Choosing only a day keeps the time of day; choosing a time drops the seconds.
    Date date() const { return _date; }
    void setDate(Date date) { setDateAnimated(date, false); }
    void setDateAnimated(Date date, bool animated);

    /// An earlier date, set or chosen, becomes this one.
    const std::optional<Date>& minimumDate() const { return _minimumDate; }
    void setMinimumDate(std::optional<Date> date);

    /// The step of the minute wheel, a divisor of 60. It leaves the date alone: the wheel shows the step before it.
    int minuteInterval() const { return _minuteInterval; }
    void setMinuteInterval(int minutes);

    /// The zone whose wall clock the wheels show; without one, the system's.
    const std::optional<TimeZone>& timeZone() const { return _timeZone; }
    void setTimeZone(std::optional<TimeZone> timeZone);

    /// Light text on a dark ground.
    bool usesDarkAppearance() const { return _dark; }
    void setUsesDarkAppearance(bool dark);

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits({}); }
    void layoutSubviews() override;

private:
    void stateDidChange() override;
    void didTap() override {}

    void _applyAppearance();
    /// The next layout builds new ones.
    void _dropWheels();
    void _buildWheels();
    Ref<PickerWheel> _makeWheel(std::size_t index, const Font& font);
    void _showDate(bool animated);
    void _wheelDidSettle();

    DatePickerMode _mode = DatePickerMode::DateAndTime;
    Date _date;
    std::optional<Date> _minimumDate;
    std::optional<TimeZone> _timeZone;
    int _minuteInterval = 1;
    bool _dark = false;
    std::shared_ptr<DateWheels> _model;
    std::vector<Ref<PickerWheel>> _wheels;
    float _builtWidth = 0;
    Ref<View> _band;
    std::vector<Subscription> _observations;
};

} // namespace toolkit
