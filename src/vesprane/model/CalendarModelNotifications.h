#pragma once

// What a `CalendarModel` posts, on the main thread and with itself as the sender.
namespace vesprane {

inline constexpr const char* CalendarModelSelectedDateChangedNotification =
    "CalendarModelSelectedDateChangedNotification";

inline constexpr const char* CalendarModelSelectedOccurrenceChangedNotification =
    "CalendarModelSelectedOccurrenceChangedNotification";
/// Holds a `Ref<ZvEvent>`; absent when there was none, or when it no longer exists.
inline constexpr const char* CalendarModelPreviouslySelectedOccurrenceKey = "CalendarModelPreviouslySelectedOccurrence";

/// For the application's own screens to post; the model never does.
inline constexpr const char* CalendarModelSelectedAttendeeChangedNotification =
    "CalendarModelSelectedAttendeeChangedNotification";

/// Other calendars were selected.
inline constexpr const char* CalendarModelFilterChangedNotification = "CalendarModelFilterChangedNotification";
inline constexpr const char* CalendarModelCalendarsChangedNotification = "CalendarModelCalendarsChangedNotification";

/// The list of days must be read again.
inline constexpr const char* CalendarModelCachedOccurrencesChangedNotification =
    "CalendarModelCachedOccurrencesChangedNotification";

/// The occurrences of a range have arrived. Both keys hold a `Date`.
inline constexpr const char* CalendarModelDisplayedOccurrencesChangedNotification =
    "CalendarModelDisplayedOccurrencesChangedNotification";
inline constexpr const char* CalendarModelDisplayedOccurrencesChangedRangeStartKey =
    "CalendarModelDisplayedOccurrencesChangedRangeStartKey";
inline constexpr const char* CalendarModelDisplayedOccurrencesChangedRangeEndKey =
    "CalendarModelDisplayedOccurrencesChangedRangeEndKey";

inline constexpr const char* CalendarModelSignificantTimeChangeNotification =
    "CalendarModelSignificantTimeChangeNotification";
/// Holds a `bool`; absent when it is not known.
inline constexpr const char* CalendarModelSignificantTimeChangeNotificationDayChangedKey =
    "CalendarModelSignificantTimeChangeNotificationDayChangedKey";
inline constexpr const char* CalendarModelTimeZoneChangedNotification = "CalendarModelTimeZoneChangedNotification";

inline constexpr const char* CalendarModelSearchResultsAvailableNotification = "CalendarModelSearchResultsAvailable";
/// The day is under `CalendarDataSourceSearchDateToShowResultsFromKey`.
inline constexpr const char* CalendarModelSearchFoundDateToScrollToNotification =
    "CalendarModelSearchFoundDateToScrollTo";

/// The invitations and news that wait for the user, and their number.
inline constexpr const char* CalendarModelNotificationsChangedNotification =
    "CalendarModelNotificationsChangedNotification";
inline constexpr const char* CalendarModelNotificationCountsChangedNotification =
    "CalendarModelNotificationCountsChangedNotification";

} // namespace vesprane
