#pragma once

#include "platform/foundation/IndexPath.h"
#include "platform/tallix/dates/ZvCalendarDate.h"
#include "vesprane/model/CalendarEventLoader.h"
#include "vesprane/model/CalendarModelNotifications.h"

namespace foundation {
struct Notification;
}

namespace tallix {
class ZvNotificationMonitor;
}

namespace vesprane {

class OccurrenceCacheDataSourceProtocol;

/// What a calendar application shows: its own event store, the selected date, occurrence and calendars, the
/// occurrences of any range for timelines, and the list of days, whole or searched. No calendar is selected at first.
/// Main thread only, except that `selectedCalendars` and `searchString` can be read from any.
class CalendarModel final : public Object, public CalendarEventLoaderDelegate {
public:
    CalendarModel();
    ~CalendarModel() override;

    const Ref<ZvEventStore>& eventStore() const { return _eventStore; }
    const Calendar& calendar() const { return _calendar; }
    void setCalendar(const Calendar& calendar) { _calendar = calendar; }

    // Selection

    const ZvCalendarDate& selectedDate() const { return _selectedDate; }
    void setSelectedDate(const ZvCalendarDate& date);
    ZvCalendarDate selectedDay() const { return _selectedDate.calendarDateForDay(); }

    const Ref<ZvEvent>& selectedOccurrence() const { return _selectedOccurrence; }
    /// Setting null is always announced.
    void setSelectedOccurrence(const Ref<ZvEvent>& occurrence);

    /// Kept for the application, such as to open a timeline where it was left.
    unsigned firstVisibleSecond() const { return _firstVisibleSecond; }
    void setFirstVisibleSecond(unsigned second) { _firstVisibleSecond = second; }

    // Calendars

    ZvCalendarSet selectedCalendars() const;
    /// Calendars that are added to the store later join the selection, and deleted ones leave it.
    void setSelectedCalendars(const ZvCalendarSet& calendars);
    void ensureCalendarVisibleWithId(const std::string& identifier);
    bool isCalendarVisibleWithID(const std::string& identifier) const;

    int visibleCalendarCount() const { return static_cast<int>(_visibleCalendars.size()); }
    int readWriteCalendarCount() const;
    /// The only selected calendar if it can be written to, or else the store's default.
    Ref<ZvCalendar> defaultCalendarForNewEvents() const;

    void refreshAccountListIfNeeded(bool isUserRequested);
    void refreshCalendarDataIfNeeded(bool onlyIfNecessary);

    // Occurrences by range. See `CalendarEventLoader`; what arrives later is announced by
    // `CalendarModelDisplayedOccurrencesChangedNotification`.

    Ref<CalendarOccurrencesCollection>
    occurrencesForStartDateEndDatePreSortedWaitForLoad(Date start, Date end, bool preSorted, bool waitForLoad);
    Ref<CalendarOccurrencesCollection> occurrencesForStartDayEndDayPreSortedWaitForLoad(const DateComponents& startDay,
                                                                                        const DateComponents& endDay,
                                                                                        bool preSorted,
                                                                                        bool waitForLoad);
    Ref<CalendarOccurrencesCollection> occurrencesForDayWaitForLoad(const DateComponents& day, bool waitForLoad);
    std::vector<Ref<ZvEvent>> selectedDateOccurrencesLoadIsComplete(bool waitForLoad, bool* loadIsComplete = nullptr);
    Ref<ZvEvent> closestOccurrenceToTomorrowForEventUID(std::int32_t eventUID) const;

    void addOccurrenceAwaitingRefresh(const Ref<ZvEvent>& occurrence);
    void addOccurrenceAwaitingDeletion(const Ref<ZvEvent>& occurrence);
    void setDesiredPaddingDays(std::uint32_t days);
    void setMaxCachedDays(std::uint32_t days);
    void setComponentForExpandingRequests(CalendarUnit unit);
    void setComponentForExpandingPadding(CalendarUnit unit);
    void setPreferredReloadStartDateEndDate(std::optional<Date> start, std::optional<Date> end);

