#pragma once

#include "platform/graphics/Prelude.h"

#include <cstdint>
#include <string>

namespace graphics {

class Image;

/// An sRGB colour with components from 0 to 1, or an image that is tiled with the colour's alpha. The default is clear.
struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;
    Ref<Image> pattern;

    static Color rgb(float red, float green, float blue, float alpha = 1) { return {red, green, blue, alpha, nullptr}; }
    static Color gray(float white, float alpha = 1) { return {white, white, white, alpha, nullptr}; }
    /// From 0xRRGGBB.
    static Color hex(std::uint32_t value, float alpha = 1);
    static Color hsb(float hue, float saturation, float brightness, float alpha = 1);
    static Color patternOf(const Ref<Image>& image) { return {0, 0, 0, 1, image}; }

    static Color clear() { return {}; }
    static Color black() { return gray(0); }
    static Color white() { return gray(1); }
    static Color lightGray() { return gray(2.f / 3); }
    static Color systemRed() { return hex(0xEE3B35); }
    static Color systemOrange() { return hex(0xF7921C); }
    static Color systemGreen() { return hex(0x3DBE5B); }
    static Color systemBlue() { return hex(0x1473E6); }
    static Color systemGray() { return hex(0x8A8B91); }

    /// The roles that colours play on every screen.
    static Color defaultText() { return black(); }
    static Color informationalText() { return hex(0x6B6C72); }
    static Color placeholderText() { return hex(0xB4B5BB); }
    static Color selectedText() { return black(); }
    static Color tableCellBlueText() { return hex(0x3D5478); }
    static Color destructiveTint() { return systemRed(); }
    static Color separator() { return hex(0xC9CACE); }
    static Color groupedBackground() { return hex(0xF0F1F4); }
    static Color barBackground() { return hex(0xF9F9FA); }

    Color withAlpha(float value) const { return {red, green, blue, value, pattern}; }
    /// The colour `fraction` of the way to `other`.
    Color blendedWith(const Color& other, float fraction) const;
    /// 0xRRGGBB, each component rounded to the nearest of its 256 levels.
    std::uint32_t hexValue() const;
    bool isOpaque() const;

    std::size_t hash() const;
    /// The same text for equal colours, in every locale.
    std::string description() const;
    bool operator==(const Color&) const = default;
};

} // namespace graphics

template <>
struct std::hash<graphics::Color> {
    std::size_t operator()(const graphics::Color& color) const { return color.hash(); }
};
