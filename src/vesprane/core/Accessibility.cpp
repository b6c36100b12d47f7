/*
 * Forwards each question about hours, weekdays, dates and events to the function that the library
 * itself uses for it, so that spoken and written text agree. Nothing is stored here.
 */
#include "vesprane/core/Accessibility.h"

#include "platform/tallix/dates/CalendarTimeZone.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/LocaleProbes.h"

namespace vesprane {

HourDesignators AccessibilityAccessors::_accessibilityCalGetHourDesignatorsForAMAndPM()
{
    return CalGetHourDesignators();
}

bool AccessibilityAccessors::_accessibilityCalSpaceBetweenDesignatorsAndHour()
{
    return CalSpaceBetweenDesignatorsAndHour();
}

bool AccessibilityAccessors::_accessibilityCalHourDesignatorsAreBeforeHour()
{
    return CalHourDesignatorsAreBeforeHour();
}

bool AccessibilityAccessors::_accessibilityCalShow24Hours()
{
    return CalShow24Hours();
}

std::string AccessibilityAccessors::_accessibilityStringForDayOfWeek(int weekday)
{
    return CalStringForDayOfWeek(weekday);
}

std::string AccessibilityAccessors::_accessibilityStringForDate(const CalGregorianDate& date)
{
    // The string function takes a moment, not calendar fields, so the date is first placed in the
    // zone from CalCopyTimeZone(). Another zone could shift it to a neighbouring day.
    return CalStringForDate(Date(CalGregorianDateGetAbsoluteTime(date, CalCopyTimeZone())), true);
}

EventDetailStrings
AccessibilityAccessors::_accessibilityCalDetailStringForEventInDateStringInTimeString(const Ref<ZvEvent>& event)
{
    return CalDetailStringsForCalendarEvent(event);
}

} // namespace vesprane
