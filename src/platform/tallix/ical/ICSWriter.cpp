/*
 * Turns families of stored events, a master with its detached occurrences, into the text of one
 * iCalendar file, by building a tree of libical components and printing it at the end. The free
 * functions translate times, rules, people, attachments and alarms, and hang the results on a
 * component that already belongs to the tree, which then owns them. FileWriter holds the tree and
 * the names of the zones defined in it; writing a time in a zone is what adds that zone's
 * definition. Event times arrive as seconds on the event's own clock and leave as a date, a
 * floating time, UTC or a time with a zone identifier.
 */
#include "platform/tallix/ical/ICSWriter.h"

#include "platform/foundation/text/Format.h"
#include "platform/tallix/ical/ICSSupport.h"
#include "platform/tallix/storage/RecordCoding.h"

#include <algorithm>
#include <limits>
#include <set>

namespace tallix {

namespace {

/// libical's form of a weekday with its place: the place times eight, plus the day, with the place's sign.
short codeOf(const ZvRecurrenceDayOfWeek& day)
{
    // A place of zero leaves the plain day. The last Friday, place -1 and day 6, becomes 1 * 8 + 6
    // = 14 and then -14; the sign goes on last because it covers the whole code, and -8 + 6 would
    // name something else.
    constexpr int kCodesPerPlace = 8;
    const int code = std::abs(day.weekNumber) * kCodesPerPlace + day.dayOfTheWeek;
    return static_cast<short>(day.weekNumber < 0 ? -code : code);
}

/// Only the years that a file can name are written.
icaltimetype floatingTime(Seconds wall, bool isDate = false)
{
    // The clamp comes before the split into fields, so the year always fits the four digits that
    // timeValue prints.
    const CalGregorianDate date = gregorianDateOf(static_cast<double>(std::clamp(wall, kEarliestTime, kLatestTime)));
    // The null date carries the is_date flag, by which timeValue later chooses between a date and
    // a date with a time.
    icaltimetype time = isDate ? icaltime_null_date() : icaltime_null_time();
    time.year = date.year;
    time.month = date.month;
    time.day = date.day;
    if (!isDate) {
        time.hour = date.hour;
        time.minute = date.minute;
        time.second = static_cast<int>(date.second);
    }
    return time;
}

// Takes seconds that already count from UTC. Nothing is converted here; only the zone mark is
// added, which timeValue prints as a final Z.
icaltimetype utcTime(Seconds instant)
{
    icaltimetype time = floatingTime(instant);
    time.zone = icaltimezone_get_utc_timezone();
    return time;
}

icaltimetype utcTime(Date date)
{
    return utcTime(wholeSeconds(date.absoluteTime()));
}

/// libical writes no time after the year 3000 that it is handed as numbers, but keeps any that it reads from text.
icalvalue* timeValue(const icaltimetype& time)
{
    // Nine o'clock on 5 March 2024 in UTC becomes 20240305T090000Z; as a date it is 20240305.
    std::string text = format("%04d%02d%02d", time.year, time.month, time.day);
    if (!time.is_date)
        text += format("T%02d%02d%02d%@", time.hour, time.minute, time.second, icaltime_is_utc(time) ? "Z" : "");
    return icalvalue_new_from_string(time.is_date ? ICAL_DATE_VALUE : ICAL_DATETIME_VALUE, text.c_str());
}

// The property takes over the value, and the caller must pass the property on to a component,
// which then frees both.
icalproperty* timeProperty(icalproperty_kind kind, const icaltimetype& time)
{
    icalproperty* const property = icalproperty_new(kind);
    icalproperty_set_value(property, timeValue(time));
    return property;
}

// A clock with observances of its own does not count as UTC even if its zone is GMT, because
// _identifierOf goes by the observances first.
bool isInUTC(const Timing& clock)
{
    return clock.zone == TimeZone::gmt() && clock.observances.empty();
}

// Leaves the rule's end unset: `until` is a wall-clock time, and only the callers know which clock
// turns it into UTC.
icalrecurrencetype recurrenceOf(const RuleRecord& rule)
{
    icalrecurrencetype recurrence;
    // This also fills the lists with libical's end mark, so whatever `fill` does not overwrite
    // below reads as the end of its list.
    icalrecurrencetype_clear(&recurrence);
    const RecurrencePattern& pattern = rule.pattern;
    recurrence.freq = kFrequencies.theirs(pattern.frequency).value_or(ICAL_DAILY_RECURRENCE);
    // libical keeps the interval in a short, so a larger one is held at 32767 instead of wrapping
    // to a negative number.
    recurrence.interval = static_cast<short>(std::min<int>(pattern.interval, std::numeric_limits<short>::max()));
    recurrence.count = rule.count;
    // Any other number leaves the week starting on Monday, which is the standard's default too.
    if (pattern.firstDayOfTheWeek >= ICAL_SUNDAY_WEEKDAY && pattern.firstDayOfTheWeek <= ICAL_SATURDAY_WEEKDAY)
        recurrence.week_start = static_cast<icalrecurrencetype_weekday>(pattern.firstDayOfTheWeek);

    // Each array keeps its last place for its end mark.
    const auto fill = [](const auto& values, auto& array) {
        // Values beyond the array's room are dropped.
        for (std::size_t index = 0; index < std::min(values.size(), std::size(array) - 1); ++index)
            array[index] = static_cast<short>(values[index]);
    };
    forEachNumberList(pattern, recurrence, fill);
    // Weekdays are left out of forEachNumberList because each is a day with a place and must
    // become a single code first.
    std::vector<short> days;
    std::ranges::transform(pattern.daysOfTheWeek, std::back_inserter(days), codeOf);
    fill(days, recurrence.by_day);
    return recurrence;
}

/// libical keeps a length in an int.
constexpr Seconds kLongestDuration = std::numeric_limits<int>::max();

// The parent owns the new component, so the returned pointer is only borrowed and must not be
// freed.
icalcomponent* addComponent(icalcomponent* parent, icalcomponent_kind kind)
{
    icalcomponent* const child = icalcomponent_new(kind);
    icalcomponent_add_component(parent, child);
    return child;
}

// Hands the property to the component and returns it still usable, so that parameters can be added
// afterwards.
icalproperty* add(icalcomponent* component, icalproperty* property)
{
    icalcomponent_add_property(component, property);
    return property;
}

void addExtensionParameter(icalproperty* property, const char* name, const std::string& value)
{
    icalparameter* const parameter = icalparameter_new_x(value.c_str());
    icalparameter_set_xname(parameter, name);
    icalproperty_add_parameter(property, parameter);
}

void addExtras(icalcomponent* component, const std::string& json)
{
    if (!json.empty())
        icalproperty_set_x_name(add(component, icalproperty_new_x(escapedForUrlComponent(json).c_str())),
                                kExtrasProperty);
}

// `create` is the libical constructor for the wanted property. An empty text writes no property at
// all.
void addText(icalcomponent* component, icalproperty* (*create)(const char*), const std::string& text)
{
    if (!text.empty())
        add(component, create(text.c_str()));
}

void addParticipant(icalcomponent* event, icalproperty* (*create)(const char*), const ParticipantRecord& participant)
{
    // The property needs some value even for a participant without an address, so the placeholder
    // keeps the participant in the file.
    std::string address = participant.address.empty() ? kNoAddress : participant.address;
    // What would break the line is all that is left out.
    std::erase_if(address, [](char byte) { return byte == '\r' || byte == '\n'; });
    icalproperty* const property = add(event, create(address.c_str()));
    if (participant.name)
        icalproperty_add_parameter(property, icalparameter_new_cn(participant.name->c_str()));
    // The address is compared as it will be written, after line breaks are gone. An address of
    // mailto: plus the same mail address already says it all, so the parameter would only repeat
    // it.
    if (!participant.emailAddress.empty() && address != "mailto:" + participant.emailAddress)
        icalproperty_add_parameter(property, icalparameter_new_email(participant.emailAddress.c_str()));
    // A type that the table lacks is written without the parameter, which the standard takes to
    // mean an individual.
    if (const auto type = kParticipantTypes.theirs(participant.type))
        icalproperty_add_parameter(property, icalparameter_new_cutype(*type));
    if (participant.isCurrentUser)
        addExtensionParameter(property, kCurrentUserParameter, "TRUE");

    // A status outside the table is written as X-UNKNOWN and not left out, because a missing
    // status means "needs action" by the standard and would be read as Pending.
    const auto status = kParticipantStatuses.theirs(participant.status);
    icalparameter* const answer = icalparameter_new_partstat(status.value_or(ICAL_PARTSTAT_X));
    if (!status)
        icalparameter_set_xvalue(answer, "X-UNKNOWN");
    icalproperty_add_parameter(property, answer);
}

/// Where a file was downloaded to means nothing elsewhere, so that is not written.
void addAttachment(icalcomponent* event, const AttachmentRecord& attachment)
{
    // The property takes its own reference to the attachment, so the one held here is released
    // when the function returns.
    const ICalPointer<icalattach> content(
        icalattach_new_from_url(attachment.remoteURL ? attachment.remoteURL->absoluteString().c_str() : kNoAddress));
    icalproperty* const property = add(event, icalproperty_new_attach(content.get()));
    if (!attachment.fileName.empty())
        icalproperty_add_parameter(property, icalparameter_new_filename(attachment.fileName.c_str()));
    if (attachment.fileSize)
        icalproperty_add_parameter(property, icalparameter_new_size(std::to_string(*attachment.fileSize).c_str()));
}

void addAlarm(icalcomponent* event, const AlarmRecord& alarm)
{
    // The offset is a double, and converting one that an int cannot hold is undefined, so it is
    // clamped first. The cast then drops any fraction: -900.5 becomes -900, fifteen minutes
    // before.
    constexpr auto kLongestOffset = static_cast<double>(kLongestDuration);
    icalcomponent* const component = addComponent(event, ICAL_VALARM_COMPONENT);
    add(component, icalproperty_new_action(ICAL_ACTION_AUDIO));
    // An absolute date wins over the offset. In the other branch the null time tells libical to
    // write the duration.
    if (alarm.absoluteDate)
        add(component, timeProperty(ICAL_TRIGGER_PROPERTY, utcTime(*alarm.absoluteDate)));
    else
        add(component, icalproperty_new_trigger(
                           {icaltime_null_time(), icaldurationtype_from_int(static_cast<int>(std::clamp(
                                                      alarm.relativeOffset, -kLongestOffset, kLongestOffset)))}));
    // A fresh record with only these two fields keeps the trigger, already written above, from
    // being stored a second time.
    addExtras(component, encoded(AlarmRecord{.proximity = alarm.proximity, .place = alarm.place}));
}

void addContent(icalcomponent* event, const ItemRecord& record)
{
    addText(event, icalproperty_new_summary, record.title);
    addText(event, icalproperty_new_location, record.location);
    addText(event, icalproperty_new_description, record.notes);
    addText(event, icalproperty_new_url, record.url ? record.url->absoluteString() : std::string());
    // A status without a counterpart in the table is simply not written.
    if (const auto status = kEventStatuses.theirs(record.status))
        add(event, icalproperty_new_status(*status));
    // Only free time is marked; without the property the standard counts an event as busy.
    if (record.availability == Availability::Free)
        add(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));

