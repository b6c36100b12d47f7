/*
 * Turns the bytes of a calendar file into parsed events. The file is cut into blocks, libical
 * parses the lines of each that matter, and the functions here check the kind and range of a value
 * before it enters a record. `readICS` collects the zone definitions of the whole file first, so
 * an event may name a zone that is defined after it. Each event then gets its own `EventReader`,
 * which gathers the properties in any order and afterwards derives times, recurrence, alarms and
 * identifiers in a fixed order. Texts such as the title bypass libical.
 */
#include "platform/tallix/ical/ICSReader.h"

#include "platform/foundation/text/Format.h"
#include "platform/foundation/text/Strings.h"
#include "platform/tallix/ical/ICSBlocks.h"
#include "platform/tallix/ical/ICSSupport.h"
#include "platform/tallix/storage/RecordCoding.h"

#include <unicode/timezone.h>

#include <algorithm>
#include <map>

namespace tallix {

namespace {

/// libical's time for a component grows with the square of its bad lines.
constexpr std::size_t kLinesPerParse = 128;
/// libical drops the values of a line beyond its 500th.
constexpr std::size_t kDatesPerLine = 200;
/// These bound the work for one event, and are far above what any real file has.
constexpr std::size_t kRulesPerEvent = 4;
constexpr std::size_t kObservancesPerZone = 64;
constexpr std::size_t kDatesPerObservance = 256;

// Lines with other names do not reach libical at all. The comparison is exact, which works because
// the blocks hold their names in capitals. SUMMARY, LOCATION and DESCRIPTION are missing because
// `_readTexts` takes them from the lines themselves.
constexpr std::string_view kUsedProperties[] = {
    "ATTACH",        "ATTENDEE",  "CREATED",      "DTEND",         "DTSTAMP", "DTSTART",  "DURATION",      "EXDATE",
    "LAST-MODIFIED", "ORGANIZER", "RDATE",        "RECURRENCE-ID", "RRULE",   "SEQUENCE", "STATUS",        "TRANSP",
    "TRIGGER",       "TZID",      "TZOFFSETFROM", "TZOFFSETTO",    "UID",     "URL",      kExtrasProperty,
};

std::string textOf(const char* text)
{
    // A string must not be made from a null pointer, which libical may answer for a missing text.
    return text ? text : "";
}

std::string_view nameOf(std::string_view line)
{
    return line.substr(0, nameEndIn(line));
}

bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

/// Whether a period's second half is a length of no time at all ("PT0S", "-P0D").
bool isZeroLength(std::string_view text)
{
    if (text.starts_with('+') || text.starts_with('-'))
        text.remove_prefix(1);
    // There must be a digit, and all digits must be zero: "PT0S" passes, while "P" has none and
    // "PT10M" has a 1. An end written as a date fails for want of the "P".
    return text.starts_with('P') && std::ranges::count_if(text, isDigit) > 0 &&
           std::ranges::all_of(text, [](char byte) { return !isDigit(byte) || byte == '0'; });
}

/// libical refuses a period that lasts no time, which a file may mean as well as one that ends where it starts. The
/// values are read in place: a long list of empty ones must not cost a string each.
std::string withZeroLengthsAsEnds(const std::string& line)
{
    // Dates contain no colon, so the last one ends the parameters, even if a quoted parameter has
    // colons too. Without any colon, `npos` + 1 is 0 and the whole line counts as values.
    const auto valueStart = line.rfind(':') + 1;
    std::string written = line.substr(0, valueStart);
    bool changed = false;
    for (std::string_view values = std::string_view(line).substr(valueStart);;) {
        const auto comma = values.find(',');
        const std::string_view value = values.substr(0, comma);
        const auto slash = value.find('/');
        if (slash != std::string_view::npos && isZeroLength(value.substr(slash + 1))) {
            // "20240105T090000Z/PT0S" becomes "20240105T090000Z/20240105T090000Z": the start with
            // its slash, then the start again.
            written.append(value.substr(0, slash + 1)).append(value.substr(0, slash));
            changed = true;
        } else {
            written.append(value);
        }
        if (comma == std::string_view::npos)
            break;
        written += ',';
        values.remove_prefix(comma + 1);
    }
    return changed ? written : line;
}

/// The line, or several in its place when it lists many dates, each with as many as libical reads of a line. So a
/// long list costs about its own size, even of empty dates.
void appendLines(const std::string& given, std::string_view name, std::vector<std::string>& lines)
{
    const auto append = [&](const std::string& line) {
        lines.push_back(name == "RDATE" && containsText(line, "/") ? withZeroLengthsAsEnds(line) : line);
    };
    const auto valueStart = given.rfind(':') + 1;
    // Fewer than 200 commas mean at most 200 values, which fit in one line. Each piece repeats the
    // head, so a head of more than 200 bytes is not repeated. With a shorter one, a full piece has
    // at least as many bytes of commas as of head, and the pieces stay within about twice the
    // line.
    if ((name != "EXDATE" && name != "RDATE") || std::cmp_less(std::ranges::count(given, ','), kDatesPerLine) ||
        valueStart > kDatesPerLine) {
        append(given);
        return;
    }
    const std::string_view head = std::string_view(given).substr(0, valueStart);
    std::string_view values = std::string_view(given).substr(valueStart);
    for (;;) {
        // Just past the last comma of this line's share, or nothing where the rest is its last share.
        std::size_t end = 0;
        // A list of 450 dates is cut into 200, 200 and 50. In the third round the commas run out,
        // `end` becomes `npos`, and the rest goes out as it is.
        for (std::size_t commas = 0; commas < kDatesPerLine && end != std::string_view::npos; ++commas) {
            end = values.find(',', end);
            if (end != std::string_view::npos)
                ++end;
        }
        if (end == std::string_view::npos) {
            append(std::string(head).append(values));
            return;
        }
        // `end` is past the comma, so one less leaves the comma out of the piece.
        append(std::string(head).append(values.substr(0, end - 1)));
        values.remove_prefix(end);
    }
}

/// Has libical parse the block's own lines, and visits the properties that it understood.
template <class Visit>
void forEachProperty(const ICSBlock& block, Visit visit)
{
    std::vector<std::string> lines;
    for (const std::string& line : block.lines) {
        const auto name = nameOf(line);
        if (std::ranges::count(kUsedProperties, name) > 0)
            appendLines(line, name, lines);
    }

    // 300 lines go through three parsers, with 128, 128 and 44 lines. The order is kept across
    // them, so where a later property replaces an earlier one, the last in the file still counts.
    for (std::size_t first = 0; first < lines.size(); first += kLinesPerParse) {
        const ICalPointer<icalparser> parser(icalparser_new());
        // The lines are wrapped as an event whatever block they come from, so alarms and zone
        // observances take this way too.
        std::string begin = "BEGIN:VEVENT";
        std::string end = "END:VEVENT";
        icalparser_add_line(parser.get(), begin.data());
        for (auto index = first; index < std::min(first + kLinesPerParse, lines.size()); ++index)
            icalparser_add_line(parser.get(), lines[index].data());
        // The last line hands over the finished component, which is freed at the end of this
        // round. A visitor must therefore copy what it wants to keep of a property.
        const ICalPointer<icalcomponent> component(icalparser_add_line(parser.get(), end.data()));
        if (!component)
            continue;
        for (auto* property = icalcomponent_get_first_property(component.get(), ICAL_ANY_PROPERTY); property;
             property = icalcomponent_get_next_property(component.get(), ICAL_ANY_PROPERTY)) {
            // Visitors may count on a value being there, and `holds` and `textIn` use it without a
            // check.
            if (icalproperty_get_value(property))
                visit(property, icalproperty_isa(property));
        }
    }
}

/// The value of a text property's line. libical would trim the blanks at its ends, which a person may have meant.
std::string untrimmedTextIn(std::string_view line)
{
    std::size_t index = 0;
    // A colon inside quotes belongs to a parameter: SUMMARY;X="a:b":Lunch gives "Lunch". If no
    // colon is found, the index ends up past the line and the text stays empty.
    for (bool isQuoted = false; index < line.size() && (isQuoted || line[index] != ':'); ++index)
        isQuoted ^= line[index] == '"';

    std::string text;
    for (++index; index < line.size(); ++index) {
        // A backslash is dropped and the next character kept, except that "n" and "N" become a
        // line break. A backslash that ends the line has nothing to escape and stays.
        const bool isEscape = line[index] == '\\' && index + 1 < line.size();
        const char byte = line[isEscape ? ++index : index];
        text += isEscape && (byte == 'n' || byte == 'N') ? '\n' : byte;
    }
    return text;
}

/// A file can give any property a value of any kind, which libical's accessors do not check.
bool holds(icalproperty* property, icalvalue_kind kind)
{
    return icalvalue_isa(icalproperty_get_value(property)) == kind;
}

std::string textIn(icalproperty* property)
{
    icalvalue* const value = icalproperty_get_value(property);
    // The accessor must match the kind of the value, which the file chooses. Kinds without text
    // give an empty string.
    switch (icalvalue_isa(value)) {
    case ICAL_TEXT_VALUE: return textOf(icalvalue_get_text(value));
    case ICAL_URI_VALUE: return textOf(icalvalue_get_uri(value));
    case ICAL_CALADDRESS_VALUE: return textOf(icalvalue_get_caladdress(value));
    case ICAL_X_VALUE: return textOf(icalvalue_get_x(value));
    default: return {};
    }
}

std::optional<std::string> parameterOf(icalproperty* property, icalparameter_kind kind,
                                       const char* (*get)(const icalparameter*))
{
    const icalparameter* parameter = icalproperty_get_first_parameter(property, kind);
    // A parameter that is there without text gives an empty string, and one that is missing gives
    // nothing, so callers can tell the two apart.
    return parameter ? std::optional(textOf(get(parameter))) : std::nullopt;
}

std::optional<std::string> extensionParameterOf(icalproperty* property, std::string_view name)
{
    for (auto* parameter = icalproperty_get_first_parameter(property, ICAL_X_PARAMETER); parameter;
         parameter = icalproperty_get_next_parameter(property, ICAL_X_PARAMETER)) {
        if (equalsIgnoringCase(textOf(icalparameter_get_xname(parameter)), name))
            return textOf(icalparameter_get_xvalue(parameter));
    }
    return std::nullopt;
}

std::optional<Seconds> wallOf(const icaltimetype& time)
{
    const auto within = [](int value, int low, int high) { return low <= value && value <= high; };
    // The month is checked before the day, because the length of the month is asked for only once
    // year and month are valid. A null time has the year 0 and fails here too.
    if (!within(time.year, 1, 9999) || !within(time.month, 1, 12) ||
        !within(time.day, 1, daysInMonth(time.year, time.month)))
        return std::nullopt;
    const Seconds day = dayNumber(time.year, time.month, time.day) * kSecondsPerDay;
    if (time.is_date)
        return day;
    // Hour 24 and second 60 are let through and carried over: 24:00:00 on 5 January becomes 0:00
    // on 6 January. The minimum below keeps such a carry within the latest time.
    if (!within(time.hour, 0, 24) || !within(time.minute, 0, 59) || !within(time.second, 0, 60))
        return std::nullopt;
    return std::min(day + time.hour * kSecondsPerHour + time.minute * kSecondsPerMinute + time.second, kLatestTime);
}

std::optional<icaltimetype> timeIn(icalproperty* property)
{
    icalvalue* const value = icalproperty_get_value(property);
    switch (icalvalue_isa(value)) {
    case ICAL_DATE_VALUE: return icalvalue_get_date(value);
    case ICAL_DATETIME_VALUE: return icalvalue_get_datetime(value);
    // A period counts here by its start alone. Its end or length is read separately, in
    // `_periodOccurrences`.
    case ICAL_PERIOD_VALUE: return icalvalue_get_period(value).start;
    default: return std::nullopt;
    }
}

std::optional<Date> instantIn(icalproperty* property)
{
    const auto time = timeIn(property);
    const auto wall = time ? wallOf(*time) : std::nullopt;
    // No zone is looked up: the clock time counts as UTC, the form that RFC 5545 asks for in the
    // stamps that are read this way.
    return wall ? std::optional(Date(static_cast<double>(*wall))) : std::nullopt;
}

/// Days are those of the wall clock; the rest is elapsed time.
struct Length {
    Seconds days = 0;
    Seconds rest = 0;
};

Length lengthOf(const icaldurationtype& duration)
{
    // One sign holds for both parts: "-P1DT2H" gives -86,400 for the days and -7,200 for the rest.
    const Seconds sign = duration.is_neg ? -1 : 1;
    return {sign * (Seconds{duration.weeks} * kSecondsPerWeek + Seconds{duration.days} * kSecondsPerDay),
            sign * (Seconds{duration.hours} * kSecondsPerHour + Seconds{duration.minutes} * kSecondsPerMinute +
                    duration.seconds)};
}

/// Where a length from a start on a clock ends: whole days on the wall, the rest in elapsed time.
Seconds endAfter(const Timing& clock, Seconds wallStart, const Length& length)
{
    // From noon on the day before clocks go forward, "P1D" ends at noon, 23 hours later, but
    // "PT24H" ends at 13:00. The clamp keeps the wall time in range before the clock reads it, and
    // callers limit the sum again.
    return clock.storedOf(std::clamp(wallStart + length.days, kEarliestTime, kLatestTime)) + length.rest;
}

/// A rule whose end is not yet placed on its series' clock.
struct ParsedRule {
    RuleRecord rule;
    // Kept in libical's form, since `withEnd` must know whether it is a date, a time in UTC or a
    // time on the wall.
    std::optional<icaltimetype> until;
};

std::optional<ParsedRule> ruleIn(icalproperty* property)
{
    if (!holds(property, ICAL_RECUR_VALUE))
        return std::nullopt;
    const icalrecurrencetype recurrence = icalvalue_get_recur(icalproperty_get_value(property));
    const bool isGregorian = !recurrence.rscale || equalsIgnoringCase(recurrence.rscale, "GREGORIAN");
    // Without a frequency, or in another calendar system, there is no rule at all, and the event
    // is read as if the line were missing.
    if (recurrence.freq == ICAL_NO_RECURRENCE || !isGregorian)
        return std::nullopt;

    ParsedRule parsed;
    RecurrencePattern& pattern = parsed.rule.pattern;
    // A frequency that the table does not know becomes daily.
    pattern.frequency = kFrequencies.ours(recurrence.freq, RecurrenceFrequency::Daily);
    pattern.interval = std::max<int>(recurrence.interval, 1);
    // Monday, the week start that RFC 5545 assumes, is stored as 0, and any other day as libical's
    // number.
    pattern.firstDayOfTheWeek = recurrence.week_start == ICAL_MONDAY_WEEKDAY ? 0 : recurrence.week_start;
    forEachNumberList(pattern, recurrence, [](std::vector<int>& numbers, const auto& array) {
        // libical ends each list with a marker, and the search stops at the array's end if a full
        // list has none.
        numbers.assign(std::begin(array), std::ranges::find(array, ICAL_RECURRENCE_ARRAY_MAX));
    });
    for (const short day : recurrence.by_day) {
        if (day == ICAL_RECURRENCE_ARRAY_MAX)
            break;
        // libical packs weekday and position into one number: "-1FR" is taken apart into Friday
        // and -1, the last one.
        pattern.daysOfTheWeek.push_back(
            {icalrecurrencetype_day_day_of_week(day), icalrecurrencetype_day_position(day)});
    }
    parsed.rule.count = std::max(recurrence.count, 0);
    // A count wins over an end date. An end that is missing or out of range fails `wallOf`, and
    // the rule then has no end.
    if (parsed.rule.count == 0 && wallOf(recurrence.until))
        parsed.until = recurrence.until;
    return parsed;
}

/// `wallOfInstant` reads a time in UTC on the series' clock.
template <class WallOfInstant>
RuleRecord withEnd(ParsedRule parsed, WallOfInstant wallOfInstant)
{
    // A date includes its whole day. A time in UTC is moved to the series' clock: 14:00 UTC on 5
    // January becomes 9:00 for a series in New York. Any other time is already on the wall.
    if (const auto wall = parsed.until ? wallOf(*parsed.until) : std::nullopt) {
        if (parsed.until->is_date)
            parsed.rule.until = endOfDay(*wall);
        else
            parsed.rule.until = icaltime_is_utc(*parsed.until) ? wallOfInstant(*wall) : *wall;
    }
    return std::move(parsed.rule);
}

std::optional<TimeZone> zoneWithWindowsName(const std::string& name)
{
    icu::UnicodeString identifier;
    UErrorCode status = U_ZERO_ERROR;
    // ICU maps a name such as "Pacific Standard Time" to "America/Los_Angeles". The null region
    // asks for the zone that is usual for the name, not that of a certain country.
    icu::TimeZone::getIDForWindowsID(icu::UnicodeString::fromUTF8(name), nullptr, identifier, status);
    std::string text;
    return U_SUCCESS(status) ? TimeZone::named(identifier.toUTF8String(text)) : std::nullopt;
}

/// A zone name behind a program's own prefix, as in "/example.org/20070129_1/America/New_York".
std::optional<TimeZone> zoneEndingName(const std::string& name)
{
    // Longer endings are tried first, so "America/New_York" comes before "New_York". A name
    // without a slash has no ending to try.
    for (auto slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        if (auto zone = TimeZone::named(std::string_view(name).substr(slash + 1)))
            return zone;
    }
    return std::nullopt;
}

/// The clocks that a file's zone identifiers stand for. An identifier is only ever a key, never a path.
class Zones {
public:
    explicit Zones(std::string_view data)
    {
        forEachICSBlock(data, "VTIMEZONE", [this](const ICSBlock& block) { _define(block); });
    }

