/*
 * Holds the selected date, occurrence and calendars, hands range queries and cache settings to one
 * loader, and turns changes in the store, the clock and the system into notifications sent in the
 * model's own name. A store change passes through _eventStoreChanged into a shared reload routine,
 * which can also drop or add selected calendars. Loaded occurrences come back through the loader's
 * delegate call, which rechecks the selected occurrence and then announces the range. The calendar
 * selection sits behind a lock that is released before observers are told. Day boundaries are
 * computed from the store's zone in one query and the model's calendar in another, so the two
 * zones have to change together.
 */
#include "vesprane/model/CalendarModel.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/tallix/Tallix.h"
#include "platform/tallix/notifications/ZvNotificationMonitor.h"
#include "vesprane/core/CalendarAccountsController.h"
#include "vesprane/core/YqLog.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/model/cache/OccurrenceCacheDataSourceProtocol.h"

#include <algorithm>

namespace vesprane {
namespace {

// A source counts only if it is enabled, takes both events and incoming invitations, and has at
// least one event calendar that is not hidden. One whose calendars are all hidden therefore does
// not count.
bool bearsInvitations(const Ref<ZvSource>& source)
{
    const ZvSourceConstraints constraints = source->constraints();
    return source->isEnabled() && constraints.allowsEvents && constraints.supportsIncomingInvitations &&
           std::ranges::any_of(source->calendarsForEntityType(EntityType::Event),
                               [](const auto& calendar) { return calendar->allowsEvents() && !calendar->isHidden(); });
}

} // namespace

// Members are built in the order the class declares them, whatever this list says. The loader
// needs the store and the selected date needs the calendar's zone, so _eventStore must be declared
// before _eventLoader, and _calendar before _selectedDate.
CalendarModel::CalendarModel()
    : _eventStore(make<ZvEventStore>()),
      _eventLoader(make<CalendarEventLoader>(_eventStore)),
      _calendar(calendarTimeZone()),
      _selectedDate(CalNowDate(), _calendar.timeZone())
{
    YqLogInitIfNeeded();
    _eventStore->setTimeZone(_calendar.timeZone());
    // The loader keeps its delegate weakly, so model and loader do not hold each other alive.
    _eventLoader->setDelegate(this);
    // This is the baseline for _followCalendarsOfStore: calendars present now are not selected
    // automatically later, only those that appear afterwards. It is taken before the observers are
    // set up, so the first store change already has something to compare with.
    _visibleCalendars = _eventStore->calendarsForEntityType(EntityType::Event);
    _replaceDataSource();
    _observeEnvironment();
}

CalendarModel::~CalendarModel()
{
    _eventLoader->cancelAllLoads();
    _occurrenceCacheDataSource->invalidate();
    if (_notificationMonitor)
        _notificationMonitor->stop();
}

void CalendarModel::_observeEnvironment()
{
    const auto observe = [this](const char* name, const Ref<Object>& sender, auto action) {
        _observations.push_back(NotificationCenter::defaultCenter().addObserver(name, sender, weakly(this, action)));
    };
    observe(ZvEventStoreChangedNotification, _eventStore, &CalendarModel::_eventStoreChanged);
    observe(SignificantTimeChangeNotification, nullptr, &CalendarModel::_significantTimeChanged);
    // This notification means the day has changed, so the flag is fixed to true and the occurrence
    // list is reloaded as well.
    observe(CalTodayChangedNotification, nullptr, [this] { _announceTimeChange(true); });
    observe(kCalTimeZoneChangedNotification, nullptr, &CalendarModel::_timeZoneChanged);
    observe(CurrentLocaleDidChangeNotification, nullptr, [this] { _calendar.setLocale(Locale::current()); });

    const auto observeSystem = [this](const char* name, SuspensionBehavior behavior, auto action) {
        _observations.push_back(SystemNotificationCenter::shared().addObserver(name, behavior, weakly(this, action)));
    };
    observeSystem(kCalEventOccurrenceCacheChangedNotification, SuspensionBehavior::Coalesce,
                  &CalendarModel::_reloadList);
    observeSystem(SystemDidWakeNotification, SuspensionBehavior::Drop, [this] {
        if (_notificationMonitor)
            _notificationMonitor->adjust();
    });
}

void CalendarModel::_post(const char* name)
{
    NotificationCenter::defaultCenter().post(name, this);
}

// Reposts a notification under another name with the model as sender, passing the user info on
// unchanged. The caller has to keep the returned subscription, as _startedMonitor does in
// _observations.
Subscription CalendarModel::_forward(const char* name, const Ref<Object>& sender, const char* ownName)
{
    const auto repost = [this, ownName](const Notification& notification) {
        NotificationCenter::defaultCenter().post(ownName, this, notification.userInfo);
    };
    return NotificationCenter::defaultCenter().addObserver(name, sender, weakly(this, repost));
}

// Selection

void CalendarModel::setSelectedDate(const ZvCalendarDate& date)
{
    if (date == _selectedDate)
        return;
    _selectedDate = date;
    YqLog(LogLevel::Info, "Set selected date to: [%@]", date);
    _post(CalendarModelSelectedDateChangedNotification);
}

void CalendarModel::setSelectedOccurrence(const Ref<ZvEvent>& occurrence)
{
    if (isEqual(occurrence, _selectedOccurrence))
        return;
    UserInfo userInfo;
    // The new occurrence is in place before the post, so an observer that asks the model sees the
    // new selection and finds the old one in the user info. The key is absent if nothing was
    // selected before.
    if (const auto previous = std::exchange(_selectedOccurrence, Ref(occurrence)))
        userInfo[CalendarModelPreviouslySelectedOccurrenceKey] = previous;
    NotificationCenter::defaultCenter().post(CalendarModelSelectedOccurrenceChangedNotification, this, userInfo);
}

// Calendars

ZvCalendarSet CalendarModel::selectedCalendars() const
{
    const std::lock_guard lock(_filterLock);
    return _selectedCalendars;
}

void CalendarModel::setSelectedCalendars(const ZvCalendarSet& calendars)
{
    // Observers run during the calls below and may let go of the model; this reference keeps it
    // alive until the method returns.
    const Ref<CalendarModel> self(this);
    {
        // The lock covers only the comparison and the store. Observers told further down may call
        // selectedCalendars, which takes the same lock. An unchanged set ends here without a
        // reload or a post.
        const std::lock_guard lock(_filterLock);
        if (calendars == _selectedCalendars)
            return;
        _selectedCalendars = calendars;
    }
    _eventLoader->setSelectedCalendars(calendars);
    if (!_selectedOccurrence || !calendars.contains(_selectedOccurrence->calendar()))
        setSelectedOccurrence(nullptr);

    _replaceDataSource();
    // The validity check stays off because it ends in this same method. Observers get the
    // calendars notification first and the filter notification after it.
    _processReloadForCacheOnlyIncludingCalendarsCheckCalendarsValid(true, false);
    _post(CalendarModelFilterChangedNotification);
}

void CalendarModel::ensureCalendarVisibleWithId(const std::string& identifier)
{
    ZvCalendarSet calendars = selectedCalendars();
    // Works on a copy of the selection; a calendar that is already in it leads to no change and no
    // notification.
    if (calendars.insert(_eventStore->calendarWithIdentifier(identifier)))
        setSelectedCalendars(calendars);
}

bool CalendarModel::isCalendarVisibleWithID(const std::string& identifier) const
{
    return selectedCalendars().contains(_eventStore->calendarWithIdentifier(identifier));
}

int CalendarModel::readWriteCalendarCount() const
{
    return _eventStore->readWriteCalendarCountForEntityType(EntityType::Event);
}

// A single selected calendar wins if it can be modified. With two selected, even if both are
// writable, or with one that is read-only, the store's default is used.
Ref<ZvCalendar> CalendarModel::defaultCalendarForNewEvents() const
{
    const ZvCalendarSet calendars = selectedCalendars();
    if (calendars.size() == 1 && (*calendars.begin())->allowsContentModifications())
        return *calendars.begin();
    return _eventStore->defaultCalendarForNewEvents();
}

void CalendarModel::refreshAccountListIfNeeded(bool isUserRequested)
{
    const auto accounts = CalendarAccountsController::sharedInstance();
    for (const auto& source : _eventStore->sources()) {
        if (source->isEnabled() && accounts->sourceListingNeedsRefresh(source))
            accounts->refreshListingForSourceIsUserRequested(source, isUserRequested);
    }
}

void CalendarModel::refreshCalendarDataIfNeeded(bool onlyIfNecessary)
{
    _eventStore->refreshSourcesIfNecessary(onlyIfNecessary);
}

// Occurrences by range

Ref<CalendarOccurrencesCollection> CalendarModel::occurrencesForStartDateEndDatePreSortedWaitForLoad(Date start,
                                                                                                     Date end,
                                                                                                     bool preSorted,
                                                                                                     bool waitForLoad)
{
    return _eventLoader->occurrencesForStartDateEndDatePreSortedWaitForLoad(start, end, preSorted, waitForLoad);
}

// Both days are included: from the 3rd to the 5th covers three days, from the start of the 3rd to
// the end of the 5th, in the store's zone.
Ref<CalendarOccurrencesCollection> CalendarModel::occurrencesForStartDayEndDayPreSortedWaitForLoad(
    const DateComponents& startDay, const DateComponents& endDay, bool preSorted, bool waitForLoad)
{
    const TimeZone zone = _eventStore->timeZone();
    return occurrencesForStartDateEndDatePreSortedWaitForLoad(
        ZvDateComponentsGetDate(dateComponentsForDateOnly(startDay), zone),
        ZvDateComponentsGetDate(dateComponentsForEndOfDay(endDay), zone), preSorted, waitForLoad);
}

Ref<CalendarOccurrencesCollection> CalendarModel::occurrencesForDayWaitForLoad(const DateComponents& day,
                                                                               bool waitForLoad)
{
    // Any time of day in the argument is dropped first, so 15:30 on a day asks for that whole day.
    const DateComponents start = dateComponentsForDateOnly(day);
    return occurrencesForStartDateEndDatePreSortedWaitForLoad(
        _calendar.dateFromComponents(start), _calendar.dateFromComponents(dateComponentsForEndOfDay(start)), true,
        waitForLoad);
}

// The request comes before the completion check because asking may itself start a load; checked
// the other way round, the flag could report completion for a day not yet requested. If the flag
// comes back false, the result is what memory held, and the loader's delegate call announces the
// rest. The flag pointer may be null, and then the day is asked for only once.
std::vector<Ref<ZvEvent>> CalendarModel::selectedDateOccurrencesLoadIsComplete(bool waitForLoad, bool* loadIsComplete)
{
    const DateComponents day = _selectedDate.components();
    auto occurrences = occurrencesForDayWaitForLoad(day, waitForLoad);
    if (loadIsComplete) {
        *loadIsComplete = _eventLoader->loadIsComplete();
        // The load may have ended just after the answer above was taken.
        if (*loadIsComplete)
            occurrences = occurrencesForDayWaitForLoad(day, false);
    }
    return occurrences->occurrences();
}

Ref<ZvEvent> CalendarModel::closestOccurrenceToTomorrowForEventUID(std::int32_t eventUID) const
{
    // Adds a calendar day, not 24 hours, so the result is still the start of tomorrow when a clock
    // change makes today 23 or 25 hours long.
    const Date tomorrow = _calendar.dateByAddingComponentsToDate({.day = 1}, _calendar.startOfDay(CalTodayDate()));
    return _eventStore->closestCachedOccurrenceToDateForEventUID(tomorrow, eventUID);
}

void CalendarModel::addOccurrenceAwaitingRefresh(const Ref<ZvEvent>& occurrence)
{
    _eventLoader->addOccurrenceAwaitingRefresh(occurrence);
}

void CalendarModel::addOccurrenceAwaitingDeletion(const Ref<ZvEvent>& occurrence)
{
    _eventLoader->addOccurrenceAwaitingDeletion(occurrence);
}

void CalendarModel::setDesiredPaddingDays(std::uint32_t days)
{
    _eventLoader->setPadding(days);
}

void CalendarModel::setMaxCachedDays(std::uint32_t days)
{
    YqLog(LogLevel::Info, "Setting max cached days to: [%lu]", days);
    _eventLoader->setCacheLimit(days);
}

void CalendarModel::setComponentForExpandingRequests(CalendarUnit unit)
{
    _eventLoader->setComponentForExpandingRequests(unit);
}

void CalendarModel::setComponentForExpandingPadding(CalendarUnit unit)
{
    _eventLoader->setComponentForExpandingPadding(unit);
}

void CalendarModel::setPreferredReloadStartDateEndDate(std::optional<Date> start, std::optional<Date> end)
{
    _eventLoader->setPreferredReloadStartDateEndDate(start, end);
}

void CalendarModel::calendarEventLoaderOccurrencesDidUpdateBetweenStartEnd(const Ref<CalendarEventLoader>&,
                                                                           AbsoluteTime start, AbsoluteTime end)
{
    // An occurrence that can no longer be refreshed is deselected before the range is announced,
    // so observers that redraw do not find it still selected. The local copy keeps it alive during
    // the call.
    if (const auto selected = _selectedOccurrence; selected && !selected->refresh()) {
        _selectedOccurrence = nullptr;
        _post(CalendarModelSelectedOccurrenceChangedNotification);
    }
    NotificationCenter::defaultCenter().post(CalendarModelDisplayedOccurrencesChangedNotification, this,
                                             {{CalendarModelDisplayedOccurrencesChangedRangeStartKey, Date(start)},
                                              {CalendarModelDisplayedOccurrencesChangedRangeEndKey, Date(end)}});
}

// Invitations and news

bool CalendarModel::invitationBearingStoresExistForEvents()
{
    // The answer is worked out once and kept, false included, until a reload that includes
    // calendars resets it.
    if (!_invitationBearingStoresExist)
        _invitationBearingStoresExist = std::ranges::any_of(_eventStore->sources(), bearsInvitations);
    return *_invitationBearingStoresExist;
}

std::size_t CalendarModel::allNotificationsCount()
{
    return _startedMonitor()->notificationCount();
}

std::vector<Ref<ZvCalendarNotification>> CalendarModel::allNotifications()
{
    return _startedMonitor()->notifications();
}

std::vector<Ref<ZvCalendarNotification>> CalendarModel::recentNotifications()
{
    return _startedMonitor()->recentlyRepliedNotifications();
}

// Creates the monitor on first use, so a model that is never asked for notifications does not run
// one. Later calls return the same monitor.
const Ref<ZvNotificationMonitor>& CalendarModel::_startedMonitor()
{
    if (!_notificationMonitor) {
        _notificationMonitor = make<ZvNotificationMonitor>(_eventStore);
        // Both forwards are in place before the start is queued, so changes reported while
        // starting are passed on.
        _observations.push_back(_forward(ZvNotificationsChangedNotification, _notificationMonitor,
                                         CalendarModelNotificationsChangedNotification));
        _observations.push_back(_forward(ZvNotificationCountChangedNotification, _notificationMonitor,
                                         CalendarModelNotificationCountsChangedNotification));
        // The start runs in the background, so the first count or list may be read before it has
        // happened; the forwarded notifications tell observers to ask again.
        Queue::global(QueuePriority::Low).async(weakly(_notificationMonitor.get(), &ZvNotificationMonitor::start));
    }
    return _notificationMonitor;
}

// Changes

void CalendarModel::prepareForAppSuspend()
{
    // What is cancelled here is picked up again by loadIfNeeded in updateAfterAppResume.
    _eventLoader->cancelAllLoads();
}

void CalendarModel::updateAfterAppResume()
{
    const Ref<CalendarModel> self(this);
    // The time change is announced on every resume, with the flag telling whether the day is a new
    // one; only then is the list reloaded.
    _announceTimeChange(CalInvalidateTodayAndDetermineIfChanged());
    _eventLoader->loadIfNeeded();
}

void CalendarModel::_eventStoreChanged(const Notification& notification)
{
    // A missing or empty list of changed objects says nothing about what changed, so it is treated
    // like a calendar change. Two changed events reload only the list; an event and a calendar
    // also trigger the calendar check.
    const auto* changed = notification.get<std::vector<ZvObjectID>>(ZvEventStoreChangedObjectIDsUserInfoKey);
    if (!changed || changed->empty() ||
        std::ranges::count(*changed, ObjectEntityType::Calendar, &ZvObjectID::entityType) > 0)
        _processReloadForCacheOnlyIncludingCalendarsCheckCalendarsValid(true, true);
    else
        _processReloadForCacheOnlyIncludingCalendarsCheckCalendarsValid(false, false);
}

void CalendarModel::_processReloadForCacheOnlyIncludingCalendarsCheckCalendarsValid(bool includingCalendars,
                                                                                    bool checkCalendarsValid)
{
    _reloadList();
    if (!includingCalendars)
        return;
    _invitationBearingStoresExist.reset();
    // Runs before the post, so observers of the calendars notification already see the corrected
    // selection. If the selection changes, setSelectedCalendars calls this method again with the
    // check off, which ends the nesting.
    if (checkCalendarsValid)
        _followCalendarsOfStore();
    _post(CalendarModelCalendarsChangedNotification);
}

// Drops selected calendars that no longer have a store and adds those that are new since the last
// look. With A, B and C known, only A selected, and the store now holding A, B and D, the
// selection becomes A and D; B stays off because it was known before.
void CalendarModel::_followCalendarsOfStore()
{
    ZvCalendarSet selection;
    for (const auto& calendar : selectedCalendars()) {
        if (calendar->eventStore())
            selection.insert(calendar);
    }

    // The known set is replaced before the selection is set, so a call made from an observer does
    // not count the same calendars as new again.
    const ZvCalendarSet before =
        std::exchange(_visibleCalendars, _eventStore->calendarsForEntityType(EntityType::Event));
    for (const auto& calendar : _visibleCalendars) {
        if (!before.contains(calendar))
            selection.insert(calendar);
    }
    setSelectedCalendars(selection);
}

// The system zone is set before today is invalidated, so today is next determined with the new
// zone in place. Unlike _announceTimeChange, this post carries no day-changed key, so observers
// must cope without it.
void CalendarModel::_significantTimeChanged()
{
    CalSetSystemTimeZone(TimeZone::system(), true);
    CalInvalidateToday();
    _post(CalendarModelSignificantTimeChangeNotification);
    _reloadIfTodayDetermined();
}

void CalendarModel::_announceTimeChange(bool dayChanged)
{
    NotificationCenter::defaultCenter().post(
        CalendarModelSignificantTimeChangeNotification, this,
        {{CalendarModelSignificantTimeChangeNotificationDayChangedKey, dayChanged}});
    if (dayChanged)
        _reloadIfTodayDetermined();
}

// Store, calendar and loader all move to the new zone before the post, because observers may ask
// for days at once and the day queries take their boundaries from the store or the calendar.
void CalendarModel::_timeZoneChanged()
{
    const TimeZone zone = calendarTimeZone();
    _eventStore->setTimeZone(zone);
    _calendar.setTimeZone(zone);
    _eventLoader->timeZoneChanged();
    _post(CalendarModelTimeZoneChangedNotification);
    _reloadList();
}

} // namespace vesprane
