/*
 * Writes dates as text through ICU, using a pattern that comes from two styles, from a template or
 * straight from the caller. Whatever its source, a pattern reaches the formatter through
 * `setDateFormat`, which records it and passes it on to the ICU object if there is one yet. That
 * object is built on first need and then reused, also by the `const` methods. Formatting gives it
 * a zone, lets it write the text, and then makes the spaces inside the clock time hold. Patterns
 * found for templates are kept in a cache guarded by its own mutex.
 */
#include "platform/foundation/dates/DateFormatter.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Precondition.h"
#include "platform/foundation/dates/private/WholeTime.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/private/Icu.h"

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/fpositer.h>
#include <unicode/gregocal.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <map>
#include <mutex>

namespace foundation {
namespace {

// ICU takes instants and zone offsets in milliseconds, while `Date` and `TimeZone` give seconds.
constexpr int kMillisecondsPerSecond = 1000;
// The size is checked before the lookup, so once 256 patterns are stored the next call empties the
// cache, even if it asks for one of them.
constexpr std::size_t kMostCachedPatterns = 256;

/// Finding a locale's pattern for a template is slow, and callers ask for the same few again and again.
class PatternCache {
public:
    // Keeps patterns for one locale at a time: asking for another drops them together with the
    // generator. The result is a copy, because a later call may clear the map as soon as the mutex
    // is free. Without a generator the result is empty.
    std::string patternFor(std::string_view fields, const Locale& locale)
    {
        const std::lock_guard lock(_mutex);
        UErrorCode status = U_ZERO_ERROR;
        // An empty optional differs from any locale, so the first call comes through here too and
        // makes the generator.
        if (_locale != locale || _patterns.size() >= kMostCachedPatterns) {
            _locale = locale;
            _patterns.clear();
            _generator.reset(icu::DateTimePatternGenerator::createInstance(icuLocale(locale), status));
        }

        // One step looks the template up and, if it is new, adds an empty entry for it. The
        // generator is asked only in that case.
        const auto [entry, isNew] = _patterns.try_emplace(std::string(fields));
        if (isNew && _generator)
            entry->second = utf8String(_generator->getBestPattern(icuString(fields), status));
        return entry->second;
    }

private:
    std::mutex _mutex;
    std::optional<Locale> _locale;
    std::unique_ptr<icu::DateTimePatternGenerator> _generator;
    std::map<std::string, std::string> _patterns;
};

std::string_view templateFor(DatePatternKind kind)
{
    // The order of letters in a template does not matter, since the generator arranges the fields
    // as the locale does. A "j" asks for the hour in the locale's own 12-hour or 24-hour cycle,
    // with a day period where that cycle needs one.
    switch (kind) {
    case DatePatternKind::AbbreviatedMonthDay: return "MMMd";
    case DatePatternKind::AbbreviatedDateWithoutCommas:
    case DatePatternKind::NotesDateWithYear: return "yMMMd";
    case DatePatternKind::DatePickerYear: return "y";
    case DatePatternKind::AbbreviatedWeekday: return "EEE";
    case DatePatternKind::Weekday: return "EEEE";
    case DatePatternKind::ShortMonthDay: return "Md";
    case DatePatternKind::AbbreviatedWeekdayDate: return "yMMMEd";
    case DatePatternKind::AbbreviatedWeekdayMonthDay: return "MMMEd";
    case DatePatternKind::WeekdayAbbreviatedNoYearDate: return "MMMEEEEd";
    case DatePatternKind::WeekdayAbbreviatedDate: return "yMMMEEEEd";
    case DatePatternKind::MonthDay: return "MMMMd";
    case DatePatternKind::AbbreviatedWeekdayMonthDayTime: return "MMMEdjmm";
    case DatePatternKind::AbbreviatedWeekdayMonthDayMinuteless: return "MMMEdj";
    case DatePatternKind::WeekdayNoYearDate: return "MMMMEEEEd";
    case DatePatternKind::MonthYear: return "yMMMM";
    case DatePatternKind::TimeWithoutDesignator: return "jmm";
    case DatePatternKind::MinutelessTime:
    case DatePatternKind::Hour: return "j";
    }
    // The switch covers every enumerator, so only a value from outside the enumeration gets here.
    return {};
}

/// The pattern without those letters, except where they are quoted.
std::string withoutLetters(std::string_view pattern, std::string_view letters)
{
    std::string rest;
    bool isQuoted = false;
    for (const char byte : pattern) {
        // Each quote flips the state, so a doubled quote, which stands for a literal one, flips it
        // twice and changes nothing. Without the letter "a", "h 'a' a" becomes "h 'a' ". Going
        // byte by byte does not harm UTF-8, where the bytes of longer characters never equal an
        // ASCII letter.
        isQuoted = isQuoted != (byte == '\'');
        if (isQuoted || letters.find(byte) == std::string_view::npos)
            rest += byte;
    }
    return rest;
}

icu::DateFormat::EStyle icuStyle(DateFormatterStyle style)
{
    switch (style) {
    case DateFormatterStyle::Short: return icu::DateFormat::kShort;
    case DateFormatterStyle::Medium: return icu::DateFormat::kMedium;
    case DateFormatterStyle::Long: return icu::DateFormat::kLong;
    case DateFormatterStyle::Full: return icu::DateFormat::kFull;
    case DateFormatterStyle::None: break;
    }
    return icu::DateFormat::kNone;
}

std::string patternForStyles(DateFormatterStyle dateStyle, DateFormatterStyle timeStyle, const Locale& locale)
{
    // No styles mean no pattern, and ICU is not asked for a format that would write neither date
    // nor time.
    if (dateStyle == DateFormatterStyle::None && timeStyle == DateFormatterStyle::None)
        return {};

    const std::unique_ptr<icu::DateFormat> styled(
        icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), icuLocale(locale)));
    // ICU promises only a `DateFormat`, but the pattern belongs to `SimpleDateFormat`. A null
    // result or another class fails the cast and gives an empty pattern.
    const auto* const simple = dynamic_cast<const icu::SimpleDateFormat*>(styled.get());
    icu::UnicodeString pattern;
    return simple ? utf8String(simple->toPattern(pattern)) : "";
}