    /// The system's rules are preferred to the file's copy of them, and the file's copy to a zone guessed from the end
    /// of the name. A zone that nobody knows leaves a time floating.
    const Timing& clockNamed(const std::string& name)
    {
        // A name is worked out once, even if nobody knows the zone. The references handed out stay
        // valid as names are added, since a map does not move its entries.
        const auto [entry, isNew] = _clocks.try_emplace(name);
        Timing& clock = entry->second;
        if (!isNew)
            return clock;
        clock.zone = TimeZone::named(name);
        if (!clock.zone)
            clock.zone = zoneWithWindowsName(name);
        if (const auto defined = _definitions.find(name); !clock.zone && defined != _definitions.end()) {
            // A zone from the file is GMT plus observances. So a zone of GMT alone does not mean
            // UTC: the observances must be empty too, as `_placeInTime` checks.
            clock.zone = TimeZone::gmt();
            clock.observances = defined->second;
        }
        if (!clock.zone)
            clock.zone = zoneEndingName(name);
        return clock;
    }

private:
    void _define(const ICSBlock& block)
    {
        std::string name;
        forEachProperty(block, [&](icalproperty* property, icalproperty_kind kind) {
            if (kind == ICAL_TZID_PROPERTY)
                name = textIn(property);
        });

        std::vector<Observance> observances;
        for (const ICSBlock& child : block.children) {
            if (auto observance = _observanceIn(child))
                observances.push_back(std::move(*observance));
        }
        // The order must be by start before the cut below, which drops the earliest: of 70
        // observances the first six go. Equal starts keep the file's order.
        std::ranges::stable_sort(observances, {}, &Observance::start);
        if (observances.size() > kObservancesPerZone)
            observances.erase(observances.begin(), observances.end() - kObservancesPerZone);
        // A later definition of the same name replaces an earlier one, but not if it has no usable
        // observance.
        if (!observances.empty())
            _definitions[name] = std::move(observances);
    }

