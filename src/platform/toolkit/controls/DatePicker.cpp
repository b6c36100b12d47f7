/*
 * Shows a date as a row of turning wheels and reads the date back once they have come to rest.
 * DateWheels translates between dates and rows, and each PickerWheel shows one of its fields;
 * wheel and field share an index, so the two lists must stay in step. A change of mode, interval,
 * time zone, locale or appearance drops wheels and model together, and the next layout builds them
 * anew for the current width. The date itself lives in the picker, so it outlasts the wheels.
 */
#include "platform/toolkit/controls/DatePicker.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/controls/picker/DateWheels.h"
#include "platform/toolkit/controls/picker/PickerWheel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace toolkit {

namespace {

constexpr Size kFittingSize{320, 216};
constexpr float kLargestFontSize = 21;
constexpr float kSmallestFontSize = 13;
constexpr float kColumnGap = 20;
constexpr float kWideColumnGap = 30;
constexpr float kBandMargin = 9;
constexpr float kTitleMargin = 20;
constexpr float kDisabledAlpha = 0.4f;

using Field = DateWheels::Field;

/// The width of each column's widest title at the largest font size.
std::vector<float> naturalWidths(const DateWheels& model)
{
    std::vector<float> widths;
    for (const Field field : model.fields()) {
        float widest = 0;
        // Only the sample rows are measured, so the result is as good as the model's choice of
        // them.
        for (const int row : model.sampleRows(field))
            widest = std::max(widest, measureText(model.title(field, row), Font::system(kLargestFontSize)).width);
        widths.push_back(widest);
    }
    return widths;
}

TextAlignment alignmentOf(Field field)
{
    // Day and month swap sides in a right-to-left locale; hours and days of the month stay on the
    // right in both directions.
    const bool mirrored = Locale::current().isRightToLeft();
    switch (field) {
    case Field::Day: return mirrored ? TextAlignment::Left : TextAlignment::Right;
    case Field::Month: return mirrored ? TextAlignment::Right : TextAlignment::Left;
    case Field::Hour:
    case Field::DayOfMonth: return TextAlignment::Right;
    default: return TextAlignment::Center;
    }
}

} // namespace

DatePicker::DatePicker(const Rect& frame)
    : Control(frame.size().isEmpty() ? Rect(frame.origin(), kFittingSize) : frame),
      _date(Date::now()),
      _band(make<View>())
{
    _band->setUserInteractionEnabled(false);
    _band->layer()->setCornerRadius(8);
    // The band goes in before any wheel, so that the wheels lie above it.
    addSubview(_band);
    setClipsToBounds(true);
    _applyAppearance();

    for (const char* name : {CurrentLocaleDidChangeNotification, SystemTimeZoneDidChangeNotification}) {
        // Both are read while the wheels are built: the locale for the alignment, the system time
        // zone for the model. Old wheels would go on using the old ones.
        _observations.push_back(
            NotificationCenter::defaultCenter().addObserver(name, weakly(this, &DatePicker::_dropWheels)));
    }
    // Another row is today now.
    _observations.push_back(
        NotificationCenter::defaultCenter().addObserver(SignificantTimeChangeNotification, weakly(this, [this] {
                                                            for (const auto& wheel : _wheels)
                                                                wheel->setNeedsDisplay();
                                                        })));
}

DatePicker::~DatePicker() = default;

void DatePicker::setDatePickerMode(DatePickerMode mode)
{
    if (std::exchange(_mode, mode) != mode)
        _dropWheels();
}

void DatePicker::setDateAnimated(Date date, bool animated)
{
    // Without a minimum the date is compared with itself and stays as it is.
    date = std::max(date, _minimumDate.value_or(date));
    // An owner that hands back the date that it was told must not stop a wheel that is turning again.
    if (std::exchange(_date, date) != date)
        _showDate(animated);
}

void DatePicker::setMinimumDate(std::optional<Date> date)
{
    _minimumDate = date;
    // A minimum later than the date pulls the date up to it, without a ValueChanged. Removing the
    // minimum leaves the date alone.
    _date = std::max(_date, date.value_or(_date));
    _showDate(false);
}

void DatePicker::setMinuteInterval(int minutes)
{
    // 15 divides the hour into four and passes; 7 leaves a remainder and fails.
    require(minutes > 0 && minutes <= 30 && 60 % minutes == 0, "A minute interval divides the hour");
    if (std::exchange(_minuteInterval, minutes) != minutes)
        _dropWheels();
}

void DatePicker::setTimeZone(std::optional<TimeZone> timeZone)
{
    if (std::exchange(_timeZone, timeZone) != timeZone)
        _dropWheels();
}

void DatePicker::setUsesDarkAppearance(bool dark)
{
    if (std::exchange(_dark, dark) == dark)
        return;
    _applyAppearance();
    _dropWheels();
}

Size DatePicker::sizeThatFits(Size) const
{
    return kFittingSize;
}

void DatePicker::layoutSubviews()
{
    // The width decides the font and the columns, so a new width needs new wheels. A new height
    // only stretches the ones there are.
    if (_wheels.empty() || _builtWidth != bounds().width)
        _buildWheels();
    for (const auto& wheel : _wheels)
        wheel->setFrameSize({wheel->frame().width, bounds().height});
    _band->setFrame(Rect::centeredAt(bounds().center(),
                                     {std::max(0.f, bounds().width - 2 * kBandMargin), PickerWheel::kRowHeight}));
}

void DatePicker::stateDidChange()
{
    for (const auto& wheel : _wheels) {
        wheel->setEnabled(isEnabled());
        wheel->setAlpha(isEnabled() ? 1 : kDisabledAlpha);
    }
}

