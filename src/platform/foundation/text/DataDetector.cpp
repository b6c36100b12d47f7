/*
 * Runs a fixed row of ICU patterns over UTF-8 text, one after the other, and gathers the matches
 * in one list sorted by position. Each pattern comes with a data type and a function that turns
 * the matched text into a URL. A match that overlaps one already in the list is dropped, so the
 * order of the patterns decides which reading wins.
 */
#include "platform/foundation/text/DataDetector.h"

#include "platform/foundation/Precondition.h"
#include "platform/foundation/text/private/Icu.h"

#include <unicode/regex.h>

#include <algorithm>
#include <array>

namespace foundation {
namespace {

// Every repetition that can fail is bounded, so that no text makes a search slow.
constexpr std::string_view kWebLink = R"((?i)\b(?:(?:https?|ftp|webcal)://|www\.|(?:mailto|tel):)[^\s<>"]++)";
// The look-behind lets a match start only at the beginning of a run, so more than 64 characters
// before the @ give no match at all, not a shortened one.
constexpr std::string_view kEmailAddress = R"((?<![\w.+-])[\w.+-]{1,64}+@(?:[\w-]{1,63}+\.){1,8}\p{L}{2,24}\b)";
constexpr std::string_view kBareDomain =
    R"((?i)(?<![\w@./-])(?:[a-z0-9-]{1,63}+\.){1,8}(?:com|org|net|edu|gov|info|io|uk|de|fr|jp)\b(?:/[^\s<>"]*+)?)";
constexpr std::string_view kStreetAddress =
    R"(\b(?:\d{1,5}[A-Za-z]?,? (?:[\p{Lu}\d][\w.'’-]{0,30}+ ){1,4})"
    R"((?i:street|st|avenue|ave|road|rd|boulevard|blvd|lane|ln|drive|dr|court|ct|place|pl|square|sq|way|loop|terrace|)"
    R"(parkway|pkwy|highway|hwy|circle|plaza|crescent)\b(?: [NS][EW]\b)?)"
    R"((?:\.?,\s(?:\p{Lu}[\p{L}.]{1,20}+,? ){1,3}[A-Z]{2} \d{5}\b)?)"
    R"(|\d{1,4},? (?i:rue|avenue|boulevard|quai) (?:(?:de|du|des|la) ){0,2}\p{Lu}[\p{L}'’-]{1,30}+)"
    R"(|(?:\p{Lu}\p{L}{1,30}(?:straße|strasse|str\.|weg|platz|allee|gasse|straat)|)"
    R"(\p{Lu}\p{L}{1,30}+ (?:Straße|Strasse|Allee|Platz)|(?:Via|Calle|Avenida|Rua) (?:\p{L}{1,20}+ ){0,2}\p{L}{1,20}+,?))"
    R"( \d{1,4}[a-z]?\b(?:,\s\d{4,5} \p{Lu}\p{L}{1,30}+)?))";
// Takes one digit and 6 to 14 more, so 7 to 15 in all. The look-ahead first rules out dates and
// spans of years such as 1999-2004, whose 8 digits would otherwise pass.
constexpr std::string_view kPhoneNumber =
    R"((?<![\w.:/+-])(?!\d{4}[-.]\d\d[-.]\d\d\b|\d\d?[-.]\d\d?[-.]\d{4}\b|(?:19|20)\d\d-(?:19|20)\d\d\b))"
    R"([+(]{0,2}\d(?:\)?[ .-]?\(?\d){6,14}(?![\w:]))";

/// A sentence's punctuation, and a bracket that the link did not open, are not part of it.
std::string_view withoutTrailingPunctuation(std::string_view link)
{
    // "a/x)." loses both marks, while "a/(x)." loses only the full stop. The link must not be
    // empty; the link patterns all require letters, so the loop stops before that.
    while (std::string_view(".,;:!?']").find(link.back()) != std::string_view::npos ||
           (link.back() == ')' && link.find('(') == std::string_view::npos))
        link.remove_suffix(1);
    return link;
}

