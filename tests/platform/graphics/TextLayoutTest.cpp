/*
 * Checks how text is measured, wrapped, cut, painted and hit-tested. Layouts are built from text,
 * attributes and a box in which a height of 0 sets no limit, then compared with one another or
 * with the ink they leave on a bitmap. Line and run ranges count bytes, so the texts include
 * accented and Hebrew letters. The screen scale comes from the environment and is read while a
 * layout is built.
 */
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"
#include "support/environment/TestEnvironment.h"

#include <gtest/gtest.h>

namespace graphics {
namespace {

constexpr std::string_view kSentence = "Quarterly planning with the whole design team in the garden room";

class Text : public testing::Test {
protected:
    /// The box around everything that a layout paints.
    static Rect inkOf(const TextLayout& layout, float scale)
    {
        const auto bitmap = make<Bitmap>(Size{300, 120}, scale);
        Context context(bitmap);
        layout.draw(context, {});
        // Starts from the null rectangle because a union with an empty one at the origin would
        // stretch the ink to the corner.
        Rect ink = Rect::null();
        for (float y = 0; y < 120; y += 1 / scale) {
            for (float x = 0; x < 300; x += 1 / scale) {
                // Skips the faintest edge pixels, which would widen the box without being visible.
                if (bitmap->colorAt({x, y}).alpha > 0.1f)
                    ink = ink.unionWith({x, y, 1 / scale, 1 / scale});
            }
        }
        return ink;
    }

    TestEnvironment environment;
    const Font font = Font::system(15);
};

TEST_F(Text, MeasuresAndDrawsTheSameAtEveryScale)
{
    environment.setScreenScale(1);
    const TextLayout coarse(kSentence, {font}, {140, 0});
    environment.setScreenScale(2);
    // Another width that breaks the lines alike, so that the cache cannot answer.
    const TextLayout fine(kSentence, {font}, {140.01f, 0});

    EXPECT_EQ(coarse.size(), fine.size());
    const Rect atOne = inkOf(coarse, 1);
    const Rect atTwo = inkOf(fine, 2);
    EXPECT_NEAR(atOne.maxX(), atTwo.maxX(), 1.5);
    EXPECT_NEAR(atOne.maxY(), atTwo.maxY(), 1.5);
    EXPECT_NEAR(atTwo.maxX(), fine.size().width, 2.5);
}

TEST_F(Text, WrapsWhileThereIsRoomAndCutsOnlyTheLastLine)
{
    const TextLayout whole(kSentence, {font}, {140, 0});
    ASSERT_GE(whole.lines().size(), 4u);
    EXPECT_FALSE(whole.isTruncated());
    // A layout given exactly its own measured size must not lose a line to rounding.
    EXPECT_FALSE(TextLayout(kSentence, {font}, whole.size()).isTruncated());

    // A height of 2.5 lines has room for two whole ones, so both limits must cut at the same
    // place.
    for (const TextLayout& cut : {TextLayout(kSentence, {font}, {140, 2.5f * font.lineHeight()}),
                                  TextLayout(kSentence, {.font = font, .maximumLines = 2}, {140, 0})}) {
        ASSERT_EQ(cut.lines().size(), 2u);
        EXPECT_TRUE(cut.isTruncated());
        EXPECT_EQ(cut.lines()[0].range, whole.lines()[0].range);
        EXPECT_LE(cut.size().width, 140);
    }

    const TextLayout firstParagraph("One\nTwo", {.font = font, .maximumLines = 1});
    EXPECT_EQ(firstParagraph.size(), measureText("One…", font));
    // Even a box lower than one line keeps a line.
    EXPECT_EQ(TextLayout(kSentence, {font}, {140, 1}).lines().size(), 1u);
}

TEST_F(Text, ALongParagraphIsCoveredWithoutGaps)
{
    std::string text;
    // Each word holds two letters of two bytes, so offsets counted in characters would drift from
    // byte offsets by two a word.
    for (int index = 0; index < 3000; ++index)
        text += "größe" + std::to_string(index) + " ";
    const TextLayout layout(text, {font}, {200, 0});

    std::size_t next = 0;
    for (const auto& line : layout.lines()) {
        ASSERT_EQ(line.range.location, next);
        next = line.range.end();
        // The space at a break belongs to the line before it, which leaves no byte between two
        // ranges.
        ASSERT_EQ(text[next - 1], ' ');
    }
    EXPECT_EQ(next, text.size());
}

TEST_F(Text, IsNeverMarkupAndSurvivesInvalidBytes)
{
    EXPECT_GT(measureText("<b></b>", font).width, 30);
    EXPECT_EQ(measureText("a\xFF"
                          "z",
                          font),
              measureText("a\uFFFDz", font));
}

TEST_F(Text, CaretsAndPointsMapOntoEachOther)
{
    for (const std::string text : {"Tea at five\n\nthen a long walk home", "פגישה עם הצוות בחדר הישיבות"}) {
        const TextLayout layout(text, {.font = font, .alignment = TextAlignment::Natural}, {110, 0});
        for (const std::size_t index : graphemeBoundaries(text))
            EXPECT_EQ(layout.indexAtPoint(layout.caretRect(index).center()), index) << text;
    }
    const TextLayout hebrew("שלום", {.font = font, .alignment = TextAlignment::Natural}, {110, 0});
    // Natural alignment sends Hebrew to the right edge, so the first caret stands at the full
    // width of 110. The range of two bytes below is the first letter.
    EXPECT_NEAR(hebrew.caretRect(0).x, 110, 0.1);
    EXPECT_NEAR(hebrew.rectsForRange({0, 2}).at(0).maxX(), 110, 0.1);
}

TEST_F(Text, AnInlineImageTakesRoomAndStandsOnTheBaseline)
{
    const auto square = Image::createByDrawing({10, 10}, [](Context& context) { context.fillRect({0, 0, 10, 10}); });
    // The space paints nothing but has a width, so the layout is wider than 10 while its ink stays
    // 10 by 10.
    const TextLayout layout(AttributedText().appendImage(square).append(" "), {font});

    const Rect ink = inkOf(layout, 2);
    EXPECT_EQ(ink.size(), (Size{10, 10}));
    EXPECT_NEAR(ink.maxY(), layout.lines()[0].baseline, 0.5);
    EXPECT_GT(layout.size().width, 10);
}

TEST_F(Text, ChangingAttributesSplitsAndJoinsRuns)
{
    AttributedText text("call me now");
    text.changeAttributes({5, 2}, [](TextAttributes& attributes) { attributes.underline = true; });
    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.runs()[1].range, (TextRange{5, 2}));

    // The length runs past the 11 bytes of text and is clipped. With equal attributes again, the
    // three runs must join, or the comparison with fresh text would fail.
    text.changeAttributes({0, 100}, [](TextAttributes& attributes) { attributes.underline = false; });
    EXPECT_EQ(text, AttributedText("call me now"));
}

} // namespace
} // namespace graphics
