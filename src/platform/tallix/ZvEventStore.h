#pragma once

#include "platform/graphics/Color.h"
#include "platform/tallix/Errors.h"
#include "platform/tallix/objects/ZvCalendarSet.h"
#include "platform/tallix/occurrences/OccurrenceCacheEntries.h"

#include <functional>
#include <string_view>

namespace tallix {

class StoreCore;

/// Posted by a store on the main thread, on a later turn of the loop, after any change to its database or to the
/// user's access. Several changes may share one.
inline constexpr const char* ZvEventStoreChangedNotification = "ZvEventStoreChangedNotification";
/// Holds a `std::vector<ZvObjectID>`. Without it anything may have changed.
inline constexpr const char* ZvEventStoreChangedObjectIDsUserInfoKey = "ZvEventStoreChangedObjectIDsUserInfoKey";

/// Posted system-wide by an account's provider around its work.
inline constexpr const char* ZvSourceSyncDidStart = "ZvSourceSyncDidStart";
inline constexpr const char* ZvSourceSyncDidEnd = "ZvSourceSyncDidEnd";

/// Posted system-wide to ask the providers to bring their accounts up to date: at any rate, or if it is time to.
inline constexpr const char* ZvSourceRefreshRequested = "ZvSourceRefreshRequested";
inline constexpr const char* ZvSourceRefreshRequestedIfNecessary = "ZvSourceRefreshRequestedIfNecessary";

enum class StoreOptions { None = 0, InMemory = 16 };

/// Options of an import that callers pass on. Only those named here change how the store imports.
using ICSImportOptions = unsigned;
/// Removes the "=0D=0A" that some programs leave in the notes of their events.
inline constexpr ICSImportOptions ICSImportStripsEncodedLineBreaks = 1;

/// Selects the occurrences that overlap a range, which includes both of its ends. An occurrence that ends just as the
/// range starts does not overlap it.
struct ZvEventPredicate {
    Date startDate;
    Date endDate;
    /// Nothing selects all calendars.
    std::optional<ZvCalendarSet> calendars;
};

class ZvEventStore;

/// What an import stored: the first occurrence of each of the file's events, in the file's order, or why it stored
/// nothing. An event becomes an object only when it is asked for, so a large file costs little more than its rows.
class [[nodiscard]] ZvICSImport {
public:
    ZvICSImport() = default;
    explicit ZvICSImport(Error error) : _error(std::move(error)) {}

    /// A busy or full database, a calendar that cannot be written to, or no calendar at all.
    const std::optional<Error>& error() const { return _error; }
    std::size_t count() const { return _rows.size(); }
    bool isEmpty() const { return _rows.empty(); }
    /// A new object for each of them, as the store has it now.
    std::vector<Ref<ZvEvent>> events() const;

private:
    friend class ZvEventStore;

    Ref<ZvEventStore> _store;
    std::optional<Error> _error;
    std::vector<std::int32_t> _rows;
};

/// Whether fetches include the invitations that the user declined; they do by default.
bool CalShowDeclinedEvents();

/// The user's accounts, calendars, events and reminders. Stores on the same file see each other's saves, within a
/// process and across processes. Usable from any thread. Without access or a readable database, fetches find nothing
/// and changes fail with the reason; a database that fails a fetch because it is damaged says so in `openingError()`
/// from then on, and the change is announced so that screens look again. A change made on the main thread waits only
/// a frame or two for another process that is writing, and then fails with `ZvErrorCode::DatabaseBusy`; on any other
/// thread it waits for as long as a large import takes.
class ZvEventStore final : public Object {
public:
    /// On the user's database, which is made on first use with a local source, a calendar and a list of reminders.
    ZvEventStore();
    /// On another file, or on a private database for `StoreOptions::InMemory` or the path ":memory:".
    explicit ZvEventStore(StoreOptions options, const std::string& path = {});
    explicit ZvEventStore(const std::string& path) : ZvEventStore(StoreOptions::None, path) {}
    ~ZvEventStore() override;

