/*
 * Renders small scenes and checks single pixels, the areas that were repainted and the parts that
 * views were asked to draw. Canvas records its draw requests, while plain coloured boxes serve
 * where only the picture matters. Positions passed to pixel() are in points, but render() answers
 * in device pixels, two to a point unless a test changes the scale. The last test compares whole
 * frames over a random series of changes.
 */
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Context.h"
#include "support/device/DeviceTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

namespace support {
namespace {

using testing::ElementsAre;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

class Canvas final : public View {
public:
    using View::View;

    Color ink = Color::hex(kRed);
    std::vector<Rect> drawn;

private:
    void drawRect(Context& context, const Rect& rect) override
    {
        drawn.push_back(rect);
        context.setFillColor(ink);
        // Fills more than was asked for, so a pixel outside the requested part keeps its colour
        // only if the context clips.
        context.fillRect(bounds());
    }
};

class Compositing : public DeviceTest {
protected:
    Ref<View> addBox(const Rect& frame, std::uint32_t color, const Ref<View>& parent = nullptr)
    {
        const auto box = make<View>(frame);
        box->setBackgroundColor(Color::hex(color));
        (parent ? parent : Ref<View>(device.window()))->addSubview(box);
        return box;
    }

    std::uint32_t pixel(float x, float y) { return device.colorAt({x, y}).hexValue(); }
    std::vector<Rect> render() { return device.application().renderFrame(); }
};

TEST_F(Compositing, OnlyWhatChangedIsPaintedAndNothingIsDrawnTwice)
{
    const auto canvas = make<Canvas>(Rect(10, 10, 20, 20));
    device.show(canvas);
    EXPECT_FALSE(device.application().needsFrame());
    EXPECT_TRUE(render().empty());

    canvas->setFrameOrigin({10, 100});
    // The old and the new place, doubled into pixels. The single entry in drawn shows that a move
    // reuses what was drawn before.
    EXPECT_THAT(render(), ElementsAre(Rect(20, 20, 40, 40), Rect(20, 200, 40, 40)));
    EXPECT_EQ(canvas->drawn.size(), 1U);

    canvas->ink = Color::black();
    canvas->setNeedsDisplayInRect({0, 0, 5, 5});
    // In the window the marked part spans 10 to 15 across and 100 to 105 down: the first point
    // lies inside, the second outside and stays red.
    EXPECT_EQ(pixel(12, 102), 0U);
    EXPECT_EQ(pixel(20, 110), kRed);
    EXPECT_EQ(canvas->drawn.back(), Rect(0, 0, 5, 5));
}

TEST_F(Compositing, AViewDrawsOnlyAsFarAsItShows)
{
    const auto tall = make<Canvas>(Rect(0, -500'000, 320, 1'000'000));
    const auto hidden = make<Canvas>(Rect(0, 0, 10, 10));
    const auto outside = make<Canvas>(Rect(400, 0, 10, 10));
    hidden->setHidden(true);
    for (const auto& canvas : {tall, hidden, outside})
        device.show(canvas);

    EXPECT_TRUE(hidden->drawn.empty());
    EXPECT_TRUE(outside->drawn.empty());
    float height = 0;
    for (const Rect& rect : tall->drawn)
        height += rect.height;
    // A million points high, the view may draw less than two screens of itself, and the loop below
    // makes sure that no row of pixels on the screen is missing.
    EXPECT_LT(height, 2 * 568);
    for (float y = 0; y < 568; y += 0.5f)
        ASSERT_EQ(pixel(5, y), kRed) << y;
}

TEST_F(Compositing, HairlinesAreOneSharpPixelAndNeighboursLeaveNoSeam)
{
    const auto row = addBox({0, 10.3f, 100, 44}, kWhite);
    addBox({0, 43.5f, 100, 0.5f}, 0, row);
    addBox({200, 0, 10.3f, 10}, kRed);
    const auto drawn = make<Canvas>(Rect(210.3f, 0, 10.4f, 10));
    device.show(drawn);

    // The line starts at 10.3 + 43.5 = 53.8, off the pixel grid at all three scales, and must
    // still mark exactly one row, in full black. The two red neighbours meet at 210.3, where no
    // white may shine through.
    for (const float scale : {1.f, 2.f, 3.f}) {
        device.become(Model::Phone, scale);
        std::vector<std::uint32_t> marks;
        // Adding 0.5 samples the middle of a pixel, away from its edges.
        for (float y = 0.5f; y < 100 * scale; ++y) {
            if (pixel(50, y / scale) != kWhite)
                marks.push_back(pixel(50, y / scale));
        }
        EXPECT_THAT(marks, ElementsAre(0U)) << scale;
        for (float x = 200 * scale + 0.5f; x < 220 * scale; ++x)
            ASSERT_EQ(pixel(x / scale, 5), kRed) << scale;
    }
}

TEST_F(Compositing, GroupsFadeAsOneCornersClipAndShadowsFallOutside)
{
    const auto card = addBox({100, 100, 100, 100}, 0);
    addBox({0, 0, 150, 50}, kRed, card);
    card->setAlpha(0.5f);
    // The red box hides the black card first, and the result is then mixed with white: red 1,
    // green 0.5. Fading each view by itself would let the black through and give 0.75 and 0.25.
    EXPECT_NEAR(device.colorAt({110, 110}).red, 1, 0.01);
    EXPECT_NEAR(device.colorAt({110, 110}).green, 0.5, 0.01);

    card->setAlpha(1);
    card->setClipsToBounds(true);
    card->layer()->setCornerRadius(20);
    EXPECT_EQ(pixel(101, 101), kWhite);
    // The red box reaches to 250, but the card ends at 200 and now clips it.
    EXPECT_EQ(pixel(210, 120), kWhite);
    EXPECT_EQ(pixel(150, 101), kRed);

    card->layer()->setShadowOpacity(1);
    card->layer()->setShadowOffset({0, 4});
    // The shadow lies outside the card and has to show although the card clips its content.
    EXPECT_LT(device.colorAt({150, 202}).red, 0.5);
    EXPECT_EQ(pixel(150, 220), kWhite);

    card->setBackgroundColor(Color::gray(1, 0.5f));
    // This point is inside the card, where the half transparent white must not reveal the shadow.
    EXPECT_EQ(pixel(112, 188), kWhite);
}

TEST_F(Compositing, AnySeriesOfChangesGivesThePictureThatAFreshRenderingGives)
{
    std::minstd_rand random;
    const auto below = [&](unsigned bound) { return static_cast<float>(random() % bound); };
    const auto anyFrame = [&] {
        // Quarter points put many edges between pixels. Origins begin at -20, so some boxes stick
        // out of the window, and a size of 0 can occur.
        return Rect(below(900) / 4 - 20, below(900) / 4 - 20, below(600) / 4, below(600) / 4);
    };
    std::vector<Ref<View>> views;
    // The first four boxes lie in the window and the others inside them: box 5, for one, goes into
    // box 1.
    for (std::size_t index = 0; index < 12; ++index)
        views.push_back(addBox(anyFrame(), random() & kWhite, index < 4 ? nullptr : views[index % 4]));

    for (int round = 0; round < 150; ++round) {
        const auto& view = views[random() % views.size()];
        const std::function<void()> changes[] = {
            [&] { view->setFrame(anyFrame()); },
            [&] { view->setHidden(below(4) == 0); },
            [&] { view->setAlpha(below(2) == 0 ? 1 : 0.5f); },
            [&] { view->setClipsToBounds(!view->clipsToBounds()); },
            [&] { view->layer()->setCornerRadius(below(2) * 9); },
            [&] { view->layer()->setShadowOpacity(below(2)); },
            [&] { view->superview()->bringSubviewToFront(view); },
            [&] { view->superview()->sendSubviewToBack(view); },
        };
        changes[random() % std::size(changes)]();
        render();

        const Bitmap& shown = device.application().frameBuffer();
        const auto fresh = device.window()->snapshotImage()->bitmap();
        const auto* const end = shown.pixels() + shown.pixelWidth() * shown.pixelHeight();
        ASSERT_TRUE(std::equal(shown.pixels(), end, fresh->pixels(), [](auto a, auto b) {
            // The mask leaves out the top byte and compares the colours alone.
            return ((a ^ b) & kWhite) == 0;
        })) << round;
    }
}

} // namespace
} // namespace support
