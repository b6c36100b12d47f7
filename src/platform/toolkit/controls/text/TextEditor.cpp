/*
 * Holds text and layout in a TextFlow, and the selection as two byte offsets, the fixed _anchor
 * and the moving _caret. Typing, composing and replacing all pass through _edit, which asks the
 * host, changes the flow, moves the caret and then tells the host; setText bypasses those
 * questions and notices. Changes of the selection go through _select, which leaves placing the
 * caret and handles to layoutSubviews. The host is called only while _control can be locked, since
 * both are one object that the editor does not keep alive.
 */
#include "platform/toolkit/controls/text/TextEditor.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Context.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/text/SelectionHandle.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr float kCaretWidth = 2;
constexpr float kHighlightAlpha = 0.2f;
constexpr double kBlinkInterval = 0.53;
/// After this many changes the caret stays lit, so that a field left alone lets the process sleep.
constexpr int kBlinkCount = 20;
/// Drawing reaches this far beyond what shows.
constexpr float kPreparedMargin = 1024;

} // namespace

TextEditor::TextEditor(View& control, TextEditorHost& host, bool wraps)
    : _control(&control),
      _host(host),
      _caretView(make<View>()),
      _startHandle(make<SelectionHandle>(SelectionHandle::End::Start)),
      _finishHandle(make<SelectionHandle>(SelectionHandle::End::Finish))
{
    _flow.setStyle({.wraps = wraps, .linkColor = tintColor()});
    setContentMode(ContentMode::Redraw);
    // Touches must reach the text beneath the caret.
    _caretView->setUserInteractionEnabled(false);
    _caretView->layer()->setCornerRadius(kCaretWidth / 2);
    for (const Ref<View>& mark : {_caretView, Ref<View>(_startHandle), Ref<View>(_finishHandle)}) {
        // They stay hidden until layoutSubviews finds a reason to show them.
        mark->setHidden(true);
        addSubview(mark);
    }
    _addGestures();
}

TextEditor::~TextEditor()
{
    // A menu shown by showBeside is an overlay of the window, not a subview, so it would not go
    // away with the editor.
    _hideMenu();
}

void TextEditor::setText(const AttributedText& text)
{
    // The plain strings are compared first, so the attributed text is built only when they match.
    if (text.string() == _flow.text() && text == _flow.attributedText())
        return;
    _flow.setText(text);
    // Lets an _edit that is waiting for the host's answer see that its range is out of date.
    ++_revision;
    _select(text.string().size(), text.string().size());
    _layoutDidChange();
}

TextRange TextEditor::selectedRange() const
{
    // The caret may lie before the anchor: anchor 9 and caret 4 give location 4 and length 5.
    const auto [start, end] = std::minmax(_anchor, _caret);
    return {start, end - start};
}

void TextEditor::setSelectedRange(TextRange range)
{
    const auto boundaryAt = [this](std::size_t index) {
        // A step forward and one back finds the start of the character around the index. In a
        // character of bytes 3 to 6, index 5 goes to 7 and back to 3; an index already on a
        // boundary returns to itself.
        return index >= text().size() ? text().size() : _step(_step(index, true, false), false, false);
    };
    // Otherwise the next typing would replace the composition instead of the new selection, as
    // _rangeToTypeOver prefers it.
    _flow.endComposition();
    // Capping the length keeps a huge one, such as npos, from overflowing the sum.
    _select(boundaryAt(range.location), boundaryAt(range.location + std::min(range.length, text().size())));
    setNeedsDisplay();
}

void TextEditor::setFont(const Font& font)
{
    _restyle([&](TextFlow::Style& style) { style.font = font; });
}

void TextEditor::setAlignment(TextAlignment alignment)
{
    _restyle([&](TextFlow::Style& style) { style.alignment = alignment; });
}

void TextEditor::setDetectedTypes(std::optional<DetectedDataType> types)
{
    _restyle([&](TextFlow::Style& style) { style.detects = types; });
}

void TextEditor::setTextColor(const Color& color)
{
    if (std::exchange(_textColor, color) != color)
        setNeedsDisplay();
}

void TextEditor::setFocused(bool focused)
{
    _focused = focused;
    _flow.endComposition();
    // Losing the focus collapses the selection onto the caret; gaining it keeps both ends.
    _select(focused ? _anchor : _caret, _caret);
    setNeedsDisplay();
}