    static std::string defaultPath();
    static AuthorizationStatus authorizationStatusForEntityType(EntityType type);

    /// Why the database cannot be used, if it cannot. A file found damaged, then or later, is set aside and this store
    /// answers `ZvErrorCode::DatabaseDamaged` for good; a new store starts an empty file. A file that someone else
    /// moved, replaced or removed is `ZvErrorCode::DatabaseReplaced` for good; a new store opens what is at the path
    /// now. A store that works answers what its opening found for the user to hear: as `ZvErrorCode::DatabaseDamaged`,
    /// the file before it that was set aside, named in the text, which only the first store after it tells; as
    /// `ZvErrorCode::StorageFailure`, a full disk, until a save fits.
    /// A new store checks its whole file for damage in the background. On the main thread this answers at once with
    /// what the opening found, and damage that the check finds later is announced as a change, as any damage found
    /// later is; on another thread it waits for the check. The first change waits for it on every thread, so that no
    /// save is made to a file that is then set aside; fetches never wait for it.
    [[nodiscard]] std::optional<Error> openingError() const;

    /// The zone in which floating and all-day events are placed. It is the viewing zone until it is set.
    TimeZone timeZone() const;
    void setTimeZone(const TimeZone& zone);

    /// Sources and calendars come in the order in which they were made.
    std::vector<Ref<ZvSource>> sources();
    std::vector<Ref<ZvCalendar>> calendarsForEntityType(EntityType type);
    std::vector<Ref<ZvCalendar>> readWriteCalendarsForEntityType(EntityType type);
    int readWriteCalendarCountForEntityType(EntityType type);
    Ref<ZvCalendar> calendarWithIdentifier(const std::string& identifier);

    /// When no calendar can be written to, asking makes one in the local source.
    Ref<ZvCalendar> defaultCalendarForNewEvents();
    Ref<ZvCalendar> defaultCalendarForNewReminders();
    [[nodiscard]] std::optional<Error> setDefaultCalendar(EntityType type, const Ref<ZvCalendar>& calendar);

    /// The named colour that the fewest calendars have.
    graphics::Color copyColorForNewCalendar();

    [[nodiscard]] std::optional<Error> saveCalendarError(const Ref<ZvCalendar>& calendar);
    /// Without `commit` the calendar waits, with its changes, for `commit()` or the next calendar that is committed.
    [[nodiscard]] std::optional<Error> saveCalendarCommitError(const Ref<ZvCalendar>& calendar, bool commit);
    [[nodiscard]] std::optional<Error> commit();
    /// Saves at once what `change` does to the calendar as it is stored, and leaves the calendar's other unsaved
    /// changes unsaved, with the change made on top of them too. `change` is thus made twice, and sets what it means
    /// from what it finds. On a failure the calendar is as it was before, with the same sharee objects.
    [[nodiscard]] std::optional<Error> saveCalendarChangeError(const Ref<ZvCalendar>& calendar,
                                                               const std::function<void(ZvCalendar&)>& change);
    /// Deletes the calendar's events or its reminders, and the calendar too unless it also holds the other kind.
    [[nodiscard]] std::optional<Error> deleteCalendarForEntityTypeError(const Ref<ZvCalendar>& calendar,
                                                                        ObjectEntityType kind);

    ZvEventPredicate predicateForEventsWithStartDateEndDateCalendars(Date start, Date end,
                                                                     std::optional<ZvCalendarSet> calendars) const;
    /// Events always come with all of their properties, so the flag changes nothing.
    ZvEventPredicate predicateForEventsWithStartDateEndDateCalendarsLoadDefaultProperties(
        Date start, Date end, std::optional<ZvCalendarSet> calendars, bool loadDefaultProperties) const;
    /// In the order of their starts.
    std::vector<Ref<ZvEvent>> eventsMatchingPredicate(const ZvEventPredicate& predicate);

