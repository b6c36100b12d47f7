/*
 * Turns text styles and the shared text-size setting into fonts, and multiplies the typeface's
 * metrics, which are held per point of size, by a font's size.
 */
#include "platform/graphics/Font.h"

#include "platform/foundation/Environment.h"

#include "platform/graphics/private/ShapedText.h"

#include <algorithm>

namespace graphics {

namespace {

// Atomic, so that threads can read and change the setting without a lock.
struct TextSizeSetting {
    std::atomic<TextSize> size = TextSize::Standard;
};

constexpr float kSmallestPreferredSize = 11;

// Headline and Body break out to the 17 at the end; `preferred` tells them apart by weight.
float standardSize(TextStyle style)
{
    switch (style) {
    case TextStyle::Headline:
    case TextStyle::Body: break;
    case TextStyle::Subheadline: return 15;
    case TextStyle::Footnote: return 13;
    case TextStyle::Caption1: return 12;
    case TextStyle::Caption2: return 11;
    }
    return 17;
}

} // namespace

TextSize currentTextSize()
{
    return Environment::current().shared<TextSizeSetting>().size;
}

void setCurrentTextSize(TextSize size)
{
    Environment::current().shared<TextSizeSetting>().size = size;
}

Font Font::preferred(TextStyle style, TextSize size)
{
    // Text grows by two points a step and shrinks by one.
    const auto step = static_cast<float>(size);
    // Footnote at `Smallest` comes to 13 - 3 = 10 and is raised to 11; Body at `Accessibility` is
    // 17 + 2 * 4 = 25.
    return {std::max(standardSize(style) + (step > 0 ? 2 * step : step), kSmallestPreferredSize),
            style == TextStyle::Headline ? FontWeight::Bold : FontWeight::Regular};
}

float Font::ascender() const
{
    return typefaceMetrics().ascender * pointSize;
}

float Font::descender() const
{
    return typefaceMetrics().descender * pointSize;
}

float Font::capHeight() const
{
    return typefaceMetrics().capHeight * pointSize;
}

float Font::xHeight() const
{
    return typefaceMetrics().xHeight * pointSize;
}

} // namespace graphics
