#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/controls/text/TextEditorHost.h"
#include "platform/toolkit/controls/text/TextFlow.h"
#include "platform/toolkit/input/GestureRecognizer.h"
#include "platform/toolkit/views/View.h"

namespace toolkit {

class EditMenu;
class SelectionHandle;

/// The inside of a text field or a text view: it draws the text, keeps the selection, and edits by key and by finger.
class TextEditor final : public View, public GestureRecognizerDelegate {
public:
    /// `control` and `host` are the same object, which is not kept alive.
    TextEditor(View& control, TextEditorHost& host, bool wraps);
    ~TextEditor() override;

    const std::string& text() const { return _flow.text(); }
    AttributedText attributedText() const { return _flow.attributedText(); }
    /// The same text again leaves the selection and a composition alone.
    void setText(const AttributedText& text);

    TextRange selectedRange() const;
    /// The ends are moved into the text, and out of the middle of a character.
    void setSelectedRange(TextRange range);

    const TextFlow::Style& style() const { return _flow.style(); }
    void setFont(const Font& font);
    void setAlignment(TextAlignment alignment);
    void setDetectedTypes(std::optional<DetectedDataType> types);
    const Color& textColor() const { return _textColor; }
    void setTextColor(const Color& color);

    bool isEditable() const { return _editable; }
    void setEditable(bool editable) { _editable = editable; }
    /// The control has taken the focus or lost it. Losing it accepts a composition as it stands.
    void setFocused(bool focused);

    /// Where the text begins in this view, and the width in which it wraps.
    Point textOrigin() const { return _textOrigin; }
    void setTextOrigin(Point origin);
    void setWrapWidth(float width);
    Size textSize() const { return _flow.size(); }
    Size textSizeForWidth(float width, float heightLimit) const { return _flow.sizeForWidth(width, heightLimit); }
    /// Readies a long text for showing a rectangle, and answers how far down that has moved the text in it.
    float prepareToShow(const Rect& rect);
    /// Of the end of the selection that moves.
    Rect caretRect() { return _caretRectAt(_caret); }

    void insertText(std::string_view text);
    void setMarkedText(std::string_view text, std::size_t caretOffset);
    /// An edit by the person. Answers whether it was allowed.
    bool replace(TextRange range, const std::string& replacement);
    bool keyPressed(const KeyEvent& event) override;

    void layoutSubviews() override;
    void didMoveToWindow() override;
    void tintColorDidChange() override;
    bool gestureRecognizerShouldBegin(const Ref<GestureRecognizer>& recognizer) override;
    bool gestureRecognizerShouldReceiveTouch(const Ref<GestureRecognizer>& recognizer,
                                             const Ref<Touch>& touch) override;

private:
    void drawRect(Context& context, const Rect& rect) override;

    void _restyle(const std::function<void(TextFlow::Style&)>& change);
    void _layoutDidChange();
    bool _edit(TextRange range, const std::string& replacement, std::optional<std::size_t> compositionCaret);
    TextRange _rangeToTypeOver() const;
    std::string _sanitized(std::string_view text) const;
    void _select(std::size_t anchor, std::size_t caret);
    void _revealCaret();
    Rect _caretRectAt(std::size_t index);
    std::size_t _indexAt(Point point) { return _flow.indexAtPoint(point - _textOrigin); }
    std::string _linkAt(Point point);
    void _restartBlinking();

    // Keys and the clipboard
    std::size_t _step(std::size_t index, bool forward, bool byWord) const;
    bool _isRightToLeftAtCaret() const;
    void _moveSideways(const KeyEvent& event);
    void _moveByLines(float lines, bool extends);
    void _moveToEdge(const KeyEvent& event);
    void _moveTo(std::size_t index, bool extends);
    void _delete(bool forward, bool byWord);
    void _copy();
    void _cut();
    void _paste();

    // Fingers
    void _addGestures();
    bool _takeFocus();
    void _tapped();
    void _held(const Ref<GestureRecognizer>& recognizer);
    void _handleDragged(const Ref<GestureRecognizer>& recognizer);
    void _selectWordAt(std::size_t index);
    void _showMenu();
    void _hideMenu();

    Weak<View> _control;
    /// Valid while `_control` is.
    TextEditorHost& _host;
    TextFlow _flow;
    /// Counts the changes of the text.
    std::uint64_t _revision = 0;
    Color _textColor = Color::defaultText();
    Point _textOrigin;
    bool _editable = true;
    bool _focused = false;

    std::size_t _anchor = 0;
    std::size_t _caret = 0;
    /// Where the caret would like to be while it goes up and down through shorter lines.
    std::optional<float> _preferredX;

    Ref<View> _caretView;
    Ref<SelectionHandle> _startHandle;
    Ref<SelectionHandle> _finishHandle;
    Ref<EditMenu> _menu;
    Subscription _blinking;
    int _blinksLeft = 0;
    Subscription _refresh;

    int _tapCount = 0;
    bool _holdMovesSelection = false;
    /// From the finger to the middle of the caret that it drags.
    Point _grabOffset;
    Point _touchDown;
};

} // namespace toolkit
