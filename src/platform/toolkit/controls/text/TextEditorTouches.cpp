/*
 * Handles taps, holds and handle drags on the editor, and shows the edit menu. Each touch first
 * passes `gestureRecognizerShouldReceiveTouch`, which stores its tap count and position; the later
 * handlers rely on both. Taps and holds offer a link to the host before they touch the selection.
 * What remains sets `_anchor` and `_caret` through `_select` or `_moveTo`, takes the focus and may
 * end in `_showMenu`, which builds its commands from the selection at that moment.
 */
#include "platform/foundation/Bundle.h"
#include "platform/toolkit/controls/text/EditMenu.h"
#include "platform/toolkit/controls/text/SelectionHandle.h"
#include "platform/toolkit/controls/text/TextEditor.h"
#include "platform/toolkit/input/LongPressGestureRecognizer.h"
#include "platform/toolkit/input/PanGestureRecognizer.h"
#include "platform/toolkit/input/TapGestureRecognizer.h"
#include "platform/toolkit/views/Application.h"

#include <algorithm>

namespace toolkit {

void TextEditor::_addGestures()
{
    const auto add = [this](View& view, const Ref<GestureRecognizer>& recognizer) {
        recognizer->setDelegate(this);
        view.addGestureRecognizer(recognizer);
    };
    add(*this, make<TapGestureRecognizer>(weakly(this, &TextEditor::_tapped)));
    add(*this, make<LongPressGestureRecognizer>(weakly(this, &TextEditor::_held)));
    for (const auto& handle : {_startHandle, _finishHandle})
        add(*handle, make<PanGestureRecognizer>(weakly(this, &TextEditor::_handleDragged)));
}

bool TextEditor::gestureRecognizerShouldReceiveTouch(const Ref<GestureRecognizer>&, const Ref<Touch>& touch)
{
    // Recorded in the editor's coordinates, even for a touch on a handle, so `_handleDragged` can
    // compare it with the caret.
    _tapCount = touch->tapCount();
    _touchDown = touch->locationInView(this);
    return true;
}

bool TextEditor::gestureRecognizerShouldBegin(const Ref<GestureRecognizer>& recognizer)
{
    // Only taps on the editor itself can be refused: read-only text without focus takes them on
    // links alone.
    if (recognizer->view() != this || !as<TapGestureRecognizer>(recognizer))
        return true;
    return _editable || _focused || !_linkAt(_touchDown).empty();
}

std::string TextEditor::_linkAt(Point point)
{
    // Editable text reports no links, so a tap there places the caret.
    return _editable ? std::string() : _flow.linkAtPoint(point - _textOrigin);
}

bool TextEditor::_takeFocus()
{
    const auto control = _control.lock();
    // `_focused` is read last, since becoming first responder may be what sets it.
    return control && control->becomeFirstResponder() && _focused;
}

void TextEditor::_tapped()
{
    const auto control = _control.lock();
    if (!control)
        return;
    if (const std::string link = _linkAt(_touchDown); !link.empty() && _host.editorDidTouchLink(link, false))
        return;
    if (!_editable && _tapCount == 1) {
        control->resignFirstResponder();
        return;
    }

    // Taking the focus scrolls to the caret, so the caret moves first.
    const std::size_t index = _indexAt(_touchDown);
    const TextRange before = selectedRange();
    // Both ends count: with 3 to 7 selected, a tap at 7 keeps the selection and opens the menu.
    // `_focused` is read before the focus is taken, so the single tap that brings the focus opens
    // none.
    const bool asksForMenu = _focused && index >= before.location && index <= before.end();
    _flow.endComposition();
    if (_tapCount > 1)
        _selectWordAt(index);
    else if (!asksForMenu)
        _select(index, index);
    if (_takeFocus() && (asksForMenu || _tapCount > 1))
        _showMenu();
    setNeedsDisplay();
}

void TextEditor::_held(const Ref<GestureRecognizer>& recognizer)
{
    const auto control = _control.lock();
    if (!control)
        return;
    const Point point = recognizer->locationInView(this);

    if (recognizer->state() == GestureState::Began) {
        const std::string link = _linkAt(point);
        // Decided once when the hold begins. If the host deals with the link, or the focus is
        // refused below, the later states of this hold do nothing.
        _holdMovesSelection = link.empty() || !_host.editorDidTouchLink(link, true);
        if (!_holdMovesSelection)
            return;
        _flow.endComposition();
        const std::size_t index = _indexAt(point);
        if (_editable)
            _select(index, index);
        else
            _selectWordAt(index);
        _holdMovesSelection = _takeFocus();
    } else if (_holdMovesSelection && recognizer->state() == GestureState::Changed) {
        // A finger that only trembles keeps the word that it has selected.
        const std::size_t index = _indexAt(point);
        // Editable text lets the caret follow the finger. Read-only text extends from the start of
        // the held word: with 10 to 14 selected, moving to 20 selects 10 to 20.
        if (_editable || index != _indexAt(_touchDown))
            _moveTo(index, !_editable);
    } else if (_holdMovesSelection && recognizer->state() == GestureState::Ended) {
        _showMenu();
    }
}

void TextEditor::_handleDragged(const Ref<GestureRecognizer>& recognizer)
{
    if (recognizer->state() == GestureState::Began) {
        // The dragged end becomes the caret and the other end the anchor, whichever way round they
        // were before.
        const TextRange range = selectedRange();
        if (recognizer->view() == _startHandle)
            _select(range.end(), range.location);
        else
            _select(range.location, range.end());
        // Keeps the finger's distance from the caret. With the caret's centre at (100, 50) and the
        // touch at (104, 70), the offset is (-4, -20), so a finger at (144, 70) aims at (140, 50).
        _grabOffset = caretRect().center() - _touchDown;
    }
    // The ends may pass each other, but a selection that vanished would take the handle from under the finger.
    if (const std::size_t index = _indexAt(recognizer->locationInView(this) + _grabOffset); index != _anchor)
        _moveTo(index, true);
    if (recognizer->state() == GestureState::Ended)
        _showMenu();
}

void TextEditor::_selectWordAt(std::size_t index)
{
    const TextRange around = _flow.surroundingsOf(index);
    const std::string_view nearby = std::string_view(text()).substr(around.location, around.length);
    const std::size_t offset = index - around.location;

    // At the end of a word, that word is meant rather than the space after it.
    TextRange word = wordRangeAt(nearby, offset);
    // In "one two", offset 3 finds the space, so the search starts again from the character before
    // it and selects "one".
    if (offset == nearby.size() || trimmed(nearby.substr(word.location, word.length)).empty())
        word = wordRangeAt(nearby, previousGraphemeBoundary(nearby, offset));
    _select(around.location + word.location, around.location + word.end());
}

void TextEditor::_showMenu()
{
    _hideMenu();
    std::vector<EditMenu::Command> commands;
    const auto offer = [&](bool applies, std::string_view key, auto perform) {
        if (applies)
            commands.push_back({localized(key, "Toolkit"), weakly(this, perform)});
    };
    const TextRange selection = selectedRange();
    const bool hasSelection = selection.length > 0;
    offer(hasSelection && _editable, "CUT", &TextEditor::_cut);
    offer(hasSelection, "COPY", &TextEditor::_copy);
    // After either selecting command the menu is built anew, since other commands now apply.
    offer(!hasSelection && !text().empty(), "SELECT", [this] {
        _selectWordAt(_caret);
        _showMenu();
    });
    offer(selection.length < text().size(), "SELECT_ALL", [this] {
        _select(0, text().size());
        _showMenu();
    });
    offer(_editable && !Application::shared().clipboardText().empty(), "PASTE", &TextEditor::_paste);
    if (!_focused || commands.empty())
        return;

    // The menu goes beside the visible part of the selection's two ends, or beside the whole
    // editor when they are scrolled out of sight.
    const Rect ends = _caretRectAt(_anchor).unionWith(caretRect());
    _menu = make<EditMenu>(commands);
    _menu->showBeside(ends.intersects(bounds()) ? ends.intersection(bounds()) : bounds(), this);
}

void TextEditor::_hideMenu()
{
    // `_menu` is cleared before the view is removed, so a call that came back here meanwhile would
    // find nothing to remove.
    if (const auto menu = std::exchange(_menu, nullptr))
        menu->removeFromSuperview();
}

} // namespace toolkit