void TextEditor::setTextOrigin(Point origin)
{
    if (std::exchange(_textOrigin, origin) == origin)
        return;
    setNeedsDisplay();
    // The caret and handles are placed relative to the origin, so they must follow it.
    setNeedsLayout();
}

void TextEditor::setWrapWidth(float width)
{
    if (!_flow.setWidth(width))
        return;
    setNeedsDisplay();
    setNeedsLayout();
}

float TextEditor::prepareToShow(const Rect& rect)
{
    const Rect area = rect.offsetBy(-_textOrigin);
    const float shift = _flow.measureBetween(area.minY() - kPreparedMargin, area.maxY() + kPreparedMargin);
    // Taking the change here also clears it, so it is handled once. The host gets no
    // editorNeedsLayout from this path.
    if (_flow.takeHeightChange()) {
        setNeedsDisplay();
        setNeedsLayout();
    }
    return shift;
}

void TextEditor::insertText(std::string_view text)
{
    replace(_rangeToTypeOver(), _sanitized(text));
}

void TextEditor::setMarkedText(std::string_view text, std::size_t caretOffset)
{
    // Input methods also send an empty text when nothing was composed; that must not delete the selection.
    if (text.empty() && _flow.composition().length == 0)
        return;
    const std::string composed = _sanitized(text);
    const auto boundaries = graphemeBoundaries(composed);
    // Picks the last boundary not beyond the offset: with boundaries 0, 1, 4 and 5, offset 3 gives
    // 1. An offset past the end gives the last one. The list must start with 0 for the step back
    // to be valid.
    _edit(_rangeToTypeOver(), composed, *(std::ranges::upper_bound(boundaries, caretOffset) - 1));
}

bool TextEditor::replace(TextRange range, const std::string& replacement)
{
    return _edit(range, replacement, std::nullopt);
}

bool TextEditor::_edit(TextRange range, const std::string& replacement, std::optional<std::size_t> compositionCaret)
{
    // The lock is held to the end, so the host outlives its own callbacks even if one of them lets
    // go of the control.
    const auto control = _control.lock();
    if (!control || !_editable || (range.length == 0 && replacement.empty()))
        return false;
    const auto revision = _revision;
    // A delegate that sets another text while it is asked has made the range meaningless.
    if (!_host.editorShouldReplace(range, replacement) || revision != _revision)
        return false;

    _flow.replace(range, replacement, compositionCaret.has_value());
    ++_revision;
    // Replacing 3 bytes at 4 with "ab" puts the caret at 6; a composition puts it at its own
    // offset instead.
    const std::size_t caret = range.location + compositionCaret.value_or(replacement.size());
    _select(caret, caret);
    _layoutDidChange();
    // Told only now, so the host finds the new text and selection already in place.
    _host.editorTextDidChange();
    _revealCaret();
    return true;
}

TextRange TextEditor::_rangeToTypeOver() const
{
    return _flow.composition().length > 0 ? _flow.composition() : selectedRange();
}

std::string TextEditor::_sanitized(std::string_view text) const
{
    std::string clean = repairedUtf8(text);
    if (!style().wraps) {
        // The pair comes first, or "\r\n" would become two spaces.
        for (const std::string_view lineEnd : {"\r\n", "\r", "\n", "\u2028", "\u2029"})
            clean = replacingOccurrences(clean, lineEnd, " ");
    }
    return clean;
}

void TextEditor::_restyle(const std::function<void(TextFlow::Style&)>& change)
{
    // The change is tried on a copy, so setting an equal style costs no new layout.
    TextFlow::Style changed = style();
    change(changed);
    if (changed == style())
        return;
    _flow.setStyle(changed);
    _layoutDidChange();
}

void TextEditor::_layoutDidChange()
{
    setNeedsDisplay();
    setNeedsLayout();
    if (const auto control = _control.lock())
        _host.editorNeedsLayout();
}