    static std::optional<Observance> _observanceIn(const ICSBlock& block)
    {
        std::optional<Seconds> start;
        std::optional<int> from;
        std::optional<int> to;
        std::optional<ParsedRule> rule;
        std::vector<Seconds> dates;
        forEachProperty(block, [&](icalproperty* property, icalproperty_kind kind) {
            const auto time = timeIn(property);
            const auto wall = time ? wallOf(*time) : std::nullopt;
            if (kind == ICAL_DTSTART_PROPERTY)
                start = wall;
            else if (kind == ICAL_RDATE_PROPERTY && wall && dates.size() < kDatesPerObservance)
                dates.push_back(*wall);
            else if (kind == ICAL_RRULE_PROPERTY)
                rule = ruleIn(property);
            else if (holds(property, ICAL_UTCOFFSET_VALUE))
                (kind == ICAL_TZOFFSETTO_PROPERTY ? to : from) =
                    icalvalue_get_utcoffset(icalproperty_get_value(property));
        });
        const auto isOffset = [](std::optional<int> offset) {
            // An empty optional orders before any number, so a missing offset fails the first
            // comparison. Only then are the values below read without a check.
            return offset > -kSecondsPerDay && offset < kSecondsPerDay;
        };
        if (!start || !isOffset(from) || !isOffset(to))
            return std::nullopt;

        Observance observance{*start, *from, *to, std::nullopt, std::move(dates)};
        // A rule of another frequency is ignored, and the observance keeps its start and its
        // listed dates.
        if (rule && rule->rule.pattern.frequency == RecurrenceFrequency::Yearly) {
            // The end of the rule is read with the offset before the change: 7:00 UTC with an
            // offset of -18,000 is 2:00 on the wall.
            RuleRecord& yearly =
                observance.rule.emplace(withEnd(*rule, [&](Seconds instant) { return instant + *from; }));
            // With these lists empty, the time of day of each change is that of the start.
            for (auto* times : {&yearly.pattern.hours, &yearly.pattern.minutes, &yearly.pattern.seconds})
                times->clear();
            // The count becomes an end, taking one change a year: a start in 2000 with a count of
            // 3 gives the last second of 2002. The count itself is set to 0, so that only one
            // limit remains.
            if (const int count = std::exchange(yearly.count, 0); count > 0)
                yearly.until = dayNumber(Seconds{civilDay(dayOf(*start)).year} + count, 1, 1) * kSecondsPerDay - 1;
        }
        return observance;
    }

