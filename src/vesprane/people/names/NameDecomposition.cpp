/*
 * Splits a free-form attendee name in stages. DecomposedAttendeeName cuts out the department in
 * parentheses and passes the rest on; attendeeFirstNameMiddleNameLastNameExtension puts it in
 * reading order, cuts it into tokens and assigns them by their count. Names of three or more
 * tokens go through partsOfLongName, which works from the end: extension, then surname, then what
 * is left. The current locale decides whether middle names belong to the surname and whether the
 * surname is read first.
 */
#include "vesprane/people/names/NameDecomposition.h"

#include "platform/foundation/text/Strings.h"
#include "platform/tallix/Kinfile.h"

#include <algorithm>

namespace vesprane {
namespace {

using Tokens = std::vector<std::string>;

// Only the token is lowercased, so an entry with a capital letter in the list would never match.
bool isListed(std::string_view token, std::span<const std::string_view> list)
{
    return std::ranges::find(list, lowercased(token)) != list.end();
}

/// Turns "Brook, Ada" round, but not "Ada Brook, Jr.".
std::string inReadingOrder(std::string_view name)
{
    Tokens parts = split(name, ",");
    if (parts.size() < 2 || isListed(_attendeeTrimCommasSpacesQuotes(parts.back()), _attendeeNameExtensions()))
        return std::string(name);
    // The last part moves to the front: "Brook, Jr., Ada" becomes "Ada Brook Jr.", apart from
    // extra spaces that the tokenizer drops.
    std::rotate(parts.begin(), parts.end() - 1, parts.end());
    return join(parts, " ");
}

Tokens tokensOf(std::string_view name)
{
    Tokens tokens;
    for (const std::string& piece : split(name, " ")) {
        // Runs of spaces give empty pieces. They must not become tokens, because the number of
        // tokens decides how the name is read.
        if (!piece.empty())
            tokens.push_back(_attendeeTrimCommasSpacesQuotes(piece));
    }
    return tokens;
}

// The list must not be empty.
std::string takeLast(Tokens& tokens)
{
    std::string last = std::move(tokens.back());
    tokens.pop_back();
    return last;
}

/// Makes one token of "van Stam".
void joinParticles(Tokens& tokens)
{
    // The first token is passed over, so it stays a first name even if it is on the list; the last
    // has nothing after it to join.
    for (std::size_t index = 1; index + 1 < tokens.size(); ++index) {
        if (isListed(tokens[index], _attendeePartialSurnames())) {
            tokens[index] += " " + tokens[index + 1];
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(index) + 1);
        }
    }
}

// Needs at least three tokens. Two are then left after the extension or a joined particle is gone,
// enough for a surname and a first name.
NameParts partsOfLongName(Tokens tokens)
{
    NameParts parts;
    // The extension has to go first, or it would be taken for the surname below.
    if (isListed(tokens.back(), _attendeeNameExtensions()))
        parts.extension = takeLast(tokens);
    joinParticles(tokens);

    parts.lastName = takeLast(tokens);
    // "Ada Maria Brook Stam" has three tokens left here and "Brook" is no initial, so the surname
    // is "Brook Stam" and "Maria" the middle name. In "Ada Maria B. Stam" the initial stays with
    // the middle name.
    const bool hasDoubleSurname = tokens.size() > 2 && !_attendeeAppearsToBeAnInitial(tokens.back());
    if (hasDoubleSurname)
        parts.lastName = takeLast(tokens) + " " + *parts.lastName;
    parts.firstName = tokens.front();

    if (tokens.size() > 1) {
        const std::string middle = join(std::span(tokens).subspan(1), " ");
        // In such a locale "Ada Brook Stam" has the surname "Brook Stam" and no middle name.
        if (CurrentLocaleExpectsMultipleFamilyNames())
            parts.lastName = middle + " " + *parts.lastName;
        else
            parts.middleName = middle;
    }
    return parts;
}

} // namespace

NameParts attendeeFirstNameMiddleNameLastNameExtension(std::string_view name)
{
    if (name.empty())
        return {};

    const std::string ordered = inReadingOrder(name);
    const Tokens tokens = tokensOf(ordered);
    NameParts parts;
    if (tokens.size() < 2)
        parts.firstName = ordered;
    else if (tokens.size() == 2)
        parts = {.firstName = tokens[0], .lastName = tokens[1]};
    else
        parts = partsOfLongName(tokens);

    // The parts were assigned by position, so "Brook Ada" gets its surname from the first token
    // here, and a single word becomes the last name.
    if (CurrentLocaleExpectsSurnameFirst())
        std::swap(parts.firstName, parts.lastName);
    return parts;
}

DecomposedName DecomposedAttendeeName(std::string_view name)
{
    std::string rest(name);
    std::optional<std::string> department;

    const std::size_t open = name.find('(');
    const std::size_t close = name.find(')');
    // A missing "(" gives npos, the largest value, so this one comparison also rules out a lone
    // ")" and a ")" before the "(".
    if (close != name.npos && open < close) {
        const std::string before(name.substr(0, open));
        const std::string after(name.substr(close + 1));
        rest = after.empty() ? trimmed(before) : before + " " + after;
        // Empty parentheses are removed from the name but give no department.
        if (close > open + 1)
            department = name.substr(open + 1, close - open - 1);
    }

    const NameParts parts = attendeeFirstNameMiddleNameLastNameExtension(rest);
    return {parts.firstName, parts.lastName, department};
}

std::string _attendeeTrimCommasSpacesQuotes(std::string_view text)
{
    constexpr std::string_view kTrimmed = " \",";
    const std::size_t start = text.find_first_not_of(kTrimmed);
    if (start == text.npos)
        return {};
    const std::size_t end = text.find_last_not_of(kTrimmed) + 1;

    // An odd number of quotes trimmed from one side only means that a partner is inside, so one is
    // put back: "Ada" Brook keeps both its quotes, while a wholly quoted name loses them.
    const bool opensQuote = std::ranges::count(text.substr(0, start), '"') % 2 != 0;
    const bool closesQuote = std::ranges::count(text.substr(end), '"') % 2 != 0;
    const std::string inner(text.substr(start, end - start));
    if (opensQuote == closesQuote)
        return inner;
    return opensQuote ? '"' + inner : inner + '"';
}

bool _attendeeAppearsToBeAnInitial(std::string_view text)
{
    const std::size_t length = characterCount(text);
    return length == 1 || (length == 2 && (text.ends_with('.') || text.ends_with(']')));
}

std::span<const std::string_view> _attendeeNameExtensions()
{
    // Whole tokens are compared, dots included, so spellings with and without dots need entries of
    // their own.
    static constexpr std::string_view kExtensions[] = {"jr.", "sr.",    "iii", "m.d.", "md",   "d.d.s.", "dds", "ph.d.",
                                                       "phd", "m.b.a.", "mba", "esq.", "esq",  "jr",     "sr",  "ii",
                                                       "iv",  "v",      "vi",  "vii",  "viii", "ix"};
    return kExtensions;
}

std::span<const std::string_view> _attendeePartialSurnames()
{
    static constexpr std::string_view kParticles[] = {"de", "den", "der", "di",  "do", "du",
                                                      "la", "le",  "les", "van", "von"};
    return kParticles;
}

} // namespace vesprane
