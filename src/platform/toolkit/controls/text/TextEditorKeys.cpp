/*
 * Turns key presses into caret moves, selections, edits and clipboard traffic for the focused
 * editor. `keyPressed` ends a running composition, then picks a handler by key. The movement
 * handlers work out a byte index from `_caret`, `_anchor` and `_flow`, and hand it to `_moveTo`,
 * which selects and reveals it. Deleting and cutting end in `replace`, Return and pasting in
 * `insertText`. The answer tells the caller whether the key was used up.
 */
#include "platform/toolkit/controls/text/TextEditor.h"
#include "platform/toolkit/views/Application.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr float kLinesPerPage = 10;
constexpr float kFarAway = 100000;

/// The far edge of the next word in a direction, or the text's edge.
std::size_t wordEdge(std::string_view text, std::size_t index, bool forward)
{
    // Blank runs are crossed, and the first run that isn't blank ends the search. In "one two",
    // forward from 3 passes the space to 4 and stops at 7.
    while (forward ? index < text.size() : index > 0) {
        const TextRange run = wordRangeAt(text, forward ? index : previousGraphemeBoundary(text, index));
        if (run.length == 0)
            break;
        index = forward ? run.end() : run.location;
        if (!trimmed(text.substr(run.location, run.length)).empty())
            break;
    }
    return index;
}

} // namespace

bool TextEditor::keyPressed(const KeyEvent& event)
{
    const auto control = _control.lock();
    if (!control || !_focused)
        return false;
    // The composed text stays and only its underline goes, hence the redraw. This happens even for
    // keys that are then answered with false.
    if (_flow.composition().length > 0) {
        _flow.endComposition();
        setNeedsDisplay();
    }

    switch (event.key) {
    case Key::Backspace:
    case Key::Delete: _delete(event.key == Key::Delete, event.control); return true;
    case Key::Left:
    case Key::Right: _moveSideways(event); return true;
    case Key::Up:
    case Key::Down: _moveByLines(event.key == Key::Up ? -1 : 1, event.shift); return true;
    case Key::PageUp:
    case Key::PageDown:
        _moveByLines(event.key == Key::PageUp ? -kLinesPerPage : kLinesPerPage, event.shift);
        return true;
    case Key::Home:
    case Key::End: _moveToEdge(event); return true;
    case Key::SelectAll: _select(0, text().size()); return true;
    case Key::Cut: _cut(); return true;
    case Key::Copy: _copy(); return true;
    case Key::Paste: _paste(); return true;
    case Key::Return:
        if (!style().wraps || !_editable)
            return false;
        insertText("\n");
        return true;
    case Key::Tab:
    case Key::Escape: _hideMenu(); return false;
    }
    return false;
}

std::size_t TextEditor::_step(std::size_t index, bool forward, bool byWord) const
{
    // Searching only the stretch around the index keeps a step cheap in a long text. Offsets count
    // from its start, which is added back on return.
    const TextRange around = _flow.surroundingsOf(index);
    const std::string_view nearby = std::string_view(text()).substr(around.location, around.length);
    const std::size_t offset = index - around.location;
    if (byWord)
        return around.location + wordEdge(nearby, offset, forward);
    return around.location +
           (forward ? nextGraphemeBoundary(nearby, offset) : previousGraphemeBoundary(nearby, offset));
}

bool TextEditor::_isRightToLeftAtCaret() const
{
    const TextRange around = _flow.surroundingsOf(_caret);
    const std::string_view nearby = std::string_view(text()).substr(around.location, around.length);
    // The caret's own paragraph decides. In "ab\ncd" with the caret at 4, the last line end before
    // it is at 2, so "cd" is judged.
    const std::size_t lineEnd = nearby.substr(0, _caret - around.location).rfind('\n');
    const std::string_view rest = nearby.substr(lineEnd == std::string_view::npos ? 0 : lineEnd + 1);
    return isRightToLeftText(rest.substr(0, rest.find('\n')));
}

void TextEditor::_moveSideways(const KeyEvent& event)
{
    // In right-to-left text, Right leads towards the start. Without Shift, a selection collapses
    // to its edge on that side instead of stepping.
    const bool forward = (event.key == Key::Right) != _isRightToLeftAtCaret();
    if (_anchor != _caret && !event.shift)
        _moveTo(forward ? selectedRange().end() : selectedRange().location, false);
    else
        _moveTo(_step(_caret, forward, event.control), event.shift);
}

void TextEditor::_moveByLines(float lines, bool extends)
{
    const Rect caret = _flow.caretRect(_caret);
    // A caret at y 40 that is 20 high aims at 70 for one line down and at 30 for one up.
    const Point target{_preferredX.value_or(caret.x), caret.midY() + lines * caret.height};
    if (target.y < 0)
        _moveTo(0, extends);
    else if (target.y > textSize().height)
        _moveTo(text().size(), extends);
    else
        _moveTo(_flow.indexAtPoint(target), extends);
    // Stored after the move, so that repeated line steps keep their column across shorter lines.
    _preferredX = target.x;
}

void TextEditor::_moveToEdge(const KeyEvent& event)
{
    const bool forward = event.key == Key::End;
    if (event.control || !style().wraps) {
        _moveTo(forward ? text().size() : 0, event.shift);
        return;
    }
    const float x = forward != _isRightToLeftAtCaret() ? kFarAway : -kFarAway;
    _moveTo(_flow.indexAtPoint({x, _flow.caretRect(_caret).midY()}), event.shift);
}

void TextEditor::_moveTo(std::size_t index, bool extends)
{
    _select(extends ? _anchor : index, index);
    _revealCaret();
}

void TextEditor::_delete(bool forward, bool byWord)
{
    const std::size_t other = _anchor != _caret ? _anchor : _step(_caret, forward, byWord);
    // `start` and `end` are references, one of them to `_caret`; the range is worked out before
    // `replace` runs.
    const auto [start, end] = std::minmax(other, _caret);
    replace({start, end - start}, {});
}

void TextEditor::_copy()
{
    if (const TextRange range = selectedRange(); range.length > 0)
        Application::shared().setClipboardText(text().substr(range.location, range.length));
}

void TextEditor::_cut()
{
    _copy();
    replace(selectedRange(), {});
}

void TextEditor::_paste()
{
    if (const std::string pasted = Application::shared().clipboardText(); !pasted.empty())
        insertText(pasted);
}

} // namespace toolkit
