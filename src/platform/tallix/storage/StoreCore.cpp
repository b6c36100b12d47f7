#include "platform/tallix/storage/StoreCore.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/dates/CalendarTimeZone.h"
#include "platform/tallix/objects/ItemState.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "platform/tallix/storage/Settings.h"

#include <algorithm>

namespace tallix {

namespace {

/// Posted system-wide after any store committed. It only makes the others look at their own database's revision.
constexpr const char* kDatabaseChangedNotification = "com.norvale.tallix.notification.databaseChanged";

} // namespace

StoreCore::StoreCore(ZvEventStore& store, std::string path)
    : _store(store),
      _path(std::move(path)),
      _isPrivate(_path == Database::kInMemoryPath),
      _catalog(std::make_shared<const Catalog>()),
      _occurrenceCache(*this)
{
}

void StoreCore::start()
{
    if (!_isPrivate) {
        auto& center = SystemNotificationCenter::shared();
        _observations.push_back(
            center.addObserver(kDatabaseChangedNotification, weakly(&_store, [this] { currentRevision(); })));
        _observations.push_back(center.addObserver(kSettingsChangedNotification, weakly(&_store, [this] {
                                                       settings().synchronize();
                                                       _didChange(std::nullopt);
                                                   })));
    }
    currentRevision();
}

std::optional<Error> StoreCore::_attempt(const Work& work)
{
    const std::scoped_lock lock(_connectionMutex);
    try {
        // A database that was locked or could not be made is tried again by every operation.
        if (!_tables)
            _tables.emplace(_path);
        work(*_tables);
        return std::nullopt;
    } catch (const StoreFailure& failure) {
        const std::string detail = failure.what();
        if (!detail.empty() && std::exchange(_lastLoggedFailure, detail) != detail)
            logToConsole("The event store at %@ failed: %@", _path, detail);
        return ZvError(failure.code);
    }
}

std::optional<Error> StoreCore::openingError()
{
    return _attempt([this](Tables& tables) { _catchUp(tables); });
}

bool StoreCore::read(const Work& work)
{
    return !_attempt([&](Tables& tables) {
        const Transaction transaction(tables.database(), Transaction::Kind::Reading);
        _catchUp(tables);
        work(tables);
    });
}

std::optional<Error> StoreCore::write(const Work& work)
{
    return _attempt([&](Tables& tables) {
        Transaction transaction(tables.database(), Transaction::Kind::Writing);
        _catchUp(tables);
        const auto revision = tables.beginRevision();
        work(tables);
        if (!tables.hasWritten())
            return;

        // Nothing that can fail may follow the commit, or a save that took place would be reported as failed.
        Catalog catalog = tables.catalog();
        transaction.commit();
        _didReach(revision, std::move(catalog));
        _didChange(tables.takeChangedObjects());
        if (!_isPrivate)
            SystemNotificationCenter::shared().post(kDatabaseChangedNotification);
    });
}

void StoreCore::_catchUp(Tables& tables)
{
    const auto revision = tables.revision();
    if (revision == _revision)
        return;
    const bool isFirstLook = _revision < 0;
    _didReach(revision, tables.catalog());
    if (!isFirstLook)
        _didChange(std::nullopt);
}

void StoreCore::_didReach(std::int64_t revision, Catalog catalog)
{
    const std::scoped_lock lock(_mutex);
    _catalog = std::make_shared<const Catalog>(std::move(catalog));
    _revision = revision;
}

void StoreCore::_didChange(const std::optional<std::set<ZvObjectID>>& objects)
{
    _occurrenceCache.databaseDidChange();

    const std::scoped_lock lock(_mutex);
    if (!std::exchange(_hasNews, true)) {
        _changedObjects = objects;
        RunLoop::main().post(weakly(&_store, [this] { _announceChanges(); }));
    } else if (_changedObjects && objects) {
        _changedObjects->insert(objects->begin(), objects->end());
    } else {
        _changedObjects.reset();
    }
}

void StoreCore::_announceChanges()
{
    UserInfo userInfo;
    {
        const std::scoped_lock lock(_mutex);
        _hasNews = false;
        if (_changedObjects && !_changedObjects->empty())
            userInfo[ZvEventStoreChangedObjectIDsUserInfoKey] =
                std::vector(_changedObjects->begin(), _changedObjects->end());
    }
    NotificationCenter::defaultCenter().post(ZvEventStoreChangedNotification, &_store, std::move(userInfo));
}

std::int64_t StoreCore::currentRevision()
{
    read([](Tables&) {});
    return _revision;
}

std::shared_ptr<const Catalog> StoreCore::catalog() const
{
    const std::scoped_lock lock(_mutex);
    return _catalog;
}

std::shared_ptr<const Catalog> StoreCore::currentCatalog()
{
    currentRevision();
    return catalog();
}

bool StoreCore::hasAccess(EntityType type) const
{
    return _isPrivate || ZvEventStore::authorizationStatusForEntityType(type) == AuthorizationStatus::Authorized;
}

void StoreCore::requireAccess(EntityType type) const
{
    if (!hasAccess(type))
        throw StoreFailure(ZvErrorCode::AccessDenied);
}

TimeZone StoreCore::timeZone() const
{
    if (const std::scoped_lock lock(_mutex); _timeZone)
        return *_timeZone;
    return CalCopyTimeZone();
}

void StoreCore::setTimeZone(const TimeZone& zone)
{
    const std::scoped_lock lock(_mutex);
    _timeZone = zone;
}

OccurrenceRange StoreCore::range(Date from, Date to, const TimeZone& zone)
{
    OccurrenceRange range{from, to, zone};
    if (!hasAccess(EntityType::Event))
        return range;
    read([&](Tables& tables) {
        range.series = _series.at(_revision, tables);
        range.revision = _revision;
        // A detached occurrence takes its series from those already read, which may be large and have many of them.
        std::unordered_map<std::int32_t, const ItemRecord*> masters;
        const auto masterOf = [&](std::int32_t parentID) -> const ItemRecord* {
            if (masters.empty()) {
                for (const auto& series : range.series)
                    masters.emplace(series->record()->rowID, series->record().get());
            }
            const auto found = masters.find(parentID);
            return found == masters.end() ? nullptr : found->second;
        };
        // Floating events are stored by their wall clock, which is less than a day from GMT.
        for (ItemRecord& single : tables.singleEventsBetween(wholeSeconds(from.absoluteTime()) - kSecondsPerDay,
                                                             wholeSeconds(to.absoluteTime()) + kSecondsPerDay)) {
            const ItemRecord* master = single.parentID != 0 ? masterOf(single.parentID) : nullptr;
            if (auto occurrence = Occurrence::firstOf(tables, std::move(single), master))
                range.singles.push_back(std::move(*occurrence));
        }
    });
    return range;
}

template <class T, class Record>
Ref<T> StoreCore::_objectFor(std::map<std::int32_t, Weak<T>>& objects, const Record* record)
{
    if (!record)
        return nullptr;
    Ref<T> object = objects[record->rowID].lock();
    if (!object)
        objects[record->rowID] = object = make<T>(&_store, *record);
    return object;
}

Ref<ZvSource> StoreCore::source(std::int32_t rowID)
{
    const std::scoped_lock lock(_mutex);
    return _objectFor(_sources, _catalog->source(rowID));
}

Ref<ZvCalendar> StoreCore::calendar(std::int32_t rowID)
{
    const std::scoped_lock lock(_mutex);
    return _objectFor(_calendars, _catalog->calendar(rowID));
}

void StoreCore::adoptCalendar(std::int32_t rowID, const Ref<ZvCalendar>& calendar)
{
    const std::scoped_lock lock(_mutex);
    _calendars[rowID] = calendar;
}

Ref<ZvEvent> StoreCore::event(Occurrence occurrence)
{
    return make<ZvEvent>(std::make_unique<ItemState>(&_store, std::move(occurrence)));
}

void StoreCore::deferCalendar(const Ref<ZvCalendar>& calendar)
{
    const std::scoped_lock lock(_mutex);
    if (std::ranges::find(_deferredCalendars, calendar) == _deferredCalendars.end())
        _deferredCalendars.push_back(calendar);
}

std::vector<Ref<ZvCalendar>> StoreCore::takeDeferredCalendars()
{
    const std::scoped_lock lock(_mutex);
    return std::exchange(_deferredCalendars, {});
}

EmailValidationStatus StoreCore::validationStatus(const std::string& address) const
{
    const std::scoped_lock lock(_mutex);
    const auto known = _validationStatuses.find(lowercased(address));
    return known == _validationStatuses.end() ? EmailValidationStatus::Unknown : known->second;
}

void StoreCore::setValidationStatus(const std::string& address, EmailValidationStatus status)
{
    const std::scoped_lock lock(_mutex);
    _validationStatuses[lowercased(address)] = status;
}

} // namespace tallix
