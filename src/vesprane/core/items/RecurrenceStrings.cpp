#include "vesprane/core/items/RecurrenceStrings.h"

#include "platform/foundation/text/Strings.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/DateSymbols.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/core/items/RecurrenceStart.h"

#include <algorithm>
#include <cstdlib>

namespace vesprane {
namespace {

constexpr int kSunday = 1;
constexpr int kSaturday = 7;
constexpr int kWorkDaysPerWeek = 5;
constexpr int kWeekendDaysPerWeek = 2;
/// A day of the month counted from its end.
constexpr int kLastDayOfMonth = -1;
/// More times of a day than this are counted rather than named.
constexpr std::size_t kMostTimesNamed = 4;

/// The keys of a text for a rule that takes every period, and for one with an interval, which it is given first.
struct Wording {
    const char* key;
    const char* intervalKey;
    const char* table = kCustomRecurrenceTable;
    /// The plain frequency as the start of a sentence that goes on to say more, in place of the name of a choice.
    const char* phraseKey = nullptr;
    const char* phraseIntervalKey = nullptr;
};

constexpr Wording kDaily{"DAILY", "CUSTOM_DAILY_INTERVAL_FORMAT", kGeneralTable, "CUSTOM_DAILY_PHRASE",
                         "CUSTOM_DAILY_INTERVAL_PHRASE_FORMAT"};
constexpr Wording kWeekly{"WEEKLY", "CUSTOM_WEEKLY_INTERVAL_FORMAT", kGeneralTable, "CUSTOM_WEEKLY_PHRASE",
                          "CUSTOM_WEEKLY_INTERVAL_PHRASE_FORMAT"};
constexpr Wording kMonthly{"MONTHLY", "CUSTOM_MONTHLY_INTERVAL_FORMAT", kGeneralTable, "CUSTOM_MONTHLY_PHRASE",
                           "CUSTOM_MONTHLY_INTERVAL_PHRASE_FORMAT"};
constexpr Wording kYearly{"YEARLY", "CUSTOM_YEARLY_INTERVAL_FORMAT", kGeneralTable, "CUSTOM_YEARLY_PHRASE",
                          "CUSTOM_YEARLY_INTERVAL_PHRASE_FORMAT"};
constexpr Wording kWeeklyOnDays{"CUSTOM_WEEKLY_DAYS_FORMAT", "CUSTOM_WEEKLY_DAYS_INTERVAL_FORMAT"};
constexpr Wording kMonthlyOnDays{"CUSTOM_MONTHLY_BYMONTHDAY_FORMAT", "CUSTOM_MONTHLY_BYMONTHDAY_INTERVAL_FORMAT"};
constexpr Wording kMonthlySkippingShortMonths{"CUSTOM_MONTHLY_SKIPPINGSHORTMONTHS_FORMAT",
                                              "CUSTOM_MONTHLY_SKIPPINGSHORTMONTHS_INTERVAL_FORMAT"};
constexpr Wording kMonthlyOnLastDay{"CUSTOM_MONTHLY_LASTDAY_FORMAT", "CUSTOM_MONTHLY_LASTDAY_INTERVAL_FORMAT"};
constexpr Wording kMonthlyOnWeekday{"CUSTOM_MONTHLY_BYDAY_FORMAT", "CUSTOM_MONTHLY_BYDAY_INTERVAL_FORMAT"};
constexpr Wording kYearlyInMonths{"CUSTOM_YEARLY_BYMONTH_FORMAT", "CUSTOM_YEARLY_BYMONTH_INTERVAL_FORMAT"};
constexpr Wording kYearlyOnWeekday{"CUSTOM_YEARLY_BYDAY_FORMAT", "CUSTOM_YEARLY_BYDAY_INTERVAL_FORMAT"};

std::string weekdayName(const ZvRecurrenceDayOfWeek& day)
{
    return CalStringForDayOfWeek(day.dayOfTheWeek - kSunday);
}

/// "A", "A and B", "A, B, and C"
std::string listOf(const std::vector<std::string>& names)
{
    if (names.size() < 2)
        return join(names, "");
    const char* const lastItemKey = names.size() == 2 ? "LAST_SECOND_LIST_ITEM" : "LAST_LIST_ITEM";
    return join(std::span(names).first(names.size() - 1), ", ") +
           localized(lastItemKey, kCustomRecurrenceTable, names.back());
}

/// Places in the year once each, those from its start first and then those from its end, each nearest first. No place
/// is 0.
std::vector<int> placesIn(std::vector<int> places)
{
    std::erase(places, 0);
    const auto order = [](int place) { return std::pair(place < 0, std::abs(static_cast<long>(place))); };
    std::ranges::sort(places, {}, order);
    const auto repeats = std::ranges::unique(places);
    places.erase(repeats.begin(), repeats.end());
    return places;
}

/// "70", or "1 from the end" for a place counted from the end of the year.
std::string placeInYear(int place)
{
    return place < 0 ? localized("CUSTOM_PLACE_FROM_END_FORMAT", kCustomRecurrenceTable,
                                 CalLocalizedStringForInteger(-static_cast<long>(place)))
                     : CalLocalizedStringForInteger(place);
}

/// "9:00 AM" on the clock of any zone. Seconds show only where some time has them.
std::string timeOfDay(int secondsFromMidnight, bool withSeconds)
{
    const Date date(secondsFromMidnight);
    return withSeconds ? CalStringForDateWithTemplate(date, "jmmss", TimeZone::gmt()) : CalStringForGMTTime(date, true);
}

/// "second Tuesday"; empty for a position that has no word.
std::string nthWeekday(int position, const ZvRecurrenceDayOfWeek& day)
{
    constexpr const char* kKeys[] = {"FIRST", "SECOND", "THIRD", "FOURTH"};
    if (position != kLastPosition && (position < 1 || position > std::ssize(kKeys)))
        return {};
    const std::string word =
        localized(position == kLastPosition ? "LAST" : kKeys[position - 1], kCustomRecurrenceTable);
    return localized("CUSTOM_BYDAY_ITEM_FORMAT", kCustomRecurrenceTable, word, weekdayName(day));
}

/// Puts one rule into words. What it cannot name part by part reads as its plain frequency.
class RuleDescriber {
public:
    RuleDescriber(const ZvRecurrenceRule& rule, RecurrenceStart start, bool lowercase)
        : _rule(rule),
          _start(start),
          _lowercase(lowercase),
          _times(start.timesOfDay(rule.pattern())),
          _daysOfYear(placesIn(rule.daysOfTheYear())),
          _weeks(placesIn(rule.frequency() == RecurrenceFrequency::Yearly ? rule.weeksOfTheYear() : std::vector<int>{}))
    {
    }

