/*
 * Puts a TextEditor inside a ScrollView: text, selection, font and key input are forwarded to the
 * editor, while this class keeps the margins, the content size and the scroll position. The editor
 * calls back through the private TextEditorHost overrides, which ask the delegate before a
 * replacement, announce a change and place the text again. Placement sets the wrap width before
 * measuring, because the measured height sizes both the editor and the scrollable content. Focus
 * changes reach the scroll view first, then the editor, and the delegate last.
 */
#include "platform/toolkit/controls/TextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/controls/text/Links.h"
#include "platform/toolkit/controls/text/TextEditor.h"

#include <algorithm>

namespace toolkit {

namespace {

/// A view that has yet to get its size would set a letter on each line.
constexpr float kNarrowestWrapWidth = 20;
constexpr float kTallestViewport = 4096;

float limitOrUnlimited(float limit)
{
    return limit > 0 ? limit : kUnlimited;
}

// Starts from an empty optional, so that None gives no value at all rather than a set without
// members.
std::optional<DetectedDataType> detectedTypes(DataDetectorTypes types)
{
    std::optional<DetectedDataType> detected;
    for (const auto& [wanted, type] : {std::pair(DataDetectorTypes::PhoneNumber, DetectedDataType::PhoneNumber),
                                       std::pair(DataDetectorTypes::Link, DetectedDataType::Link),
                                       std::pair(DataDetectorTypes::Address, DetectedDataType::Address)}) {
        // Adding a bit that is already there changes nothing: with types 5, 5 | 1 and 5 | 4 stay
        // 5, but 5 | 2 is 7, so links are left out.
        if ((types | wanted) == types)
            detected = detected.value_or(type) | type;
    }
    return detected;
}

} // namespace

TextView::TextView(const Rect& frame)
    : ScrollView(frame), _editor(make<TextEditor>(*this, static_cast<TextEditorHost&>(*this), true))
{
    setScrollsToTop(false);
    setShowsHorizontalScrollIndicator(false);
    setClipsToBounds(true);
    addSubview(_editor);
    _placeText();
}

const std::string& TextView::text() const
{
    return _editor->text();
}

void TextView::setText(std::string_view text)
{
    _editor->setText(AttributedText(text));
}

AttributedText TextView::attributedText() const
{
    return _editor->attributedText();
}

void TextView::setAttributedText(const AttributedText& text)
{
    _editor->setText(text);
}

TextRange TextView::selectedRange() const
{
    return _editor->selectedRange();
}

void TextView::setSelectedRange(TextRange range)
{
    _editor->setSelectedRange(range);
}

Font TextView::font() const
{
    return _editor->style().font;
}

void TextView::setFont(const Font& font)
{
    _editor->setFont(font);
}

Color TextView::textColor() const
{
    return _editor->textColor();
}

void TextView::setTextColor(const Color& color)
{
    _editor->setTextColor(color);
}

TextAlignment TextView::textAlignment() const
{
    return _editor->style().alignment;
}

void TextView::setTextAlignment(TextAlignment alignment)
{
    _editor->setAlignment(alignment);
}

void TextView::setTextMargins(const EdgeInsets& margins)
{
    _textMargins = margins;
    editorNeedsLayout();
}

Rect TextView::visibleTextRect() const
{
    return bounds().insetBy({.bottom = _textMargins.bottom});
}

bool TextView::isEditable() const
{
    return _editor->isEditable();
}

void TextView::setEditable(bool editable)
{
    if (editable == isEditable())
        return;
    // Has to come before the switch: resigning reads isEditable to decide whether the delegate
    // hears that editing ended, so it must still see the old value.
    resignFirstResponder();
    _editor->setEditable(editable);
    _updateDetection();
}

void TextView::setDataDetectorTypes(DataDetectorTypes types)
{
    _detectorTypes = types;
    _updateDetection();
}

// The chosen types stay in _detectorTypes while the view is editable, and so take effect again
// once it becomes read-only.
void TextView::_updateDetection()
{
    _editor->setDetectedTypes(isEditable() ? std::nullopt : detectedTypes(_detectorTypes));
}

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    // The delegate may drop the last other reference to the view, so this one keeps it alive until
    // the method returns.
    const Ref<TextView> self(this);
    if (!ScrollView::becomeFirstResponder())
        return false;
    _editor->setFocused(true);
    // A read-only view can take the focus too, but nothing is being edited then, so the delegate
    // is not told.
    if (const auto listener = delegate(); listener && isEditable())
        listener->textViewDidBeginEditing(self);
    return true;
}