    std::map<std::string, std::vector<Observance>> _definitions;
    std::map<std::string, Timing> _clocks;
};

template <class Record>
void readExtras(icalproperty* property, Record& record)
{
    // `kExtrasProperty` is the only extension that `kUsedProperties` lets through, so callers need
    // not compare names. Text whose escapes cannot be read is decoded as an empty one.
    decode(removingPercentEscapes(textIn(property)).value_or(""), record);
}

std::optional<AlarmRecord> alarmIn(const ICSBlock& block)
{
    std::optional<AlarmRecord> alarm;
    // Kept apart because the extras may come before the trigger, which replaces the whole alarm.
    // Without a usable trigger there is no alarm, whatever the extras say.
    AlarmRecord extras;
    forEachProperty(block, [&](icalproperty* property, icalproperty_kind kind) {
        if (kind == ICAL_X_PROPERTY) {
            readExtras(property, extras);
        } else if (kind == ICAL_TRIGGER_PROPERTY && holds(property, ICAL_DURATION_VALUE)) {
            const Length length = lengthOf(icalvalue_get_duration(icalproperty_get_value(property)));
            // Days count as 86,400 seconds here, so "-P1D" is an offset of -86,400 even across a
            // change of clocks.
            alarm = {.relativeOffset = static_cast<double>(length.days + length.rest)};
        } else if (const auto date = kind == ICAL_TRIGGER_PROPERTY ? instantIn(property) : std::nullopt) {
            alarm = {.absoluteDate = date};
        }
    });
    if (alarm) {
        // Only these two extras are taken over. The number comes from the file, so it is brought
        // into the range of the known values first.
        alarm->proximity = std::clamp(extras.proximity, AlarmProximity::None, AlarmProximity::Leave);
        alarm->place = extras.place;
    }
    return alarm;
}

bool isRelatedToEnd(const ICSBlock& alarm)
{
    // The lines have only their names in capitals. The rest is as the file wrote it, hence the
    // capitals for the comparison.
    return std::ranges::any_of(alarm.lines, [](const std::string& line) {
        return line.starts_with("TRIGGER") && containsText(uppercased(line), "RELATED=END");
    });
}

ParticipantRecord participantIn(icalproperty* property, ParticipantStatus defaultStatus)
{
    // A missing status takes the default of the role, while one that the table does not know
    // becomes unknown.
    const auto* status = icalproperty_get_first_parameter(property, ICAL_PARTSTAT_PARAMETER);
    const auto* type = icalproperty_get_first_parameter(property, ICAL_CUTYPE_PARAMETER);
    const std::string address = textIn(property);
    return make<ZvParticipant>(
               ParticipantRecord{
                   .name = parameterOf(property, ICAL_CN_PARAMETER, icalparameter_get_cn),
                   .emailAddress = parameterOf(property, ICAL_EMAIL_PARAMETER, icalparameter_get_email).value_or(""),
                   .address = address == kNoAddress ? std::string() : address,
                   .status = status ? kParticipantStatuses.ours(icalparameter_get_partstat(status),
                                                                ParticipantStatus::Unknown)
                                    : defaultStatus,
                   .type = type ? kParticipantTypes.ours(icalparameter_get_cutype(type), ParticipantType::Person)
                                : ParticipantType::Person,
                   .isCurrentUser = extensionParameterOf(property, kCurrentUserParameter).has_value(),
               })
        ->record();
}

/// A name from a file is only a name: whatever would lead to another folder is dropped.
std::string plainFileName(const std::string& name)
{
    // With backslashes turned into slashes, "C:\docs\plan.pdf" gives "plan.pdf" on a system that
    // splits paths at slashes only. Names that stand for a folder give an empty string.
    const std::string last = lastPathComponent(replacingOccurrences(name, "\\", "/"));
    return last == "." || last == ".." || last == "/" ? std::string() : last;
}

/// Bytes that come with the file are kept as a "data:" address. An address on this machine is not kept at all.
std::optional<AttachmentRecord> attachmentIn(icalproperty* property)
{
    if (!holds(property, ICAL_ATTACH_VALUE) && !holds(property, ICAL_BINARY_VALUE))
        return std::nullopt;
    icalattach* const content = icalvalue_get_attach(icalproperty_get_value(property));
    if (!content)
        return std::nullopt;

    AttachmentRecord attachment;
    const auto size = parameterOf(property, ICAL_SIZE_PARAMETER, icalparameter_get_size).value_or("");
    // `strtoll` also answers 0 for text that is no number. So 0 counts only when written as "0",
    // and "abc" leaves the size unknown.
    if (const long long bytes = std::strtoll(size.c_str(), nullptr, 10); bytes > 0 || size == "0")
        attachment.fileSize = bytes;
    auto name = parameterOf(property, ICAL_FILENAME_PARAMETER, icalparameter_get_filename);
    if (!name)
        name = extensionParameterOf(property, "X-FILENAME");

    if (icalattach_get_is_url(content)) {
        const auto url = Url::parse(addingPercentEscapes(textOf(icalattach_get_url(content))));
        // An address without a scheme, to a local file or equal to the placeholder is left out,
        // but the attachment itself stays, with whatever name it has.
        if (url && !url->scheme().empty() && !url->isFileUrl() && url->absoluteString() != kNoAddress)
            attachment.remoteURL = url;
        // The path of a "data:" address is its content, so no name is taken from it.
        if (!name && url && !url->hasScheme("data"))
            name = url->lastPathComponent();
    } else {
        const std::string base64 = textOf(reinterpret_cast<const char*>(icalattach_get_data(content)));
        attachment.remoteURL = Url::parse("data:application/octet-stream;base64," + base64);
        // Four characters of base64 hold three bytes, and padding holds none: "TWE=" has three
        // that count, and 3 * 3 / 4 is 2 bytes. This replaces any size that the file states.
        attachment.fileSize = (std::ssize(base64) - std::ranges::count(base64, '=')) * 3 / 4;
    }
    attachment.fileName = plainFileName(name.value_or(""));
    return attachment;
}

/// Collects the properties of one event, which may come in any order.
class EventReader {
public:
    /// Without a method a file's stamp is the time of the last change (RFC 5545, 3.8.7.2); with one it is the file's.
    EventReader(Zones& zones, bool stampIsModification) : _zones(zones), _stampIsModification(stampIsModification) {}