void DatePicker::_applyAppearance()
{
    setBackgroundColor(_dark ? Color::hex(0x1D1E21) : Color::white());
    _band->setBackgroundColor(_dark ? Color::gray(1, 0.12f) : Color::groupedBackground());
}

void DatePicker::_dropWheels()
{
    // The list is emptied before the views are removed, and the model goes with it. _showDate and
    // stateDidChange do nothing until the next layout has built both again.
    for (const auto& wheel : std::exchange(_wheels, {}))
        wheel->removeFromSuperview();
    _model = nullptr;
    setNeedsLayout();
}

void DatePicker::_buildWheels()
{
    for (const auto& wheel : std::exchange(_wheels, {}))
        wheel->removeFromSuperview();
    _model = std::make_shared<DateWheels>(_mode, _minuteInterval, _timeZone.value_or(TimeZone::system()));
    _builtWidth = bounds().width;

    // Long names shrink the font rather than lose letters.
    const std::vector<float> widths = naturalWidths(*_model);
    const float gap = _mode == DatePickerMode::Date ? kWideColumnGap : kColumnGap;
    const float gaps = gap * static_cast<float>(widths.size() - 1);
    const float natural = std::reduce(widths.begin(), widths.end());
    // In date mode at a width of 320, three columns have two gaps of 30, which leaves 320 - 40 -
    // 60 = 220. Titles that need 240 at size 21 give 21 * 220 / 240 = 19.25, hence 19. Rounding
    // down keeps them within the room. Below size 13 the clamp wins, and the titles may take more
    // than their share.
    const float fittingSize = std::floor(kLargestFontSize * (_builtWidth - 2 * kTitleMargin - gaps) / natural);
    const Font font = Font::system(std::clamp(fittingSize, kSmallestFontSize, kLargestFontSize));
    const float shrink = font.pointSize / kLargestFontSize;

    // Titles get a little slack; the outer wheels take the touches out to the edges.
    constexpr float kSlack = 2;
    // Centres the titles and gaps as one block. In the example above the titles shrink to about
    // 217, so the first starts at (320 - 217 - 60) / 2, about 21.
    float titleStart = (_builtWidth - natural * shrink - gaps) / 2;
    float start = 0;
    for (std::size_t index = 0; index < widths.size(); ++index) {
        const float titleEnd = titleStart + widths[index] * shrink;
        // Neighbouring wheels meet in the middle of the gap, on a whole point, so no strip between
        // them misses a touch. A title that ends at 100.4 before a gap of 20 puts the edge at 110.
        // The last wheel runs to the right edge.
        const float end = index + 1 == widths.size() ? _builtWidth : std::round(titleEnd + gap / 2);
        const auto wheel = _makeWheel(index, font);
        wheel->setFrame({start, 0, end - start, bounds().height});
        // The margins are measured from the wheel's own edges, which brings the title back to its
        // column although the wheel is wider.
        wheel->setTitleMargins(titleStart - start - kSlack, end - titleEnd - kSlack);
        addSubview(wheel);
        _wheels.push_back(wheel);
        start = end;
        titleStart = titleEnd + gap;
    }
    _showDate(false);
    // New wheels know nothing of a control that was disabled before they existed, so the state is
    // applied once more.
    stateDidChange();
}

Ref<PickerWheel> DatePicker::_makeWheel(std::size_t index, const Font& font)
{
    const Field field = _model->fields()[index];
    const DateWheels::Rows rows = _model->rowsOf(field);
    return make<PickerWheel>(PickerWheel::Content{
        .firstRow = rows.first,
        .rowCount = rows.count,
        .wraps = rows.wraps,
        .title = [model = _model, field](int row) { return model->title(field, row); },
        .isAvailable =
            [model = _model, field, weak = Weak<DatePicker>(this)](int row) {
                const auto picker = weak.lock();
                return !picker || model->isAvailable(field, row, picker->_date, picker->_minimumDate);
            },
        .didSettle = weakly(this, &DatePicker::_wheelDidSettle),
        .font = font,
        .color = _dark ? Color::white() : Color::defaultText(),
        .alignment = alignmentOf(field),
    });
}

void DatePicker::_showDate(bool animated)
{
    for (std::size_t index = 0; index < _wheels.size(); ++index)
        _wheels[index]->selectRow(_model->rowForDate(_model->fields()[index], _date), animated);
}

void DatePicker::_wheelDidSettle()
{
    // Each wheel reports for itself, but the date is read only when none is turning. With two
    // wheels in motion, the first to stop returns here and the last one does the work.
    if (std::ranges::any_of(_wheels, [](const auto& wheel) { return wheel->isTurning(); }))
        return;

    // Only the wheels that were turned count: the period that was not must not undo an hour that passed noon.
    std::map<Field, int> turned;
    for (std::size_t index = 0; index < _wheels.size(); ++index) {
        const Field field = _model->fields()[index];
        // A wheel counts as turned when its row differs from the one that the current date would
        // show.
        if (_wheels[index]->selectedRow() != _model->rowForDate(field, _date))
            turned[field] = _wheels[index]->selectedRow();
    }
    // Whoever took the picker off the screen meanwhile no longer expects an answer.
    const Date chosen = turned.empty() || !window() ? _date : _model->dateWithRows(_date, turned);
    const Date previous = std::exchange(_date, std::max(chosen, _minimumDate.value_or(chosen)));
    // The wheels may stand on rows that the resulting date does not have, as when it was raised to
    // the minimum, so they are turned to match. If they settle again on that date, nothing counts
    // as turned and no second report follows.
    _showDate(true);
    // Choosing a time before the minimum while the date is already at the minimum turns the wheels
    // back without a report.
    if (_date != previous)
        sendActionsForControlEvents(ControlEvent::ValueChanged);
}

} // namespace toolkit
