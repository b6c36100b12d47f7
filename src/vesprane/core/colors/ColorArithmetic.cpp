/*
 * Measures and blends colours component by component, on a scale from 0 to 1. The hue, saturation,
 * brightness and luminance functions feed the choice of a text colour at the end, which looks for
 * a hand-picked pair first. Otherwise it lightens the calendar's colour into a fill, derives a
 * darker text from that with an overlay, and darkens it further until the contrast is roughly what
 * it wants.
 */
#include "vesprane/core/colors/ColorArithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vesprane {

namespace {

// The three weights add up to 1, so white has the luminance 1 and contrasts can be given on the
// same scale.
constexpr float kRedLuminance = 0.299f;
constexpr float kGreenLuminance = 0.587f;
constexpr float kBlueLuminance = 0.114f;

template <class Blend>
Color blendComponents(const Color& base, const Color& top, float alpha, Blend blend)
{
    return Color::rgb(blend(base.red, top.red), blend(base.green, top.green), blend(base.blue, top.blue), alpha);
}

/// The text colours that were chosen by eye for the classic calendar colours.
std::optional<Color> handPickedForeground(const Color& background)
{
    struct Pair {
        std::uint32_t background;
        std::uint32_t foreground;
    };
    static constexpr std::array<Pair, 7> kPairs{{
        {0xE6C800, 0xAD790A},
        {0xB90E28, 0xA3293D},
        {0x711A76, 0x6C2971},
        {0xF64F00, 0xC65214},
        {0x0E61B9, 0x1F619F},
        {0x882F00, 0x864521},
        {0x44A703, 0x0F7A0F},
    }};
    for (const Pair& pair : kPairs) {
        // The match is exact: a background that differs slightly from a listed one gets a computed
        // colour instead.
        if (background == Color::hex(pair.background))
            return Color::hex(pair.foreground);
    }
    return std::nullopt;
}

Color opaqueClamped(float red, float green, float blue)
{
    return Color::rgb(std::clamp(red, 0.f, 1.f), std::clamp(green, 0.f, 1.f), std::clamp(blue, 0.f, 1.f));
}

} // namespace

float hueComponent(const Color& color)
{
    const float largest = brightnessComponent(color);
    const float smallest = std::min({color.red, color.green, color.blue});
    // Black and greys leave here, which also keeps the division in shortfall away from zero.
    if (largest <= 0 || largest == smallest)
        return 0;

    // This is 0 for the largest component and 1 for the smallest. Orange (1, 0.5, 0) has a green
    // shortfall of 0.5, so 1 - 0.5 sextants give the hue 0.083. Pure red takes the other branch: 5
    // + 1 = 6 sextants, hence the hue 1.
    const auto shortfall = [&](float component) { return (largest - component) / (largest - smallest); };
    float sextants = 0;
    if (color.red == largest)
        sextants = color.green == smallest ? 5 + shortfall(color.blue) : 1 - shortfall(color.green);
    else if (color.green == largest)
        sextants = color.blue == smallest ? 1 + shortfall(color.red) : 3 - shortfall(color.blue);
    else
        sextants = color.red == smallest ? 3 + shortfall(color.green) : 5 - shortfall(color.red);
    return sextants / 6;
}

float saturationComponent(const Color& color)
{
    const float largest = brightnessComponent(color);
    return largest > 0 ? (largest - std::min({color.red, color.green, color.blue})) / largest : 0;
}

float brightnessComponent(const Color& color)
{
    return std::max({color.red, color.green, color.blue});
}

float luminance(const Color& color)
{
    return kRedLuminance * color.red + kGreenLuminance * color.green + kBlueLuminance * color.blue;
}

float differenceFromColor(const Color& color, const Color& other)
{
    return std::abs(color.red - other.red) + std::abs(color.green - other.green) + std::abs(color.blue - other.blue);
}

bool isGreenOrYellow(const Color& color)
{
    const float hue = hueComponent(color);
    // The bands lie around pure yellow (1/6) and pure green (1/3). The yellow-greens between 0.18
    // and 0.25 do not count.
    return (hue >= 0.13f && hue <= 0.18f) || (hue >= 0.25f && hue <= 0.35f);
}

Color soverWithColor(const Color& base, const Color& top)
{
    return blendComponents(base, top, base.alpha,
                           [&](float below, float above) { return top.alpha * above + (1 - top.alpha) * below; });
}

Color overlayWithColor(const Color& base, const Color& top)
{
    constexpr float kMidLevel = 0.498039215f;
    // With a top of 0.18, a base of 0.4 becomes 0.4 * 0.18 / 0.498 = 0.14, and a base of 0.8
    // becomes 1 - 0.2 * 0.82 / 0.498 = 0.67.
    return blendComponents(base, top, base.alpha, [](float below, float above) {
        return below < 0.5f ? below * above / kMidLevel : 1 - (1 - below) * (1 - above) / kMidLevel;
    });
}

Color burnWithColor(const Color& base, const Color& top)
{
    return blendComponents(base, top, 1, [](float below, float above) {
        // A full component stays full even under black. The next test then catches a top of 0
        // before it can be divided by. Otherwise 0.8 under 0.5 gives 1 - 0.2 / 0.5 = 0.6.
        if (below == 1)
            return 1.f;
        return 1 - below >= above ? 0.f : 1 - (1 - below) / above;
    });
}

bool CalendarColorIsWhite(const Color& color)
{
    constexpr float kNearWhite = 0.95f;
    return color.red > kNearWhite && color.green > kNearWhite && color.blue > kNearWhite;
}

Color AdjustedColorForColor(const Color& color)
{
    return CalendarColorIsWhite(color) ? Color::gray(0.8f) : color;
}

Color CalendarForegroundColorForColor(const Color& color)
{
    if (const auto picked = handPickedForeground(color))
        return *picked;

    // Greens and yellows look lighter than they measure, so their text needs far more contrast.
    const Color fill = soverWithColor(color, Color::gray(1, 0.55f));
    const bool looksLight = isGreenOrYellow(fill);
    const float wantedContrast = looksLight ? 0.75f : 0.28f;

    Color text = overlayWithColor(fill, Color::gray(looksLight ? 0 : 0.18f));
    // Measured before the darkening below, so both corrections can add up. Pure blue has the fill
    // (0.55, 0.55, 1) and the text (0.26, 0.26, 1), whose contrast of 0.26 leaves about 0.02
    // missing.
    const float missingContrast = wantedContrast - (luminance(fill) - luminance(text));

    // Spreads what the summed difference lacks over three components. For pure blue the difference
    // is 0.58, so each drops by 0.14, to (0.12, 0.12, 0.86). Clamping stops a dark component at 0.
    if (const float difference = differenceFromColor(fill, text); difference < 1) {
        const float darkening = (1 - difference) / 3;
        text = opaqueClamped(text.red - darkening, text.green - darkening, text.blue - darkening);
    }
    if (missingContrast <= 0)
        return text;
    if (looksLight) {
        return opaqueClamped(text.red * (1 - kRedLuminance * missingContrast),
                             text.green * (1 - kGreenLuminance * missingContrast),
                             text.blue * (1 - kBlueLuminance * missingContrast));
    }
    // Lowers the brightness alone, so hue and saturation stay. Pure blue goes from 0.86 to about
    // 0.84.
    return Color::hsb(hueComponent(text), saturationComponent(text),
                      std::max(0.f, brightnessComponent(text) - missingContrast));
}

} // namespace vesprane
