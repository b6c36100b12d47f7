/*
 * Turns records into JSON text and back. Each record type has one `describe` overload that pairs
 * JSON names with member pointers, and writing, reading, comparing and copying all walk that same
 * list, so the directions cannot drift apart. `toJson` leaves out what equals the default and
 * `fromJson` touches only what it finds, so a record should hold its defaults before it is
 * decoded. Item records take a further path through a cache of one large text per thread, which
 * both `decode` and `encoded` consult.
 */
#include "platform/tallix/storage/RecordCoding.h"

#include <nlohmann/json.hpp>

namespace tallix {

namespace {

using Json = nlohmann::json;

// The names are part of the file format, and so are the defaults of the fields.

template <class Field>
void describe(std::type_identity<GeoLocation>, Field field)
{
    using R = GeoLocation;
    // `field` is whatever the caller wants done with each pair of name and member pointer. The
    // `type_identity` argument only selects the overload, so no object of the type is needed.
    field("latitude", &R::latitude);
    field("longitude", &R::longitude);
}

template <class Field>
void describe(std::type_identity<PlaceRecord>, Field field)
{
    using R = PlaceRecord;
    field("title", &R::title);
    field("geoLocation", &R::geoLocation);
    field("radius", &R::radius);
    field("kinfileEntityID", &R::kinfileEntityID);
}

template <class Field>
void describe(std::type_identity<AlarmRecord>, Field field)
{
    using R = AlarmRecord;
    field("relativeOffset", &R::relativeOffset);
    field("absoluteDate", &R::absoluteDate);
    field("proximity", &R::proximity);
    field("place", &R::place);
}

template <class Field>
void describe(std::type_identity<AttachmentRecord>, Field field)
{
    using R = AttachmentRecord;
    field("uuid", &R::uuid);
    field("fileName", &R::fileName);
    field("fileSize", &R::fileSize);
    field("remoteURL", &R::remoteURL);
    field("localURL", &R::localURL);
}

template <class Field>
void describe(std::type_identity<ParticipantRecord>, Field field)
{
    using R = ParticipantRecord;
    field("name", &R::name);
    field("emailAddress", &R::emailAddress);
    field("address", &R::address);
    // For the user's own entry among an item's attendees, the status is kept in `participation`
    // instead.
    field("status", &R::status);
    field("type", &R::type);
    field("isCurrentUser", &R::isCurrentUser);
}

template <class Field>
void describe(std::type_identity<ZvRecurrenceDayOfWeek>, Field field)
{
    using R = ZvRecurrenceDayOfWeek;
    field("dayOfTheWeek", &R::dayOfTheWeek);
    field("weekNumber", &R::weekNumber);
}

template <class Field>
void describe(std::type_identity<RecurrencePattern>, Field field)
{
    using R = RecurrencePattern;
    field("frequency", &R::frequency);
    field("interval", &R::interval);
    field("daysOfTheWeek", &R::daysOfTheWeek);
    field("daysOfTheMonth", &R::daysOfTheMonth);
    field("daysOfTheYear", &R::daysOfTheYear);
    field("weeksOfTheYear", &R::weeksOfTheYear);
    field("monthsOfTheYear", &R::monthsOfTheYear);
    field("setPositions", &R::setPositions);
    field("hours", &R::hours);
    field("minutes", &R::minutes);
    field("seconds", &R::seconds);
    field("firstDayOfTheWeek", &R::firstDayOfTheWeek);
}

template <class Field>
void describe(std::type_identity<RuleRecord>, Field field)
{
    using R = RuleRecord;
    field("pattern", &R::pattern);
    field("count", &R::count);
    field("until", &R::until);
}

template <class Field>
void describe(std::type_identity<Observance>, Field field)
{
    using R = Observance;
    field("start", &R::start);
    field("offsetFrom", &R::offsetFrom);
    field("offsetTo", &R::offsetTo);
    field("rule", &R::rule);
    field("addedDates", &R::addedDates);
}

template <class Field>
void describe(std::type_identity<DateComponents>, Field field)
{
    using R = DateComponents;
    field("era", &R::era);
    field("year", &R::year);
    field("month", &R::month);
    field("day", &R::day);
    field("hour", &R::hour);
    field("minute", &R::minute);
    field("second", &R::second);
    field("timeZone", &R::timeZone);
}

// These members are inherited, so `&R::availability` is a pointer to a member of `ItemRecord`.
// That is why the same list works on an `EventExtras` and, through the overload for `ItemRecord`,
// on any item.
template <class Field>
void describe(std::type_identity<EventExtras>, Field field)
{
    using R = EventExtras;
    field("availability", &R::availability);
    field("birthdayPersonID", &R::birthdayPersonID);
    field("creator", &R::creator);
    field("lastEditor", &R::lastEditor);
    field("participation", &R::participation);
    field("invitationStatus", &R::invitationStatus);
    field("responseComment", &R::responseComment);
    field("responseDate", &R::responseDate);
    field("actionsState", &R::actionsState);
}

template <class Field>
void describe(std::type_identity<ItemRecord>, Field field)
{
    using R = ItemRecord;
    // The overload for `EventExtras` has to be declared above this one. It is in an unnamed
    // namespace, where lookup by argument type does not reach, so only earlier declarations are
    // found.
    describe(std::type_identity<EventExtras>(), field);
    // Fields missing from both lists, such as `title`, `calendarID` and `timing`, are not part of
    // the text: `encoded` does not carry them, and `decode` leaves them as the caller filled them.
    // A change to such a field alone gives the same text.
    field("sequence", &R::sequence);
    field("rules", &R::rules);
    field("addedKeys", &R::addedKeys);
    field("excludedKeys", &R::excludedKeys);
    field("url", &R::url);
    field("alarms", &R::alarms);
    field("attachments", &R::attachments);
    field("status", &R::status);
    field("attendees", &R::attendees);
    field("organizer", &R::organizer);
    field("dueComponents", &R::dueComponents);
    field("startComponents", &R::startComponents);
    field("priority", &R::priority);
    field("action", &R::action);
    field("place", &R::place);
}

template <class Field>
void describe(std::type_identity<Timing>, Field field)
{
    using R = Timing;
    // The start and end of a timing are not coded here, so a decoded `Timing` keeps the ones it
    // already had.
    field("observances", &R::observances);
    field("gapShift", &R::gapShift);
}

template <class Field>
void describe(std::type_identity<ShareeRecord>, Field field)
{
    using R = ShareeRecord;
    field("name", &R::name);
    field("emailAddress", &R::emailAddress);
    field("externalID", &R::externalID);
    field("status", &R::status);
    field("accessLevel", &R::accessLevel);
}

template <class Field>
void describe(std::type_identity<CalendarRecord>, Field field)
{
    using R = CalendarRecord;
    field("identifier", &R::identifier);
    field("title", &R::title);
    field("color", &R::color);
    field("allowedEntityTypes", &R::allowedEntityTypes);
    field("displayOrder", &R::displayOrder);
    field("isReadOnly", &R::isReadOnly);
    field("isImmutable", &R::isImmutable);
    field("isHidden", &R::isHidden);
    field("isDefaultCalendarForSource", &R::isDefaultCalendarForSource);
    field("isFacebookBirthdayCalendar", &R::isFacebookBirthdayCalendar);
    field("schedulingProhibited", &R::schedulingProhibited);
    field("supportedAvailabilities", &R::supportedAvailabilities);
    field("canBeShared", &R::canBeShared);
    field("isSharingInvitation", &R::isSharingInvitation);
    field("sharingStatus", &R::sharingStatus);
    field("sharees", &R::sharees);
    field("sharedOwnerName", &R::sharedOwnerName);
    field("sharedOwnerEmail", &R::sharedOwnerEmail);
    field("sharedOwnerAddress", &R::sharedOwnerAddress);
    field("canBePublished", &R::canBePublished);
    field("isPublished", &R::isPublished);
    field("publishedURL", &R::publishedURL);
}

template <class Field>
void describe(std::type_identity<ZvSourceConstraints>, Field field)
{
    using R = ZvSourceConstraints;
    // A text written before a constraint was added to this list has no such name, and the record
    // then keeps the value it was constructed with.
    field("allowsEvents", &R::allowsEvents);
    field("allowsTasks", &R::allowsTasks);
    field("allowsCalendarAddDeleteModify", &R::allowsCalendarAddDeleteModify);
    field("supportsSharedCalendars", &R::supportsSharedCalendars);
    field("supportsIncomingInvitations", &R::supportsIncomingInvitations);
    field("supportsOutgoingInvitations", &R::supportsOutgoingInvitations);
    field("requiresOutgoingInvitationsInDefaultCalendar", &R::requiresOutgoingInvitationsInDefaultCalendar);
    field("supportsInvitationModifications", &R::supportsInvitationModifications);
    field("supportsResponseComments", &R::supportsResponseComments);
    field("organizerCanSeeAttendeeStatuses", &R::organizerCanSeeAttendeeStatuses);
    field("inviteesCanSeeAttendeeStatuses", &R::inviteesCanSeeAttendeeStatuses);
    field("statusesAreAccurate", &R::statusesAreAccurate);
    field("maxRecurrencesAllowed", &R::maxRecurrencesAllowed);
    field("maxAlarmsAllowed", &R::maxAlarmsAllowed);
    field("supportsAlarmTriggerIntervals", &R::supportsAlarmTriggerIntervals);
    field("supportsAlarmsTriggeringAfterStartDate", &R::supportsAlarmsTriggeringAfterStartDate);
    field("supportsAlarmProximity", &R::supportsAlarmProximity);
    field("supportsStructuredLocations", &R::supportsStructuredLocations);
    field("supportsAllDayDueDates", &R::supportsAllDayDueDates);
    field("supportsURLField", &R::supportsURLField);
    // This flag and the next one decide which checks `ItemWriter::_validateAgainstInterval` makes.
    field("eventDurationConstrainedToRecurrenceInterval", &R::eventDurationConstrainedToRecurrenceInterval);
    field("alarmTriggerIntervalConstrainedToRecurrenceInterval",
          &R::alarmTriggerIntervalConstrainedToRecurrenceInterval);
    field("futureStartDateLimitedToOccurrenceCacheBounds", &R::futureStartDateLimitedToOccurrenceCacheBounds);
    field("isFacebook", &R::isFacebook);
}

template <class Field>
void describe(std::type_identity<SourceRecord>, Field field)
{
    using R = SourceRecord;
    field("identifier", &R::identifier);
    field("title", &R::title);
    field("type", &R::type);
    field("externalID", &R::externalID);
    field("constraints", &R::constraints);
    field("isEnabled", &R::isEnabled);
}

template <class Field>
void describe(std::type_identity<CalendarNotificationRecord>, Field field)
{
    using R = CalendarNotificationRecord;
    field("type", &R::type);
    field("name", &R::name);
    field("emailAddress", &R::emailAddress);
    field("calendarName", &R::calendarName);
    field("status", &R::status);
    field("changeType", &R::changeType);
    field("dateChanged", &R::dateChanged);
    field("timeChanged", &R::timeChanged);
    field("titleChanged", &R::titleChanged);
    field("locationChanged", &R::locationChanged);
    field("title", &R::title);
    field("startDate", &R::startDate);
    field("location", &R::location);
    field("createCount", &R::createCount);
    field("updateCount", &R::updateCount);
    field("deleteCount", &R::deleteCount);
    field("eventUID", &R::eventUID);
}

// These two let `if constexpr` tell wrappers and lists from records, which have a `describe`
// overload.
template <class T>
constexpr bool kIsOptional = false;
template <class T>
constexpr bool kIsOptional<std::optional<T>> = true;
template <class T>
constexpr bool kIsList = false;
template <class T>
constexpr bool kIsList<std::vector<T>> = true;

// The branches go from plain values through wrappers and lists to records. A type that fits none
// of the earlier ones must have a `describe` overload, or the template does not compile.
template <class T>
Json toJson(const T& value)
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string>) {
        return value;
    } else if constexpr (std::same_as<T, Date>) {
        return value.absoluteTime();
    } else if constexpr (std::same_as<T, Url>) {
        return value.absoluteString();
    } else if constexpr (std::same_as<T, TimeZone>) {
        return value.name();
    } else if constexpr (kIsOptional<T>) {
        return value ? toJson(*value) : Json();
    } else if constexpr (kIsList<T>) {
        // A list that is empty where its default is not is still written, as `[]`, and reading
        // that clears the field again.
        Json list = Json::array();
        for (const auto& member : value)
            list.push_back(toJson(member));
        return list;
    } else {
        // Built once for each type and compared field by field. An item with priority 5 and
        // nothing else set gives `{"priority":5}`; with priority 0, the default, it gives `{}`.
        static const T defaults{};
        Json object = Json::object();
        describe(std::type_identity<T>(), [&](const char* name, auto field) {
            if (value.*field != defaults.*field)
                object[name] = toJson(value.*field);
        });
        return object;
    }
}

