#pragma once

#include "platform/graphics/Prelude.h"

namespace graphics {

enum class FontWeight { Light = 300, Regular = 400, Medium = 500, Bold = 600 };

/// The roles of text whose size follows the person's text-size setting.
enum class TextStyle { Headline, Body, Subheadline, Footnote, Caption1, Caption2 };

/// The person's text-size setting. At `Standard` body text is 17 points; from `Large` on it is 19 or more.
enum class TextSize { Smallest = -3, Smaller, Small, Standard = 0, Large, Larger, Largest, Accessibility };

TextSize currentTextSize();
/// Changes the preferred fonts only; the toolkit's application calls it and tells the screens.
void setCurrentTextSize(TextSize size);

/// The system typeface at a size and weight. Its metrics are the same at every screen scale.
struct Font {
    static constexpr float kDefaultSize = 14;

    float pointSize = 17;
    FontWeight weight = FontWeight::Regular;

    /// A size of 0 is the default size.
    static Font system(float size, FontWeight weight = FontWeight::Regular)
    {
        return {size > 0 ? size : kDefaultSize, weight};
    }
    static Font boldSystem(float size) { return system(size, FontWeight::Bold); }
    /// The font of a style at the person's text size, or at a fixed one.
    static Font preferred(TextStyle style, TextSize size = currentTextSize());

    Font withSize(float size) const { return system(size, weight); }
    Font bold() const { return {pointSize, FontWeight::Bold}; }

    float ascender() const;
    /// Negative: it lies below the baseline.
    float descender() const;
    float capHeight() const;
    float xHeight() const;
    /// From baseline to baseline.
    float lineHeight() const { return ascender() - descender(); }

    bool operator==(const Font&) const = default;
};

} // namespace graphics
