/*
 * Pins the colour helpers to numbers and pixels: foreground colours, the trip through hue,
 * saturation and brightness, palette names, parsing, and the drawn dots and stripes. Images are
 * judged by reading single points of their bitmaps, with a tolerance where a result is computed in
 * floating point. The palette test needs a store, because names and calendar colours are looked up
 * through it; the others do without one. Dots are also compared as references, which shows whether
 * two calls shared one image.
 */
#include "platform/graphics/Bitmap.h"
#include "support/device/DeviceTest.h"
#include "support/store/TestStore.h"
#include "vesprane/core/colors/CalendarPalette.h"
#include "vesprane/core/colors/ColorArithmetic.h"
#include "vesprane/core/colors/ColorDots.h"
#include "vesprane/core/colors/ImageOperations.h"
#include "vesprane/core/colors/StatusImages.h"

#include <cmath>

namespace {

using namespace vesprane;

using Colors = support::DeviceTest;

Color middleOf(const Ref<Image>& image)
{
    return image->bitmap()->colorAt(Rect({}, image->size()).center());
}

TEST_F(Colors, TheForegroundIsHandPickedOrComputedAndNeverThatOfAnotherColour)
{
    EXPECT_EQ(CalendarForegroundColorForColor(Color::hex(0xE6C800)), Color::hex(0xAD790A));
    EXPECT_EQ(CalendarForegroundColorForColor(Color::hex(0x44A703)), Color::hex(0x0F7A0F));
    // Alpha takes part in the match: the same green at half opacity must not get the hand-picked
    // value.
    EXPECT_NE(CalendarForegroundColorForColor(Color::hex(0x44A703, 0.5f)), Color::hex(0x0F7A0F));
    // The computed path darkens white to 2/3 - 0.28, about 0.387, and lifts black to 0.217, so
    // neither extreme comes back unchanged.
    EXPECT_NEAR(CalendarForegroundColorForColor(Color::white()).green, 2.f / 3 - 0.28f, 0.001);
    EXPECT_NEAR(CalendarForegroundColorForColor(Color::black()).green, 0.217, 0.001);

    const Color onGreen = CalendarForegroundColorForColor(Color::rgb(0, 1, 0));
    EXPECT_NEAR(onGreen.red, 0.0545, 0.001);
    EXPECT_NEAR(onGreen.green, 0.649, 0.001);
}

TEST_F(Colors, HueSaturationAndBrightnessGiveTheColourBack)
{
    // The first six values put red, green and blue in each of their six orders of size, one for
    // each sector of the hue circle. Grey and black add the cases where saturation or brightness
    // is zero.
    for (const std::uint32_t value : {0xC04020, 0xC02040, 0x40C020, 0x20C040, 0x2040C0, 0x4020C0, 0x808080, 0x000000}) {
        const Color color = Color::hex(value);
        EXPECT_EQ(Color::hsb(hueComponent(color), saturationComponent(color), brightnessComponent(color)).hexValue(),
                  value);
    }
    // Pure red sits at the upper end of the hue range, 1, and not at 0.
    EXPECT_EQ(hueComponent(Color::rgb(1, 0, 0)), 1);
    EXPECT_TRUE(isGreenOrYellow(Color::rgb(1, 1, 0)));
    // Yellow has hue 1/6. A hue of 0.2 lies between yellow and green and still counts as neither.
    EXPECT_FALSE(isGreenOrYellow(Color::hsb(0.2f, 1, 1)));
    // Blue shows the formula: 1 - (1 - 0.75) / 0.5 = 0.5. Red and green burn with 0, where that
    // division has no usable result: a full component stays 1, a lesser one drops to 0.
    EXPECT_EQ(burnWithColor(Color::rgb(1, 0.5f, 0.75f, 0.2f), Color::rgb(0, 0, 0.5f)), Color::rgb(1, 0, 0.5f));
}

TEST_F(Colors, ThePaletteHasNamesAndTheStoresColoursAreAmongThem)
{
    TestStore data;
    std::vector<std::string> names;
    for (const Color& color : defaultCalendarColorsInRainbowOrder(data.store))
        names.push_back(stringForColor(data.store, color));
    EXPECT_EQ(join(names, " "), "Red Orange Yellow Green Blue Purple Brown");
    EXPECT_EQ(stringForColor(data.store, Color::hex(0x123456)), "Custom");

    const auto calendar = data.addCalendar("Home");
    calendar->setSymbolicColorName(kSymbolicColorGreen);
    EXPECT_EQ(stringForColor(data.store, colorForCalendar(data.store, calendar)), "Green");

    const AttributedText title = CalendarTitleWithDotAttributedString(calendar);
    // The dot is an image attached to the character at index 0, so only the end of the string is
    // compared.
    EXPECT_TRUE(title.string().ends_with(" Home"));
    EXPECT_EQ(title.attributesAt(0).image->bitmap()->colorAt({4, 4}).hexValue(), vwColor(calendar)->hexValue());
}

TEST_F(Colors, AColourTextIsReadAsFarAsItParses)
{
    // Components are read in pairs until one fails, and the rest stay 0: "#ff80zz" keeps red and
    // green. Without the leading # nothing is read, which gives black.
    for (const auto& [text, value] : std::map<std::string, std::uint32_t>{
             {"#FF8000", 0xFF8000}, {"#ff80zz", 0xFF8000}, {"#FF", 0xFF0000}, {"FF8000", 0}, {"", 0}})
        EXPECT_EQ(_vwcolorFromString(nullptr, text), Color::hex(value)) << text;
}

TEST_F(Colors, DotsAreSharedByColourAndSizeAndNearWhiteOnesStayVisible)
{
    const auto dot = [](float red) { return CalendarColorDotImageForColor(Color::rgb(red, 0, 0)); };
    // The results fit components cut to hundredths: 0.501 and 0.509 both give 50, 0.511 gives 51.
    // Rounding would part the first two.
    EXPECT_EQ(dot(0.501f), dot(0.509f));
    EXPECT_NE(dot(0.509f), dot(0.511f));
    // This red was already drawn above by the other function, so sharing by colour alone could
    // return an image of the wrong size.
    EXPECT_EQ(CalendarColorDotImageForColorNeue(Color::rgb(0.501f, 0, 0))->size(), (Size{4, 4}));
    EXPECT_FALSE(CalendarColorDotImageForColor(std::nullopt));
    // A grey of 0.96 would vanish on white, so the dot is drawn darker.
    EXPECT_EQ(middleOf(CalendarColorDotImageForColor(Color::gray(0.96f))).hexValue(), 0xCCCCCCU);
    EXPECT_EQ(middleOf(CalendarColorDonutImageForColor(Color::black())).alpha, 0);

    // The same components in another order are what a weak hash would confuse.
    for (const std::uint32_t value : {0x204060, 0x406020, 0x602040})
        EXPECT_EQ(middleOf(CalendarColorDotImageWithDashedOutlineForColor(Color::hex(value))).hexValue(), value);
}

TEST_F(Colors, StripesContinueAcrossTheEdgesOfTheirTile)
{
    for (const bool wide : {false, true}) {
        const auto tile = CalStripedImage(Color::white(), Color::black(), true, wide)->bitmap();
        float lightness = 0;
        for (float y = 0.25f; y < 9; y += 0.5f) {
            lightness += tile->colorAt({0.25f, y}).red / 18;
            for (float x = 0.25f; x < 9; x += 0.5f) {
                // One step right and one up, wrapped at the 9 point tile: from (8.75, 0.25) to
                // (0.25, 8.75). Equal colours there mean that a 45 degree stripe goes on in the
                // neighbouring tile.
                const Point next{std::fmod(x + 0.5f, 9.f), std::fmod(y + 8.5f, 9.f)};
                EXPECT_NEAR(tile->colorAt({x, y}).red, tile->colorAt(next).red, 0.05) << x << " " << y;
            }
        }
        // A diagonal stripe of width w covers w * sqrt(2) of a vertical line. The dark share of
        // the first column is thus about 0.236 for 1.5 points and 0.786 for 5.
        EXPECT_NEAR(1 - lightness, (wide ? 5 : 1.5) * std::sqrt(2) / 9, 0.02);
    }
}

TEST_F(Colors, EveryStatusImageIsInTheBundle)
{
    for (const auto image :
         {BirthdayImage, BirthdayPhoneSmallImage, BirthdayTavloDayViewImage, BirthdayTavloWeekViewImage,
          BirthdayTavloMonthViewImage, FacebookImage, FacebookTavloDayViewImage, FacebookTavloWeekViewImage,
          FacebookTavloMonthViewImage, DeclinedColorDotImage, DeclinedColorDotImageHighlighted,
          DeclinedEventBackgroundPattern, SmallAcceptedImage, SmallDeclinedImage, SmallTentativeImage, AcceptedImage,
          DeclinedImage, TentativeImage}) {
        EXPECT_TRUE(image());
    }
    EXPECT_NE(PendingImage(), TentativeImage());
    // Status value 7 gets the pending image.
    EXPECT_EQ(SmallImageForParticipantStatus(static_cast<ParticipantStatus>(7)), SmallPendingImage());
    EXPECT_EQ(ImageForParticipantStatus(ParticipantStatus::Declined), DeclinedImage());
}

} // namespace
