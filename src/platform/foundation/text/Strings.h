#pragma once

#include "platform/foundation/text/Locale.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8 and positions in them count bytes. Every function here accepts invalid UTF-8, on any thread.
namespace foundation {

/// A run of bytes in a text.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

bool isValidUtf8(std::string_view text);

/// The text with U+FFFD in place of each invalid sequence and each zero byte.
std::string repairedUtf8(std::string_view text);

std::u32string codePoints(std::string_view text);
std::string utf8FromCodePoints(std::u32string_view codePoints);

/// Where the characters that a person sees begin, and the text's end: always at least `{0}`.
std::vector<std::size_t> graphemeBoundaries(std::string_view text);
/// The nearest boundary after or before a position, or the text's end or start.
std::size_t nextGraphemeBoundary(std::string_view text, std::size_t position);
std::size_t previousGraphemeBoundary(std::string_view text, std::size_t position);
/// The number of characters that a person sees.
std::size_t characterCount(std::string_view text);

/// Where words and the runs between them begin, and the text's end.
std::vector<std::size_t> wordBoundaries(std::string_view text);
/// The word, or the run between two words, around a position.
TextRange wordRangeAt(std::string_view text, std::size_t position);

/// Whether the first letter with a direction of its own is written from right to left.
bool isRightToLeftText(std::string_view text);

/// The case rules are the same in every locale unless one is given.
std::string lowercased(std::string_view text, const Locale& locale = Locale::posix());
std::string uppercased(std::string_view text, const Locale& locale = Locale::posix());
/// Each word with a capital first letter and the rest in lower case.
std::string capitalized(std::string_view text, const Locale& locale = Locale::posix());
/// The first letter as a capital and the rest as it is.
std::string withCapitalFirstLetter(std::string_view text, const Locale& locale = Locale::posix());

/// The text without case, accents and width: texts that a search takes for the same have the same folding.
std::string foldedForSearch(std::string_view text);

// Comparisons answer -1, 0 or 1. The localized ones sort as the current locale does.
int caseInsensitiveCompare(std::string_view a, std::string_view b);
int localizedCompare(std::string_view a, std::string_view b);
int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b);
int localizedCaseAndDiacriticInsensitiveCompare(std::string_view a, std::string_view b);

inline bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return caseInsensitiveCompare(a, b) == 0;
}

/// Unicode white space, with the no-break and thin spaces and the line ends.
bool isWhitespace(char32_t codePoint);

/// Whether any character is a letter or a digit, of any script.
bool containsLetterOrDigit(std::string_view text);

/// Without white space and line ends at either end.
std::string trimmed(std::string_view text);
std::string trimmedOfNewlines(std::string_view text);
std::string trimmedOfCharacters(std::string_view text, std::string_view characters);

/// Empty pieces are kept, so there is always one piece more than there are separators.
std::vector<std::string> split(std::string_view text, std::string_view separator);
/// The runs of characters between white space.
std::vector<std::string> splitAtWhitespace(std::string_view text);
std::string join(std::span<const std::string> pieces, std::string_view separator);
std::string replacingOccurrences(std::string_view text, std::string_view target, std::string_view replacement);

inline bool containsText(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

inline bool isAbsentOrEmpty(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

/// The hexadecimal number that the text begins with, after white space and an optional "0x".
std::optional<unsigned> scanHex(std::string_view text);

/// What follows the last slash, not counting slashes at the end.
std::string lastPathComponent(std::string_view path);
/// What follows the last dot of the last component; empty when there is none.
std::string pathExtension(std::string_view path);

} // namespace foundation
