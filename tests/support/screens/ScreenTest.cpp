#include "support/screens/ScreenTest.h"

#include "platform/foundation/dates/Calendar.h"

namespace vesprane {

Date today(int hour, int minute)
{
    const DateComponents day = Calendar().componentsFromDate(kEraToDayUnits, Date::now());
    return dateAt(day.year, day.month, day.day, hour, minute);
}

} // namespace vesprane
