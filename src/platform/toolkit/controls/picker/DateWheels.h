#pragma once

#include "platform/foundation/dates/Calendar.h"
#include "platform/foundation/dates/DateFormatter.h"
#include "platform/toolkit/controls/DatePicker.h"

#include <map>

namespace toolkit {

/// Which wheels a date picker has in the current locale, what their rows say, and how rows and dates correspond.
class DateWheels {
public:
    enum class Field { Year, Month, DayOfMonth, Day, Hour, Minute, Period };

    struct Rows {
        int first = 0;
        int count = 1;
        bool wraps = false;
    };

    DateWheels(DatePickerMode mode, int minuteInterval, const TimeZone& timeZone);

    /// From left to right.
    const std::vector<Field>& fields() const { return _fields; }
    Rows rowsOf(Field field) const;
    std::string title(Field field, int row) const;
    /// Enough rows of a field that one of their titles is the widest.
    std::vector<int> sampleRows(Field field) const;

    int rowForDate(Field field, Date date) const;
    /// The date with the fields changed to the rows. A day beyond the month's end becomes its last.
    Date dateWithRows(Date date, const std::map<Field, int>& rows) const;
    /// False when the month of `date` has no such day, or when all that the row stands for is before the minimum.
    bool isAvailable(Field field, int row, Date date, const std::optional<Date>& minimum) const;

private:
    void _setUpDay();
    void _setUpDayAndTime();
    void _addField(Field field, DateFormatter formatter);

    const int _minuteInterval;
    const Calendar _calendar;
    /// Titles are written for dates in GMT, where every hour of every day exists.
    const Calendar _plainCalendar{TimeZone::gmt()};
    std::vector<Field> _fields;
    std::map<Field, DateFormatter> _formatters;
};

} // namespace toolkit