icu::DateFormatSymbols::DtWidthType icuWidth(SymbolWidth width)
{
    if (width == SymbolWidth::Full)
        return icu::DateFormatSymbols::WIDE;
    return width == SymbolWidth::Short ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::NARROW;
}

icu::DateFormatSymbols::DtContextType icuContext(SymbolContext context)
{
    return context == SymbolContext::Standalone ? icu::DateFormatSymbols::STANDALONE : icu::DateFormatSymbols::FORMAT;
}

/// ICU leaves an empty entry in front of the weekdays, which it counts from 1.
std::vector<std::string> symbolList(const icu::UnicodeString* symbols, int32_t count)
{
    std::vector<std::string> list;
    for (const icu::UnicodeString& symbol : std::span(symbols, static_cast<std::size_t>(count))) {
        if (!symbol.isEmpty())
            list.push_back(utf8String(symbol));
    }
    return list;
}

/// ICU's own zone knows the zone's names, but its rules are older than the system's: it serves only where they agree.
std::unique_ptr<icu::TimeZone> namedZoneWithOffset(const TimeZone& zone, UDate time, int offset)
{
    std::unique_ptr<icu::TimeZone> named(icu::TimeZone::createTimeZone(icuString(zone.name())));
    int32_t standardOffset = 0;
    int32_t daylightOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    // `false` says that the time is an instant and not a wall-clock reading. The two offsets come
    // back in milliseconds and add up to the one in force: -28,800,000 and 3,600,000 give
    // -25,200,000, seven hours behind GMT.
    named->getOffset(time, false, standardOffset, daylightOffset, status);
    const bool agrees = *named != icu::TimeZone::getUnknown() && standardOffset + daylightOffset == offset;
    return agrees ? std::move(named) : nullptr;
}

} // namespace