// Reads in place: what the text does not mention stays in `value`, which is how left-out defaults
// come back.
template <class T>
void fromJson(const Json& json, T& value)
{
    // This test has to come before the one for integers, because `bool` is an integral type too
    // and a JSON `true` is not a number.
    if constexpr (std::same_as<T, bool>) {
        value = json.is_boolean() ? json.get<bool>() : value;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        // A number written with a fraction does not count as an integer here, so `5.0` leaves the
        // field as it was while `5` is taken.
        value = json.is_number_integer() ? static_cast<T>(json.get<std::int64_t>()) : value;
    } else if constexpr (std::same_as<T, double>) {
        // Integers are taken as well, so `30` and `30.0` read alike.
        value = json.is_number() ? json.get<double>() : value;
    } else if constexpr (std::same_as<T, std::string>) {
        value = json.is_string() ? json.get<std::string>() : value;
    } else if constexpr (std::same_as<T, Date>) {
        value = json.is_number() ? Date(json.get<double>()) : value;
    } else if constexpr (std::same_as<T, std::optional<Url>>) {
        // There is no branch for a bare `Url` or `TimeZone`: they are read only as optionals, from
        // their text or name. Both tests must therefore stand before the general one for
        // optionals, which would look for such a branch.
        value = json.is_string() ? Url::parse(json.get<std::string>()) : value;
    } else if constexpr (std::same_as<T, std::optional<TimeZone>>) {
        value = json.is_string() ? TimeZone::named(json.get<std::string>()) : value;
    } else if constexpr (kIsOptional<T>) {
        // The contents start out new, so members absent from the text get their defaults and not
        // those of an earlier value.
        fromJson(json, value.emplace());
    } else if constexpr (kIsList<T>) {
        // The list in the text replaces the one in the field. Without this, decoding into a filled
        // record would append to it.
        value.clear();
        for (const Json& member : json)
            fromJson(member, value.emplace_back());
    } else {
        describe(std::type_identity<T>(), [&](const char* name, auto field) {
            // Names in the text that the list does not know are passed over. For anything but an
            // object `find` answers `end()`, so a nested record of the wrong kind changes nothing.
            if (const auto member = json.find(name); member != json.end())
                fromJson(*member, value.*field);
        });
    }
}

