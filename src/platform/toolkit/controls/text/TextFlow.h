#pragma once

#include "platform/foundation/text/DataDetector.h"
#include "platform/graphics/TextLayout.h"
#include "platform/toolkit/Prelude.h"

#include <memory>

namespace toolkit {

/// A text that changes, set in lines. It is kept in blocks of a few paragraphs, so an edit costs the same in a text of
/// any length. Beyond the first pages a block's height is an estimate until something asks about its lines.
class TextFlow {
public:
    struct Style {
        Font font;
        TextAlignment alignment = TextAlignment::Left;
        /// Otherwise line ends show as spaces, and the width is ignored.
        bool wraps = true;
        std::optional<DetectedDataType> detects;
        Color linkColor;

        bool operator==(const Style&) const = default;
    };

    TextFlow();

    const std::string& text() const { return _text; }
    AttributedText attributedText() const;
    void setText(const AttributedText& text);
    bool hasAttributes() const { return !_runs.empty(); }
    /// The replacement is valid UTF-8. Attributes are dropped; an input method's text is underlined.
    void replace(TextRange range, std::string_view replacement, bool isComposition);
    /// What an input method is still composing; empty when nothing.
    TextRange composition() const { return _composition; }
    void endComposition();

    const Style& style() const { return _style; }
    void setStyle(const Style& style);
    /// Answers whether that is another width than before.
    bool setWidth(float width);

    Size size() const;
    /// The size at any width, counted no further than `heightLimit`.
    Size sizeForWidth(float width, float heightLimit) const;
    /// Replaces the estimates between two heights. Answers how far that moved what was known there before.
    float measureBetween(float top, float bottom);
    /// Whether an estimate has been replaced since this was last asked.
    bool takeHeightChange() { return std::exchange(_heightChanged, false); }

    Rect caretRect(std::size_t index);
    std::size_t indexAtPoint(Point point);
    /// Empty where there is none.
    std::string linkAtPoint(Point point);
    /// The stretch around an index beyond which no search for a character's or a word's edge need look.
    TextRange surroundingsOf(std::size_t index) const;

    /// Draws what meets the clip, in the fill colour, over the highlight of the selection.
    void draw(Context& context, TextRange selection, const Color& highlight);

private:
    struct Lines {
        AttributedText text;
        TextLayout layout;
    };

    struct Block {
        /// With the line end that closes it.
        TextRange range;
        float top = 0;
        Size size;
        bool isMeasured = false;
        std::shared_ptr<const Lines> lines;
    };

    std::vector<Block> _split(TextRange range) const;
    std::size_t _blockAtIndex(std::size_t index) const;
    std::size_t _blockAtY(float y) const;
    TextRange _shownRange(std::size_t block) const;
    AttributedText _styledText(TextRange range) const;
    TextLayout _layOut(const AttributedText& text, float width) const;
    Size _estimate(TextRange range, float width) const;
    std::shared_ptr<const Lines> _lines(std::size_t block);
    void _invalidate(std::size_t first, std::size_t end);
    void _stack(std::size_t first);

    std::string _text;
    std::vector<AttributedText::Run> _runs;
    TextRange _composition;
    Style _style;
    float _width = 0;
    std::vector<Block> _blocks;
    std::size_t _keptLines = 0;
    bool _heightChanged = false;
};

} // namespace toolkit
