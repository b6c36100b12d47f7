/*
 * Turns the command line into an Options value and holds the help text. Options::parse walks the
 * words once; an option that takes a value pulls the next word itself and hands it to one of the
 * parse functions above it, which return a checked value or throw a Failure. Screen names are
 * checked against the table behind findScreen, zones and month lengths against the platform. A
 * word that is neither an option nor an option's value becomes the calendar file, and a second
 * such word is refused.
 */
#include "demo/Options.h"

#include "demo/Screens.h"
#include "platform/foundation/dates/Calendar.h"

#include <array>
#include <regex>

namespace demo {

namespace {

Locale parseLocale(const std::string& text)
{
    // regex_match has to cover the whole text, so "de_DE" and "zh-Hant-TW" pass, while "DE", "de_"
    // and "de_DE " fail. Just the form is tested, not whether such a language exists.
    if (!std::regex_match(text, std::regex("[a-z]{2,3}([-_][A-Za-z0-9]{2,8})*")))
        throw Failure("'" + text + "' is not a locale such as de_DE");
    return Locale(text);
}

TimeZone parseZone(const std::string& text)
{
    if (const auto zone = TimeZone::named(text))
        return *zone;
    throw Failure("'" + text + "' is not a time zone such as Europe/Berlin");
}

DateComponents parseTime(const std::string& text)
{
    std::smatch match;
    // The pattern limits month, hour and minute, but lets any two digits through as the day. The
    // month must be known to be 1 to 12 before daysInMonth is asked about it below.
    if (std::regex_match(text, match, std::regex(R"((\d{4})-(0[1-9]|1[0-2])-(\d\d)T([01]\d|2[0-3]):([0-5]\d))"))) {
        const auto number = [&match](int index) { return std::stoi(match[index]); };
        // Rejects days that the pattern cannot: 2026-02-30T10:00 matches it, but 30 is more than
        // the 28 days of that month, so control falls through to the Failure.
        if (number(3) >= 1 && number(3) <= Calendar::daysInMonth(number(1), number(2)))
            return {.year = number(1), .month = number(2), .day = number(3), .hour = number(4), .minute = number(5)};
    }
    throw Failure("'" + text + "' is not a time such as 2026-03-10T09:41");
}

// The count is part of the type and has to grow with a new row. The names are also written out by
// hand in usage().
constexpr std::array<std::pair<std::string_view, TextSize>, 8> kTextSizes{{
    {"smallest", TextSize::Smallest},
    {"smaller", TextSize::Smaller},
    {"small", TextSize::Small},
    {"standard", TextSize::Standard},
    {"large", TextSize::Large},
    {"larger", TextSize::Larger},
    {"largest", TextSize::Largest},
    {"accessibility", TextSize::Accessibility},
}};

TextSize parseTextSize(const std::string& text)
{
    for (const auto& [name, size] : kTextSizes) {
        if (text == name)
            return size;
    }
    throw Failure("'" + text + "' is not a text size; --help names them");
}

std::string parseScreen(const std::string& text)
{
    // The pointer serves as a test here; the name is what gets stored, and it must equal an
    // entry's name exactly, case included.
    if (!findScreen(text))
        throw Failure("there is no screen '" + text + "'; --list-screens names them");
    return text;
}

} // namespace

// Expects the words without the program's own name, which would otherwise be taken for the
// calendar file. Words are handled from left to right and a later one overrides an earlier one:
// --large-text --text-size small ends at Small. --help does not end the loop, so a bad word after
// it still throws.
Options Options::parse(std::span<char* const> arguments)
{
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string word = *next++;
        // Shares next with the loop by reference, so a word taken as a value is not seen again as
        // an option. It is taken even if it starts with a dash: --data --tablet names a folder
        // "--tablet" and leaves tablet false.
        const auto value = [&] {
            if (next == arguments.end())
                throw Failure(word + " needs a value");
            return std::string(*next++);
        };

        if (word == "--help")
            options.showsHelp = true;
        else if (word == "--list-screens")
            options.listsScreens = true;
        else if (word == "--tablet")
            options.tablet = true;
        else if (word == "--landscape")
            options.landscape = true;
        else if (word == "--large-text")
            options.textSize = TextSize::Largest;
        else if (word == "--text-size")
            options.textSize = parseTextSize(value());
        else if (word == "--screen")
            options.screen = parseScreen(value());
        else if (word == "--locale")
            options.locale = parseLocale(value());
        else if (word == "--zone")
            options.zone = parseZone(value());
        else if (word == "--now")
            options.now = parseTime(value());
        else if (word == "--data")
            options.dataFolder = value();
        else if (word == "--screenshot")
            options.screenshot = value();
        else if (word.starts_with('-') || options.calendarFile)
            throw Failure("'" + word + "' is not understood; --help lists the options");
        else
            options.calendarFile = word;
    }
    return options;
}

const char* Options::usage()
{
    // Kept by hand beside parse(): an option or text size added there is not listed until it is
    // written here too.
    return R"(usage: vesprane-demo [OPTION...] [FILE.ics]

  --screen NAME           open this screen
  --list-screens          print the names of the screens
  --tablet                be a tablet, not a phone
  --landscape             hold the device on its side
  --text-size NAME        smallest, smaller, small, standard (the default), large,
                          larger, largest, or accessibility, which is larger still
  --large-text            the same as --text-size largest
  --locale ID             such as de_DE
  --zone ID               such as Europe/Berlin
  --now 2026-03-10T09:41  set the clock
  --data DIR              keep the sample data here
  --screenshot FILE.png   write the screen to a file; needs no display
  FILE.ics                preview this calendar file and offer to import it

In a window the screen scale follows the display. On X11 it is 1 below 168 dots
per inch as the display reports them, 2 below 264 and 3 from there on; a display
that reports no size, as a virtual one may, has scale 1. Elsewhere it is as many
pixels as the desktop gives a point. Without a display, and with --screenshot, it
is 2.
)";
}

} // namespace demo
