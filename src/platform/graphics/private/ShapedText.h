#pragma once

#include "platform/graphics/TextLayout.h"
#include "platform/graphics/private/CairoHandles.h"

#include <pango/pangocairo.h>

namespace graphics {

/// The glyphs of one paragraph, or of a piece of a very long one.
class ShapedText {
public:
    /// What decides the glyphs and the line breaks.
    struct Request {
        AttributedText text;
        Font font;
        float width = kUnlimited;
        /// A truncating mode here means one line with an ellipsis.
        LineBreakMode mode = LineBreakMode::WordWrap;
        bool hyphenates = false;

        bool operator==(const Request&) const = default;
    };

    struct Line {
        PangoLayoutLine* glyphs = nullptr;
        TextRange range;
        /// Where Pango put the line in its layout; only its ranges are relative to that.
        float layoutX = 0;
        float width = 0;
        float ascent = 0;
        float descent = 0;
        bool isRightToLeft = false;
    };

    explicit ShapedText(const Request& request);

    /// Shapes a text unless it was shaped lately: for this request, or unwrapped and narrow enough.
    static std::shared_ptr<const ShapedText> shared(Request request);

    const std::vector<Line>& lines() const { return _lines; }
    bool isEllipsized() const { return pango_layout_is_ellipsized(_layout.get()); }

    void draw(Context& context, const Line& line, Point baselineOrigin) const;
    float xAtIndex(const Line& line, std::size_t index) const;
    std::size_t indexAtX(const Line& line, float x) const;
    /// The left and right edges of the stretches that a range covers on a line.
    std::vector<std::pair<float, float>> xRanges(const Line& line, TextRange range) const;

private:
    Handle<PangoLayout, g_object_unref> _layout;
    std::vector<Line> _lines;
    /// The images and the struck runs, which are drawn here rather than by Pango.
    std::vector<AttributedText::Run> _decorations;
};

/// A typeface's vertical measures as fractions of the point size.
struct TypefaceMetrics {
    float ascender = 0;
    float descender = 0;
    float capHeight = 0;
    float xHeight = 0;
};

const TypefaceMetrics& typefaceMetrics();

} // namespace graphics