// The settings and the ICU object made from them. `const` methods of the formatter change this
// object through the pointer, so even they must not run on two threads at once.
struct DateFormatter::State {
    explicit State(Locale formatterLocale) : locale(std::move(formatterLocale)) {}

    // Builds the ICU format from the current pattern on the first call. Later patterns are applied
    // to it by `setDateFormat`, and the locale cannot change, so it does not have to be built
    // again.
    icu::SimpleDateFormat& icuFormat()
    {
        if (madeFormat)
            return *madeFormat;

        UErrorCode status = U_ZERO_ERROR;
        madeFormat = std::make_unique<icu::SimpleDateFormat>(icuString(pattern), icuLocale(locale), status);
        icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), icuLocale(locale), status);
        // ICU's calendar switches from Julian to Gregorian dates in October 1582. Moving the
        // switch to the earliest date makes earlier days Gregorian as well.
        calendar.setGregorianChange(U_DATE_MIN, status);
        // ICU calls do nothing once the status holds a failure, so one check covers the steps
        // above.
        require(U_SUCCESS(status), "The Unicode data is missing");
        // The format clones the calendar, which also replaces a calendar that the locale would
        // prefer, such as the Buddhist one. Its GMT zone gives way to the right one before each
        // formatting.
        madeFormat->setCalendar(calendar);
        return *madeFormat;
    }

    // Index 0 is the morning and 1 the afternoon. `at` throws if the list is shorter than that.
    std::string dayPeriodSymbol(std::size_t index)
    {
        int32_t count = 0;
        const icu::UnicodeString* const symbols = icuFormat().getDateFormatSymbols()->getAmPmStrings(count);
        return symbolList(symbols, count).at(index);
    }

    const Locale locale;
    TimeZone timeZone = TimeZone::defaultZone();
    DateFormatterStyle dateStyle = DateFormatterStyle::None;
    DateFormatterStyle timeStyle = DateFormatterStyle::None;
    std::string pattern;
    // Whether the pattern has a "z", "v" or "V" outside quotes, kept in step with it by
    // `setDateFormat`.
    bool namesZone = false;
    std::unique_ptr<icu::SimpleDateFormat> madeFormat;
};

DateFormatter::DateFormatter(Locale locale) : _state(std::make_unique<State>(std::move(locale))) {}

DateFormatter::DateFormatter(DateFormatterStyle dateStyle, DateFormatterStyle timeStyle, Locale locale)
    : DateFormatter(std::move(locale))
{
    // Must come before `setTimeStyle`, which builds the pattern from both styles.
    _state->dateStyle = dateStyle;
    setTimeStyle(timeStyle);
}

// Moving hands over the state, so the formatter moved from has none and may only be assigned to or
// destroyed.
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;
DateFormatter::~DateFormatter() = default;

DateFormatter DateFormatter::withTemplate(std::string_view fields, Locale locale)
{
    DateFormatter formatter(std::move(locale));
    // The locale was moved into the formatter above, so it is read back from there.
    formatter.setDateFormat(dateFormatFromTemplate(fields, formatter.locale()));
    return formatter;
}

std::string DateFormatter::dateFormatFromTemplate(std::string_view fields, const Locale& locale)
{
    return Environment::current().shared<PatternCache>().patternFor(fields, locale);
}

std::string DateFormatter::dateFormatForKind(DatePatternKind kind, const Locale& locale)
{
    std::string pattern = dateFormatFromTemplate(templateFor(kind), locale);
    // In American English "MMM d, y" becomes "MMM d y".
    if (kind == DatePatternKind::AbbreviatedDateWithoutCommas)
        return withoutLetters(pattern, ",");
    // "a", "b" and "B" are the pattern letters for day periods. Taking the "a" from "h:mm a"
    // leaves a space at the end, hence the trimming. `MinutelessTime` shares the template of
    // `Hour` but keeps its day period.
    if (kind == DatePatternKind::TimeWithoutDesignator || kind == DatePatternKind::Hour)
        return trimmed(withoutLetters(pattern, "abB"));
    return pattern;
}