bool TextView::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    const Ref<TextView> self(this);
    ScrollView::resignFirstResponder();
    _editor->setFocused(false);
    if (const auto listener = delegate(); listener && isEditable())
        listener->textViewDidEndEditing(self);
    return true;
}

bool TextView::keyPressed(const KeyEvent& event)
{
    const Ref<TextView> self(this);
    return _editor->keyPressed(event) || ScrollView::keyPressed(event);
}

void TextView::insertText(std::string_view text)
{
    _editor->insertText(text);
}

void TextView::setMarkedText(std::string_view text, std::size_t caretOffset)
{
    _editor->setMarkedText(text, caretOffset);
}

Rect TextView::caretRect() const
{
    return _editor->caretRect();
}

// With the default margins a width of 320 leaves 310 to wrap in; a width of 20 would leave 10,
// which is too narrow, so the text is not wrapped.
float TextView::_wrapWidthFor(float width) const
{
    const float inside = width - _textMargins.left - _textMargins.right;
    return inside >= kNarrowestWrapWidth ? inside : kUnlimited;
}

Size TextView::sizeThatFits(Size size) const
{
    const Size limit{limitOrUnlimited(size.width), limitOrUnlimited(size.height)};
    const Size text = _editor->textSizeForWidth(_wrapWidthFor(limit.width), limit.height);
    // For text 40 points high the default margins make 56; an offered height of 50 cuts that to
    // 50.
    return {std::min(text.width + _textMargins.left + _textMargins.right, limit.width),
            std::min(text.height + _textMargins.top + _textMargins.bottom, limit.height)};
}

void TextView::sizeToFit()
{
    // A present width of 0 counts as no limit, so a view without a size is measured unwrapped.
    setFrameSize(sizeThatFits({bounds().width, kUnlimited}));
}

void TextView::layoutSubviews()
{
    _editor->setWrapWidth(_wrapWidthFor(bounds().width));
    // A view that is as high as all of its text is scrolled by its parent, and most of it will never be seen.
    const bool scrollsItself = isScrollEnabled() && bounds().height <= kTallestViewport;
    const float shift = scrollsItself ? _editor->prepareToShow(bounds()) : 0;
    // Taken before _placeText changes the content size, so that the shift is added to the position
    // the text was prepared for: 500 with a shift of 12 becomes 512, then is clamped.
    const Point offset = contentOffset();
    _placeText();
    if (!isScrollEnabled())
        setContentOffset(minimumContentOffset());
    else if (shift != 0)
        setContentOffset(clampedContentOffset({offset.x, offset.y + shift}));
}

void TextView::_placeText()
{
    _editor->setTextOrigin({_textMargins.left, _textMargins.top});
    _editor->setWrapWidth(_wrapWidthFor(bounds().width));
    const Size content{bounds().width, _editor->textSize().height + _textMargins.top + _textMargins.bottom};
    // A tap anywhere under the text puts the caret on the last line.
    _editor->setFrame({0, 0, content.width, std::max(content.height, bounds().height)});
    // Each layout pass comes through here, so an unchanged size is not set again.
    if (content != contentSize())
        setContentSize(content);
}

bool TextView::editorShouldReplace(TextRange range, const std::string& replacement)
{
    const auto listener = delegate();
    return !listener || listener->textViewShouldChangeTextInRangeReplacementText(this, range, replacement);
}

void TextView::editorTextDidChange()
{
    NotificationCenter::defaultCenter().post(TextViewTextDidChangeNotification, this);
    // Looked up after the post, so a delegate that an observer has just set is the one that hears.
    if (const auto listener = delegate())
        listener->textViewDidChange(this);
}

void TextView::editorNeedsLayout()
{
    _placeText();
    setNeedsLayout();
}

void TextView::editorRevealCaret()
{
    // Finding the caret in a long text may replace estimated heights, and so may showing what is around it.
    _editor->prepareToShow(caretRect());
    _placeText();
    // The caret is asked for again because its place may have moved above. The negative insets
    // enlarge it by the margins: a caret from 8 to 28 becomes 0 to 36, which brings the margin
    // into view with the first or last line.
    _editor->revealRect(caretRect().insetBy({.top = -_textMargins.top, .bottom = -_textMargins.bottom}), false);
}

// A tapped link that cannot be opened is treated like a held one and gets the sheet. The result is
// false when neither happened.
bool TextView::editorDidTouchLink(const std::string& link, bool held)
{
    if (!held && openLink(link))
        return true;
    if (_showsLinkSheets)
        showLinkSheet(link, this);
    return _showsLinkSheets;
}

} // namespace toolkit
