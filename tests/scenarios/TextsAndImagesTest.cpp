#include "demo/DemoHost.h"
#include "platform/foundation/EmbeddedResources.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/text/Strings.h"
#include "platform/toolkit/controls/Label.h"
#include "support/screens/ScreenTest.h"
#include "support/screens/TextRules.h"
#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/model/list/CalendarListHeaderCellContentView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

// Reads the code as text and holds it against the string tables and the artwork: every text and image that the code
// asks for by a literal name exists, every one that is shipped is asked for, and every text has the placeholders that
// its callers fill. Lookups by a name that the code works out at run time are checked where the tests run them. Then
// looks at the screens as they are laid out: what the library writes shows whole.
namespace {

using foundation::Value;

struct SourceFile {
    std::string path;
    /// The code with its comments blanked out, so that offsets stay those of the file.
    std::string code;
};

/// The index just past the literal or character constant that starts at `at`.
size_t endOfQuoted(std::string_view code, size_t at)
{
    if (code[at] == '"' && at > 0 && code[at - 1] == 'R') {
        const size_t open = code.find('(', at);
        const std::string close = ")" + std::string(code.substr(at + 1, open - at - 1)) + "\"";
        return code.find(close, open) + close.size();
    }
    size_t index = at + 1;
    while (index < code.size() && code[index] != code[at])
        index += code[index] == '\\' ? 2 : 1;
    return index + 1;
}

/// Whether a character constant starts at `at`, rather than a digit separator (1'000).
bool startsCharacterConstant(std::string_view code, size_t at)
{
    return code[at] == '\'' && !(at > 0 && std::isxdigit(code[at - 1]));
}

std::string withoutComments(std::string code)
{
    for (size_t index = 0; index < code.size();) {
        if (code[index] == '"' || startsCharacterConstant(code, index)) {
            index = endOfQuoted(code, index);
        } else if (code.compare(index, 2, "//") == 0) {
            const size_t end = std::min(code.find('\n', index), code.size());
            std::fill(code.begin() + index, code.begin() + end, ' ');
            index = end;
        } else if (code.compare(index, 2, "/*") == 0) {
            const size_t end = code.find("*/", index) + 2;
            std::replace_if(
                code.begin() + index, code.begin() + end, [](char c) { return c != '\n'; }, ' ');
            index = end;
        } else {
            ++index;
        }
    }
    return code;
}

/// Every plain literal in a stretch of code, in order.
std::vector<std::string> literalsIn(std::string_view code)
{
    std::vector<std::string> literals;
    for (size_t index = 0; index < code.size();) {
        if (startsCharacterConstant(code, index)) {
            index = endOfQuoted(code, index);
        } else if (code[index] == '"') {
            const size_t end = endOfQuoted(code, index);
            if (index == 0 || code[index - 1] != 'R')
                literals.emplace_back(code.substr(index + 1, end - index - 2));
            index = end;
        } else {
            ++index;
        }
    }
    return literals;
}

/// The arguments of the call whose opening parenthesis is at `open`, each trimmed.
std::vector<std::string> argumentsAt(std::string_view code, size_t open)
{
    std::vector<std::string> arguments;
    std::string current;
    int depth = 0;
    for (size_t index = open; index < code.size();) {
        const char c = code[index];
        if (c == '"' || startsCharacterConstant(code, index)) {
            const size_t end = endOfQuoted(code, index);
            current.append(code.substr(index, end - index));
            index = end;
            continue;
        }
        ++index;
        if (c == '(' || c == '[' || c == '{') {
            if (++depth == 1)
                continue;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0)
                break;
        } else if (c == ',' && depth == 1) {
            arguments.push_back(std::move(current));
            current.clear();
            continue;
        }
        current += c;
    }
    for (auto& argument : arguments)
        argument = foundation::trimmed(argument);
    if (auto last = foundation::trimmed(current); !last.empty())
        arguments.push_back(std::move(last));
    return arguments;
}

bool isIdentifier(const std::string& text)
{
    static const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
    return std::regex_match(text, identifier);
}

/// The offsets just past each `name(` in the code that calls `name` itself, not one of another name that ends so.
std::vector<size_t> callsOf(const std::string& code, const std::string& name)
{
    std::vector<size_t> calls;
    for (size_t at = code.find(name + "("); at != std::string::npos; at = code.find(name + "(", at + 1)) {
        if (at == 0 || !(std::isalnum(code[at - 1]) || code[at - 1] == '_'))
            calls.push_back(at + name.size());
    }
    return calls;
}

