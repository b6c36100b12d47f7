/*
 * Checks geometry, colours, drawing and image decoding, mostly by painting and then reading single
 * pixels back. The drawing tests share a striped image whose four colours show which source column
 * reached a given point, and a context that paints into a bitmap of 20 by 20 points at scale 2.
 * Geometry and colour tests need neither and run without the fixture.
 */
#include "platform/foundation/EmbeddedResources.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"
#include "support/environment/TestEnvironment.h"

#include <gtest/gtest.h>

namespace graphics {
namespace {

const Color kRed = Color::rgb(1, 0, 0);
const Color kBlue = Color::rgb(0, 0, 1);

class Drawing : public testing::Test {
protected:
    /// Four points wide: red, blue, white, red.
    static Ref<Image> stripes()
    {
        return Image::createByDrawing({4, 2}, [](Context& context) {
            float x = 0;
            for (const Color& color : {kRed, kBlue, Color::white(), kRed}) {
                context.setFillColor(color);
                context.fillRect({x++, 0, 1, 2});
            }
        });
    }

    TestEnvironment environment;
    // Members are built in the order declared, so the bitmap has to stand before the context that
    // draws into it.
    const Ref<Bitmap> bitmap = make<Bitmap>(Size{20, 20}, 2.f);
    Context context{bitmap};
};

TEST(Geometry, TheNullRectangleIsNowhere)
{
    const Rect box(10, 10, 20, 20);
    EXPECT_TRUE(box.intersection({40, 40, 5, 5}).isNull());
    EXPECT_TRUE(Rect::null().offsetBy(1, 1).insetBy(-5, -5).integral().isNull());
    EXPECT_FALSE(Rect::null().intersects(box));
    EXPECT_EQ(Rect::null().unionWith(box), box);
    // An empty rectangle at the origin still has a place and stretches the union to it, unlike the
    // null one.
    EXPECT_EQ(Rect().unionWith(box), Rect(0, 0, 30, 30));
    // Edges move outwards: x from 0.75..2.25 to 0..3, y from -0.25..0.75 to -1..1.
    EXPECT_EQ(Rect(0.75f, -0.25f, 1.5f, 1).integral(), Rect(0, -1, 3, 2));
}

TEST(Geometry, AnInverseUndoesAChainOfTransforms)
{
    const Transform chain =
        Transform::scale(2, 3).then(Transform{0.54f, 0.84f, -0.84f, 0.54f, 0, 0}).then(Transform::translation(5, -7));
    EXPECT_LT((chain.inverted().apply(chain.apply(Point{11, 13})) - Point{11, 13}).length(), 1e-4);
    // The left transform applies first: x 1..3 becomes -2..-6, then -1..-5 after the shift, and
    // the result is turned round to a positive width of 4.
    EXPECT_EQ(Transform::scale(-2, 1).then(Transform::translation(1, 0)).apply(Rect(1, 1, 2, 2)), Rect(-5, 1, 4, 2));
}

TEST(Colors, EqualColoursAreEqualHoweverTheyWereMade)
{
    EXPECT_EQ(Color::gray(0.25f), Color::rgb(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(Color::hsb(0.5f, 1, 1), Color::rgb(0, 1, 1));
    EXPECT_EQ(Color::hex(Color::systemBlue().hexValue()), Color::systemBlue());
}

TEST_F(Drawing, CapsKeepTheirSizeWhileTheMiddleTilesOrStretches)
{
    context.drawImage(stripes()->resizable({0, 1, 0, 1}), Rect(0, 0, 20, 2));
    context.drawImage(stripes()->resizable({0, 1, 0, 1}, ResizingMode::Stretch), Rect(0, 10, 20, 2));

    for (const float y : {1.f, 11.f}) {
        EXPECT_EQ(bitmap->colorAt({0.5f, y}), kRed);
        EXPECT_EQ(bitmap->colorAt({1, y}), kBlue);
        EXPECT_EQ(bitmap->colorAt({18.5f, y}), Color::white());
        EXPECT_EQ(bitmap->colorAt({19, y}), kRed);
    }
    // Between the caps lie 18 points for blue and white. Tiled, they alternate every point from x
    // = 1, so 4 is white; stretched, blue alone covers 1 to 10.
    EXPECT_EQ(bitmap->colorAt({4, 1}), Color::white());
    EXPECT_EQ(bitmap->colorAt({4, 11}), kBlue);
}

TEST_F(Drawing, APatternColourTilesAndTakesAnAlpha)
{
    context.setFillColor(Color::patternOf(stripes()).withAlpha(0.5f));
    context.fillRect({0, 0, 20, 20});
    // The tile is four points wide and 13 mod 4 = 1, the blue column. The hex value is compared
    // apart from the alpha, which is halved.
    EXPECT_EQ(bitmap->colorAt({13, 9}).hexValue(), kBlue.hexValue());
    EXPECT_NEAR(bitmap->colorAt({13, 9}).alpha, 0.5, 0.01);
}

TEST_F(Drawing, DegenerateShapesDoNotSpoilLaterDrawing)
{
    context.fillEllipse({5, 5, 0, 0});
    context.drawImage(stripes(), Rect(0, 0, 0, 5));
    {
        // The inner block ends the saved state; otherwise the zero scale would also swallow the
        // fill that follows.
        const Context::Saved saved(context);
        context.concat(Transform::scale(0, 0));
        context.fillRect({0, 0, 20, 20});
    }
    EXPECT_EQ(bitmap->colorAt({1, 1}), Color::clear());
    context.fillRect({0, 0, 20, 20});
    EXPECT_EQ(bitmap->colorAt({1, 1}), Color::black());
}

TEST_F(Drawing, APngReadsBackAndOtherBytesAreRefused)
{
    const std::string png = stripes()->tinted(kBlue)->bitmap()->png();
    const auto decoded = Image::createFromData(png);
    ASSERT_TRUE(decoded);
    // The source measures 4 by 2 points, and its pixels come back as points, two for each.
    EXPECT_EQ(decoded->size(), (Size{8, 4}));
    EXPECT_EQ(decoded->bitmap()->colorAt({0, 0}), kBlue);
    EXPECT_EQ(Image::createFromData(png, {4, 4})->size(), (Size{4, 2}));

    EXPECT_FALSE(Image::createFromData(png.substr(0, 30)));
    EXPECT_FALSE(Image::createFromData("plain text"));
    EXPECT_FALSE(Image::createFromSvg("<svg"));
}

TEST_F(Drawing, AllArtworkHasASize)
{
    for (const auto& [path, contents] : embeddedResources()) {
        if (!path.ends_with(".svg"))
            continue;
        const auto image = Image::createFromSvg(contents);
        EXPECT_TRUE(image && !image->size().isEmpty()) << path;
    }
}

} // namespace
} // namespace graphics
