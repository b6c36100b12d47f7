/*
 * Implements the UTF-8 text operations on top of ICU. Scans that need whole characters step
 * through the bytes with readCodePoint, while case mapping, folding and direction convert to ICU's
 * UTF-16 strings first. Boundary functions run a break iterator that is kept per thread and works
 * on the UTF-8 bytes directly, so its results are byte positions. Localized comparisons share a
 * locked cache of collators that belongs to the current environment.
 */
#include "platform/foundation/text/Strings.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Precondition.h"
#include "platform/foundation/text/private/Icu.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>

namespace foundation {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Reads the code point at `position` and moves past it; negative for an invalid sequence.
UChar32 readCodePoint(std::string_view text, std::size_t& position)
{
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    UChar32 codePoint = 0;
    U8_NEXT(bytes, position, text.size(), codePoint);
    return codePoint;
}

bool isAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char byte) { return U8_IS_SINGLE(byte); });
}

std::string asciiLowercased(std::string_view text)
{
    std::string lower(text);
    for (char& byte : lower) {
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<char>(byte - 'A' + 'a');
    }
    return lower;
}

bool isNewline(char32_t codePoint)
{
    // The range covers line feed, vertical tab, form feed and carriage return.
    return (codePoint >= U'\n' && codePoint <= U'\r') || codePoint == U'\x85' || codePoint == U'\u2028' ||
           codePoint == U'\u2029';
}

template <class Predicate>
std::string trimmedOf(std::string_view text, const Predicate& isTrimmed)
{
    // One forward pass finds both ends: start stops at the first kept character and end follows
    // the latest one. For "  a b " they become 2 and 5, giving "a b". If nothing is kept, both
    // remain at the size and the result is empty. Invalid sequences are kept.
    std::size_t start = text.size();
    std::size_t end = text.size();
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t before = position;
        const UChar32 codePoint = readCodePoint(text, position);
        if (codePoint < 0 || !isTrimmed(static_cast<char32_t>(codePoint))) {
            start = std::min(start, before);
            end = position;
        }
    }
    return std::string(text.substr(start, end - start));
}

using BreakIteratorFactory = icu::BreakIterator* (*)(const icu::Locale&, UErrorCode&);

/// This thread's iterator of one kind, set to a text that must outlive its use.
template <BreakIteratorFactory create>
icu::BreakIterator& breakIteratorOver(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    // Each factory gets its own iterator in each thread, created on first use. A later call with
    // the same factory sets it to another text, so finish with one result before asking for the
    // next. The root locale keeps boundaries independent of the user's language.
    thread_local const std::unique_ptr<icu::BreakIterator> iterator(create(icu::Locale::getRoot(), status));
    require(iterator != nullptr, "The Unicode data is missing");

    // The iterator makes a shallow clone of this view, so closing the view on return is fine, but
    // the text's bytes are not copied.
    const icu::LocalUTextPointer view(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    iterator->setText(view.getAlias(), status);
    return *iterator;
}

icu::BreakIterator& graphemesOf(std::string_view text)
{
    return breakIteratorOver<icu::BreakIterator::createCharacterInstance>(text);
}

std::vector<std::size_t> allBoundaries(icu::BreakIterator& iterator)
{
    std::vector<std::size_t> boundaries;
    // An empty text still has the boundary 0, which characterCount relies on when it subtracts
    // one.
    for (int32_t boundary = iterator.first(); boundary != icu::BreakIterator::DONE; boundary = iterator.next())
        boundaries.push_back(static_cast<std::size_t>(boundary));
    return boundaries;
}

// Keyed by locale and strength, so after a change of locale the comparisons pick or create another
// collator and nothing has to be invalidated.
struct Collators {
    std::mutex mutex;
    std::map<std::pair<std::string, icu::Collator::ECollationStrength>, std::unique_ptr<icu::Collator>> byKind;
};

int collate(std::string_view a, std::string_view b, icu::Collator::ECollationStrength strength)
{
    const Locale locale = Locale::current();
    auto& collators = Environment::current().shared<Collators>();
    UErrorCode status = U_ZERO_ERROR;

    // Held through the comparison too, since the reference points into the shared map.
    const std::lock_guard lock(collators.mutex);
    auto& collator = collators.byKind[{locale.identifier(), strength}];
    if (!collator) {
        collator.reset(icu::Collator::createInstance(icuLocale(locale), status));
        require(collator != nullptr, "The Unicode data is missing");
        collator->setStrength(strength);
    }
    return collator->compareUTF8(icuPiece(a), icuPiece(b), status);
}

} // namespace

bool isValidUtf8(std::string_view text)
{
    for (std::size_t position = 0; position < text.size();) {
        if (readCodePoint(text, position) < 0)
            return false;
    }
    return true;
}