    // The list: a section for each day with occurrences and, unless it is searched, one for today in any case.
    // A section or row outside it answers 0 or nothing.

    int numberOfDaysWithCachedOccurrences();
    int numberOfCachedOccurrencesInSection(int section);
    std::optional<Date> dateForCachedOccurrencesInSection(int section);
    Ref<ZvEvent> cachedOccurrenceAtIndexPath(IndexPath indexPath);
    /// The section of the day that starts at the date, else of the next later day, else the last; -1 without days.
    int sectionForCachedOccurrencesOnDate(Date date);
    int sectionForCachedOccurrencesOnDateSectionExistsForDay(Date date, bool* sectionExists);

    static constexpr int kNoTodaySection = -1;
    static constexpr int kTodaySectionUndetermined = -2;
    /// The section that stands for a today without occurrences, or one of the two constants above.
    int cachedFakeTodayIndex() const { return _cachedFakeTodayIndex; }

    bool cachedOccurrencesAreLoaded() const;
    bool cachedOccurrencesAreBeingGenerated() const;
    void fetchCachedDaysInBackgroundStartingFromSection(int section);

    std::optional<std::string> searchString() const;
    /// The results are announced by `CalendarModelSearchResultsAvailableNotification`. Nothing ends the search.
    void setSearchString(const std::optional<std::string>& text);
    bool searchingOccurrences() const { return searchString().has_value(); }
    bool selectedOccurrenceIsSearchMatch() const { return searchingOccurrences(); }

    // Invitations and the news of shared calendars. The first question starts reading them in the background.

    bool invitationBearingStoresExistForEvents();
    std::size_t allNotificationsCount();
    std::vector<Ref<ZvCalendarNotification>> allNotifications();
    std::vector<Ref<ZvCalendarNotification>> recentNotifications();

    // The application's life

    void prepareForAppSuspend();
    void updateAfterAppResume();

    void calendarEventLoaderOccurrencesDidUpdateBetweenStartEnd(const Ref<CalendarEventLoader>& loader,
                                                                AbsoluteTime start, AbsoluteTime end) override;

private:
    void _observeEnvironment();
    void _post(const char* name);
    Subscription _forward(const char* name, const Ref<Object>& sender, const char* ownName);
    void _replaceDataSource();
    int _todaySection();
    int _findTodaySection() const;
    int _dayIndexOfSection(int section);

    void _processReloadForCacheOnlyIncludingCalendarsCheckCalendarsValid(bool includingCalendars,
                                                                         bool checkCalendarsValid);
    void _reloadList();
    void _reloadIfTodayDetermined();
    void _followCalendarsOfStore();
    void _eventStoreChanged(const Notification& notification);
    void _significantTimeChanged();
    void _announceTimeChange(bool dayChanged);
    void _timeZoneChanged();
    const Ref<ZvNotificationMonitor>& _startedMonitor();

    const Ref<ZvEventStore> _eventStore;
    const Ref<CalendarEventLoader> _eventLoader;
    Ref<OccurrenceCacheDataSourceProtocol> _occurrenceCacheDataSource;
    Ref<ZvNotificationMonitor> _notificationMonitor;

    mutable std::mutex _filterLock;
    ZvCalendarSet _selectedCalendars;
    std::optional<std::string> _searchString;

    ZvCalendarSet _visibleCalendars;
    std::optional<bool> _invitationBearingStoresExist;
    int _cachedFakeTodayIndex = kTodaySectionUndetermined;
    Calendar _calendar;
    ZvCalendarDate _selectedDate;
    unsigned _firstVisibleSecond = 0;
    Ref<ZvEvent> _selectedOccurrence;

    std::vector<Subscription> _observations;
    std::vector<Subscription> _dataSourceObservations;
};

} // namespace vesprane
