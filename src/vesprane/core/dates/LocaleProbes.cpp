#include "vesprane/core/dates/LocaleProbes.h"

#include "platform/foundation/text/Strings.h"
#include "vesprane/core/dates/DateCaches.h"

namespace vesprane {
namespace {

constexpr std::size_t kNotFound = std::u32string::npos;
constexpr std::string_view kFullDateWithWeekday = "EEEEMMMdy";

/// The pattern with its quoted text masked, so that no letter of a word is taken for a field.
std::u32string fieldsOf(const DateFormatName& format)
{
    std::u32string pattern = codePoints(DateCaches::pattern(format));
    bool isQuoted = false;
    for (char32_t& character : pattern) {
        isQuoted = isQuoted != (character == U'\'');
        if (isQuoted && !isWhitespace(character))
            character = U'\'';
    }
    return pattern;
}

TimeLayout CalDetermineShortTimeParameters()
{
    const std::u32string pattern = fieldsOf(DateStyles{.time = DateFormatterStyle::Full});
    const std::size_t hour = pattern.find_first_of(U"HhKk");
    const std::size_t designator = pattern.find_first_of(U"aB");

    TimeLayout layout{.shows24Hours = pattern.find_first_of(U"Hk") != kNotFound};
    if (designator == kNotFound)
        return layout;

    const bool isWrittenFirst = hour != kNotFound && designator < hour;
    const std::size_t neighbour = isWrittenFirst ? designator + 1 : designator - 1;
    layout.hasSpaceBesideDesignator = neighbour < pattern.size() && isWhitespace(pattern[neighbour]);

    const std::string sample =
        DateCaches::stringFromDate(Date::now(), DateStyles{.time = DateFormatterStyle::Short}, TimeZone::gmt());
    layout.designatorIsBeforeHour = isWrittenFirst != isRightToLeftText(sample);
    return layout;
}

TimeLayout timeLayout()
{
    return DateCaches::withLocale([](LocaleCaches& caches) {
        if (!caches.timeLayout)
            caches.timeLayout = CalDetermineShortTimeParameters();
        return *caches.timeLayout;
    });
}

} // namespace

bool CalShow24Hours()
{
    return timeLayout().shows24Hours;
}

bool CalHourDesignatorsAreBeforeHour()
{
    return timeLayout().designatorIsBeforeHour;
}

bool CalSpaceBetweenDesignatorsAndHour()
{
    return timeLayout().hasSpaceBesideDesignator;
}

bool CalIsYearBeforeMonth()
{
    const std::u32string pattern = fieldsOf(DateStyles{.date = DateFormatterStyle::Full});
    return pattern.find_first_of(U"yY") < pattern.find_first_of(U"Mm");
}

bool CalIsDateNumberBeforeWeekdayName()
{
    const std::u32string pattern = fieldsOf("EEEEd");
    const std::size_t day = pattern.find(U'd');
    return day == kNotFound || day < pattern.find(U'E');
}

bool CalIsWeekdayNameFirst()
{
    return fieldsOf(kFullDateWithWeekday).starts_with(U'E');
}

bool CalIsWeekdayNameLast()
{
    return !CalIsWeekdayNameFirst() && fieldsOf(kFullDateWithWeekday).ends_with(U'E');
}

bool CalLocaleIsRightToLeft()
{
    return Locale::current().isRightToLeft();
}

} // namespace vesprane
