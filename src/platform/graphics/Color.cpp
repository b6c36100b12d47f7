/*
 * Converts colours between components, packed hex values, hue and text, and judges their opacity.
 * The conversions to hex and from hue deal with components only; a pattern counts in opacity, hash
 * and description.
 */
#include "platform/graphics/Color.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace graphics {

Color Color::hex(std::uint32_t value, float alpha)
{
    // Bits above the lowest 24 are ignored, which lets Bitmap pass a whole ARGB pixel.
    const auto component = [value](int shift) { return static_cast<float>(value >> shift & 0xff) / 255; };
    return {component(16), component(8), component(0), alpha};
}

Color Color::hsb(float hue, float saturation, float brightness, float alpha)
{
    // Only the fraction of the hue counts, so 1.25 equals 0.25. For hue 0 at full saturation and
    // brightness the positions are 5, 3 and 1, which give 1, 0 and 0: red.
    const auto component = [=](float sector) {
        const float position = std::fmod(sector + (hue - std::floor(hue)) * 6, 6.f);
        return brightness * (1 - saturation * std::clamp(std::min(position, 4 - position), 0.f, 1.f));
    };
    return {component(5), component(3), component(1), alpha};
}

Color Color::blendedWith(const Color& other, float fraction) const
{
    return {std::lerp(red, other.red, fraction), std::lerp(green, other.green, fraction),
            std::lerp(blue, other.blue, fraction), std::lerp(alpha, other.alpha, fraction)};
}

std::uint32_t Color::hexValue() const
{
    const auto level = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
    };
    return level(red) << 16 | level(green) << 8 | level(blue);
}

bool Color::isOpaque() const
{
    // A pattern replaces the components, so its bitmap must be opaque as well as the alpha full.
    return alpha >= 1 && (!pattern || pattern->bitmap()->isOpaque());
}

std::size_t Color::hash() const
{
    std::size_t combined = std::hash<Ref<Image>>()(pattern);
    for (const float component : {red, green, blue, alpha})
        combined = combined * 31 + std::hash<float>()(component);
    return combined;
}

std::string Color::description() const
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "rgba(" << red << ", " << green << ", " << blue << ", " << alpha << ")";
    if (pattern)
        text << " pattern " << pattern.get();
    return text.str();
}

} // namespace graphics
