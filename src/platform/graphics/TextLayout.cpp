/*
 * Breaks text into lines, then draws them and converts between text indexes and points. `Setter`
 * does the work during construction: it takes the text piece by piece, has each shaped, adds lines
 * while there is room, shortens the last one if the mode asks for it, and aligns them at the end.
 * It fills `_lines` and `_glyphs` in step, so an index into one is good for the other. Indexes
 * count bytes of the whole text; `Glyphs::offset` converts them to those of the shaped piece.
 */
#include "platform/graphics/TextLayout.h"

#include "platform/graphics/private/ShapedText.h"

#include <algorithm>
#include <cmath>

namespace graphics {

namespace {

// Shaping takes more than linear time, so a long paragraph is shaped in pieces of this many bytes.
constexpr std::size_t kPieceLength = 4096;
// Heights are sums of floats, and callers hand back the ones that they measured.
constexpr float kLengthTolerance = 0.01f;

constexpr const char* kEllipsis = "…";
// The pair must come before the single "\r", or it would count as two line ends and add an empty
// line.
constexpr std::string_view kLineEnds[] = {"\r\n", "\n", "\r", "\u2028", "\u2029"};

// Zero, negative, NaN and very large limits all become `kUnlimited`, so later code has one value
// to test for.
float limitOrUnlimited(float limit)
{
    constexpr float kLargestLimit = 1e8f;
    return limit > 0 && limit < kLargestLimit ? limit : kUnlimited;
}

// Relies on the order of the enum: the truncating modes start at `TruncateHead`, and the others
// come before it.
bool truncates(LineBreakMode mode)
{
    return mode >= LineBreakMode::TruncateHead;
}

/// The text from an index up to the next line end, or as much of that as is shaped at once.
struct Piece {
    // Leaves out the line end, whose length in bytes follows. That length is 0 at the end of the
    // text and where a long paragraph is split; `endsParagraph` tells the two apart.
    TextRange range;
    std::size_t lineEndLength = 0;
    bool endsParagraph = true;
};

Piece pieceAt(std::string_view text, std::size_t start)
{
    std::size_t end = start;
    for (; end < text.size(); ++end) {
        const auto byte = static_cast<unsigned char>(text[end]);
        // 0xE2 is the first byte of U+2028 and U+2029 in UTF-8, but also of other characters such
        // as the ellipsis, hence the full comparison that follows.
        if (byte == '\n' || byte == '\r' || byte == 0xE2) {
            for (const auto lineEnd : kLineEnds) {
                if (text.substr(end).starts_with(lineEnd))
                    return {{start, end - start}, lineEnd.size()};
            }
        }
        // Splits only in front of a byte that starts a character. If a three-byte character begins
        // at byte 4095 of the piece, the piece ends at 4098.
        if (end - start >= kPieceLength && (byte & 0xC0) != 0x80)
            return {{start, end - start}, 0, false};
    }
    return {{start, end - start}};
}

} // namespace

struct TextLayout::Glyphs {
    // Keeps alive the lines that `line` points into. Copies of a layout share the shaped text, so
    // the pointer holds for them too.
    std::shared_ptr<const ShapedText> shaped;
    const ShapedText::Line* line = nullptr;
    /// Where the shaped text begins in the whole one.
    std::size_t offset = 0;
};

/// Fills a layout with lines until the text or the room runs out.
class TextLayout::Setter {
public:
    Setter(TextLayout& layout, const AttributedText& text, const TextOptions& options, Size limit)
        : _layout(layout),
          _text(text),
          _options(options),
          _width(limitOrUnlimited(limit.width)),
          _height(limitOrUnlimited(limit.height))
    {
    }

    void run()
    {
        // With room for a single line, wrapping the text first would be wasted work.
        if (truncates(_options.lineBreakMode) && _hasRoomForOneLineOnly())
            _addCutLine(0);
        else if (!_addWrappedLines())
            _cutLastLine();
        // Comes last, because the widest line, which may be the shortened one, can decide the
        // width to align in.
        _align();
    }

private:
    std::shared_ptr<const ShapedText> _shape(TextRange range, LineBreakMode mode, std::string_view suffix = {}) const
    {
        AttributedText piece = _text.substring(range);
        Font font = _options.font;
        if (!suffix.empty() || piece.empty()) {
            // An ellipsis looks like the last character before it, and an empty line takes its
            // height from the font at its position. The image is removed so that the suffix is not
            // replaced by a picture.
            TextAttributes attributes = _text.attributesAt(range.length > 0 ? range.end() - 1 : range.location);
            attributes.image = nullptr;
            piece.append(suffix, attributes);
            font = attributes.font.value_or(font);
        }
        // A clipped line gets no width limit, so it stays in one piece and reports its natural
        // width.
        return ShapedText::shared(
            {std::move(piece), font, mode == LineBreakMode::Clip ? kUnlimited : _width, mode, _options.hyphenates});
    }

