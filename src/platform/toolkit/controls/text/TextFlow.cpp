/*
 * Lays out, measures and draws an editable text in blocks whose ranges follow one another without
 * gaps, in bytes. A change to text, style, width or composition ends in `_invalidate`, which
 * measures the blocks near the start, estimates the others and stacks their tops. Questions about
 * carets, points, links or drawing find a block by index or height and get its layout from
 * `_lines`. That call replaces an estimate on first use and shifts the blocks below, so tops must
 * be read afresh after it. There is at least one block, even for an empty text.
 */
#include "platform/toolkit/controls/text/TextFlow.h"

#include "platform/graphics/Context.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr std::size_t kUsualBlockLength = 2048;
// A stretch is split only above this length, so a block can grow to twice the usual size before an
// edit divides it.
constexpr std::size_t kLongestBlockLength = 2 * kUsualBlockLength;
/// Blocks that begin within this many bytes are always measured.
constexpr std::size_t kMeasuredLength = 16 * 1024;
// Limits the layouts held in memory; the measured sizes of the blocks stay when layouts are
// dropped.
constexpr std::size_t kMostKeptLines = 32;
/// In point sizes. It errs on the wide side: a gap after the text is better than a lost line.
constexpr float kEstimatedCharacterWidth = 0.56f;

bool continuesCharacter(char byte)
{
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx. "é" is C3 A9: C3 gives
    // C0 and begins a character, A9 gives 80 and continues it.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// Where the first block of a long text ends: with a paragraph if it can, else with a word or a character.
std::size_t firstBlockLength(std::string_view text)
{
    // The caller has more than `kLongestBlockLength` bytes left, so `head` is full and the lookup
    // at `kUsualBlockLength` stays inside it. Line ends at 1900 and 2500 give a length of 1901; a
    // single one at 3000 gives 3001.
    const std::string_view head = text.substr(0, kLongestBlockLength);
    for (const std::size_t found :
         {head.rfind('\n', kUsualBlockLength), head.find('\n'), head.rfind(' ', kUsualBlockLength)}) {
        if (found != std::string_view::npos)
            return found + 1;
    }
    // Without a line end or an early space, the cut backs up to the start of a character and then
    // to a grapheme boundary. The result is never 0, or `_split` would not advance.
    std::size_t length = kUsualBlockLength;
    while (continuesCharacter(head[length]))
        --length;
    const std::size_t boundary = previousGraphemeBoundary(head, length);
    return boundary > 0 ? boundary : length;
}

/// Spaces of the same length in bytes, so that every index keeps its meaning.
std::string withLineEndsAsSpaces(std::string text)
{
    std::ranges::replace_if(
        text, [](char byte) { return byte == '\n' || byte == '\r'; }, ' ');
    // These separators take three bytes in UTF-8, as does U+2002; a plain space would shift the
    // indexes after them.
    return replacingOccurrences(replacingOccurrences(text, "\u2028", "\u2002"), "\u2029", "\u2002");
}

/// The part of `range` inside `block`, counted from the block's start.
TextRange partWithin(TextRange range, TextRange block)
{
    // Without an overlap the length is 0. The range 3 to 13 in the block 5 to 9 gives start 0 and
    // length 4.
    const std::size_t start = std::clamp(range.location, block.location, block.end());
    return {start - block.location, std::clamp(range.end(), start, block.end()) - start};
}

} // namespace

TextFlow::TextFlow()
{
    // Creates the one empty block that `size` and the block searches count on.
    setText({});
}

AttributedText TextFlow::attributedText() const
{
    // Detected links and the composition's underline are added only in `_styledText`, so they are
    // not part of this result.
    AttributedText text(_text);
    for (const auto& run : _runs)
        text.changeAttributes(run.range, [&](TextAttributes& attributes) { attributes = run.attributes; });
    return text;
}

void TextFlow::setText(const AttributedText& text)
{
    _text = text.string();
    _runs = text.runs();
    // Runs that say nothing are dropped, so `hasAttributes` is false for plain text and `replace`
    // need not reset the whole text.
    std::erase_if(_runs, [](const auto& run) { return run.attributes == TextAttributes(); });
    _composition = {};
    _blocks = _split({0, _text.size()});
    _invalidate(0, _blocks.size());
}