    /// Adds the event, and an occurrence of its own for each added period that lasts otherwise.
    void read(const ICSBlock& block, std::vector<ParsedEvent>& events)
    {
        forEachProperty(block, [this](icalproperty* property, icalproperty_kind kind) {
            _readTime(property, kind);
            _readContent(property, kind);
        });
        // An event without a readable start is dropped, as all its other times are measured from
        // it.
        if (!_start)
            return;

        // The order matters. Recurrence keys need the final clock, end-related alarms need the
        // length, and the copies for periods need the event complete.
        _readTexts(block);
        _placeInTime();
        if (!_recurrenceID)
            _addRecurrence();
        _addAlarms(block);
        _identify(block);
        _completeContent();
        // The copies must be made before the event is moved out in the next step. Since that
        // leaves the members empty, a reader serves one event only.
        std::vector<ParsedEvent> periods = _periodOccurrences();
        events.push_back({std::move(_event), std::move(_recurrenceID)});
        std::ranges::move(periods, std::back_inserter(events));
    }

private:
    std::optional<Moment> _momentIn(icalproperty* property)
    {
        const auto time = timeIn(property);
        const auto wall = time ? wallOf(*time) : std::nullopt;
        if (!wall)
            return std::nullopt;
        // A date has no clock, so a zone given with it is not looked at.
        if (time->is_date)
            return Moment{*wall, {.allDay = true}};
        if (icaltime_is_utc(*time))
            return Moment{*wall, {.zone = TimeZone::gmt()}};
        const auto zone = parameterOf(property, ICAL_TZID_PARAMETER, icalparameter_get_tzid);
        // A time without a zone floats, and so does one whose zone nobody knows.
        return Moment{*wall, zone ? _zones.clockNamed(*zone) : Timing()};
    }