void TextEditor::_select(std::size_t anchor, std::size_t caret)
{
    // Only a highlight, old or new, needs drawing again; a bare caret is a subview and just moves.
    if (_anchor != _caret || anchor != caret)
        setNeedsDisplay();
    _anchor = anchor;
    _caret = caret;
    // A move up or down that wants to keep its column has to set it again after this.
    _preferredX.reset();
    _hideMenu();
    _restartBlinking();
    setNeedsLayout();
}

void TextEditor::_revealCaret()
{
    if (const auto control = _control.lock(); control && _focused)
        _host.editorRevealCaret();
}

Rect TextEditor::_caretRectAt(std::size_t index)
{
    Rect caret = _flow.caretRect(index).offsetBy(_textOrigin);
    caret.width = kCaretWidth;
    // Spaces at the end of a line hang beyond the margin.
    if (style().wraps)
        caret.x = std::max(0.f, std::min(caret.x, bounds().width - kCaretWidth));
    return caret;
}

void TextEditor::_restartBlinking()
{
    _blinking.cancel();
    performWithoutAnimation([this] { _caretView->setAlpha(1); });
    // No timer runs outside a window; didMoveToWindow starts it again.
    if (!_focused || !_editable || _anchor != _caret || !window())
        return;
    _blinksLeft = kBlinkCount;
    _blinking = RunLoop::main().every(kBlinkInterval, weakly(this, [this] {
                                          // From 20 the count drops to 19, dark, then 18, lit, and
                                          // so on to 0, lit, after about 10.6 seconds.
                                          _caretView->setAlpha(--_blinksLeft % 2 == 0 ? 1 : 0);
                                          if (_blinksLeft == 0)
                                              _blinking.cancel();
                                      }));
}

void TextEditor::layoutSubviews()
{
    const bool hasSelection = _anchor != _caret;
    _caretView->setHidden(!_focused || !_editable || hasSelection);
    if (!_caretView->isHidden()) {
        // Layout may run inside an animation, and the caret should jump rather than slide.
        performWithoutAnimation([this] {
            _caretView->setBackgroundColor(tintColor());
            _caretView->setFrame(caretRect());
        });
    }

    const auto place = [&](SelectionHandle& handle, std::size_t index) {
        // The null rectangle meets nothing, so one test hides the handles both without a selection
        // and when an end is scrolled out of view. Being editable is not required.
        const Rect caret = _focused && hasSelection ? _caretRectAt(index) : Rect::null();
        handle.setHidden(!caret.intersects(bounds()));
        if (!handle.isHidden())
            performWithoutAnimation([&] { handle.placeAt(caret); });
    };
    place(*_startHandle, selectedRange().location);
    place(*_finishHandle, selectedRange().end());
}

void TextEditor::didMoveToWindow()
{
    _hideMenu();
    _restartBlinking();
}

void TextEditor::tintColorDidChange()
{
    // The changed style also brings a new layout, in which the caret takes on the new tint.
    _restyle([this](TextFlow::Style& style) { style.linkColor = tintColor(); });
}

void TextEditor::drawRect(Context& context, const Rect&)
{
    context.setFillColor(_textColor);
    if (!style().wraps && !_focused && textSize().width > bounds().width) {
        // An unfocused single line that is too wide is drawn from its beginning, whatever the
        // horizontal origin. It is cleaned here because setText stores line ends as they come.
        drawText(context, _sanitized(text().substr(0, _flow.surroundingsOf(0).length)), style().font,
                 {0, _textOrigin.y}, bounds().width);
        return;
    }

    // Clears any earlier change, so the check after drawing sees only what drawing itself has
    // caused.
    _flow.takeHeightChange();
    const Context::Saved saved(context);
    context.translateBy(_textOrigin);
    if (!style().wraps && textSize().height >= 2 * style().font.lineHeight()) {
        // One line too long to shape at once is set as several, of which only the caret's shows.
        const Rect line = _flow.caretRect(_focused ? _caret : 0);
        context.clipToRect({-_textOrigin.x, line.y, bounds().width, line.height});
    }
    _flow.draw(context, _focused ? selectedRange() : TextRange(), tintColor().withAlpha(kHighlightAlpha));

    // Text that nobody prepared, as in a view that its parent scrolls, has moved what follows it.
    if (_flow.takeHeightChange())
        _refresh = RunLoop::main().after(0, weakly(this, &TextEditor::_layoutDidChange));
}

} // namespace toolkit