    /// Answers whether all of the text found room.
    bool _addWrappedLines()
    {
        // Without wrapping, each paragraph gets one line and is shortened on its own. With it,
        // text wraps by words and only the last line that has room is shortened.
        const bool cutsEach = truncates(_options.lineBreakMode) && !_options.wraps;
        const LineBreakMode mode = truncates(_options.lineBreakMode) ? LineBreakMode::WordWrap : _options.lineBreakMode;
        for (std::size_t start = 0;;) {
            const Piece piece = pieceAt(_text.string(), start);
            const auto shaped = cutsEach ? _shapeOneLine(piece.range, false) : _shape(piece.range, mode);
            const auto& lines = shaped->lines();
            // The last line of a piece that stops short is set again with what follows it.
            const std::size_t count = lines.size() - (!piece.endsParagraph && lines.size() > 1);
            for (std::size_t index = 0; index < count; ++index) {
                if (!_hasRoomFor(lines[index]))
                    return start + lines[index].range.location == _text.string().size();
                _add({shaped, &lines[index], start});
            }
            // Only the end of the text stops the loop here. After a final line end it runs once
            // more and adds an empty line, as it does for empty text.
            if (piece.endsParagraph && piece.lineEndLength == 0)
                return true;
            // If the last line of a 4096-byte piece starts at 4050, the next piece starts there
            // too. A line is held back only when another was added, so the start moves on each
            // time.
            start =
                count < lines.size() ? start + lines.back().range.location : piece.range.end() + piece.lineEndLength;
        }
    }

    void _cutLastLine()
    {
        _layout._truncated = true;
        if (!truncates(_options.lineBreakMode))
            return;
        // There is a last line to replace, since `_hasRoomFor` accepts the first line whatever its
        // height. It is set again from its start, now with the rest of its paragraph.
        const std::size_t start = _layout._lines.back().range.location;
        _layout._lines.pop_back();
        _layout._glyphs.pop_back();
        _addCutLine(start);
    }

    void _addCutLine(std::size_t start)
    {
        const Piece piece = pieceAt(_text.string(), start);
        // In "one\ntwo" the first piece and its line end stop at 4 of 7 bytes, so "one" gets an
        // ellipsis even where it fits.
        const bool moreFollows = piece.range.end() + piece.lineEndLength < _text.string().size();
        const auto shaped = _shapeOneLine(piece.range, moreFollows);
        _add({shaped, &shaped->lines().front(), start});
        // The line stands for its whole paragraph, including the part that is not shown, so
        // indexes in the hidden text still belong to it.
        _layout._lines.back().range = piece.range;
    }

    std::shared_ptr<const ShapedText> _shapeOneLine(TextRange range, bool moreFollows)
    {
        auto whole = _shape(range, LineBreakMode::Clip, moreFollows ? kEllipsis : "");
        // Added to with |= because several paragraphs may be set this way, and one that was cut is
        // enough.
        _layout._truncated |= moreFollows || !_fits(*whole);
        return _fits(*whole) ? whole : _shortened(range, *whole, moreFollows);
    }