    void _readTime(icalproperty* property, icalproperty_kind kind)
    {
        switch (kind) {
        case ICAL_DTSTART_PROPERTY:
            _start = _momentIn(property);
            // The zone is only remembered here. `_placeInTime` applies it once both ends have been
            // worked out.
            if (const auto name = extensionParameterOf(property, kZoneParameter))
                _intendedZone = TimeZone::named(*name);
            break;
        case ICAL_DTEND_PROPERTY: _end = _momentIn(property); break;
        case ICAL_RECURRENCEID_PROPERTY: _recurrenceID = _momentIn(property); break;
        case ICAL_DURATION_PROPERTY:
            if (holds(property, ICAL_DURATION_VALUE))
                _length = lengthOf(icalvalue_get_duration(icalproperty_get_value(property)));
            break;
        case ICAL_RRULE_PROPERTY:
            // Rules beyond the fourth are dropped, and an unreadable one does not count towards
            // the four.
            if (auto rule = ruleIn(property); rule && _rules.size() < kRulesPerEvent)
                _rules.push_back(std::move(*rule));
            break;
        case ICAL_RDATE_PROPERTY:
        case ICAL_EXDATE_PROPERTY:
            if (auto moment = _momentIn(property)) {
                // A period is also added as a plain date below. The period itself matters later
                // only if its length differs from the event's.
                if (kind == ICAL_RDATE_PROPERTY && holds(property, ICAL_PERIOD_VALUE))
                    _periods.push_back({*moment, icalvalue_get_period(icalproperty_get_value(property))});
                (kind == ICAL_RDATE_PROPERTY ? _added : _excluded).push_back(std::move(*moment));
            }
            break;
        case ICAL_CREATED_PROPERTY: _event.creationDate = instantIn(property); break;
        case ICAL_LASTMODIFIED_PROPERTY: _event.modificationDate = instantIn(property); break;
        case ICAL_DTSTAMP_PROPERTY: _stamp = instantIn(property); break;
        default: break;
        }
    }

