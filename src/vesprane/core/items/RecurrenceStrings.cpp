#include "vesprane/core/items/RecurrenceStrings.h"

#include "platform/foundation/text/Strings.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateSymbols.h"
#include "vesprane/core/items/RecurrenceStart.h"

namespace vesprane {
namespace {

constexpr int kSunday = 1;
constexpr int kSaturday = 7;
constexpr int kWorkDaysPerWeek = 5;
constexpr int kWeekendDaysPerWeek = 2;
/// A day of the month counted from its end.
constexpr int kLastDayOfMonth = -1;

/// The keys of a text for a rule that takes every period, and for one with an interval, which it is given first.
struct Wording {
    const char* key;
    const char* intervalKey;
    const char* table = kCustomRecurrenceTable;
};

constexpr Wording kDaily{"DAILY", "CUSTOM_DAILY_INTERVAL_FORMAT", kGeneralTable};
constexpr Wording kWeekly{"WEEKLY", "CUSTOM_WEEKLY_INTERVAL_FORMAT", kGeneralTable};
constexpr Wording kMonthly{"MONTHLY", "CUSTOM_MONTHLY_INTERVAL_FORMAT", kGeneralTable};
constexpr Wording kYearly{"YEARLY", "CUSTOM_YEARLY_INTERVAL_FORMAT", kGeneralTable};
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
        : _rule(rule), _start(start), _lowercase(lowercase)
    {
    }

    std::string description() const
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

private:
    std::string _pattern(const char* key, const char* table = kCustomRecurrenceTable) const
    {
        const std::string pattern = localized(key, table);
        return _lowercase ? lowercased(pattern, Locale::current()) : pattern;
    }

    template <class... Values>
    std::string _say(const Wording& wording, const Values&... values) const
    {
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