/// Where the function around an offset starts: functions open with a brace at the start of a line.
size_t functionStart(const std::string& code, size_t at)
{
    const size_t brace = code.rfind("\n{", at);
    return brace == std::string::npos ? 0 : brace;
}

/// The literals that a call's name argument can hold: those written in it, or else those that its variable is given
/// earlier in the same function.
std::vector<std::string> namesPassed(const std::string& code, size_t call, const std::string& argument)
{
    // Of a choice, only the names that it chooses between.
    const size_t choice = argument.find(" ? ");
    auto names = literalsIn(choice == std::string::npos ? argument : argument.substr(choice));
    if (names.empty() && isIdentifier(argument)) {
        const std::string body = code.substr(functionStart(code, call), call - functionStart(code, call));
        const std::regex assignment("\\b" + argument + "\\s*=[^=]");
        for (auto match = std::sregex_iterator(body.begin(), body.end(), assignment); match != std::sregex_iterator();
             ++match) {
            const size_t from = match->position() + match->length() - 1;
            for (auto& name : literalsIn(std::string_view(body).substr(from, body.find(';', from) - from)))
                names.push_back(std::move(name));
        }
    }
    // A name that is put together at run time is left to the tests that run it.
    const bool isComposed = std::any_of(names.begin(), names.end(), [](const auto& name) {
        return name.find('%') != std::string::npos || name.starts_with("_");
    });
    return isComposed ? std::vector<std::string>() : names;
}

struct Text {
    std::string value;
    int placeholders = 0;
};

/// A placeholder that `format` fills, with its position and its kind.
const std::regex& placeholderPattern()
{
    static const std::regex pattern("%(?:([0-9]+)\\$)?[-+ 0#]*[0-9]*(?:\\.[0-9]+)?(?:ll|l|h)?([@dusfxXpi%])");
    return pattern;
}

/// How many arguments a text fills: its highest position, or its count of placeholders without one.
int placeholderCount(const std::string& text)
{
    const std::regex& placeholder = placeholderPattern();
    int highest = 0;
    int plain = 0;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), placeholder); match != std::sregex_iterator();
         ++match) {
        if ((*match)[2] == "%")
            continue;
        if ((*match)[1].matched)
            highest = std::max(highest, std::stoi((*match)[1]));
        else
            ++plain;
    }
    return std::max(highest, plain);
}

class TextsAndImages : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const auto& [path, contents] : foundation::embeddedResources()) {
            const std::string name(path);
            if (name.starts_with("strings/en/")) {
                const auto table =
                    Value::fromJson(contents).value_or(Value()).asDictionary().value_or(Value::Dictionary());
                auto& texts = _tables[name.substr(11, name.size() - 11 - 5)];
                for (const auto& [key, value] : table) {
                    const std::string text = value.asString().value_or("");
                    texts[key] = {text, placeholderCount(text)};
                }
            } else if (name.starts_with("images/") && name.ends_with(".svg")) {
                _images.insert(name.substr(7, name.size() - 7 - 4));
            }
        }
        for (const char* folder : {"src", "examples", "bench"}) {
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(std::filesystem::path(VESPRANE_SOURCE_DIR) / folder)) {
                const auto extension = entry.path().extension();
                if (extension != ".h" && extension != ".cpp")
                    continue;
                std::ifstream file(entry.path());
                std::stringstream contents;
                contents << file.rdbuf();
                _files.push_back(
                    {entry.path().lexically_relative(VESPRANE_SOURCE_DIR), withoutComments(contents.str())});
            }
        }
        std::sort(_files.begin(), _files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    }

    /// The tables by the names that the code gives them: their constants, and their own names as literals.
    static std::map<std::string, std::string> tableNames()
    {
        std::map<std::string, std::string> names;
        const std::regex constant("constexpr const char\\* (k[A-Za-z]+) = \"([A-Za-z]+)\";");
        for (const auto& file : _files) {
            for (auto match = std::sregex_iterator(file.code.begin(), file.code.end(), constant);
                 match != std::sregex_iterator(); ++match) {
                if (_tables.contains((*match)[2]))
                    names[(*match)[1]] = (*match)[2];
            }
        }
        for (const auto& [table, texts] : _tables)
            names["\"" + table + "\""] = table;
        return names;
    }

    static std::set<std::string> literals()
    {
        std::set<std::string> all;
        for (const auto& file : _files) {
            for (auto& literal : literalsIn(file.code))
                all.insert(std::move(literal));
        }
        return all;
    }

    static inline std::map<std::string, std::map<std::string, Text>> _tables;
    static inline std::set<std::string> _images;
    static inline std::vector<SourceFile> _files;
};