    void _readContent(icalproperty* property, icalproperty_kind kind)
    {
        switch (kind) {
        case ICAL_UID_PROPERTY: _event.uid = textIn(property); break;
        case ICAL_URL_PROPERTY: _event.url = Url::parse(addingPercentEscapes(textIn(property))); break;
        // Without a stated status the organizer counts as accepted, and an attendee below as
        // pending.
        case ICAL_ORGANIZER_PROPERTY: _event.organizer = participantIn(property, ParticipantStatus::Accepted); break;
        case ICAL_ATTENDEE_PROPERTY: _attendees.push_back(participantIn(property, ParticipantStatus::Pending)); break;
        case ICAL_X_PROPERTY: readExtras(property, _event); break;
        case ICAL_SEQUENCE_PROPERTY:
            if (holds(property, ICAL_INTEGER_VALUE))
                _event.sequence = icalproperty_get_sequence(property);
            break;
        case ICAL_STATUS_PROPERTY:
            if (holds(property, ICAL_STATUS_VALUE))
                _event.status = kEventStatuses.ours(icalproperty_get_status(property), EventStatus::None);
            break;
        case ICAL_TRANSP_PROPERTY:
            // Only a transparent event sets the availability here. Any other value leaves it as it
            // was.
            if (holds(property, ICAL_TRANSP_VALUE) && icalproperty_get_transp(property) == ICAL_TRANSP_TRANSPARENT)
                _event.availability = Availability::Free;
            break;
        case ICAL_ATTACH_PROPERTY:
            if (auto attachment = attachmentIn(property))
                _event.attachments.push_back(std::move(*attachment));
            break;
        default: break;
        }
    }

    void _readTexts(const ICSBlock& block)
    {
        for (const std::string& line : block.lines) {
            if (nameOf(line) == "SUMMARY")
                _event.title = untrimmedTextIn(line);
            else if (nameOf(line) == "LOCATION")
                _event.location = untrimmedTextIn(line);
            else if (nameOf(line) == "DESCRIPTION")
                _event.notes = untrimmedTextIn(line);
        }
    }

    void _placeInTime()
    {
        Timing& timing = _event.timing = _start->clock;
        timing.start = timing.storedOf(_start->wall);
        // Reading the stored start back shows whether the wall time exists. If 2:30 falls into a
        // gap and is stored as the moment that reads 3:30, the shift is 3,600; outside a gap it is
        // 0.
        timing.gapShift = timing.wallOf(timing.start) - _start->wall;

        if (_end) {
            // An end in a zone of its own is read on that clock, as for a flight across zones. If
            // either side floats, the two cannot be compared, so the end is read on the start's
            // clock.
            const Timing& clock = timing.isFloating() || _end->clock.isFloating() ? timing : _end->clock;
            timing.end = clock.storedOf(_end->wall);
        } else {
            // A stated end wins over a length. With neither, the length is 0 and the event ends
            // where it starts.
            timing.end = endAfter(timing, _start->wall, _length);
        }
        // The maximum comes last, so an end before the start becomes the start.
        timing.end = std::max(std::min(timing.end, kLatestTime), timing.start);
        // Both ends are stored by now, so the file's UTC times still decide them and only the zone
        // changes. A zone defined in the file is based on GMT as well, and its observances keep it
        // from being replaced.
        if (_intendedZone && timing.zone == TimeZone::gmt() && timing.observances.empty())
            timing.zone = _intendedZone;
        timing = timing.normalized();
    }

    void _addRecurrence()
    {
        const Timing& timing = _event.timing;
        for (ParsedRule& rule : _rules)
            _event.rules.push_back(withEnd(std::move(rule), [&](Seconds instant) { return timing.wallOf(instant); }));
        // The added keys come before the question whether this is a series, since they can make
        // one of an event without rules.
        _event.addedKeys = _keysOf(_added);
        if (_event.isSeries())
            _event.excludedKeys = _keysOf(_excluded);
    }

    /// A period ends when it says, or lasts as long as it says (RFC 5545, 3.8.5.2).
    std::vector<ParsedEvent> _periodOccurrences() const
    {
        std::vector<ParsedEvent> occurrences;
        if (_recurrenceID || !_event.isSeries())
            return occurrences;
        for (const auto& [start, period] : _periods) {
            // An excluded start gets no occurrence of its own either. The search works because
            // `_keysOf` sorts.
            if (std::ranges::binary_search(_event.excludedKeys, start.keyIn(_event.timing)))
                continue;
            Timing timing = start.clock;
            timing.start = timing.storedOf(start.wall);
            // libical leaves the end null when the period was written with a length.
            if (const auto end = icaltime_is_null_time(period.end) ? std::nullopt : wallOf(period.end)) {
                timing.end = timing.storedOf(*end);
            } else {
                timing.end = endAfter(timing, start.wall, lengthOf(period.duration));
            }
            timing.end = std::max(std::min(timing.end, kLatestTime), timing.start);
            // An occurrence as long as the event needs no record of its own, because its start is
            // already among the added keys.
            if (timing.end - timing.start == _event.timing.end - _event.timing.start)
                continue;

            // The copy takes over texts, alarms and identifier. Without rules and keys, and with
            // the period's start as its recurrence identifier, it reads like an override from the
            // file.
            ItemRecord occurrence = _event;
            occurrence.rules.clear();
            occurrence.addedKeys.clear();
            occurrence.excludedKeys.clear();
            occurrence.timing = timing.normalized();
            occurrences.push_back({std::move(occurrence), start});
        }
        return occurrences;
    }