template <class Record>
bool decodeJson(std::string_view text, Record& record)
{
    // With exceptions turned off, a text that cannot be parsed gives a discarded value. That is
    // not an object, so the record stays untouched and the answer is false.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_object())
        fromJson(json, record);
    return json.is_object();
}

/// A series' record holds the keys of all its detached occurrences, thousands in a long series, and a save of any one
/// occurrence reads it and writes it again. Each thread keeps the large one that it decoded last, with its text.
struct DecodedItem {
    // Shorter texts are parsed each time and do not push out the large one that is kept.
    static constexpr std::size_t kLeastSize = 4096;

    std::string text;
    /// Its coded fields as the text gives them to a record of defaults; the others are of no account.
    ItemRecord record;
};

// Being one per thread, it needs no lock, and what one thread decodes is of no use to another.
thread_local std::optional<DecodedItem> lastLargeItem;

// Two items with different titles or row numbers can be equal here, since only the fields in the
// text count. After the first difference the remaining fields are visited but no longer compared.
bool hasEqualCodedFields(const ItemRecord& one, const ItemRecord& other)
{
    bool isEqual = true;
    describe(std::type_identity<ItemRecord>(),
             [&](const char*, auto field) { isEqual = isEqual && one.*field == other.*field; });
    return isEqual;
}

