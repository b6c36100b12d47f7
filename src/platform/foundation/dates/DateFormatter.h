#pragma once

#include "platform/foundation/dates/TimeZone.h"
#include "platform/foundation/text/Locale.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

enum class DateFormatterStyle { None = 0, Short = 1, Medium = 2, Long = 3, Full = 4 };

/// Patterns that every locale supplies by name, shown as American English writes them.
enum class DatePatternKind {
    AbbreviatedMonthDay,                  ///< Mar 8
    AbbreviatedDateWithoutCommas,         ///< Mar 8 2026
    NotesDateWithYear,                    ///< Mar 8, 2026
    DatePickerYear,                       ///< 2026
    AbbreviatedWeekday,                   ///< Sun
    Weekday,                              ///< Sunday
    ShortMonthDay,                        ///< 3/8
    AbbreviatedWeekdayDate,               ///< Sun, Mar 8, 2026
    AbbreviatedWeekdayMonthDay,           ///< Sun, Mar 8
    WeekdayAbbreviatedNoYearDate,         ///< Sunday, Mar 8
    WeekdayAbbreviatedDate,               ///< Sunday, Mar 8, 2026
    MonthDay,                             ///< March 8
    AbbreviatedWeekdayMonthDayTime,       ///< Sun, Mar 8, 3:30 PM
    AbbreviatedWeekdayMonthDayMinuteless, ///< Sun, Mar 8, 3 PM
    WeekdayNoYearDate,                    ///< Sunday, March 8
    MonthYear,                            ///< March 2026
    TimeWithoutDesignator,                ///< 3:30
    MinutelessTime,                       ///< 3 PM
    Hour,                                 ///< 3
};

/// Which form of a month's or weekday's name: some languages inflect it inside a date.
enum class SymbolContext { Formatting, Standalone };
enum class SymbolWidth { Full, Short, VeryShort };

/// Writes Gregorian dates for a locale, by styles or by a Unicode date pattern. Use one from one thread at a time.
class DateFormatter {
public:
    /// A formatter keeps its locale, and starts in the default zone with no styles.
    explicit DateFormatter(Locale locale = Locale::current());
    DateFormatter(DateFormatterStyle dateStyle, DateFormatterStyle timeStyle, Locale locale = Locale::current());
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;
    ~DateFormatter();

    /// A formatter whose pattern is the locale's for a template such as "MMMd".
    static DateFormatter withTemplate(std::string_view fields, Locale locale = Locale::current());

    /// The locale's order and punctuation for the fields of a template; empty when it has none.
    static std::string dateFormatFromTemplate(std::string_view fields, const Locale& locale = Locale::current());
    static std::string dateFormatForKind(DatePatternKind kind, const Locale& locale = Locale::current());

    const Locale& locale() const;
    const TimeZone& timeZone() const;
    void setTimeZone(TimeZone timeZone);

    /// Setting a style replaces the pattern with the one for the two styles.
    void setTimeStyle(DateFormatterStyle style);
    const std::string& dateFormat() const;
    void setDateFormat(std::string_view pattern);

    std::string stringFromDate(Date date) const;
    std::string stringFromDate(Date date, const TimeZone& timeZone) const;

    /// January first.
    std::vector<std::string> monthSymbols(SymbolWidth width, SymbolContext context) const;
    /// Sunday first.
    std::vector<std::string> weekdaySymbols(SymbolWidth width, SymbolContext context) const;
    std::string amSymbol() const;
    std::string pmSymbol() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace foundation