std::string repairedUtf8(std::string_view text)
{
    // A zero byte is valid UTF-8, so it needs a test of its own. Only a text that fails either
    // test pays for decoding and encoding.
    if (text.find('\0') == std::string_view::npos && isValidUtf8(text))
        return std::string(text);

    std::u32string repaired = codePoints(text);
    std::ranges::replace(repaired, U'\0', kReplacementCharacter);
    return utf8FromCodePoints(repaired);
}

std::u32string codePoints(std::string_view text)
{
    std::u32string decoded;
    for (std::size_t position = 0; position < text.size();) {
        const UChar32 codePoint = readCodePoint(text, position);
        decoded += codePoint < 0 ? kReplacementCharacter : static_cast<char32_t>(codePoint);
    }
    return decoded;
}

std::string utf8FromCodePoints(std::u32string_view codePoints)
{
    icu::UnicodeString text;
    // Code points above U+FFFF become surrogate pairs here, and utf8String encodes the result.
    for (const char32_t codePoint : codePoints)
        text.append(static_cast<UChar32>(codePoint));
    return utf8String(text);
}

std::vector<std::size_t> graphemeBoundaries(std::string_view text)
{
    return allBoundaries(graphemesOf(text));
}

std::size_t nextGraphemeBoundary(std::string_view text, std::size_t position)
{
    // With the end handled here, following() has a boundary to find and does not return DONE,
    // which is negative.
    if (position >= text.size())
        return text.size();
    return static_cast<std::size_t>(graphemesOf(text).following(static_cast<int32_t>(position)));
}

std::size_t previousGraphemeBoundary(std::string_view text, std::size_t position)
{
    // At position 0 there is nothing before, and ICU answers DONE, which is -1; the maximum below
    // turns it into 0.
    const int32_t boundary = graphemesOf(text).preceding(static_cast<int32_t>(std::min(position, text.size())));
    return static_cast<std::size_t>(std::max(boundary, 0));
}

std::size_t characterCount(std::string_view text)
{
    return graphemeBoundaries(text).size() - 1;
}

std::vector<std::size_t> wordBoundaries(std::string_view text)
{
    return allBoundaries(breakIteratorOver<icu::BreakIterator::createWordInstance>(text));
}

TextRange wordRangeAt(std::string_view text, std::size_t position)
{
    // Without this return, the size minus one below would wrap around.
    if (text.empty())
        return {};
    const auto boundaries = wordBoundaries(text);
    // Finds the first boundary beyond the position; the one before it starts the range. "hi you"
    // has boundaries 0, 2, 3 and 6, so position 4 gives location 3 and length 3. Clamping to the
    // last byte makes position 6 answer the same word instead of running off the list.
    const auto end = std::ranges::upper_bound(boundaries, std::min(position, text.size() - 1));
    return {*(end - 1), *end - *(end - 1)};
}

bool isRightToLeftText(std::string_view text)
{
    const icu::UnicodeString units = icuString(text);
    // A text without any strongly directed character is neutral and therefore answers false.
    return ubidi_getBaseDirection(units.getBuffer(), units.length()) == UBIDI_RTL;
}

std::string lowercased(std::string_view text, const Locale& locale)
{
    // Only the language matters to case rules: in Turkish, "I" becomes a dotless "ı". The result
    // can differ from the text in its number of bytes.
    return utf8String(icuString(text).toLower(icu::Locale(locale.languageCode().c_str())));
}

std::string uppercased(std::string_view text, const Locale& locale)
{
    return utf8String(icuString(text).toUpper(icu::Locale(locale.languageCode().c_str())));
}

std::string capitalized(std::string_view text, const Locale& locale)
{
    // Without a break iterator of its own, the call lets ICU find the words: "heLLO world" becomes
    // "Hello World".
    return utf8String(icuString(text).toTitle(nullptr, icu::Locale(locale.languageCode().c_str())));
}

std::string withCapitalFirstLetter(std::string_view text, const Locale& locale)
{
    // Cutting at a grapheme boundary keeps combining marks with their letter, and leaves the rest
    // out of capitalized, which would lower its case.
    const std::size_t end = nextGraphemeBoundary(text, 0);
    return capitalized(text.substr(0, end), locale).append(text.substr(end));
}

std::string foldedForSearch(std::string_view text)
{
    // A shortcut with the same result as the steps below, since ASCII has no marks to drop and
    // folds by lowercasing alone.
    if (isAscii(text))
        return asciiLowercased(text);

    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* const decomposer = icu::Normalizer2::getNFKDInstance(status);
    const icu::Normalizer2* const composer = icu::Normalizer2::getNFKCCasefoldInstance(status);
    require(U_SUCCESS(status), "The Unicode data is missing");

    // Decomposing first splits "É" into "E" and an accent, so that the accent can be dropped by
    // itself. The composer then folds the case and joins what was split but kept, such as Korean
    // syllables.
    const icu::UnicodeString decomposed = decomposer->normalize(icuString(text), status);
    icu::UnicodeString bare;
    for (int32_t index = 0; index < decomposed.length(); index = decomposed.moveIndex32(index, 1)) {
        const UChar32 codePoint = decomposed.char32At(index);
        // Both conditions must hold for a mark to go. The Devanagari vowel sign U+0941 is
        // non-spacing but no diacritic, and dropping it would change the word.
        if (u_charType(codePoint) != U_NON_SPACING_MARK || !u_hasBinaryProperty(codePoint, UCHAR_DIACRITIC))
            bare.append(codePoint);
    }
    return utf8String(composer->normalize(bare, status));
}

