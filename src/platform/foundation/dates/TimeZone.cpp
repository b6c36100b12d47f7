/*
 * Finds time zones by name, abbreviation or offset and answers questions about them with cctz. A
 * `TimeZone` is a shared pointer to constant `Rules`, so copies share one set and need no lock.
 * `named` tries GMT, then a written offset, then the abbreviations, and last the system's zone
 * files, whose rules it keeps in a map for later calls. `abbreviation` goes the other way and has
 * a shared `DateFormatter` write the zone's name.
 */
#include "platform/foundation/dates/TimeZone.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/dates/CivilTime.h"
#include "platform/foundation/dates/DateFormatter.h"
#include "platform/foundation/text/Format.h"

#include <cctz/time_zone.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace foundation {
namespace {

using Instant = cctz::time_point<cctz::seconds>;

// The limit itself is allowed: "GMT+18" is read, "GMT+1801" is not.
constexpr int kLargestOffset = 18 * kSecondsPerHour;
constexpr std::size_t kLongestName = 64;

// Standard and daylight abbreviations lead to the same region, so "PST" names a zone that also
// keeps daylight time. A full name here must not be an abbreviation itself, because `named` looks
// it up by calling itself.
constexpr std::pair<std::string_view, std::string_view> kAbbreviations[] = {
    {"AKDT", "America/Anchorage"},  {"AKST", "America/Anchorage"},  {"BST", "Europe/London"},
    {"CDT", "America/Chicago"},     {"CEST", "Europe/Paris"},       {"CST", "America/Chicago"},
    {"EDT", "America/New_York"},    {"EEST", "Europe/Athens"},      {"IST", "Asia/Kolkata"},
    {"JST", "Asia/Tokyo"},          {"KST", "Asia/Seoul"},          {"MDT", "America/Denver"},
    {"PDT", "America/Los_Angeles"}, {"PST", "America/Los_Angeles"},
};

Instant instantOf(Date date)
{
    return Instant(cctz::seconds(wholeSeconds(date.absoluteTime()) + wholeSeconds(Date::kSecondsFrom1970To2001)));
}

Date dateOf(Instant instant)
{
    return Date::fromUnixTime(static_cast<double>(instant.time_since_epoch().count()));
}

/// The offset in a name such as "GMT+5", "UTC-0330" or "GMT+05:30".
std::optional<int> offsetInName(std::string_view name)
{
    if (!name.starts_with("GMT+") && !name.starts_with("GMT-") && !name.starts_with("UTC+") &&
        !name.starts_with("UTC-"))
        return std::nullopt;

    // The size of the literal counts its closing null, so it is 4 and skips the sign as well.
    std::string digits(name.substr(std::size("GMT")));
    std::erase(digits, ':');
    // Leaves one to four digits, which `std::stoi` can read without throwing.
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;

    // One or two digits are hours, more are hours and minutes: "5" becomes 500 and "0330" becomes
    // 330. For "05:30" that is 530, so 5 hours and 30 minutes, or 19,800 seconds.
    const int hoursAndMinutes = std::stoi(digits) * (digits.size() <= 2 ? 100 : 1);
    const int minutes = hoursAndMinutes % 100;
    const int seconds = hoursAndMinutes / 100 * kSecondsPerHour + minutes * kSecondsPerMinute;
    if (minutes >= 60 || seconds > kLargestOffset)
        return std::nullopt;
    // Only digits and colons follow the prefix, so a minus can only be its sign.
    return name.find('-') == std::string_view::npos ? seconds : -seconds;
}

/// Without dots and a leading slash a name cannot leave the zone folder; capitals keep out the folder's other entries.
bool isWellFormed(std::string_view name)
{
    constexpr std::string_view kAllowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/_+-";
    return !name.empty() && name.size() <= kLongestName && name.front() >= 'A' && name.front() <= 'Z' &&
           name.find_first_not_of(kAllowed) == std::string_view::npos && name.find("//") == std::string_view::npos;
}

/// cctz remembers every name that it is asked for, so it only hears of those that exist.
std::optional<cctz::time_zone> loadZone(const std::string& name)
{
    // An empty variable counts as unset.
    const char* const folder = std::getenv("TZDIR");
    const auto contents = readFile(std::string(folder && *folder ? folder : "/usr/share/zoneinfo") + "/" + name);
    cctz::time_zone zone;
    // Zone files begin with "TZif". The test on the left must stay there, so that cctz is asked
    // last.
    if (contents && contents->starts_with("TZif") && cctz::load_time_zone(name, &zone))
        return zone;
    return std::nullopt;
}

// A formatter serves one thread at a time, so whoever uses this one holds the mutex for the whole
// call.
struct AbbreviationFormatter {
    std::mutex mutex;
    std::optional<DateFormatter> formatter;
};

} // namespace

