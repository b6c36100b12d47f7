#pragma once

#include "platform/tallix/Types.h"
#include "platform/tallix/dates/Gregorian.h"
#include "vesprane/core/Prelude.h"
#include "vesprane/core/dates/DateSymbols.h"
#include "vesprane/core/items/DisplayStrings.h"

namespace vesprane {

/// What a screen reader asks of the library to speak dates as the screens write them.
class AccessibilityAccessors {
public:
    static HourDesignators _accessibilityCalGetHourDesignatorsForAMAndPM();
    static bool _accessibilityCalSpaceBetweenDesignatorsAndHour();
    static bool _accessibilityCalHourDesignatorsAreBeforeHour();
    static bool _accessibilityCalShow24Hours();
    static std::string _accessibilityStringForDayOfWeek(int weekday);
    static std::string _accessibilityStringForDate(const CalGregorianDate& date);
    static EventDetailStrings _accessibilityCalDetailStringForEventInDateStringInTimeString(const Ref<ZvEvent>& event);
};

} // namespace vesprane