void TextFlow::replace(TextRange range, std::string_view replacement, bool isComposition)
{
    endComposition();
    if (hasAttributes())
        setText(AttributedText(_text));

    // Removing the line end that closes a block must join it with the next one, as each block
    // starts a line. With blocks 0 to 100 and 100 to 200, deleting the byte at 99 ends at 100,
    // which belongs to the second, so both are replaced by one stretch of 199 bytes.
    const std::size_t first = _blockAtIndex(range.location);
    const std::size_t end = _blockAtIndex(range.end()) + 1;
    const std::size_t start = _blocks[first].range.location;
    const std::size_t length = _blocks[end - 1].range.end() - start - range.length + replacement.size();

    _text.replace(range.location, range.length, replacement);
    if (isComposition)
        _composition = {range.location, replacement.size()};

    // `_split` reads `_text`, so it runs after the edit, while the stretch was worked out from the
    // old ranges before it.
    const auto fresh = _split({start, length});
    const auto at = [this](std::size_t block) { return _blocks.begin() + static_cast<std::ptrdiff_t>(block); };
    _blocks.insert(_blocks.erase(at(first), at(end)), fresh.begin(), fresh.end());
    // Blocks after the edit keep their sizes and layouts; only their positions move.
    for (std::size_t block = first + 1; block < _blocks.size(); ++block)
        _blocks[block].range.location = _blocks[block - 1].range.end();
    _invalidate(first, first + fresh.size());
}

void TextFlow::endComposition()
{
    // Cleared before the blocks are laid out again, or they would get their underline back.
    if (const TextRange range = std::exchange(_composition, {}); range.length > 0)
        _invalidate(_blockAtIndex(range.location), _blockAtIndex(range.end()) + 1);
}

void TextFlow::setStyle(const Style& style)
{
    // The new style must be in place before `_invalidate` measures with it.
    if (std::exchange(_style, style) != style)
        _invalidate(0, _blocks.size());
}

bool TextFlow::setWidth(float width)
{
    if (std::exchange(_width, width) == width)
        return false;
    _invalidate(0, _blocks.size());
    return true;
}

Size TextFlow::size() const
{
    // Rounding the height up leaves room for the whole last line.
    const auto widest = std::ranges::max_element(_blocks, {}, [](const Block& block) { return block.size.width; });
    return {widest->size.width, std::ceil(_blocks.back().top + _blocks.back().size.height)};
}

Size TextFlow::sizeForWidth(float width, float heightLimit) const
{
    // At the current width the stored sizes answer and the limit plays no part. At another width
    // the blocks are laid out without being kept, and counting stops after the block that reaches
    // the limit.
    if (width == _width)
        return size();
    Size total;
    for (std::size_t block = 0; block < _blocks.size() && total.height < heightLimit; ++block) {
        const TextRange range = _shownRange(block);
        Size size;
        if (range.location < kMeasuredLength) {
            const TextLayout layout = _layOut(_styledText(range), width);
            size = {layout.size().width, layout.lines().back().frame.maxY()};
        } else {
            size = _estimate(range, width);
        }
        total = {std::max(total.width, size.width), total.height + size.height};
    }
    return {total.width, std::ceil(total.height)};
}

float TextFlow::measureBetween(float top, float bottom)
{
    const std::size_t first = _blockAtY(top);
    const std::size_t last = _blockAtY(bottom);
    // The anchor is the first block already measured, or the last one if none is. If an estimate
    // of 400 above it turns out to be 460, its top moves by 60; a caller can scroll by that much
    // to keep the known text in place.
    std::size_t anchor = first;
    while (anchor < last && !_blocks[anchor].isMeasured)
        ++anchor;

    const float anchorTop = _blocks[anchor].top;
    for (std::size_t block = first; block <= last; ++block) {
        if (!_blocks[block].isMeasured)
            _lines(block);
    }
    return _blocks[anchor].top - anchorTop;
}

Rect TextFlow::caretRect(std::size_t index)
{
    const std::size_t block = _blockAtIndex(index);
    // Measuring a block moves only those after it, so its own index and top still hold. An index
    // between two blocks belongs to the second.
    const auto lines = _lines(block);
    return lines->layout.caretRect(index - _blocks[block].range.location).offsetBy(0, _blocks[block].top);
}

std::size_t TextFlow::indexAtPoint(Point point)
{
    const std::size_t block = _blockAtY(point.y);
    const auto lines = _lines(block);
    // A point above the text falls in the first block, one below it in the last.
    return _blocks[block].range.location + lines->layout.indexAtPoint({point.x, point.y - _blocks[block].top});
}

