#pragma once

#include "platform/tallix/dates/WallTime.h"
#include "platform/tallix/objects/ZvRecurrenceRule.h"

namespace tallix {

/// Makes a monthly pattern fall on that day, or on the last day of a month that is too short for it.
void pinToEndsOfMonths(RecurrencePattern& pattern, int dayOfMonth);

/// Pins a pinned pattern anew when `start` is not one of its days, as after a start was chosen later than its rule.
void repinToStart(RecurrencePattern& pattern, DayNumber start);

/// Makes the days that a pattern names follow one of its occurrences from one day to another: "every Monday" becomes
/// "every Tuesday". A monthly or yearly pattern that names several days is left alone.
void moveDays(RecurrencePattern& pattern, DayNumber from, DayNumber to);

/// Whether a pattern gives no more than one time in a day, which is then its start's.
bool occursAtMostDaily(const RecurrencePattern& pattern);

/// The time from one occurrence of a plain pattern to the next.
CalGregorianUnits intervalOf(const RecurrencePattern& pattern);

} // namespace tallix
