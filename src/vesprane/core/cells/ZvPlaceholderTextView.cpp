/*
 * Shows a hint label inside a text view while the view has no text. Typed changes arrive through
 * the text-change notification and programmatic ones through the setText override; both end in
 * _updatePlaceholder, which puts the label in or takes it out. The label is made when a
 * placeholder is first set, so a view without one carries no extra subview.
 */
#include "vesprane/core/cells/ZvPlaceholderTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/controls/Label.h"
#include "vesprane/core/InterfaceState.h"

namespace vesprane {

namespace {

constexpr float kTopMargin = 7;
constexpr float kSideMargin = 9;

} // namespace

ZvPlaceholderTextView::ZvPlaceholderTextView(const Rect& frame) : TextView(frame)
{
    // Typed text appears exactly where the placeholder was.
    setTextMargins({kTopMargin, kSideMargin, kTopMargin, kSideMargin});
    // Right alignment goes with layoutSubviews, which measures the hint from the right edge in a
    // right-to-left interface.
    if (!CalInterfaceIsLeftToRight())
        TextView::setTextAlignment(TextAlignment::Right);
    _textObservation = NotificationCenter::defaultCenter().addObserver(
        TextViewTextDidChangeNotification, this, weakly(this, &ZvPlaceholderTextView::textChanged));
}

std::string ZvPlaceholderTextView::placeholder() const
{
    return _placeholder ? _placeholder->text() : std::string();
}

void ZvPlaceholderTextView::setPlaceholder(std::string_view placeholder)
{
    // The label must exist before the update, which does nothing without one.
    _placeholderLabel()->setText(placeholder);
    _updatePlaceholder();
}

void ZvPlaceholderTextView::setText(std::string_view text)
{
    TextView::setText(text);
    _updatePlaceholder();
}

void ZvPlaceholderTextView::layoutSubviews()
{
    TextView::layoutSubviews();
    if (!_placeholder)
        return;
    // In a right-to-left interface, a hint 60 wide in a view 200 wide starts at 200 - 9 - 60 =
    // 131.
    const Size size = _placeholder->intrinsicContentSize();
    const float x = CalInterfaceIsLeftToRight() ? kSideMargin : bounds().width - kSideMargin - size.width;
    _placeholder->setFrame({{x, kTopMargin}, size});
}

Ref<Label> ZvPlaceholderTextView::_placeholderLabel()
{
    if (!_placeholder) {
        _placeholder = make<Label>();
        _placeholder->setTextColor(Color::gray(0.7f));
    }
    return _placeholder;
}

void ZvPlaceholderTextView::_updatePlaceholder()
{
    if (!_placeholder)
        return;
    // _showingPlaceholder records whether the label is a subview, so further keystrokes in a
    // filled view neither remove nor insert it again.
    if (hasText() && _showingPlaceholder) {
        _placeholder->removeFromSuperview();
        _showingPlaceholder = false;
    } else if (!hasText() && !_showingPlaceholder) {
        insertSubviewAtIndex(_placeholder, 0);
        _showingPlaceholder = true;
    }
    setNeedsDisplay();
}

} // namespace vesprane