struct TimeZone::Rules {
    std::string name;
    cctz::time_zone zone;
};

TimeZone::TimeZone()
{
    // Made once and shared by every default-constructed zone.
    static const auto gmtRules = std::make_shared<const Rules>(Rules{"GMT", cctz::utc_time_zone()});
    _rules = gmtRules;
}

TimeZone::TimeZone(std::shared_ptr<const Rules> rules) : _rules(std::move(rules)) {}

std::optional<TimeZone> TimeZone::named(std::string_view name)
{
    if (name == "GMT")
        return gmt();
    if (const auto offset = offsetInName(name))
        return withSecondsFromGMT(*offset);
    for (const auto& [abbreviation, fullName] : kAbbreviations) {
        // Goes one level deep, as the full names are not in the table's first column.
        if (name == abbreviation)
            return named(fullName);
    }
    if (!isWellFormed(name))
        return std::nullopt;

    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Rules>, std::less<>> loaded;
    // Held while the file is read, so two threads asking for a new name do not both load it.
    const std::lock_guard lock(mutex);
    if (const auto found = loaded.find(name); found != loaded.end())
        return TimeZone(found->second);

    const std::string key(name);
    const auto zone = loadZone(key);
    // A failure is not remembered, so the same name is looked for in the folder again next time.
    if (!zone)
        return std::nullopt;
    return TimeZone(loaded[key] = std::make_shared<const Rules>(Rules{key, *zone}));
}

TimeZone TimeZone::withSecondsFromGMT(int seconds)
{
    // The division drops odd seconds towards zero: 19,830 becomes 330 minutes, and -30 becomes 0
    // and so plain GMT.
    const int minutes = std::clamp(seconds, -kLargestOffset, kLargestOffset) / kSecondsPerMinute;
    if (minutes == 0)
        return gmt();
    // The sign is written apart from the digits, so -210 minutes give "GMT-0330", a name that
    // `named` reads back as the same offset.
    return TimeZone(std::make_shared<const Rules>(
        Rules{format("GMT%s%02d%02d", minutes < 0 ? "-" : "+", std::abs(minutes) / 60, std::abs(minutes) % 60),
              cctz::fixed_time_zone(std::chrono::minutes(minutes))}));
}

TimeZone TimeZone::system()
{
    return Environment::current().systemTimeZone();
}

TimeZone TimeZone::defaultZone()
{
    return Environment::current().defaultTimeZone();
}

const std::string& TimeZone::name() const
{
    return _rules->name;
}

int TimeZone::secondsFromGMT(Date date) const
{
    return _rules->zone.lookup(instantOf(date)).offset;
}

std::string TimeZone::abbreviation(Date date) const
{
    const Locale locale = Locale::current();
    auto& shared = Environment::current().shared<AbbreviationFormatter>();
    const std::lock_guard lock(shared.mutex);
    // The formatter is made anew when the current locale has changed. It keeps its own default
    // zone, which plays no part because the zone is passed with each date.
    if (!shared.formatter || shared.formatter->locale() != locale)
        shared.formatter.emplace(locale).setDateFormat("z");
    return shared.formatter->stringFromDate(date, *this);
}

std::optional<Date> TimeZone::nextDaylightSavingTimeTransitionAfter(Date date) const
{
    cctz::time_zone::civil_transition transition;
    for (Instant instant = instantOf(date); _rules->zone.next_transition(instant, &transition);) {
        // cctz describes a transition by the wall-clock times on its two sides. Looking up the
        // later side gives the instant of the change, even where the clock shows that time twice.
        const Instant next = _rules->zone.lookup(transition.to).trans;
        // Without progress the loop would not end.
        if (next <= instant)
            break;
        // Equal sides mean that the wall clock did not jump, as when only the abbreviation
        // changed, so the search goes on from there.
        if (transition.from != transition.to)
            return dateOf(next);
        instant = next;
    }
    return std::nullopt;
}

Date TimeZone::dateForWallClockTime(double wallClockTime) const
{
    // Civil times have whole seconds, so the fraction is added afterwards. Because of `std::floor`
    // it is not negative before 2001 either: -0.25 leaves 0.75.
    return dateOf(_rules->zone.lookup(civilTime(wallClockTime)).pre) + (wallClockTime - std::floor(wallClockTime));
}

bool TimeZone::operator==(const TimeZone& other) const
{
    // Zones made from the same offset by separate calls have rules of their own, so the names
    // decide when the pointers differ.
    return _rules == other._rules || name() == other.name();
}

} // namespace foundation