    std::string description() const
    {
        std::string text = _days();
        if (text.empty())
            return text;
        text = _withPlacesInYear(std::move(text), _daysOfYear, "CUSTOM_ON_DAY_OF_YEAR_FORMAT",
                                 "CUSTOM_ON_DAYS_OF_YEAR_FORMAT");
        text = _withPlacesInYear(std::move(text), _weeks, "CUSTOM_IN_WEEK_FORMAT", "CUSTOM_IN_WEEKS_FORMAT");
        return _withTimes(std::move(text));
    }

private:
    /// What the rule says of the days on which it falls, apart from days and weeks of the year.
    std::string _days() const
    {
        switch (_rule.frequency()) {
        case RecurrenceFrequency::Daily: return _say(kDaily);
        case RecurrenceFrequency::Weekly: return _weekly();
        case RecurrenceFrequency::Monthly:
            return _rule.daysOfTheWeek().empty() ? _monthlyByDate() : _monthlyByWeekday();
        case RecurrenceFrequency::Yearly: return _yearly();
        default: return {};
        }
    }

    /// Whether the rule says more than its days: the text then goes on after them.
    bool _saysMore() const { return !_daysOfYear.empty() || !_weeks.empty() || _addsTimes(); }

    /// Whether the rule falls at other times of the day than the start's alone.
    bool _addsTimes() const
    {
        if (_start.impliesTimes(_rule.pattern()))
            return false;
        if (_times.count() > 1)
            return true;
        return _times.isKnown() && _times.secondsFromMidnight() != _start.timesOfDay({}).secondsFromMidnight();
    }

    std::string _withPlacesInYear(std::string text, const std::vector<int>& places, const char* oneKey,
                                  const char* severalKey) const
    {
        if (places.empty())
            return text;
        std::vector<std::string> names;
        for (const int place : places)
            names.push_back(placeInYear(place));
        return format(_pattern(places.size() == 1 ? oneKey : severalKey), text, listOf(names));
    }

    std::string _withTimes(std::string text) const
    {
        if (!_addsTimes())
            return text;
        // Each part is within its range, so there are no more than the seconds of a day.
        const std::size_t count = _times.count();
        if (!_times.isKnown() || count > kMostTimesNamed)
            return format(_pattern("CUSTOM_TIMES_A_DAY_FORMAT"), text, static_cast<int>(count));

        const std::vector<int> times = _times.secondsFromMidnight();
        const bool withSeconds = std::ranges::any_of(_times.seconds, [](int second) { return second != 0; });
        std::vector<std::string> names;
        for (const int time : times)
            names.push_back(timeOfDay(time, withSeconds));
        return format(_pattern("CUSTOM_AT_TIMES_FORMAT"), text, listOf(names));
    }

    std::string _pattern(const char* key, const char* table = kCustomRecurrenceTable) const
    {
        const std::string pattern = localized(key, table);
        return _lowercase ? lowercased(pattern, Locale::current()) : pattern;
    }

