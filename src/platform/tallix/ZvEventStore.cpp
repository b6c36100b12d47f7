/*
 * Connects the public store to its core and to the user's settings. The database, its time zone
 * and the validation statuses of addresses are left to the core that each store owns. Default
 * alarms, the showing of declined events and authorization are read from the shared settings on
 * each call, so they hold no state here and a change shows at the next call. Construction takes
 * two steps: the core is made first and started in didConstruct.
 */
#include "platform/tallix/ZvEventStore.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/tallix/storage/Settings.h"
#include "platform/tallix/storage/StoreCore.h"

namespace tallix {

namespace {

// Only the presence of a number is tested, so an offset of 0 still gives an alarm, while a missing
// one gives null.
Ref<ZvAlarm> alarmSetUnder(const char* key)
{
    const auto offset = settings().value(key).asNumber();
    return offset ? ZvAlarm::alarmWithRelativeOffset(*offset) : nullptr;
}

std::string databasePath(StoreOptions options, const std::string& path)
{
    // The option wins over a path: with InMemory, the path is ignored.
    if (options == StoreOptions::InMemory)
        return Database::kInMemoryPath;
    return path.empty() ? ZvEventStore::defaultPath() : path;
}

} // namespace

bool CalShowDeclinedEvents()
{
    return settings().boolValue(kShowDeclinedEventsKey, true);
}

ZvEventStore::ZvEventStore() : ZvEventStore(StoreOptions::None) {}

ZvEventStore::ZvEventStore(StoreOptions options, const std::string& path)
    : _core(std::make_unique<StoreCore>(*this, databasePath(options, path)))
{
}

// Defined here because the header only declares StoreCore, and the unique_ptr needs the complete
// type to delete it.
ZvEventStore::~ZvEventStore() = default;

void ZvEventStore::didConstruct()
{
    // The constructor hands the core a reference to a store that is still being built, so work
    // that uses the store has to wait until now.
    _core->start();
}

std::string ZvEventStore::defaultPath()
{
    return Environment::current().folders().data + "/tallix/Calendar.sqlite";
}

AuthorizationStatus ZvEventStore::authorizationStatusForEntityType(EntityType type)
{
    const Value stored = settings().value(authorizationKey(type));
    if (stored.isNull())
        return AuthorizationStatus::Authorized;

    // Another process may have written anything there, and what names no status was never decided.
    constexpr AuthorizationStatus kStatuses[] = {AuthorizationStatus::NotDetermined, AuthorizationStatus::Restricted,
                                                 AuthorizationStatus::Denied, AuthorizationStatus::Authorized};
    // Numbers are compared instead of casting the stored value, which could yield a status that
    // does not exist. A stored 2 gives Denied; 7, 2.5 or a text matches nothing and falls through.
    for (const AuthorizationStatus status : kStatuses) {
        if (stored.isNumber() && stored.asNumber() == static_cast<double>(status))
            return status;
    }
    return AuthorizationStatus::NotDetermined;
}

std::optional<Error> ZvEventStore::openingError() const
{
    return _core->openingError();
}

TimeZone ZvEventStore::timeZone() const
{
    return _core->timeZone();
}

void ZvEventStore::setTimeZone(const TimeZone& zone)
{
    _core->setTimeZone(zone);
}

Ref<ZvAlarm> ZvEventStore::defaultTimedAlarm() const
{
    return alarmSetUnder(kDefaultTimedAlarmKey);
}

Ref<ZvAlarm> ZvEventStore::defaultAllDayAlarm() const
{
    return alarmSetUnder(kDefaultAllDayAlarmKey);
}

void ZvEventStore::setDefaultTimedAlarmOffset(std::optional<TimeInterval> offset)
{
    changeSetting(kDefaultTimedAlarmKey, offset);
}

void ZvEventStore::setDefaultAllDayAlarmOffset(std::optional<TimeInterval> offset)
{
    changeSetting(kDefaultAllDayAlarmKey, offset);
}

void ZvEventStore::setShowDeclinedEvents(bool show)
{
    changeSetting(kShowDeclinedEventsKey, show);
}

EmailValidationStatus ZvEventStore::emailAddressValidationStatus(const std::string& address) const
{
    return _core->validationStatus(address);
}

void ZvEventStore::cacheValidationStatusForEmailStatus(const std::string& address, EmailValidationStatus status)
{
    _core->setValidationStatus(address, status);
}

void ZvEventStore::refreshSourcesIfNecessary(bool onlyIfNecessary)
{
    // Only posts the request and returns, so the caller learns nothing here of whether a provider
    // answered.
    SystemNotificationCenter::shared().post(onlyIfNecessary ? ZvSourceRefreshRequestedIfNecessary
                                                            : ZvSourceRefreshRequested);
}

} // namespace tallix
