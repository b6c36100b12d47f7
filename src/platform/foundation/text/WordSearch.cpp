/*
 * Brings typed and searched text to one key form, where a space marks the start of each word, so
 * that finding a space and a typed word in a key finds a word that begins with it.
 */
#include "platform/foundation/text/WordSearch.h"

#include "platform/foundation/text/Strings.h"

#include <algorithm>
#include <utility>

namespace foundation {

WordSearch::WordSearch(std::string_view typed) : _key(key(typed))
{
    for (const std::string& word : splitAtWhitespace(_key))
        _words.push_back(" " + word);
}

/// Each word follows one space.
std::string WordSearch::key(std::string_view text)
{
    constexpr std::string_view kSeparators = " \t\n,.-/()@<>\"";

    // A run of separators gives one space and trailing ones give none: "ann--lee." becomes " ann
    // lee".
    std::string key;
    bool isInWord = false;
    for (const char byte : replacingOccurrences(foldedForSearch(text), "’", "'")) {
        const bool wasInWord = std::exchange(isInWord, kSeparators.find(byte) == std::string_view::npos);
        if (isInWord && !wasInWord)
            key += ' ';
        if (isInWord)
            key += byte;
    }
    return key;
}

bool WordSearch::matches(std::string_view key) const
{
    return std::ranges::all_of(_words, [key](const std::string& word) { return containsText(key, word); });
}

} // namespace foundation