const Locale& DateFormatter::locale() const
{
    return _state->locale;
}

const TimeZone& DateFormatter::timeZone() const
{
    return _state->timeZone;
}

void DateFormatter::setTimeZone(TimeZone timeZone)
{
    // The ICU format is not told, because `stringFromDate` gives it a zone on each call.
    _state->timeZone = std::move(timeZone);
}

void DateFormatter::setTimeStyle(DateFormatterStyle style)
{
    _state->timeStyle = style;
    setDateFormat(patternForStyles(_state->dateStyle, style, locale()));
}

const std::string& DateFormatter::dateFormat() const
{
    return _state->pattern;
}

void DateFormatter::setDateFormat(std::string_view pattern)
{
    if (pattern == _state->pattern)
        return;
    _state->pattern = pattern;
    // If taking the zone letters out changes the pattern, it had one outside quotes: "HH:mm z"
    // does, "HH 'v'" does not.
    _state->namesZone = withoutLetters(pattern, "zvV") != pattern;
    if (_state->madeFormat)
        _state->madeFormat->applyPattern(icuString(pattern));
}

std::string DateFormatter::stringFromDate(Date date) const
{
    return stringFromDate(date, _state->timeZone);
}

std::string DateFormatter::stringFromDate(Date date, const TimeZone& timeZone) const
{
    const UDate time = date.unixTime() * kMillisecondsPerSecond;
    const int offset = timeZone.secondsFromGMT(date) * kMillisecondsPerSecond;
    // Digits need only the offset, so a named ICU zone is looked up just for patterns that write
    // the zone. If ICU's rules disagree with the offset, the fixed zone below keeps the time right
    // at the cost of the name.
    std::unique_ptr<icu::TimeZone> zone = _state->namesZone ? namedZoneWithOffset(timeZone, time, offset) : nullptr;
    if (!zone)
        zone = std::make_unique<icu::SimpleTimeZone>(offset, icu::UnicodeString());

    icu::SimpleDateFormat& icuFormat = _state->icuFormat();
    // The format takes ownership of the zone, hence `release`. It would otherwise keep the zone of
    // the previous call.
    icuFormat.adoptTimeZone(zone.release());
    icu::UnicodeString text;
    icu::FieldPositionIterator fields;
    UErrorCode status = U_ZERO_ERROR;
    icuFormat.format(time, text, &fields, status);

    WholeTime clock;
    for (icu::FieldPosition field; fields.next(field);)
        clock.addField(field.getField(), field.getBeginIndex(), field.getEndIndex());
    // Replaces characters one for one, so the field positions that ICU reported still fit the
    // text.
    clock.applyTo(text);
    return utf8String(text);
}

std::vector<std::string> DateFormatter::monthSymbols(SymbolWidth width, SymbolContext context) const
{
    int32_t count = 0;
    // The array belongs to ICU's symbols, and `symbolList` copies it into strings of our own.
    const auto* const symbols =
        _state->icuFormat().getDateFormatSymbols()->getMonths(count, icuContext(context), icuWidth(width));
    return symbolList(symbols, count);
}

std::vector<std::string> DateFormatter::weekdaySymbols(SymbolWidth width, SymbolContext context) const
{
    int32_t count = 0;
    const auto* const symbols =
        _state->icuFormat().getDateFormatSymbols()->getWeekdays(count, icuContext(context), icuWidth(width));
    return symbolList(symbols, count);
}

std::string DateFormatter::amSymbol() const
{
    return _state->dayPeriodSymbol(0);
}

std::string DateFormatter::pmSymbol() const
{
    return _state->dayPeriodSymbol(1);
}

} // namespace foundation
