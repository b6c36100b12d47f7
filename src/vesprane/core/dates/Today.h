#pragma once

#include "platform/foundation/dates/DateComponents.h"
#include "vesprane/core/Prelude.h"

#include <mutex>

// Now and today in the viewing zone, which follow a simulated date. Usable from any thread.
namespace vesprane {

/// Posted when the day changes with the viewing zone, or at the midnight of a viewing zone that is not the device's.
/// The device's own midnight is announced by `SignificantTimeChangeNotification`.
inline constexpr const char* CalTodayChangedNotification = "CalTodayChangedNotification";

/// Guards today's cached components and date, in every environment. Held only for moments: today is worked out with it
/// released, and whoever fills the cache first wins.
extern std::mutex TodayMutex;

/// Era, year, month and day.
DateComponents CalTodayComponents();
/// The start of today.
Date CalTodayDate();

/// Today with the clock's hour, minute and second.
DateComponents CalNowComponents();
/// The same with the time of day that the device's own zone shows.
DateComponents CalNowComponentsSystemTime();
Date CalNowDate();
int CalNumberOfSecondsForCurrentTime();

bool CalQoDateIsToday(Date date);
bool CalQoDateIsThisYear(Date date);

/// Today is worked out again when it is next asked for.
void CalInvalidateToday();
bool CalInvalidateTodayAndDetermineIfChanged();

struct StartAndEndTime {
    Date start;
    Date end;
};

/// The times that a new event gets: the current hour, on the date's day.
StartAndEndTime CalGetDefaultStartAndEndTimeForDate(Date date);

} // namespace vesprane