TEST_F(TextsAndImages, EveryTextThatTheCodeNamesIsInItsTableWithThePlaceholdersThatItsCallerFills)
{
    const auto tables = tableNames();

    // Besides the lookup itself, the templates that hand a name and all their arguments straight on to it, and the
    // functions that take a name and always fill it with the same number of arguments.
    struct Lookup {
        std::string function;
        std::optional<std::string> table;
        std::optional<int> fixedArguments;
    };
    std::vector<Lookup> lookups{{"localized", std::nullopt}};
    const std::regex forwarder("(\\w+)\\(std::string_view key, const Arguments&\\.\\.\\. arguments\\)\\s*\\{\\s*"
                               "return localized\\(key, (\\w+), arguments\\.\\.\\.\\);");
    for (const auto& file : _files) {
        for (auto match = std::sregex_iterator(file.code.begin(), file.code.end(), forwarder);
             match != std::sregex_iterator(); ++match)
            lookups.push_back({(*match)[1], tables.at((*match)[2])});
    }
    const std::regex takesAName(
        "(\\w+)\\((?:const )?(?:char\\* (?:const )?|std::string_view |const std::string& )(\\w+)"
        "[^()]*\\)(?: const)?\\s*$");

    int checked = 0;
    for (size_t index = 0; index < lookups.size(); ++index) {
        const Lookup lookup = lookups[index];
        for (const auto& file : _files) {
            for (const size_t open : callsOf(file.code, lookup.function)) {
                auto arguments = argumentsAt(file.code, open);
                if (!lookup.table && arguments.size() >= 2) {
                    const auto table = tables.find(arguments[1]);
                    if (table == tables.end())
                        continue;
                    arguments.erase(arguments.begin() + 1);
                    arguments.insert(arguments.begin() + 1, table->second);
                } else if (lookup.table && !arguments.empty()) {
                    arguments.insert(arguments.begin() + 1, *lookup.table);
                } else {
                    continue;
                }
                const std::string& table = arguments[1];
                int passed = lookup.fixedArguments.value_or(static_cast<int>(arguments.size()) - 2);

                // A text that is looked up bare and then filled in by `format`.
                const size_t before = file.code.find_last_not_of(" \n", open - lookup.function.size() - 1);
                if (passed == 0 && before != std::string::npos && file.code.compare(before - 6, 7, "format(") == 0)
                    passed = static_cast<int>(argumentsAt(file.code, before).size()) - 1;

                // Of a choice of texts, one may leave all the arguments out ("Add All" beside "Add %@").
                const auto keys = namesPassed(file.code, open, arguments[0]);
                const bool forwards = std::any_of(arguments.begin(), arguments.end(),
                                                  [](const auto& argument) { return argument.ends_with("..."); });
                if (keys.empty() && !lookup.fixedArguments && !forwards && isIdentifier(arguments[0])) {
                    const size_t start = functionStart(file.code, open);
                    const std::string signature =
                        file.code.substr(start - std::min<size_t>(start, 300), std::min<size_t>(start, 300));
                    std::smatch match;
                    if (std::regex_search(signature, match, takesAName) && match[2] == arguments[0] &&
                        match[1] != lookup.function && std::none_of(lookups.begin(), lookups.end(), [&](const auto& l) {
                            return l.function == match[1];
                        }))
                        lookups.push_back({match[1], table, passed});
                }
                for (const auto& key : keys) {
                    const auto text = _tables.at(table).find(key);
                    if (text == _tables.at(table).end()) {
                        ADD_FAILURE() << file.path << ": \"" << key << "\" is not in the table " << table;
                        continue;
                    }
                    ++checked;
                    const int placeholders = text->second.placeholders;
                    EXPECT_TRUE(placeholders == passed || (placeholders == 0 && keys.size() > 1))
                        << file.path << ": \"" << key << "\" (" << text->second.value << ") is given " << passed
                        << " arguments";
                }
            }
        }
    }
    EXPECT_GT(checked, 300);
}

