/*
 * Splits a text into an address and the name that goes with it, and judges whether an address is
 * well formed. One splitter serves both accessors and, when comments are allowed, the check
 * itself, so they agree on where the address lies. The check is of form alone: nothing is looked
 * up.
 */
#include "platform/services/composer/EmailAddresses.h"

#include "platform/foundation/text/Strings.h"

#include <algorithm>

namespace services {

namespace {

struct CommentedAddress {
    std::string address;
    std::string comment;
};

CommentedAddress takeApart(std::string_view text)
{
    const std::string whole = trimmed(text);
    const auto inside = [&](std::size_t open) { return trimmed(whole.substr(open + 1, whole.size() - open - 2)); };

    if (const auto open = whole.rfind('<'); open != std::string::npos && whole.ends_with('>'))
        return {inside(open), trimmedOfCharacters(whole.substr(0, open), " \t\"")};
    if (const auto open = whole.find('('); open != std::string::npos && whole.ends_with(')'))
        return {trimmed(whole.substr(0, open)), inside(open)};
    return {whole, {}};
}

bool isPrintable(char32_t character)
{
    return character >= ' ' && character != 0x7F;
}

/// Whether the text is one or more words between dots, made of letters and digits of any script and of `symbols`.
bool isDottedName(std::string_view text, std::u32string_view symbols)
{
    const auto isAllowed = [&](char32_t character) {
        if (character > 0x7F)
            return !isWhitespace(character);
        return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z') ||
               (character >= 'A' && character <= 'Z') || symbols.find(character) != std::u32string_view::npos;
    };
    return std::ranges::all_of(split(text, "."), [&](const std::string& word) {
        return !word.empty() && std::ranges::all_of(codePoints(word), isAllowed);
    });
}

bool isQuotedName(std::string_view text)
{
    // The next quote after the first must be the last character, so none fits inside, not even
    // after a backslash.
    return text.size() > 2 && text.starts_with('"') && text.find('"', 1) == text.size() - 1 &&
           std::ranges::all_of(codePoints(text), isPrintable);
}

} // namespace

bool isLegalEmailAddress(std::string_view text, bool allowsComments)
{
    const std::string address = allowsComments ? addressWithoutComment(text) : std::string(text);
    // The last @ splits, as a quoted mailbox may hold one itself: "a@b"@example.com has the domain
    // example.com.
    const auto at = address.rfind('@');
    if (at == std::string::npos || !isValidUtf8(address))
        return false;

    const std::string mailbox = address.substr(0, at);
    return (isDottedName(mailbox, U"!#$%&'*+-/=?^_`{|}~") || isQuotedName(mailbox)) &&
           isDottedName(address.substr(at + 1), U"-");
}

std::string addressWithoutComment(std::string_view text)
{
    return takeApart(text).address;
}

std::string commentOfAddress(std::string_view text)
{
    return takeApart(text).comment;
}

} // namespace services