    std::vector<Seconds> _keysOf(const std::vector<Moment>& moments) const
    {
        std::vector<Seconds> keys;
        for (const Moment& moment : moments)
            keys.push_back(moment.keyIn(_event.timing));
        // Sorted and without duplicates, as the binary searches here and in the importer require.
        std::ranges::sort(keys);
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }

    void _addAlarms(const ICSBlock& block)
    {
        for (const ICSBlock& child : block.children) {
            auto alarm = child.name == "VALARM" ? alarmIn(child) : std::nullopt;
            if (!alarm)
                continue;
            // Offsets are kept from the start, so one from the end has the event's length added:
            // -900 on an event of 3,600 seconds becomes 2,700. An all-day event adds one second
            // more, so a span of 86,399 counts as a full day.
            if (!alarm->absoluteDate && isRelatedToEnd(child))
                alarm->relativeOffset +=
                    static_cast<double>(_event.timing.end - _event.timing.start + _event.timing.allDay);
            _event.alarms.push_back(std::move(*alarm));
        }
    }

    /// Identifiers that the file lacks follow from its contents, so reading it again gives the same ones.
    void _identify(const ICSBlock& block)
    {
        // The identifier depends on each line of the block, so an event whose lines changed gets
        // another one, and two events with the same lines share theirs.
        if (_event.uid.empty())
            _event.uid = format("%lx", stableHash(join(block.lines, "\n")));
        _event.lineage = stableHash(_event.uid);
        for (std::size_t index = 0; AttachmentRecord & attachment : _event.attachments) {
            // The index keeps two attachments with the same name and address apart. The lineage
            // must be set before, as it ties the result to this event.
            const std::string content =
                format("%lx %lu %@ %@", _event.lineage, index++, attachment.fileName, attachment.remoteURL);
            attachment.uuid = format("%016lx", stableHash(content));
        }
    }

    void _completeContent()
    {
        // The extras are numbers from outside.
        _event.participation =
            std::clamp(_event.participation, ParticipantStatus::Unknown, ParticipantStatus::Tentative);
        _event.availability = std::clamp(_event.availability, Availability::Busy, Availability::Unavailable);
        _event.actionsState = std::clamp(_event.actionsState, ActionsState::Allowed, ActionsState::Delegate);
        _event.setAttendees(std::move(_attendees));
        // If neither date applies, the modification date stays empty, and against a dated record
        // with the same sequence the event then counts as older.
        if (!_event.modificationDate && _stampIsModification)
            _event.modificationDate = _stamp;
    }

    Zones& _zones;
    const bool _stampIsModification;
    EventExtras _event;
    std::optional<Moment> _start;
    std::optional<Moment> _end;
    std::optional<Moment> _recurrenceID;
    std::optional<TimeZone> _intendedZone;
    std::optional<Date> _stamp;
    Length _length;
    std::vector<ParsedRule> _rules;
    std::vector<Moment> _added;
    std::vector<Moment> _excluded;
    std::vector<std::pair<Moment, icalperiodtype>> _periods;
    std::vector<ParticipantRecord> _attendees;
};

/// Whether the file names a method before its first component, which comes long before the end of a long file.
bool fileHasMethod(std::string_view data)
{
    constexpr std::size_t kLongestHead = 65'536;
    // The first match is normally the calendar itself and the second its first component, so the
    // head holds the calendar's own properties. Without a second match the head ends at the limit.
    const auto first = data.find("BEGIN:V");
    const auto second = first == std::string_view::npos ? first : data.find("BEGIN:V", first + 1);
    const std::string head = uppercased(data.substr(0, std::min(second, kLongestHead)));
    // The line break before the name keeps a property such as "X-METHOD" from matching.
    return head.starts_with("METHOD") || containsText(head, "\nMETHOD:") || containsText(head, "\nMETHOD;");
}

} // namespace

Seconds Moment::keyIn(const Timing& series) const
{
    // An all-day series has one key for each day, so the time of day is dropped.
    if (series.allDay)
        return startOfDay(wall);
    if (clock.allDay)
        return wall + timeOfDay(series.wallStart());
    // A date alone takes the time at which the series starts: 5 January in a series at 9:00 means
    // 5 January, 9:00. That case is settled above, so both sides have a time here.
    if (clock.isFloating() || series.isFloating() || clock.hasSameClockAs(series))
        return wall;
    // Two different clocks meet in the same instant: 14:00 UTC on 5 January is the key 9:00 in a
    // series in New York.
    return series.wallOf(clock.storedOf(wall));
}

std::vector<ParsedEvent> readICS(std::string_view data)
{
    Zones zones(data);
    const bool hasMethod = fileHasMethod(data);
    std::vector<ParsedEvent> events;
    // The zones are shared by all events of the file, so a name that many of them use is looked up
    // once.
    forEachICSBlock(data, "VEVENT", [&](const ICSBlock& block) { EventReader(zones, !hasMethod).read(block, events); });
    return events;
}

} // namespace tallix
