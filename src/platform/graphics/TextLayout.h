#pragma once

#include "platform/graphics/AttributedText.h"

#include <memory>

namespace graphics {

class Context;
class ShapedText;

/// What happens to text that is too long. Every mode but `Clip` wraps while there is room for another line; the
/// truncating ones then cut the last line with an ellipsis.
enum class LineBreakMode {
    WordWrap = 0,
    CharWrap = 1,
    Clip = 2,
    TruncateHead = 3,
    TruncateTail = 4,
    TruncateMiddle = 5
};

/// `Natural` follows the direction of each paragraph.
enum class TextAlignment { Left = 0, Center = 1, Right = 2, Natural = 4 };

/// The rules by which a text is set.
struct TextOptions {
    /// For runs that name no font.
    Font font;
    /// 0 is as many as fit.
    int maximumLines = 0;
    LineBreakMode lineBreakMode = LineBreakMode::TruncateTail;
    TextAlignment alignment = TextAlignment::Left;
    float minimumLineHeight = 0;
    /// Whether a word that has to be broken gets a hyphen.
    bool hyphenates = false;
    /// When off, each paragraph takes one line, which a truncating mode cuts.
    bool wraps = true;

    bool operator==(const TextOptions&) const = default;
};

/// A text set in lines, ready to be measured, drawn and hit. Shaping is cached, so setting the same text again is
/// cheap, and no more of a long text is shaped than the limits can show. For the main thread only.
class TextLayout {
public:
    /// One line; its frame is as wide as its glyphs, relative to the layout's top left corner.
    struct Line {
        TextRange range;
        Rect frame;
        float baseline = 0;
    };

    /// No lines.
    TextLayout();
    /// A limit of 0 or `kUnlimited` is no limit. The first line is always kept, however low the limit; an empty text
    /// has one empty line. Lines are aligned in the limit's width, or without one in the widest line's.
    TextLayout(const AttributedText& text, const TextOptions& options, Size limit = {});
    TextLayout(std::string_view text, const TextOptions& options, Size limit = {});
    TextLayout(const TextLayout&);
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(const TextLayout&);
    TextLayout& operator=(TextLayout&&) noexcept;
    ~TextLayout();

    /// The widest line and the height of all lines, rounded up to whole points.
    Size size() const;
    const std::vector<Line>& lines() const { return _lines; }
    /// Whether any of the text was left out.
    bool isTruncated() const { return _truncated; }

    /// Draws the lines that meet the clip, with the top left corner at `origin`.
    void draw(Context& context, Point origin) const;

    /// The line-high rectangle of no width before the byte at `index`.
    Rect caretRect(std::size_t index) const;
    /// The caret position nearest to a point.
    std::size_t indexAtPoint(Point point) const;
    /// The rectangles that cover a range: several on a line where directions mix.
    std::vector<Rect> rectsForRange(TextRange range) const;

private:
    class Setter;
    struct Glyphs;

    std::size_t _lineAtY(float y) const;

    std::vector<Line> _lines;
    std::vector<Glyphs> _glyphs;
    bool _truncated = false;
};

/// The size of a text on one line.
Size measureText(std::string_view text, const Font& font);
/// The size of a text wrapped within a limit. An empty text has no size here.
Size measureText(std::string_view text, const Font& font, Size limit, LineBreakMode mode = LineBreakMode::WordWrap);

/// Draws one line in the fill colour, cut with an ellipsis at `width`, and answers the size drawn.
Size drawText(Context& context, std::string_view text, const Font& font, Point origin, float width = kUnlimited);
/// Draws as many lines as fit a rectangle, in the fill colour, and answers the size drawn.
Size drawTextInRect(Context& context, std::string_view text, const TextOptions& options, const Rect& rect);

/// Frees the fonts and shaped texts that are kept for speed, here and in the libraries beneath, so that a leak checker
/// finds nothing at exit. Nothing may be drawn afterwards.
void releaseTextResources();

} // namespace graphics