    if (record.organizer)
        addParticipant(event, icalproperty_new_organizer, *record.organizer);
    for (const ParticipantRecord& attendee : record.attendeesWithStatuses())
        addParticipant(event, icalproperty_new_attendee, attendee);
    for (const AttachmentRecord& attachment : record.attachments)
        addAttachment(event, attachment);
    addExtras(event, encoded(EventExtras{record}));
    for (const AlarmRecord& alarm : record.alarms)
        addAlarm(event, alarm);
}

/// Builds one file, and defines each zone in it once.
class FileWriter {
public:
    FileWriter() : _file(icalcomponent_new(ICAL_VCALENDAR_COMPONENT))
    {
        add(_file.get(), icalproperty_new_version("2.0"));
        add(_file.get(), icalproperty_new_prodid("-//Vesprane//Tallix//EN"));
        // So that the stamp is not taken for the time of a change that none of its events may have had.
        add(_file.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    }

    void addEvent(const ItemRecord& record, const Family& family)
    {
        icalcomponent* const event = addComponent(_file.get(), ICAL_VEVENT_COMPONENT);
        add(event, icalproperty_new_uid(record.uid.c_str()));
        // The standard requires a stamp on every event, so the current time fills in when no
        // change was recorded. LAST-MODIFIED below is left out in that case, since it would claim
        // a change.
        add(event, timeProperty(ICAL_DTSTAMP_PROPERTY, utcTime(record.modificationDate.value_or(Date::now()))));
        if (record.creationDate)
            add(event, timeProperty(ICAL_CREATED_PROPERTY, utcTime(*record.creationDate)));
        if (record.modificationDate)
            add(event, timeProperty(ICAL_LASTMODIFIED_PROPERTY, utcTime(*record.modificationDate)));
        if (record.sequence != 0)
            add(event, icalproperty_new_sequence(record.sequence));
        // The key is a time on the series' clock, so it is written with the master's timing even
        // if this occurrence has moved to another zone.
        if (record.recurrenceKey)
            _addTime(event, ICAL_RECURRENCEID_PROPERTY, *record.recurrenceKey, family.master.timing);
        _addStartAndEnd(event, record);
        _addRecurrence(event, record, family);
        addContent(event, record);
    }

    // libical hands over a buffer that the caller must free. The string copies it before the
    // temporary pointer releases it.
    std::string text() const { return ICalPointer<char>(icalcomponent_as_ical_string_r(_file.get())).get(); }

private:
    // `wall` is a time on `clock`, not an instant. For UTC the two are the same number, so it can
    // go out with a Z.
    void _addTime(icalcomponent* event, icalproperty_kind kind, Seconds wall, const Timing& clock)
    {
        icalproperty* const property =
            add(event, timeProperty(kind, isInUTC(clock) ? utcTime(wall) : floatingTime(wall, clock.allDay)));
        // Asking for the identifier also defines the zone in the file, so no TZID is written
        // without its definition.
        if (!clock.isFloating() && !isInUTC(clock))
            icalproperty_add_parameter(property, icalparameter_new_tzid(_identifierOf(clock).c_str()));
    }

    void _addStartAndEnd(icalcomponent* event, const ItemRecord& record)
    {
        const Timing& timing = record.timing;
        // Goes from the stored instant to the wall clock and back. If clocks fall from +2 to +1
        // hours, 02:30 occurs at 00:30 and at 01:30 UTC, yet storedOf can return only one of them;
        // for the other the result differs, and a wall-clock time would lose which was meant.
        const auto isAmbiguous = [&](Seconds stored) { return timing.storedOf(timing.wallOf(stored)) != stored; };

        // The instant goes out in UTC and the zone's name beside it, so the series keeps its zone.
        // A clock with its own observances has no such name to give and takes the other branch.
        if (timing.zone && isAmbiguous(timing.start) && timing.observances.empty())
            addExtensionParameter(add(event, timeProperty(ICAL_DTSTART_PROPERTY, utcTime(timing.start))),
                                  kZoneParameter, timing.zone->name());
        else
            _addTime(event, ICAL_DTSTART_PROPERTY, timing.wallStart(), timing);

        // The end of an all-day event on the last day of the calendar is a day that no file can name.
        if (timing.allDay && timing.end >= kLatestTime)
            add(event, icalproperty_new_duration(icaldurationtype_from_int(
                           static_cast<int>(std::min<Seconds>(timing.end + 1 - timing.start, kLongestDuration)))));
        else if (isAmbiguous(timing.end))
            add(event, timeProperty(ICAL_DTEND_PROPERTY, utcTime(timing.end)));
        else
            _addTime(event, ICAL_DTEND_PROPERTY, timing.wallOf(timing.end) + (timing.allDay ? 1 : 0), timing);
    }

    void _addRecurrence(icalcomponent* event, const ItemRecord& record, const Family& family)
    {
        const Timing& timing = record.timing;
        for (const RuleRecord& rule : record.rules) {
            icalrecurrencetype recurrence = recurrenceOf(rule);
            // The end of the rule is a wall-clock time. The standard wants it in the form of the
            // start: floating or a date for a floating series, otherwise UTC, hence the conversion
            // to an instant.
            if (rule.until)
                recurrence.until = timing.isFloating() ? floatingTime(*rule.until, timing.allDay)
                                                       : utcTime(timing.storedOf(*rule.until));
            add(event, icalproperty_new_rrule(recurrence));
        }
        for (const Seconds key : record.addedKeys)
            _addTime(event, ICAL_RDATE_PROPERTY, key, timing);
        // An occurrence that an outdated override stands for is excluded by the series itself.
        for (const Seconds key : record.excludedKeys) {
            // The binary search needs `detached` sorted by recurrence key. A current override is
            // written as an event of its own with that key as RECURRENCE-ID, which already
            // replaces the occurrence, so no EXDATE is added for it.
            const auto detached =
                std::ranges::lower_bound(family.detached, std::optional(key), {}, &ItemRecord::recurrenceKey);
            if (detached == family.detached.end() || detached->recurrenceKey != key || detached->isOutdated)
                _addTime(event, ICAL_EXDATE_PROPERTY, key, timing);
        }
    }

    // Returns the TZID for a clock and defines the zone on first use. Observances without a system
    // name are identified by a hash of their contents alone, so events with equal observances
    // share one definition.
    std::string _identifierOf(const Timing& clock)
    {
        const bool isNamed = clock.observances.empty();
        const std::string identifier =
            isNamed && clock.zone ? clock.zone->name()
                                  : format("Zone %lx", stableHash(encoded(Timing{.observances = clock.observances})));
        // The insertion succeeds only for a name not seen before, which is what keeps a second
        // VTIMEZONE with the same identifier out of the file.
        if (_definedZones.insert(identifier).second) {
            icalcomponent* const zone = icalcomponent_new(ICAL_VTIMEZONE_COMPONENT);
            add(zone, icalproperty_new_tzid(identifier.c_str()));
            for (const Observance& observance : isNamed ? _observancesOf(clock) : clock.observances)
                _addObservance(zone, observance);
            icalcomponent_add_component(_file.get(), zone);
        }
        return identifier;
    }

    /// The changes of a system zone from a year before an event on, for readers that do not know it by name.
    static std::vector<Observance> _observancesOf(const Timing& clock)
    {
        constexpr Seconds kYear = Seconds{366} * kSecondsPerDay;
        constexpr int kChangesWritten = 60;
        const TimeZone zone = clock.zone.value_or(TimeZone::gmt());
        // The lower bound stays a year above the earliest time, so that adding a negative offset
        // cannot push the first onset out of range.
        Date date(static_cast<double>(std::max(clock.start - kYear, kEarliestTime + kYear)));
        int offset = zone.secondsFromGMT(date);
        // The first entry has equal offsets on both sides: it is no change, but states the offset
        // in force until the first one.
        std::vector<Observance> observances{{wholeSeconds(date.absoluteTime()) + offset, offset, offset}};

        for (int count = 0; count < kChangesWritten; ++count) {
            const auto next = zone.nextDaylightSavingTimeTransitionAfter(date);
            if (!next)
                break;
            date = *next;
            // The exchange keeps the old offset while storing the new one. An onset is written on
            // the clock that ran until then: a change at 01:00 UTC from 3600 to 7200 starts at
            // 02:00.
            const int before = std::exchange(offset, zone.secondsFromGMT(date));
            const Seconds onset = wholeSeconds(date.absoluteTime()) + before;
            // Changes between the same two offsets share one observance and become further dates
            // of it. A zone that alternates twice a year thus needs three observances for 60
            // changes: the opening one and one for each direction, with 29 added dates each.
            const auto known = std::ranges::find_if(observances, [&](const Observance& other) {
                return other.offsetFrom == before && other.offsetTo == offset;
            });
            if (known == observances.end())
                observances.push_back({onset, before, offset});
            else
                known->addedDates.push_back(onset);
        }
        return observances;
    }

    static void _addObservance(icalcomponent* zone, const Observance& observance)
    {
        // A step forward counts as daylight time. The opening entry, with equal offsets, is
        // therefore written as standard time.
        const bool isDaylight = observance.offsetTo > observance.offsetFrom;
        icalcomponent* const component =
            addComponent(zone, isDaylight ? ICAL_XDAYLIGHT_COMPONENT : ICAL_XSTANDARD_COMPONENT);
        add(component, timeProperty(ICAL_DTSTART_PROPERTY, floatingTime(observance.start)));
        add(component, icalproperty_new_tzoffsetfrom(observance.offsetFrom));
        add(component, icalproperty_new_tzoffsetto(observance.offsetTo));
        if (observance.rule) {
            icalrecurrencetype recurrence = recurrenceOf(*observance.rule);
            // This end is on the clock before the change, so taking away that offset gives UTC:
            // 02:00 with an offset of 3600 becomes 01:00.
            if (observance.rule->until)
                recurrence.until = utcTime(*observance.rule->until - observance.offsetFrom);
            add(component, icalproperty_new_rrule(recurrence));
        }
        for (const Seconds date : observance.addedDates)
            add(component, timeProperty(ICAL_RDATE_PROPERTY, floatingTime(date)));
    }

    // The root of the tree; releasing it frees every component and property attached to it.
    const ICalPointer<icalcomponent> _file;
    std::set<std::string> _definedZones;
};

} // namespace

std::string writeICS(const std::vector<Family>& families)
{
    // One writer serves all families, so they share zone definitions. Without any family the
    // result is still a calendar, with its header and no events.
    FileWriter writer;
    for (const Family& family : families) {
        writer.addEvent(family.master, family);
        // Overrides need their family too: its master supplies the clock for their RECURRENCE-ID.
        for (const ItemRecord& occurrence : family.detached)
            writer.addEvent(occurrence, family);
    }
    return writer.text();
}

} // namespace tallix
