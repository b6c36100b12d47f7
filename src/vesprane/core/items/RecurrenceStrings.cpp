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
constexpr int kDaysInLongestMonth = 31;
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
constexpr Wording kMonthlyOnDayOrLastDay{"CUSTOM_MONTHLY_DAY_OR_LAST_DAY_FORMAT",
                                         "CUSTOM_MONTHLY_DAY_OR_LAST_DAY_INTERVAL_FORMAT"};
constexpr Wording kYearlyOnDaysOfMonth{"CUSTOM_YEARLY_BYMONTHDAY_FORMAT", "CUSTOM_YEARLY_BYMONTHDAY_INTERVAL_FORMAT"};
constexpr Wording kYearlyOnWeekdayOfYear{"CUSTOM_YEARLY_BYDAY_OF_YEAR_FORMAT",
                                         "CUSTOM_YEARLY_BYDAY_OF_YEAR_INTERVAL_FORMAT"};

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

/// "second", "last" or "second to last"; empty for a position that has no word.
std::string positionWord(int position)
{
    constexpr const char* kKeys[] = {"FIRST", "SECOND", "THIRD", "FOURTH", "FIFTH"};
    if (position == kLastPosition)
        return localized("LAST", kCustomRecurrenceTable);
    const int place = std::abs(position);
    if (place < 1 || place > std::ssize(kKeys))
        return {};
    const std::string word = localized(kKeys[place - 1], kCustomRecurrenceTable);
    return position > 0 ? word : localized("CUSTOM_POSITION_TO_LAST_FORMAT", kCustomRecurrenceTable, word);
}

/// "second Tuesday"; empty for a position that has no word.
std::string nthWeekday(int position, const ZvRecurrenceDayOfWeek& day)
{
    const std::string word = positionWord(position);
    return word.empty() ? word : localized("CUSTOM_BYDAY_ITEM_FORMAT", kCustomRecurrenceTable, word, weekdayName(day));
}

/// "15th", "last day" or "2nd to last day"; empty for a day that has no name.
std::string dayOfMonthName(int day)
{
    if (day == kLastDayOfMonth)
        return localized("CUSTOM_LAST_DAY", kCustomRecurrenceTable);
    const std::string ordinal = OrdinalStringForNumber(std::abs(day));
    return day > 0 || ordinal.empty() ? ordinal
                                      : localized("CUSTOM_DAY_TO_LAST_FORMAT", kCustomRecurrenceTable, ordinal);
}

/// Each name, or nothing where one of them has none.
template <class Value, class Namer>
std::vector<std::string> namesOf(const std::vector<Value>& values, Namer name)
{
    std::vector<std::string> names;
    for (const Value& value : values) {
        names.push_back(name(value));
        if (names.back().empty())
            return {};
    }
    return names;
}

/// The days of the week once each, in the rule's order, as the series reads them where it reads no places.
std::vector<ZvRecurrenceDayOfWeek> plainWeekdays(const std::vector<ZvRecurrenceDayOfWeek>& days)
{
    std::vector<ZvRecurrenceDayOfWeek> plain;
    for (const ZvRecurrenceDayOfWeek& day : days) {
        if (std::ranges::count(plain, day.dayOfTheWeek, &ZvRecurrenceDayOfWeek::dayOfTheWeek) == 0)
            plain.push_back({day.dayOfTheWeek});
    }
    return plain;
}

bool hasPlaces(const std::vector<ZvRecurrenceDayOfWeek>& days)
{
    return std::ranges::any_of(days, [](const ZvRecurrenceDayOfWeek& day) { return day.weekNumber != 0; });
}

/// Puts one rule into words. A rule that gives other days or times than its plain frequency says so part by part, and
/// one that it cannot name so reads as custom. Only what the series gives is named: an all-day series has no times.
class RuleDescriber {
public:
    RuleDescriber(const ZvRecurrenceRule& rule, RecurrenceStart start, bool lowercase, bool allDay)
        : _rule(rule),
          _start(start),
          _lowercase(lowercase),
          _allDay(allDay),
          _times(start.timesOfDay(rule.pattern())),
          _daysOfYear(placesIn(rule.daysOfTheYear())),
          _weeks(placesIn(rule.frequency() == RecurrenceFrequency::Yearly ? rule.weeksOfTheYear() : std::vector<int>{}))
    {
    }