int caseInsensitiveCompare(std::string_view a, std::string_view b)
{
    const int order = icuString(a).caseCompare(icuString(b), U_FOLD_CASE_DEFAULT);
    return std::clamp(order, -1, 1);
}

int localizedCompare(std::string_view a, std::string_view b)
{
    // Tertiary strength tells case and accents apart, secondary ignores case, and primary ignores
    // both: "a" and "Á" are equal only at primary.
    return collate(a, b, icu::Collator::TERTIARY);
}

int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b)
{
    return collate(a, b, icu::Collator::SECONDARY);
}

int localizedCaseAndDiacriticInsensitiveCompare(std::string_view a, std::string_view b)
{
    return collate(a, b, icu::Collator::PRIMARY);
}

bool isWhitespace(char32_t codePoint)
{
    return u_isUWhiteSpace(static_cast<UChar32>(codePoint));
}

bool containsLetterOrDigit(std::string_view text)
{
    for (std::size_t position = 0; position < text.size();) {
        if (u_isalnum(readCodePoint(text, position)))
            return true;
    }
    return false;
}

std::string trimmed(std::string_view text)
{
    return trimmedOf(text, isWhitespace);
}

std::string trimmedOfNewlines(std::string_view text)
{
    return trimmedOf(text, isNewline);
}

std::string trimmedOfCharacters(std::string_view text, std::string_view characters)
{
    // Decoded so that a character of several bytes matches as a whole and not by single bytes.
    const std::u32string set = codePoints(characters);
    return trimmedOf(text, [&set](char32_t codePoint) { return set.find(codePoint) != std::u32string::npos; });
}

std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 forever, so the loop is skipped and the whole text is
    // the only piece. "a,,b" split at a comma gives "a", an empty piece and "b".
    while (!separator.empty()) {
        const std::size_t found = text.find(separator);
        if (found == std::string_view::npos)
            break;
        pieces.emplace_back(text.substr(0, found));
        text.remove_prefix(found + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> splitAtWhitespace(std::string_view text)
{
    std::vector<std::string> pieces;
    bool isInPiece = false;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t before = position;
        const UChar32 codePoint = readCodePoint(text, position);
        // A piece opens when a character that is not white space follows white space or the start,
        // so no empty pieces arise. Invalid bytes count as part of a piece and are copied
        // unchanged.
        const bool wasInPiece = std::exchange(isInPiece, !u_isUWhiteSpace(codePoint));
        if (isInPiece)
            (wasInPiece ? pieces.back() : pieces.emplace_back()).append(text.substr(before, position - before));
    }
    return pieces;
}

std::string join(std::span<const std::string> pieces, std::string_view separator)
{
    std::string joined;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so an equal piece later on still gets its separator.
        if (&piece != pieces.data())
            joined += separator;
        joined += piece;
    }
    return joined;
}

std::string replacingOccurrences(std::string_view text, std::string_view target, std::string_view replacement)
{
    // Matches are taken from left to right without overlap, and replacements are not searched
    // again: "aaa" with "aa" replaced by "b" gives "ba". An empty target changes nothing.
    return join(split(text, target), replacement);
}

std::optional<unsigned> scanHex(std::string_view text)
{
    const std::string digits = trimmed(text);
    const std::size_t prefix = digits.starts_with("0x") || digits.starts_with("0X") ? 2 : 0;
    unsigned number = 0;
    // std::from_chars does not accept a "0x", hence the offset. It stops at the first other
    // character, so "0x1Fz" gives 31; no digits, a minus sign or a number too large for unsigned
    // gives nothing.
    const auto result = std::from_chars(digits.data() + prefix, digits.data() + digits.size(), number, 16);
    return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

std::string lastPathComponent(std::string_view path)
{
    while (path.size() > 1 && path.ends_with('/'))
        path.remove_suffix(1);
    // Without a slash, rfind gives npos and adding 1 wraps to 0, which selects the whole path.
    // "/a/b//" gives "b", and "/" remains itself.
    return std::string(path == "/" ? path : path.substr(path.rfind('/') + 1));
}

std::string pathExtension(std::string_view path)
{
    const std::string name = lastPathComponent(path);
    const std::size_t dot = name.rfind('.');
    // A leading dot marks no extension: ".profile" has none, while "a.tar.gz" has "gz".
    return dot == std::string::npos || dot == 0 ? "" : name.substr(dot + 1);
}

} // namespace foundation
