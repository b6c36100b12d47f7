#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/tallix/ZvEventStore.h"
#include "platform/tallix/occurrences/OccurrenceCache.h"
#include "platform/tallix/storage/Tables.h"

#include <atomic>

namespace tallix {

/// Who asks for a change. A provider speaks for the server, so rights and constraints do not bind it.
enum class Author { User, Provider };

/// What a store and its objects share: the connection, what is cached of the database, and the news of its changes.
/// Usable from any thread. Work on the tables holds the connection's lock, so it must not call the store's objects.
class StoreCore {
public:
    using Work = std::function<void(Tables&)>;

    StoreCore(ZvEventStore& store, std::string path);

    /// Opens the database and begins to listen for the changes of others.
    void start();

    ZvEventStore& store() const { return _store; }
    [[nodiscard]] std::optional<Error> openingError();

    /// Runs the work in one transaction. What it throws as a `StoreFailure` is the answer, and nothing is written.
    [[nodiscard]] std::optional<Error> write(const Work& work);
    /// Runs the work on one state of the database; false when that cannot be read.
    bool read(const Work& work);

    /// Looks for the changes of others, and answers the database's revision.
    std::int64_t currentRevision();

    /// As of the latest read or write. It never waits for the database.
    std::shared_ptr<const Catalog> catalog() const;
    std::shared_ptr<const Catalog> currentCatalog();

    /// A private database is nobody's personal data, so it needs no permission.
    bool hasAccess(EntityType type) const;
    void requireAccess(EntityType type) const;

    TimeZone timeZone() const;
    void setTimeZone(const TimeZone& zone);

    /// Empty without access to events.
    OccurrenceRange range(Date from, Date to, const TimeZone& zone);
    OccurrenceCache& occurrenceCache() { return _occurrenceCache; }

    /// The one object of a row, or null when there is no such row.
    Ref<ZvSource> source(std::int32_t rowID);
    Ref<ZvCalendar> calendar(std::int32_t rowID);
    void adoptCalendar(std::int32_t rowID, const Ref<ZvCalendar>& calendar);
    Ref<ZvEvent> event(Occurrence occurrence);

    /// The calendars that were saved without being committed.
    void deferCalendar(const Ref<ZvCalendar>& calendar);
    std::vector<Ref<ZvCalendar>> takeDeferredCalendars();

    EmailValidationStatus validationStatus(const std::string& address) const;
    void setValidationStatus(const std::string& address, EmailValidationStatus status);

private:
    [[nodiscard]] std::optional<Error> _attempt(const Work& work);
    void _catchUp(Tables& tables);
    void _didReach(std::int64_t revision, Catalog catalog);
    void _didChange(const std::optional<std::set<ZvObjectID>>& objects);
    void _announceChanges();
    template <class T, class Record>
    Ref<T> _objectFor(std::map<std::int32_t, Weak<T>>& objects, const Record* record);

    ZvEventStore& _store;
    const std::string _path;
    const bool _isPrivate;

    std::mutex _connectionMutex;
    std::optional<Tables> _tables;
    SeriesIndex _series;
    std::string _lastLoggedFailure;
    std::atomic<std::int64_t> _revision = -1;

    /// Guards the rest, and is never held for long.
    mutable std::mutex _mutex;
    std::shared_ptr<const Catalog> _catalog;
    std::optional<TimeZone> _timeZone;
    std::map<std::int32_t, Weak<ZvSource>> _sources;
    std::map<std::int32_t, Weak<ZvCalendar>> _calendars;
    std::vector<Ref<ZvCalendar>> _deferredCalendars;
    std::map<std::string, EmailValidationStatus> _validationStatuses;
    bool _hasNews = false;
    /// Nothing when anything may have changed.
    std::optional<std::set<ZvObjectID>> _changedObjects;

    OccurrenceCache _occurrenceCache;
    std::vector<Subscription> _observations;
};

} // namespace tallix