    std::string description() const
    {
        if (_rule.frequency() > RecurrenceFrequency::Yearly)
            return {};
        std::string text = _days();
        if (text.empty())
            return _unnamed();
        if (_rule.frequency() != RecurrenceFrequency::Yearly)
            text = _inMonths(std::move(text));
        text = _withPlacesInYear(std::move(text), _daysOfYear, "CUSTOM_ON_DAY_OF_YEAR_FORMAT",
                                 "CUSTOM_ON_DAYS_OF_YEAR_FORMAT");
        text = _withPlacesInYear(std::move(text), _weeks, "CUSTOM_IN_WEEK_FORMAT", "CUSTOM_IN_WEEKS_FORMAT");
        return text.empty() ? _unnamed() : _withTimes(std::move(text));
    }

private:
    /// What the rule says of the days on which it falls, apart from months outside a yearly rule and days and weeks of
    /// the year; empty where it cannot be put into words.
    std::string _days() const
    {
        // Set positions then count among several times of a day, or only within days or weeks of the year.
        if (!_rule.setPositions().empty() && _hasTimesOrPlacesInYear())
            return {};
        switch (_rule.frequency()) {
        case RecurrenceFrequency::Daily: return _daily();
        case RecurrenceFrequency::Weekly: return _weekly();
        case RecurrenceFrequency::Monthly:
            return _rule.daysOfTheWeek().empty() ? _monthlyByDate() : _monthlyByWeekday();
        case RecurrenceFrequency::Yearly: return _yearly();
        default: return {};
        }
    }

    /// Whether the rule says more than its days: the text then goes on after them.
    bool _saysMore() const
    {
        return !_daysOfYear.empty() || !_weeks.empty() || _addsTimes() ||
               (_rule.frequency() != RecurrenceFrequency::Yearly && !_rule.monthsOfTheYear().empty());
    }

    /// Whether the rule falls at other times of the day than the start's alone.
    bool _addsTimes() const
    {
        if (_allDay || _start.impliesTimes(_rule.pattern()))
            return false;
        if (_times.count() > 1)
            return true;
        return _times.isKnown() && _times.secondsFromMidnight() != _start.timesOfDay({}).secondsFromMidnight();
    }

    /// Whether the series gives several times of a day, or names days or weeks of the year.
    bool _hasTimesOrPlacesInYear() const
    {
        return (!_allDay && _times.count() > 1) || !_daysOfYear.empty() || !_weeks.empty();
    }

    /// Whether a period of the rule holds at most one day and time, so that its set positions can only take it or
    /// leave it.
    bool _hasOneChoicePerPeriod() const
    {
        const std::vector<ZvRecurrenceDayOfWeek>& entries = _rule.daysOfTheWeek();
        const std::size_t weekdays = plainWeekdays(entries).size();
        const std::size_t days = _rule.daysOfTheMonth().size();
        // One day of the week in its place within the month or the year, such as the second Tuesday.
        const bool oneWeekdayInItsPlace = entries.size() == 1 && hasPlaces(entries) && days == 0;
        if (_hasTimesOrPlacesInYear())
            return false;
        switch (_rule.frequency()) {
        case RecurrenceFrequency::Daily: return true;
        case RecurrenceFrequency::Weekly: return weekdays <= 1 && days <= 1;
        case RecurrenceFrequency::Monthly: return (weekdays == 0 && days <= 1) || oneWeekdayInItsPlace;
        default: return ((weekdays == 0 && days <= 1) || oneWeekdayInItsPlace) && _rule.monthsOfTheYear().size() <= 1;
        }
    }

    /// Whether the set positions change nothing: there are none, or each period has one choice and they take it.
    bool _positionsChangeNothing() const
    {
        const std::vector<int>& positions = _rule.setPositions();
        return positions.empty() || (_hasOneChoicePerPeriod() && (std::ranges::count(positions, 1) > 0 ||
                                                                  std::ranges::count(positions, kLastPosition) > 0));
    }