    /// Plain left-to-right text is cut here, where its measures are at hand: that is cheaper than Pango's way, and
    /// leaves no space before the ellipsis.
    std::shared_ptr<const ShapedText> _shortened(TextRange range, const ShapedText& whole, bool moreFollows) const
    {
        const ShapedText::Line& line = whole.lines().front();
        if (_options.lineBreakMode == LineBreakMode::TruncateTail && !line.isRightToLeft) {
            const std::string_view text = std::string_view(_text.string()).substr(range.location, range.length);
            const float room =
                _width - _shape({range.location, 0}, LineBreakMode::Clip, kEllipsis)->lines().front().width;
            // The shaped text may end in an ellipsis, which is not part of `text`, hence the
            // bound.
            std::size_t length = std::min(whole.indexAtX(line, room), text.size());
            // The index nearest to the edge may lie just past it; going back a whole grapheme
            // avoids splitting an accented letter or an emoji.
            if (whole.xAtIndex(line, length) > room)
                length = previousGraphemeBoundary(text, length);
            // "Hello " becomes "Hello". If nothing but spaces is left, npos + 1 wraps to 0.
            length = text.substr(0, length).find_last_not_of(' ') + 1;
            // The room was measured with the attributes at the start of the range, but the
            // ellipsis takes those of the last character kept, so the result is measured again. At
            // length 0 nothing shorter is possible and the bare ellipsis is accepted.
            if (auto cut = _shape({range.location, length}, LineBreakMode::Clip, kEllipsis); _fits(*cut) || length == 0)
                return cut;
        }
        return _shape(range, _options.lineBreakMode, moreFollows ? kEllipsis : "");
    }

    bool _fits(const ShapedText& shaped) const { return shaped.lines().front().width <= _width + kLengthTolerance; }

    bool _hasRoomForOneLineOnly() const
    {
        // Takes the lowest font in the text: if two lines of that height do not fit, no two lines
        // do. With a line height of 20 and 30 points of room, 40 is too much.
        float lowest = _text.empty() ? _options.font.lineHeight() : kUnlimited;
        for (const auto& run : _text.runs())
            lowest = std::min(lowest, run.attributes.font.value_or(_options.font).lineHeight());
        return _options.maximumLines == 1 ||
               2 * std::max(lowest, _options.minimumLineHeight) > _height + kLengthTolerance;
    }

    float _bottom() const { return _layout._lines.empty() ? 0 : _layout._lines.back().frame.maxY(); }

    float _heightOf(const ShapedText::Line& line) const
    {
        return std::max(line.ascent + line.descent, _options.minimumLineHeight);
    }

    bool _hasRoomFor(const ShapedText::Line& line) const
    {
        const auto count = std::ssize(_layout._lines);
        if (count == 0)
            return true;
        // The count is at least 1 here, so a maximum of 0 is never reached and sets no limit.
        return count != _options.maximumLines && _bottom() + _heightOf(line) <= _height + kLengthTolerance;
    }

    void _add(Glyphs glyphs)
    {
        const ShapedText::Line& line = *glyphs.line;
        const Rect frame(0, _bottom(), line.width, _heightOf(line));
        // Extra height goes above the text: with ascent 12, descent 4 and a minimum height of 20,
        // the baseline is 16 below the top.
        _layout._lines.push_back(
            {{glyphs.offset + line.range.location, line.range.length}, frame, frame.maxY() - line.descent});
        _layout._glyphs.push_back(std::move(glyphs));
    }

    void _align()
    {
        if (_options.alignment == TextAlignment::Left)
            return;
        // Without a width limit the lines are aligned within the widest of them.
        const float width = _width == kUnlimited ? _layout.size().width : _width;
        for (std::size_t index = 0; index < _layout._lines.size(); ++index) {
            Rect& frame = _layout._lines[index].frame;
            // In a width of 100 a line of 40 starts at 30 when centred and at 60 on the right. In
            // the remaining case the line's own direction decides.
            if (_options.alignment == TextAlignment::Center)
                frame.x = (width - frame.width) / 2;
            else if (_options.alignment == TextAlignment::Right || _layout._glyphs[index].line->isRightToLeft)
                frame.x = width - frame.width;
        }
    }

