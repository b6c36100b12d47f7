/*
 * Checks the text helpers against literal inputs and results: placeholder formatting, character
 * boundaries, collation, numbers and sizes, URLs, data detection and string tables. Offsets and
 * lengths are counted in UTF-8 bytes. Each test gets its own environment through the fixture, and
 * several change its locale midway, so what follows such a change depends on its place in the
 * test. Calls that hand back an error or an optional are judged by truth value.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/text/DataDetector.h"
#include "platform/foundation/text/NumberFormatter.h"
#include "platform/foundation/text/WordSearch.h"
#include "support/environment/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace foundation {
namespace {

using testing::ElementsAre;

class Text : public testing::Test {
protected:
    TestEnvironment environment;
};

TEST_F(Text, FormatTakesAnyArgumentForAnyPlaceholder)
{
    EXPECT_EQ(format("%2$@ %1$@", "a", std::string("b")), "b a");
    // A string passes through %d unchanged, while 2.9 under %ld is cut to 2 and not rounded to 3.
    EXPECT_EQ(format("%d|%ld|%@|%s", "text", 2.9, 7, 1.5), "text|2|7|1.5");
    EXPECT_EQ(format("%03d|%-3d|%.1f|%f|%X|%+d", -5, 1, 2.26, 3, 255, 4), "-05|1  |2.3|3.000000|FF|+4");
    // An empty optional, a null pointer and a placeholder with no argument left give no text,
    // which leaves just the locale's name.
    EXPECT_EQ(format("[%@%@%@%@]", std::optional<std::string>(), static_cast<const char*>(nullptr), Locale("de")),
              "[de]");
    EXPECT_EQ(format("100%% %n %", 1), "100% %n %");
    EXPECT_EQ(format("%@ %@", "%@", "%s"), "%@ %s");

    environment.setLocale("de_DE");
    EXPECT_EQ(format("%f", 1.5), "1.500000");
}

TEST_F(Text, BoundariesFollowWhatAPersonSees)
{
    // The accented e takes 1 + 2 bytes, the family 4 + 3 + 4 + 3 + 4 = 18 with its two joiners,
    // and x one: 0, 3, 21, 22.
    const std::string text = "e\u0301👩‍👩‍👧x";
    EXPECT_THAT(graphemeBoundaries(text), ElementsAre(0, 3, 21, 22));
    EXPECT_EQ(nextGraphemeBoundary(text, 3), 21u);
    EXPECT_EQ(previousGraphemeBoundary(text, 21), 3u);
    EXPECT_EQ(previousGraphemeBoundary(text, 0), 0u);
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(wordRangeAt("café don't", 8), (TextRange{6, 5}));
    // The explicit length keeps the NUL from ending the string. The stray byte, the NUL and the
    // cut-off sequence become one replacement character each.
    EXPECT_EQ(repairedUtf8(std::string("a\xff\0\xe2\x82", 5)), "a\ufffd\ufffd\ufffd");
}

TEST_F(Text, TrimsSplitsAndComparesBeyondAscii)
{
    EXPECT_EQ(trimmed("\u2009\u202f a b\n\u00a0"), "a b");
    EXPECT_EQ(trimmed(" \n"), "");
    EXPECT_EQ(trimmedOfNewlines("\n a \r\n"), " a ");
    EXPECT_THAT(split(",a,,", ","), ElementsAre("", "a", "", ""));
    for (const auto* text : {"Ada", " 7", "\u4e2d", "\u0661"})
        EXPECT_TRUE(containsLetterOrDigit(text)) << text;
    for (const auto* text : {"", " \"\", ", "\u00a0-.", "\xff\xfe"})
        EXPECT_FALSE(containsLetterOrDigit(text)) << text;
    EXPECT_EQ(uppercased("i", Locale("tr")), "İ");
    EXPECT_EQ(capitalized("éCOLE libre"), "École Libre");
    EXPECT_EQ(localizedCaseAndDiacriticInsensitiveCompare("Café", "CAFE"), 0);

    EXPECT_EQ(localizedCompare("ä", "z"), -1);
    environment.setLocale("sv_SE");
    EXPECT_EQ(localizedCompare("ä", "z"), 1);

    // Words of the query are compared with the beginnings of the key's words, in any order and
    // ignoring case and accents, so aulo inside Paulo does not count.
    const std::string key = WordSearch::key("São Paulo, Brazil");
    EXPECT_TRUE(WordSearch("bra SAO").matches(key));
    EXPECT_FALSE(WordSearch("aulo").matches(key));
}

TEST_F(Text, NumbersFollowTheLocale)
{
    EXPECT_EQ(NumberFormatter().stringFromNumber(1234), "1234");
    EXPECT_EQ(NumberFormatter(NumberFormatterStyle::Decimal, Locale("de_DE")).stringFromNumber(1234.5), "1.234,5");
    EXPECT_EQ(stringForByteCount(12), "12\u00a0bytes");
    // 999.7 thousand would round to 1000 of the smaller unit, so the result moves up to 1 MB.
    EXPECT_EQ(stringForByteCount(999'700), "1\u00a0MB");
}

TEST_F(Text, AFileSizeSaysItsUnitInTheLanguageOfTheTextsAndItsAmountInTheLocalesDigits)
{
    // Only English tables ship, so every locale reads English words.
    const struct {
        const char* locale;
        const char* bytes;
        const char* megabytes;
    } cases[] = {{"en_US", "117\u00a0bytes", "1.2\u00a0MB"},
                 {"de_DE", "117\u00a0bytes", "1,2\u00a0MB"},
                 {"ar_EG", "١١٧\u00a0bytes", "١٫٢\u00a0MB"},
                 {"fr_FR", "117\u00a0bytes", "1,2\u00a0MB"}};
    for (const auto& [locale, bytes, megabytes] : cases) {
        environment.setLocale(locale);
        EXPECT_EQ(Bundle::main().language(), Locale("en")) << locale;
        EXPECT_EQ(stringForByteCount(117), bytes) << locale;
        EXPECT_EQ(stringForByteCount(1'234'567), megabytes) << locale;
    }
    EXPECT_EQ(stringForByteCount(1), "1\u00a0byte");
}

TEST_F(Text, UrlsAreTakenApartAndEscaped)
{
    for (const char* broken : {"", "a b", "http://x/%zz", "http://x/é"})
        EXPECT_FALSE(Url::parse(broken)) << broken;

    const Url url = Url::parse("HTTPS://me@example.com:8443/a%20b/c.ics?x=/y#z").value();
    EXPECT_TRUE(url.hasScheme("https"));
    EXPECT_EQ(url.host(), "example.com");
    EXPECT_EQ(url.path(), "/a b/c.ics");
    EXPECT_EQ(Url::parse("example.com/a:b")->scheme(), "");
    // Escapes already present are kept, so %20 is not escaped twice, while the lone percent sign
    // becomes %25.
    EXPECT_EQ(addingPercentEscapes("a é/%20%"), "a%20%C3%A9/%20%25");
    EXPECT_FALSE(removingPercentEscapes("%FF"));

    const std::string path = environment.folders().home + "/50%20 #1?.ics";
    ASSERT_FALSE(writeFileAtomically(path, "contents"));
    const Url file = Url::fromFilePath(path);
    EXPECT_EQ(file.readContents(), "contents");
    // A NUL in the decoded path would end it early for system calls and lead to the existing file,
    // so the read has to fail.
    EXPECT_FALSE(Url::parse(file.absoluteString() + "%00.png")->readContents());
}

TEST_F(Text, TheDetectorFindsWhatCanBeTapped)
{
    const DataDetector detector(DetectedDataType::Address | DetectedDataType::Link | DetectedDataType::PhoneNumber);
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"Café (see https://example.com/a/5551234567).", "https://example.com/a/5551234567",
         "https://example.com/a/5551234567"},
        {"at www.example.org, then", "www.example.org", "https://www.example.org"},
        {"ask ada@example.com.", "ada@example.com", "mailto:ada@example.com"},
        {"call +1 (555) 010-4477 now", "+1 (555) 010-4477", "tel:+15550104477"},
        {"meet at 12 Elm Street today", "12 Elm Street", "geo:0,0?q=12%20Elm%20Street"},
        {"\xff Lindenweg 4", "Lindenweg 4", "geo:0,0?q=Lindenweg%204"},
    };
    for (const auto& [text, found, url] : cases) {
        const auto matches = detector.matchesInString(text);
        // Any other count ends the test, since the next lines index the first match. The digits
        // inside the first URL must not count again as a phone number.
        ASSERT_EQ(matches.size(), 1u) << text;
        // Ranges index the original bytes: in the last case, widening the invalid byte to a
        // three-byte replacement first would shift the match by two.
        EXPECT_EQ(text.substr(matches[0].range.location, matches[0].range.length), found);
        EXPECT_EQ(matches[0].url.value().absoluteString(), url);
    }
    for (const char* text :
         {"", "Room 12", "on 2026-03-11 at 10:30", "11.03.2026", "the 2025-2026 season", "javascript:alert(1)"})
        EXPECT_TRUE(detector.matchesInString(text).empty()) << text;
    EXPECT_TRUE(DataDetector(DetectedDataType::Address).matchesInString("www.example.org").empty());
}

TEST_F(Text, TablesFallBackToEnglishAndAMissingKeyIsReported)
{
    environment.setLocale("ja_JP");
    EXPECT_EQ(localized("INTERVAL_DAYS", "General", 3), "3 days");
    EXPECT_FALSE(Bundle::main().findLocalizedString("NO_SUCH_KEY", "General"));
    // findLocalizedString just returns nothing for a missing key, whereas localized records a test
    // failure, which this macro expects and absorbs.
    EXPECT_NONFATAL_FAILURE(localized("NO_SUCH_KEY", "General"), "NO_SUCH_KEY");
    EXPECT_NONFATAL_FAILURE(Bundle::main().resource("images/none.svg"), "none.svg");
}

} // namespace
} // namespace foundation