bool decodeItem(std::string_view text, ItemRecord& record)
{
    static const ItemRecord defaults{};
    // The cache holds what the text gives to a record of defaults, so a record with other coded
    // values may neither use it nor fill it. If a text has no priority and the record holds 5,
    // decoding must leave 5, while the cached fields would give 0.
    if (text.size() < DecodedItem::kLeastSize || !hasEqualCodedFields(record, defaults))
        return decodeJson(text, record);

    // The whole text is compared, so a changed row cannot be taken for the one that was kept.
    if (lastLargeItem && lastLargeItem->text == text) {
        // Only the coded fields are copied. The caller's row number, title and timing would be
        // lost if the whole record were assigned.
        describe(std::type_identity<ItemRecord>(),
                 [&](const char*, auto field) { record.*field = lastLargeItem->record.*field; });
        return true;
    }
    // A text that fails to decode leaves the kept item in place.
    if (!decodeJson(text, record))
        return false;
    // The view belongs to the caller, so the text is copied to outlive this call.
    lastLargeItem = DecodedItem{std::string(text), record};
    return true;
}

} // namespace

template <class Record>
std::string encoded(const Record& record)
{
    // Any text that decodes to the same fields serves.
    if constexpr (std::same_as<Record, ItemRecord>) {
        // An item that was decoded and then changed only outside the coded fields, say in its
        // title, gets its old text back without any JSON being built. A change to a coded field
        // makes the comparison fail, and the text is built anew.
        if (lastLargeItem && hasEqualCodedFields(record, lastLargeItem->record))
            return lastLargeItem->text;
    }
    const Json json = toJson(record);
    // An object without members becomes an empty text and not `{}`, and `decode` takes that as its
    // counterpart. Invalid UTF-8 in a string is replaced, where the library would by default throw
    // and so stop the save.
    return json.empty() ? std::string() : json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class Record>
bool decode(std::string_view text, Record& record)
{
    // Nothing was stored because nothing differed from the defaults, so the record stays as it is
    // and that is a success.
    if (text.empty())
        return true;
    if constexpr (std::same_as<Record, ItemRecord>)
        return decodeItem(text, record);
    return decodeJson(text, record);
}

// The bodies of both templates are visible only here, so each record type used elsewhere needs its
// pair in this list. Without it the program does not link.
template std::string encoded(const AlarmRecord&);
template bool decode(std::string_view, AlarmRecord&);
template std::string encoded(const CalendarNotificationRecord&);
template bool decode(std::string_view, CalendarNotificationRecord&);
template std::string encoded(const CalendarRecord&);
template bool decode(std::string_view, CalendarRecord&);
template std::string encoded(const EventExtras&);
template bool decode(std::string_view, EventExtras&);
template std::string encoded(const ItemRecord&);
template bool decode(std::string_view, ItemRecord&);
template std::string encoded(const SourceRecord&);
template bool decode(std::string_view, SourceRecord&);
template std::string encoded(const Timing&);
template bool decode(std::string_view, Timing&);

} // namespace tallix