std::string urlOfLink(std::string_view link)
{
    // A colon after the first dot does not mark a scheme. Without a dot, `find` gives `npos`, so
    // any colon counts, as in a "tel:" link.
    const bool hasScheme = link.find(':') < link.find('.');
    return (hasScheme ? "" : "https://") + addingPercentEscapes(link);
}

std::string urlOfEmailAddress(std::string_view address)
{
    return "mailto:" + addingPercentEscapes(address);
}

std::string urlOfStreetAddress(std::string_view address)
{
    // No coordinates are known, so 0,0 fills their place and the address goes along as search
    // text.
    return "geo:0,0?q=" + escapedForUrlComponent(address);
}

std::string urlOfPhoneNumber(std::string_view number)
{
    std::string dialled(number);
    // "+1 (555) 010-0199" becomes "+15550100199"; the plus stays.
    std::erase_if(dialled, [](char byte) { return std::string_view(" .-()").find(byte) != std::string_view::npos; });
    return "tel:" + addingPercentEscapes(dialled);
}

struct Recognizer {
    DetectedDataType type;
    std::unique_ptr<const icu::RegexPattern> pattern;
    std::string (*urlOf)(std::string_view);
};

std::unique_ptr<const icu::RegexPattern> compile(std::string_view pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<const icu::RegexPattern> compiled(icu::RegexPattern::compile(icuString(pattern), 0, status));
    require(U_SUCCESS(status), "A detector's pattern is malformed");
    return compiled;
}

/// Where two match the same text, the earlier wins.
const auto& recognizers()
{
    static const std::array all = {
        Recognizer{DetectedDataType::Link, compile(kWebLink), urlOfLink},
        Recognizer{DetectedDataType::Link, compile(kEmailAddress), urlOfEmailAddress},
        Recognizer{DetectedDataType::Link, compile(kBareDomain), urlOfLink},
        Recognizer{DetectedDataType::Address, compile(kStreetAddress), urlOfStreetAddress},
        Recognizer{DetectedDataType::PhoneNumber, compile(kPhoneNumber), urlOfPhoneNumber},
    };
    return all;
}

void addMatches(const Recognizer& recognizer, std::string_view text, std::vector<DetectedData>& matches)
{
    UErrorCode status = U_ZERO_ERROR;
    // Searching the UTF-8 directly makes the matcher's positions byte offsets, which fit
    // `text.substr()`.
    const icu::LocalUTextPointer view(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    const std::unique_ptr<icu::RegexMatcher> matcher(recognizer.pattern->matcher(status));
    if (U_FAILURE(status))
        return;

    for (matcher->reset(view.getAlias()); matcher->find(status);) {
        const auto start = static_cast<std::size_t>(matcher->start(status));
        std::string_view found = text.substr(start, static_cast<std::size_t>(matcher->end(status)) - start);
        if (recognizer.type == DetectedDataType::Link)
            found = withoutTrailingPunctuation(found);

        const TextRange range{start, found.size()};
        // The list is sorted and free of overlaps, so a binary search finds the first match that
        // ends after the new start. With 0–10 and 20–30 held, 12–18 goes between them, while 8–15
        // meets 0–10 and is dropped.
        const auto next = std::ranges::partition_point(
            matches, [&range](const DetectedData& match) { return match.range.end() <= range.location; });
        if (next == matches.end() || next->range.location >= range.end())
            matches.insert(next, {recognizer.type, range, Url::parse(recognizer.urlOf(found))});
    }
}

} // namespace

std::vector<DetectedData> DataDetector::matchesInString(std::string_view text) const
{
    std::vector<DetectedData> matches;
    for (const Recognizer& recognizer : recognizers()) {
        // Tests whether the type's bit is set: with 48 for links and addresses, 48 | 32 stays 48,
        // but 48 | 2048 is 2096, so phone numbers are skipped.
        if ((_types | recognizer.type) == _types)
            addMatches(recognizer, text, matches);
    }
    return matches;
}

} // namespace foundation