    template <class... Values>
    std::string _say(const Wording& wording, const Values&... values) const
    {
        if (wording.phraseKey && _saysMore()) {
            if (_rule.interval() < 2)
                return _pattern(wording.phraseKey);
            return format(_pattern(wording.phraseIntervalKey), _rule.interval());
        }
        if (_rule.interval() < 2)
            return format(_pattern(wording.key, wording.table), values...);
        return format(_pattern(wording.intervalKey), _rule.interval(), values...);
    }

    std::string _weekly() const
    {
        if (_start.impliesWeekdays(_rule.daysOfTheWeek()))
            return _say(kWeekly);

        std::vector<std::string> names;
        int workDays = 0;
        int weekendDays = 0;
        for (const ZvRecurrenceDayOfWeek& day : _rule.daysOfTheWeek()) {
            names.push_back(weekdayName(day));
            ++(day.dayOfTheWeek == kSunday || day.dayOfTheWeek == kSaturday ? weekendDays : workDays);
        }

        // These two say nothing of an interval, so only a rule of every week may use them.
        if (_rule.interval() < 2 && workDays == kWorkDaysPerWeek && weekendDays == 0)
            return _pattern("CUSTOM_WEEKLY_WEEKDAYS");
        if (_rule.interval() < 2 && weekendDays == kWeekendDaysPerWeek && workDays == 0)
            return _pattern("CUSTOM_WEEKLY_WEEKENDS");
        return _say(kWeeklyOnDays, listOf(names));
    }

    std::string _monthlyByDate() const
    {
        const std::vector<int>& days = _rule.daysOfTheMonth();
        if (days == std::vector{kLastDayOfMonth})
            return _say(kMonthlyOnLastDay);
        if (firstSetPosition(_rule) == kLastPosition)
            return _say(kMonthly);
        if (_start.impliesDaysOfMonth(days))
            return _start.skipsShortMonths() ? _say(kMonthlySkippingShortMonths, _start.day()) : _say(kMonthly);

        std::vector<std::string> ordinals;
        for (const int day : days)
            ordinals.push_back(OrdinalStringForNumber(day));
        std::erase(ordinals, "");
        return ordinals.empty() ? _say(kMonthly) : _say(kMonthlyOnDays, join(ordinals, ", "));
    }

    std::string _monthlyByWeekday() const
    {
        if (_rule.daysOfTheWeek().size() >= kDaysPerWeek)
            return _say(firstSetPosition(_rule) == kLastPosition ? kMonthlyOnLastDay : kMonthly);

        const ZvRecurrenceDayOfWeek& day = _rule.daysOfTheWeek().front();
        const std::string item = nthWeekday(day.weekNumber != 0 ? day.weekNumber : firstSetPosition(_rule), day);
        return item.empty() ? _say(kMonthly) : _say(kMonthlyOnWeekday, item);
    }

    std::string _yearly() const
    {
        const std::vector<int> months =
            _rule.monthsOfTheYear().empty() ? std::vector{_start.month()} : _rule.monthsOfTheYear();
        std::vector<std::string> names;
        for (const int month : months)
            names.push_back(CalStringForMonthNumber(month));
        std::erase(names, "");

        if (_rule.daysOfTheWeek().empty())
            return names.empty() || _start.impliesMonths(months) ? _say(kYearly) : _say(kYearlyInMonths, listOf(names));

        const ZvRecurrenceDayOfWeek& day = _rule.daysOfTheWeek().front();
        const std::string item = nthWeekday(day.weekNumber, day);
        return item.empty() || names.empty() ? _say(kYearly) : _say(kYearlyOnWeekday, item, listOf(names));
    }

    const ZvRecurrenceRule& _rule;
    const RecurrenceStart _start;
    const bool _lowercase;
    const TimesOfDay _times;
    const std::vector<int> _daysOfYear;
    /// Only a yearly rule falls in weeks of the year; the series reads no weeks in any other.
    const std::vector<int> _weeks;
};

} // namespace

std::string CalStringForRecurrenceRule(const Ref<ZvRecurrenceRule>& rule, std::optional<Date> startDate,
                                       const std::optional<TimeZone>& timeZone, bool lowercase)
{
    return rule ? RuleDescriber(*rule, {startDate, timeZone}, lowercase).description() : "";
}

std::string OrdinalStringForNumber(int number)
{
    constexpr const char* kKeys[] = {"1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",
                                     "9th",  "10th", "11th", "12th", "13th", "14th", "15th", "16th",
                                     "17th", "18th", "19th", "20th", "21st", "22nd", "23rd", "24th",
                                     "25th", "26th", "27th", "28th", "29th", "30th", "31st"};
    return number >= 1 && number <= std::ssize(kKeys) ? localized(kKeys[number - 1], kCustomRecurrenceTable) : "";
}

} // namespace vesprane