    TextLayout& _layout;
    const AttributedText& _text;
    const TextOptions& _options;
    const float _width;
    const float _height;
};

// Defined here and not in the class, because `Glyphs` is a complete type only in this file.
TextLayout::TextLayout() = default;
TextLayout::TextLayout(const TextLayout&) = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(const TextLayout&) = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;
TextLayout::~TextLayout() = default;

TextLayout::TextLayout(const AttributedText& text, const TextOptions& options, Size limit)
{
    Setter(*this, text, options, limit).run();
}

TextLayout::TextLayout(std::string_view text, const TextOptions& options, Size limit)
    : TextLayout(AttributedText(text), options, limit)
{
}

Size TextLayout::size() const
{
    if (_lines.empty())
        return {};
    const auto widest = std::ranges::max_element(_lines, {}, [](const Line& line) { return line.frame.width; });
    // Rounds up to whole points but forgives the tolerance: 20.004 becomes 20 and 20.3 becomes 21.
    // A layout given that 20 as its limit still fits, since `_fits` allows the same tolerance.
    return {std::ceil(widest->frame.width - kLengthTolerance),
            std::ceil(_lines.back().frame.maxY() - kLengthTolerance)};
}

void TextLayout::draw(Context& context, Point origin) const
{
    // The clip is moved into the layout's own coordinates, in which the line frames are kept.
    const Rect visible = context.clipBounds().offsetBy(-origin);
    if (_lines.empty() || visible.isEmpty())
        return;
    // Accents and descenders may reach into the neighbouring lines.
    const std::size_t first = std::max<std::size_t>(_lineAtY(visible.minY()), 1) - 1;
    const std::size_t last = std::min(_lineAtY(visible.maxY()) + 1, _lines.size() - 1);
    for (std::size_t index = first; index <= last; ++index) {
        const Glyphs& glyphs = _glyphs[index];
        glyphs.shaped->draw(context, *glyphs.line, origin + Point{_lines[index].frame.x, _lines[index].baseline});
    }
}

Rect TextLayout::caretRect(std::size_t index) const
{
    if (_lines.empty())
        return {};
    const auto after =
        std::ranges::upper_bound(_lines, index, {}, [](const Line& line) { return line.range.location; });
    // The last line that starts at or before the index; an index where the text wraps therefore
    // belongs to the lower line. The first line starts at 0, so there is one.
    const Line& line = *(after - 1);
    const Glyphs& glyphs = _glyphs[after - 1 - _lines.begin()];
    // An index within a line end, or past the text, is held at the end of its line.
    const float x = glyphs.shaped->xAtIndex(*glyphs.line, std::min(index, line.range.end()) - glyphs.offset);
    return {line.frame.x + x, line.frame.y, 0, line.frame.height};
}

std::size_t TextLayout::indexAtPoint(Point point) const
{
    if (_lines.empty())
        return 0;
    const std::size_t index = _lineAtY(point.y);
    const Glyphs& glyphs = _glyphs[index];
    // Holds the answer within the line's range, as the shaped text can be longer by an ellipsis.
    return std::min(glyphs.offset + glyphs.shaped->indexAtX(*glyphs.line, point.x - _lines[index].frame.x),
                    _lines[index].range.end());
}

std::vector<Rect> TextLayout::rectsForRange(TextRange range) const
{
    std::vector<Rect> rects;
    for (std::size_t index = 0; index < _lines.size() && _lines[index].range.location < range.end(); ++index) {
        const Line& line = _lines[index];
        if (line.range.end() <= range.location)
            continue;
        const Glyphs& glyphs = _glyphs[index];
        const std::size_t start = std::max(range.location, line.range.location);
        // Where text directions mix, one stretch of text can cover several separate spans of a
        // line, so a line may add more than one rectangle.
        for (const auto& [left, right] :
             glyphs.shaped->xRanges(*glyphs.line, {start - glyphs.offset, range.end() - start}))
            rects.emplace_back(line.frame.x + left, line.frame.y, right - left, line.frame.height);
    }
    return rects;
}

std::size_t TextLayout::_lineAtY(float y) const
{
    const auto found = std::ranges::upper_bound(_lines, y, {}, [](const Line& line) { return line.frame.maxY(); });
    return std::min<std::size_t>(found - _lines.begin(), _lines.size() - 1);
}

Size measureText(std::string_view text, const Font& font)
{
    return TextLayout(text, {.font = font, .maximumLines = 1}).size();
}

Size measureText(std::string_view text, const Font& font, Size limit, LineBreakMode mode)
{
    // A layout of empty text has one line with a height, so empty text is answered here with no
    // size.
    return text.empty() ? Size{} : TextLayout(text, {.font = font, .lineBreakMode = mode}, limit).size();
}

Size drawText(Context& context, std::string_view text, const Font& font, Point origin, float width)
{
    return drawTextInRect(context, text, {.font = font, .maximumLines = 1}, {origin, {width, kUnlimited}});
}

Size drawTextInRect(Context& context, std::string_view text, const TextOptions& options, const Rect& rect)
{
    // The layout would read a width of 0 as no limit and set the text at full length. The negated
    // test catches NaN as well.
    if (!(rect.width > 0))
        return {};
    const TextLayout layout(text, options, rect.size());
    layout.draw(context, rect.origin());
    return layout.size();
}

} // namespace graphics