std::string TextFlow::linkAtPoint(Point point)
{
    constexpr float kSlop = 4;
    const std::size_t block = _blockAtY(point.y);
    const auto lines = _lines(block);
    for (const auto& run : lines->text.runs()) {
        if (run.attributes.link.empty())
            continue;
        for (const Rect& rect : lines->layout.rectsForRange(run.range)) {
            // The negative inset widens the target by `kSlop` on the left and right.
            if (rect.offsetBy(0, _blocks[block].top).insetBy(-kSlop, 0).contains(point))
                return run.attributes.link;
        }
    }
    return {};
}

TextRange TextFlow::surroundingsOf(std::size_t index) const
{
    // At the start of a block the one before it is included, so a backward search has something to
    // look at. With blocks 0 to 100 and 100 to 200, index 100 gives 0 to 200 and index 150 gives
    // 100 to 200.
    const std::size_t start = _blocks[_blockAtIndex(index > 0 ? index - 1 : 0)].range.location;
    return {start, _blocks[_blockAtIndex(index)].range.end() - start};
}

void TextFlow::draw(Context& context, TextRange selection, const Color& highlight)
{
    const Rect visible = context.clipBounds();
    // The tops are compared anew on each pass, because `_lines` may have just moved the blocks
    // below.
    for (std::size_t block = _blockAtY(visible.minY()); block < _blocks.size() && _blocks[block].top < visible.maxY();
         ++block) {
        const auto lines = _lines(block);
        const Point origin{0, _blocks[block].top};
        if (const TextRange selected = partWithin(selection, _shownRange(block)); selected.length > 0) {
            // Restores the fill colour at the end of this scope, before the text is drawn with it.
            // Without antialiasing, adjoining rectangles show no seams.
            const Context::Saved saved(context);
            context.setFillColor(highlight);
            context.setAntialiasing(false);
            for (const Rect& rect : lines->layout.rectsForRange(selected))
                context.fillRect(rect.offsetBy(origin));
        }
        lines->layout.draw(context, origin);
    }
}

std::vector<TextFlow::Block> TextFlow::_split(TextRange range) const
{
    std::vector<Block> blocks;
    // A cut takes at most `kLongestBlockLength` bytes of a longer range, so something is left for
    // the last block. Only an empty range gives an empty block.
    while (range.length > kLongestBlockLength) {
        const std::size_t length = firstBlockLength(std::string_view(_text).substr(range.location));
        blocks.push_back({.range = {range.location, length}});
        range = {range.location + length, range.length - length};
    }
    blocks.push_back({.range = range});
    return blocks;
}

std::size_t TextFlow::_blockAtIndex(std::size_t index) const
{
    const auto after =
        std::ranges::upper_bound(_blocks, index, {}, [](const Block& block) { return block.range.location; });
    // The first block starts at 0, so there is one to step back to. With starts 0, 100 and 200,
    // index 100 gives block 1; an index at the text's end gives the last block.
    return static_cast<std::size_t>(after - _blocks.begin()) - 1;
}

std::size_t TextFlow::_blockAtY(float y) const
{
    const auto after = std::ranges::upper_bound(_blocks, y, {}, &Block::top);
    return after == _blocks.begin() ? 0 : static_cast<std::size_t>(after - _blocks.begin()) - 1;
}

TextRange TextFlow::_shownRange(std::size_t block) const
{
    // The next block begins a line anyway, so the line end before it would add an empty one.
    TextRange range = _blocks[block].range;
    const std::string_view text = std::string_view(_text).substr(range.location, range.length);
    // The last block keeps its line end, which gives the empty line where the caret can stand.
    if (block + 1 < _blocks.size() && text.ends_with('\n'))
        range.length -= text.ends_with("\r\n") ? 2 : 1;
    return range;
}