    std::string _withPlacesInYear(std::string text, const std::vector<int>& places, const char* oneKey,
                                  const char* severalKey) const
    {
        if (places.empty() || text.empty())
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

    /// "… in January and July", for a rule that is not yearly and yet names months.
    std::string _inMonths(std::string text) const
    {
        if (_rule.monthsOfTheYear().empty() || text.empty())
            return text;
        const auto names = namesOf(_rule.monthsOfTheYear(), CalStringForMonthNumber);
        return names.empty() ? std::string() : format(_pattern("CUSTOM_IN_FORMAT"), text, listOf(names));
    }

    /// "Custom", or a phrase that can follow another word where the text is to go on a sentence.
    std::string _unnamed() const
    {
        return _lowercase ? localized("CUSTOM_SCHEDULE_PHRASE", kCustomRecurrenceTable)
                          : localized("CUSTOM", kGeneralTable);
    }

    /// Whether days of the week may read as every week on them: nothing counts them within the year.
    bool _weekdaysReadAsWeekly() const { return _weeks.empty() && _daysOfYear.empty(); }

    std::string _pattern(const char* key, const char* table = kCustomRecurrenceTable) const
    {
        const std::string pattern = localized(key, table);
        return _lowercase ? lowercased(pattern, Locale::current()) : pattern;
    }

    /// The plain frequency as the start of a sentence that goes on.
    std::string _phrase(const Wording& wording) const
    {
        if (_rule.interval() < 2)
            return _pattern(wording.phraseKey);
        return format(_pattern(wording.phraseIntervalKey), _rule.interval());
    }

    template <class... Values>
    std::string _say(const Wording& wording, const Values&... values) const
    {
        if (wording.phraseKey && _saysMore())
            return _phrase(wording);
        if (_rule.interval() < 2)
            return format(_pattern(wording.key, wording.table), values...);
        return format(_pattern(wording.intervalKey), _rule.interval(), values...);
    }

    /// "Every month on the 13th when it falls on a Friday": days of the month that a weekday narrows down.
    std::string _whenOn(std::string text) const
    {
        const auto weekdays = plainWeekdays(_rule.daysOfTheWeek());
        if (weekdays.empty() || text.empty())
            return text;
        if (weekdays.size() != 1 || hasPlaces(_rule.daysOfTheWeek()))
            return {};
        return format(_pattern("CUSTOM_WHEN_ON_FORMAT"), text, weekdayName(weekdays.front()));
    }

    /// "Every 3 days on the 1st, 15th", or an empty text for days that have no names.
    std::string _onDaysOfMonth(std::string text) const
    {
        const auto names = namesOf(_rule.daysOfTheMonth(), dayOfMonthName);
        return names.empty() ? std::string() : format(_pattern("CUSTOM_ON_THE_FORMAT"), text, join(names, ", "));
    }

    /// "Every Weekday", "Every week on Monday and Friday" or "Every 2 weeks on Monday", from the days alone.
    std::string _onWeekdays(const std::vector<ZvRecurrenceDayOfWeek>& days, int interval) const
    {
        std::vector<std::string> names;
        int workDays = 0;
        int weekendDays = 0;
        for (const ZvRecurrenceDayOfWeek& day : days) {
            names.push_back(weekdayName(day));
            ++(day.dayOfTheWeek == kSunday || day.dayOfTheWeek == kSaturday ? weekendDays : workDays);
        }

        // These two say nothing of an interval, so only a rule of every week may use them.
        if (interval < 2 && workDays == kWorkDaysPerWeek && weekendDays == 0)
            return _pattern("CUSTOM_WEEKLY_WEEKDAYS");
        if (interval < 2 && weekendDays == kWeekendDaysPerWeek && workDays == 0)
            return _pattern("CUSTOM_WEEKLY_WEEKENDS");
        if (interval < 2)
            return format(_pattern(kWeeklyOnDays.key), listOf(names));
        return format(_pattern(kWeeklyOnDays.intervalKey), interval, listOf(names));
    }

    /// A day, or a week of every week, is a day of the week: the series gives the days that the rule names.
    bool _namesEveryDayOfTheWeek() const { return plainWeekdays(_rule.daysOfTheWeek()).size() == kDaysPerWeek; }

    std::string _daily() const
    {
        if (!_positionsChangeNothing())
            return {};
        const auto weekdays = plainWeekdays(_rule.daysOfTheWeek());
        if (weekdays.empty() || _namesEveryDayOfTheWeek())
            return _rule.daysOfTheMonth().empty() ? _say(kDaily) : _onDaysOfMonth(_phrase(kDaily));
        if (!_rule.daysOfTheMonth().empty())
            return _whenOn(_onDaysOfMonth(_phrase(kDaily)));
        // Every day on some days of the week is every week on them.
        if (_rule.interval() < 2 && _weekdaysReadAsWeekly())
            return _onWeekdays(weekdays, 1);
        return format(_pattern("CUSTOM_ON_FORMAT"), _phrase(kDaily), listOf(namesOf(weekdays, weekdayName)));
    }

    std::string _weekly() const
    {
        if (!_positionsChangeNothing())
            return {};
        const auto weekdays = plainWeekdays(_rule.daysOfTheWeek());
        if (!_rule.daysOfTheMonth().empty())
            return _whenOn(_onDaysOfMonth(_phrase(kWeekly)));
        if (_start.impliesWeekdays(weekdays))
            return _say(kWeekly);
        return _onWeekdays(weekdays, _rule.interval());
    }

    std::string _monthlyByDate() const
    {
        std::vector<int> days = _rule.daysOfTheMonth();
        if (const auto pinned = pinnedDayOfMonth(_rule)) {
            // The editor's own monthly rule from a late day; from another day it is another day.
            if (*pinned == _start.day())
                return _say(kMonthly);
            return *pinned == kDaysInLongestMonth ? _say(kMonthlyOnLastDay)
                                                  : _say(kMonthlyOnDayOrLastDay, OrdinalStringForNumber(*pinned));
        }
        if (!_positionsChangeNothing()) {
            // The first or the last of days that every month has is that one day.
            const std::vector<int>& positions = _rule.setPositions();
            const bool takesFirst = positions == std::vector{1};
            if (days.empty() || std::ranges::any_of(days, [](int day) { return day < 1; }) ||
                (!takesFirst && positions != std::vector{kLastPosition}))
                return {};
            const int day = takesFirst ? std::ranges::min(days) : std::ranges::max(days);
            if (day > kDaysInShortestMonth)
                return {};
            days = {day};
        }
        if (days == std::vector{kLastDayOfMonth})
            return _say(kMonthlyOnLastDay);
        if (_start.impliesDaysOfMonth(days))
            return _start.skipsShortMonths() ? _say(kMonthlySkippingShortMonths, _start.day()) : _say(kMonthly);

        const auto names = namesOf(days, dayOfMonthName);
        return names.empty() ? std::string() : _say(kMonthlyOnDays, join(names, ", "));
    }

    std::string _monthlyByWeekday() const
    {
        const std::vector<ZvRecurrenceDayOfWeek>& entries = _rule.daysOfTheWeek();
        const std::vector<int>& positions = _rule.setPositions();
        if (_namesEveryDayOfTheWeek() && !hasPlaces(entries) && _rule.daysOfTheMonth().empty())
            return positions == std::vector{kLastPosition} ? _say(kMonthlyOnLastDay) : std::string();
        if (!_rule.daysOfTheMonth().empty())
            return positions.empty() ? _whenOn(_onDaysOfMonth(_phrase(kMonthly))) : std::string();
        if (!_positionsChangeNothing()) {
            // A set position is the place of the one weekday in its month.
            if (entries.size() != 1 || hasPlaces(entries) || positions.size() != 1)
                return {};
            const std::string item = nthWeekday(positions.front(), entries.front());
            return item.empty() ? item : _say(kMonthlyOnWeekday, item);
        }
        return _onWeekdaysOf(kMonthly, !_rule.monthsOfTheYear().empty(),
                             [this](const std::string& items) { return _say(kMonthlyOnWeekday, items); });
    }

    /// Days of the week in a month or a year: "the second Tuesday and last Friday" through `inPlaces`, or days in no
    /// place, which are every week on them where nothing else narrows them down.
    template <class InPlaces>
    std::string _onWeekdaysOf(const Wording& period, bool namesMonths, InPlaces inPlaces) const
    {
        const std::vector<ZvRecurrenceDayOfWeek>& entries = _rule.daysOfTheWeek();
        if (std::ranges::all_of(entries, [](const ZvRecurrenceDayOfWeek& day) { return day.weekNumber != 0; })) {
            const auto items =
                namesOf(entries, [](const ZvRecurrenceDayOfWeek& day) { return nthWeekday(day.weekNumber, day); });
            return items.empty() ? std::string() : inPlaces(listOf(items));
        }
        if (hasPlaces(entries))
            return {};

        const auto weekdays = plainWeekdays(entries);
        if (_rule.interval() < 2 && !namesMonths && _weekdaysReadAsWeekly())
            return _onWeekdays(weekdays, 1);
        const auto items = namesOf(weekdays, [this](const ZvRecurrenceDayOfWeek& day) {
            return format(_pattern("CUSTOM_EVERY_WEEKDAY_ITEM_FORMAT"), weekdayName(day));
        });
        return format(_pattern("CUSTOM_ON_FORMAT"), _phrase(period), listOf(items));
    }

    std::string _yearly() const
    {
        const std::vector<int>& ruleMonths = _rule.monthsOfTheYear();
        const std::vector<int> months = ruleMonths.empty() ? std::vector{_start.month()} : ruleMonths;
        const auto names = namesOf(months, CalStringForMonthNumber);
        std::vector<ZvRecurrenceDayOfWeek> entries = _rule.daysOfTheWeek();
        // In weeks of the year, the start's weekday is what the series takes without one.
        if (!_weeks.empty() && _start.impliesWeekdays(plainWeekdays(entries)) && !hasPlaces(entries))
            entries.clear();
        if (names.empty())
            return {};

        if (entries.empty()) {
            if (!_positionsChangeNothing())
                return {};
            const std::vector<int>& days = _rule.daysOfTheMonth();
            if (_start.impliesDaysOfMonth(days, ruleMonths.empty() || _start.impliesMonths(ruleMonths)))
                return _start.impliesMonths(ruleMonths) ? _say(kYearly) : _say(kYearlyInMonths, listOf(names));
            const auto dayNames = namesOf(days, dayOfMonthName);
            return dayNames.empty() ? std::string() : _say(kYearlyOnDaysOfMonth, join(dayNames, ", "), listOf(names));
        }
        return _yearlyByWeekday(entries, names);
    }

    std::string _yearlyByWeekday(const std::vector<ZvRecurrenceDayOfWeek>& entries,
                                 const std::vector<std::string>& monthNames) const
    {
        const std::vector<int>& positions = _rule.setPositions();
        const bool namesMonths = !_rule.monthsOfTheYear().empty();
        const std::string months = listOf(monthNames);
        if (!_rule.daysOfTheMonth().empty()) {
            const auto dayNames = namesOf(_rule.daysOfTheMonth(), dayOfMonthName);
            if (!positions.empty() || dayNames.empty())
                return {};
            return _whenOn(_say(kYearlyOnDaysOfMonth, join(dayNames, ", "), months));
        }
        if (!_positionsChangeNothing()) {
            // A set position is the place of the one weekday in the one month.
            if (entries.size() != 1 || hasPlaces(entries) || positions.size() != 1 ||
                _rule.monthsOfTheYear().size() != 1)
                return {};
            const std::string item = nthWeekday(positions.front(), entries.front());
            return item.empty() ? item : _say(kYearlyOnWeekday, item, months);
        }
        const std::string text = _onWeekdaysOf(kYearly, namesMonths, [&](const std::string& items) {
            return namesMonths ? _say(kYearlyOnWeekday, items, months) : _say(kYearlyOnWeekdayOfYear, items);
        });
        const bool inPlaces = hasPlaces(entries);
        return namesMonths && !inPlaces && !text.empty() ? format(_pattern("CUSTOM_IN_FORMAT"), text, months) : text;
    }

    const ZvRecurrenceRule& _rule;
    const RecurrenceStart _start;
    const bool _lowercase;
    const bool _allDay;
    const TimesOfDay _times;
    const std::vector<int> _daysOfYear;
    /// Only a yearly rule falls in weeks of the year; the series reads no weeks in any other.
    const std::vector<int> _weeks;
};

} // namespace

std::string CalStringForRecurrenceRule(const Ref<ZvRecurrenceRule>& rule, std::optional<Date> startDate,
                                       const std::optional<TimeZone>& timeZone, bool lowercase, bool allDay)
{
    return rule ? RuleDescriber(*rule, {startDate, timeZone}, lowercase, allDay).description() : "";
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