TEST_F(TextsAndImages, EveryTextUsesOnlyPlaceholdersThatFormatFills)
{
    // Numbered and plain placeholders in one text would fill the same argument twice.
    const std::regex& placeholder = placeholderPattern();
    for (const auto& [table, texts] : _tables) {
        for (const auto& [key, text] : texts) {
            bool numbered = false;
            bool plain = false;
            for (auto match = std::sregex_iterator(text.value.begin(), text.value.end(), placeholder);
                 match != std::sregex_iterator(); ++match) {
                if ((*match)[2] != "%")
                    ((*match)[1].matched ? numbered : plain) = true;
            }
            EXPECT_EQ(std::regex_replace(text.value, placeholder, "").find('%'), std::string::npos)
                << table << ": \"" << key << "\" (" << text.value << ") has a placeholder that format leaves";
            EXPECT_FALSE(numbered && plain) << table << ": \"" << key << "\" (" << text.value << ")";
        }
    }
}

TEST_F(TextsAndImages, EveryKeyThatACodeFileMentionsIsInATable)
{
    // Keys are upper case with underscores; literals of that shape in code that looks texts up are keys.
    const std::regex keyShape("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
    for (const auto& file : _files) {
        if (callsOf(file.code, "localized").empty())
            continue;
        for (const auto& literal : literalsIn(file.code)) {
            if (!std::regex_match(literal, keyShape))
                continue;
            const bool exists = std::any_of(_tables.begin(), _tables.end(),
                                            [&](const auto& table) { return table.second.contains(literal); });
            EXPECT_TRUE(exists) << file.path << ": \"" << literal << "\" is in no table";
        }
    }
}

TEST_F(TextsAndImages, EveryKeyOfTheTablesIsUsed)
{
    // A key is used when the code writes it whole, writes it with a number filled in ("VARIANT_%@"), or joins it
    // from two literals (a key and a "_SINGULAR").
    const auto all = literals();
    const std::regex numberedKey("^[A-Z][A-Z0-9_]*%@[A-Z0-9_]*$");
    const std::regex number("%@");
    std::vector<std::regex> patterns;
    std::vector<std::string> suffixes;
    for (const auto& literal : all) {
        if (literal.starts_with("_") && literal.size() > 1)
            suffixes.push_back(literal);
        if (std::regex_search(literal, numberedKey))
            patterns.emplace_back(std::regex_replace(literal, number, "[0-9]+"));
    }
    for (const auto& [table, texts] : _tables) {
        for (const auto& [key, text] : texts) {
            const bool used =
                all.contains(key) ||
                std::any_of(patterns.begin(), patterns.end(),
                            [&](const auto& p) { return std::regex_match(key, p); }) ||
                std::any_of(suffixes.begin(), suffixes.end(), [&](const auto& suffix) {
                    return key.ends_with(suffix) && all.contains(key.substr(0, key.size() - suffix.size()));
                });
            EXPECT_TRUE(used) << table << ": \"" << key << "\" (" << text.value << ") is never asked for";
        }
    }
}

TEST_F(TextsAndImages, EveryImageThatTheCodeNamesIsShippedAndEveryShippedOneIsNamed)
{
    // The image lookup, and the functions that hand the name of one of their parameters straight to it.
    std::set<std::string> lookups{"Image::named"};
    const std::regex signature("(\\w+)\\(std::string_view (\\w+)[^)]*\\)\n\\{");
    for (const auto& file : _files) {
        for (auto match = std::sregex_iterator(file.code.begin(), file.code.end(), signature);
             match != std::sregex_iterator(); ++match) {
            const size_t start = match->position() + match->length();
            const std::string body = file.code.substr(start, file.code.find("\n}", start) - start);
            if (body.find("Image::named(" + (*match)[2].str() + ")") != std::string::npos)
                lookups.insert((*match)[1]);
        }
    }
    ASSERT_GT(lookups.size(), 1u);

    int named = 0;
    for (const auto& file : _files) {
        for (const auto& lookup : lookups) {
            for (const size_t open : callsOf(file.code, lookup)) {
                const auto arguments = argumentsAt(file.code, open);
                if (arguments.empty())
                    continue;
                for (const auto& name : namesPassed(file.code, open, arguments[0])) {
                    ++named;
                    EXPECT_TRUE(_images.contains(name)) << file.path << ": no image \"" << name << "\"";
                }
            }
        }
    }
    EXPECT_GT(named, 20);

    const auto all = literals();
    for (const auto& image : _images)
        EXPECT_TRUE(all.contains(image)) << "the image \"" << image << "\" is never asked for";
}

/// The demo's screens at the largest text in the languages whose texts run longest or right to left.
class TextsOnScreen : public vesprane::ScreenTest {
protected:
    struct Device {
        support::Model model;
        toolkit::InterfaceOrientation orientation;
        const char* name;
    };
    static constexpr Device kDevices[] = {
        {support::Model::Phone, toolkit::InterfaceOrientation::Portrait, "phone"},
        {support::Model::Tablet, toolkit::InterfaceOrientation::Portrait, "tablet"},
        {support::Model::Tablet, toolkit::InterfaceOrientation::LandscapeLeft, "tablet on its side"}};
    static constexpr const char* kLocales[] = {"en_US", "de_DE", "ar_EG"};

    // Late in the year, when dates are written with the most digits.
    TextsOnScreen() { device.environment().setNow(vesprane::dateAt(2026, 12, 29, 7)); }

    /// Every time of the day on the quarter hour, as the screens write it with and without minutes.
    static std::vector<std::string> timesOfTheDay()
    {
        std::vector<std::string> times;
        for (int hour = 0; hour < 24; ++hour) {
            for (int minute = 0; minute < 60; minute += 15) {
                for (const bool minutes : {false, true})
                    times.push_back(vesprane::CalStringForTime(vesprane::today(hour, minute), minutes));
            }
        }
        return times;
    }

    /// What cannot be read whole on each screen, on each device, in each locale.
    std::vector<std::string> unreadableOn(std::initializer_list<std::string_view> screens,
                                          graphics::TextSize textSize = graphics::TextSize::Largest)
    {
        std::vector<std::string> unreadable;
        for (const auto& [model, orientation, name] : kDevices) {
            device.become(model);
            device.rotateTo(orientation);
            device.application().setTextSize(textSize);
            for (const char* locale : kLocales) {
                device.environment().setLocale(locale);
                const auto times = timesOfTheDay();
                for (const auto screen : screens) {
                    const auto host = demo::DemoHost::install();
                    demo::findScreen(screen)->open(*host);
                    device.advance(std::chrono::seconds(1));
                    auto texts = vesprane::unreadableTexts(device, times);
                    for (const auto& header : device.viewsOfClass<vesprane::CalendarListHeaderCellContentView>()) {
                        for (const auto& text : vesprane::unreadableDrawnTexts(
                                 *header, vesprane::CalendarListHeaderCellContentView::kMargin))
                            texts.push_back("day header: " + text);
                    }
                    for (const auto& text : texts)
                        unreadable.push_back(std::string(screen) + ", " + name + ", " + locale + ": " + text);
                    host->closeScreen();
                    device.window()->setRootViewController(nullptr);
                    device.settle();
                }
            }
        }
        return unreadable;
    }
};

TEST_F(TextsOnScreen, TheDatesOfANewAndOfAnEditedEventShowWholeBesideTheirTitles)
{
    EXPECT_THAT(unreadableOn({"new-event", "editor"}), testing::IsEmpty());
}

TEST_F(TextsOnScreen, NoTimeOfTheListIsSplitAndNoneOfItsTextsIsCut)
{
    EXPECT_THAT(unreadableOn({"list"}), testing::IsEmpty());
}

TEST_F(TextsOnScreen, TheListsDaysAreHeadedWholeAtTheStandardSizeAndWithWeekNumbers)
{
    vesprane::CalendarPreferences::sharedPreferences()->setShowWeekNumbers(true);
    EXPECT_THAT(unreadableOn({"list"}, graphics::TextSize::Standard), testing::IsEmpty());
}

TEST_F(TextsOnScreen, TheDetailsOfAnEventAndItsAttachmentsReadWhole)
{
    EXPECT_THAT(unreadableOn({"details", "invitation"}), testing::IsEmpty());
}

TEST_F(TextsOnScreen, ThePlaceToTypeAnAddressSaysWhatItTakesInFull)
{
    EXPECT_THAT(unreadableOn({"location"}), testing::IsEmpty());
}

} // namespace