    /// The occurrence of the event in a row that starts at a date; without a date, its first. An event that does not
    /// repeat is found with any date, unless `checkValid` asks for its very start.
    Ref<ZvEvent> eventForUIDOccurrenceDate(std::int32_t eventUID, std::optional<Date> occurrenceDate);
    Ref<ZvEvent> eventForUIDOccurrenceDateCheckValid(std::int32_t eventUID, std::optional<Date> occurrenceDate,
                                                     bool checkValid);
    /// The first occurrence.
    Ref<ZvEvent> eventWithUniqueId(const std::string& uniqueId);
    /// The occurrence within the cache's bounds whose start is nearest to the date.
    Ref<ZvEvent> closestCachedOccurrenceToDateForEventUID(Date date, std::int32_t eventUID);

    /// Writes only what was changed. After a failure the event keeps its unsaved values. Saving an unchanged event
    /// succeeds and does nothing. With `Span::ThisOccurrence`, a change of the rules still applies to the future
    /// occurrences and one of the calendar to all.
    [[nodiscard]] std::optional<Error> saveEventSpanError(const Ref<ZvEvent>& event, Span span);
    [[nodiscard]] std::optional<Error> removeEventSpanError(const Ref<ZvEvent>& event, Span span);

    /// In the order in which they were made.
    std::vector<Ref<ZvReminder>> reminders();
    [[nodiscard]] std::optional<Error> saveReminderError(const Ref<ZvReminder>& reminder);
    [[nodiscard]] std::optional<Error> removeReminderError(const Ref<ZvReminder>& reminder);

    Ref<ZvAttachment> attachmentWithUUID(const std::string& uuid);

    /// Stores the events of an iCalendar file that can be read, all or none. An event whose unique identifier is known
    /// stays in its calendar, and is brought up to date when the file's version is the newer. A file without events
    /// stores nothing and is no error. A large file is stored a part at a time, between which a write of the main
    /// thread may pass; no store sees any of it until all of it is stored, and a kill leaves none of it.
    ZvICSImport importICSDataIntoCalendarOptions(std::string_view data, const Ref<ZvCalendar>& calendar,
                                                 ICSImportOptions options = 0);

    /// The days with occurrences of these calendars, ascending. After a change the cache is filled again in the
    /// background, and answers as before until `kCalEventOccurrenceCacheChangedNotification`.
    std::vector<ZvCachedDay> occurrenceCacheGetOccurrencesForCalendars(const ZvCalendarSet& calendars);
    std::vector<ZvCachedOccurrence> occurrenceCacheGetOccurrencesForCalendarsOnDay(const ZvCalendarSet& calendars,
                                                                                   AbsoluteTime day);
    bool occurrenceCacheOccurrencesAreBeingGenerated() const;

    /// A new alarm on every call, or null when the user wants none.
    Ref<ZvAlarm> defaultTimedAlarm() const;
    Ref<ZvAlarm> defaultAllDayAlarm() const;
    void setDefaultTimedAlarmOffset(std::optional<TimeInterval> offset);
    void setDefaultAllDayAlarmOffset(std::optional<TimeInterval> offset);

    /// A setting of the user, so it holds for every store.
    void setShowDeclinedEvents(bool show);

    /// What is known of an address, for as long as this store lives.
    EmailValidationStatus emailAddressValidationStatus(const std::string& address) const;
    void cacheValidationStatusForEmailStatus(const std::string& address, EmailValidationStatus status);

    /// Asks the accounts' providers to bring them up to date.
    void refreshSourcesIfNecessary(bool onlyIfNecessary);

    /// The store's inner workings, for the rest of this layer.
    StoreCore& core() const { return *_core; }

private:
    void didConstruct() override;
    Ref<ZvCalendar> _defaultCalendar(EntityType type);

    const std::unique_ptr<StoreCore> _core;
};

} // namespace tallix