AttributedText TextFlow::_styledText(TextRange range) const
{
    const std::string plain = _text.substr(range.location, range.length);
    AttributedText text(_style.wraps ? plain : withLineEndsAsSpaces(plain));
    const auto change = [&](TextRange part, const std::function<void(TextAttributes&)>& edit) {
        if (part.length > 0)
            text.changeAttributes(part, edit);
    };

    // Later layers win, so their order matters: detected links, stored attributes, the link
    // colour, then the composition's underline. Detection reads the text with its real line ends;
    // the ranges fit because both forms have the same length.
    if (_style.detects) {
        for (const DetectedData& match : DataDetector(*_style.detects).matchesInString(plain)) {
            if (match.url)
                change(match.range, [&](TextAttributes& attributes) { attributes.link = match.url->absoluteString(); });
        }
    }
    for (const auto& run : _runs) {
        change(partWithin(run.range, range), [&](TextAttributes& attributes) {
            // The assignment replaces all attributes, so the detected link is saved first and
            // returns only where the run has none of its own.
            const std::string detected = attributes.link;
            attributes = run.attributes;
            if (attributes.link.empty())
                attributes.link = detected;
        });
    }
    change({0, plain.size()}, [this](TextAttributes& attributes) {
        if (!attributes.link.empty())
            attributes.color = _style.linkColor;
    });
    change(partWithin(_composition, range), [](TextAttributes& attributes) { attributes.underline = true; });
    return text;
}

TextLayout TextFlow::_layOut(const AttributedText& text, float width) const
{
    if (!_style.wraps)
        return TextLayout(text, {.font = _style.font, .lineBreakMode = LineBreakMode::Clip});
    return TextLayout(text,
                      {.font = _style.font, .lineBreakMode = LineBreakMode::WordWrap, .alignment = _style.alignment},
                      {width, kUnlimited});
}

Size TextFlow::_estimate(TextRange range, float width) const
{
    const bool isLimited = width > 0 && width < kUnlimited;
    // One line is known to be enough here, but its width isn't, so 0 leaves the widest block to
    // those that are measured.
    if (!_style.wraps)
        return {0, _style.font.lineHeight()};

    // At point size 10 and width 280, about 50 characters fill a line, so 120 without a line end
    // count as 3 lines. With no limit on the width, only line ends add lines.
    const float perLine = isLimited ? width / (_style.font.pointSize * kEstimatedCharacterWidth) : kUnlimited;
    float lines = 1;
    float filled = 0;
    for (const char byte : std::string_view(_text).substr(range.location, range.length)) {
        if (byte == '\n' || (!continuesCharacter(byte) && ++filled > perLine)) {
            ++lines;
            filled = 0;
        }
    }
    return {isLimited ? width : 0, lines * _style.font.lineHeight()};
}

std::shared_ptr<const TextFlow::Lines> TextFlow::_lines(std::size_t index)
{
    Block& block = _blocks[index];
    if (block.lines)
        return block.lines;

    // The count rises with each layout made and isn't lowered when `_invalidate` drops one, so it
    // may exceed what is kept. Past the limit all go at once; a caller's shared pointer keeps its
    // own alive.
    if (++_keptLines > kMostKeptLines) {
        for (Block& other : _blocks)
            other.lines = nullptr;
        _keptLines = 1;
    }
    AttributedText text = _styledText(_shownRange(index));
    TextLayout layout = _layOut(text, _width);
    // Only the first layout since the last invalidation sets the size. One rebuilt after being
    // dropped for room leaves the heights alone.
    if (!std::exchange(block.isMeasured, true)) {
        block.size = {layout.size().width, layout.lines().back().frame.maxY()};
        _heightChanged = true;
        _stack(index);
    }
    block.lines = std::make_shared<Lines>(Lines{std::move(text), std::move(layout)});
    return block.lines;
}

void TextFlow::_invalidate(std::size_t first, std::size_t end)
{
    for (std::size_t block = first; block < end; ++block) {
        // Everything but the range is reset. Text, composition, style and width must already have
        // their new values, since measuring starts right here.
        _blocks[block] = {.range = _blocks[block].range};
        if (_blocks[block].range.location < kMeasuredLength)
            _lines(block);
        else
            _blocks[block].size = _estimate(_shownRange(block), _width);
    }
    // Estimated blocks haven't been stacked yet, and the blocks after the changed ones must follow
    // too.
    _stack(first);
}

void TextFlow::_stack(std::size_t first)
{
    // Block 0 stays at the top, 0; each other block needs the one before it to be placed first.
    for (std::size_t block = std::max<std::size_t>(first, 1); block < _blocks.size(); ++block)
        _blocks[block].top = _blocks[block - 1].top + _blocks[block - 1].size.height;
}

} // namespace toolkit
