/*
 * A text view that shows a hint while it is empty and tells its delegate when the height of its
 * content changes. The hint is a label laid over the text; the setters for font, alignment and
 * background pass each value to both, so the two keep matching. Its visibility follows the
 * text-change notification and setText.
 */
#include "vesprane/reminders/ZvExpandingTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/toolkit/controls/Label.h"

#include <cmath>

namespace vesprane {

namespace {

/// Where the hint sits in from the start of a line, so that typed text begins under it.
constexpr float kPlaceholderIndent = 10;

} // namespace

ZvExpandingTextView::ZvExpandingTextView(const Rect& frame) : TextView(frame), _placeholder(make<Label>())
{
    _placeholder->setTextColor(Color::lightGray());
    _placeholder->setFont(font());
    _placeholder->setBackgroundColor(Color::clear());
    addSubview(_placeholder);
    setShowsVerticalScrollIndicator(false);
    // Any text view: the one that changed may be this one before it has a delegate.
    _textObservation = NotificationCenter::defaultCenter().addObserver(
        TextViewTextDidChangeNotification, weakly(this, &ZvExpandingTextView::_updatePlaceholder));
}

std::string ZvExpandingTextView::placeholder() const
{
    return _placeholder->text();
}

void ZvExpandingTextView::setPlaceholder(std::string_view placeholder)
{
    _placeholder->setText(placeholder);
}

void ZvExpandingTextView::setText(std::string_view text)
{
    TextView::setText(text);
    // Updated directly, so that the hint is right after text set by code without relying on a
    // notification.
    _updatePlaceholder();
}

void ZvExpandingTextView::setFont(const Font& font)
{
    TextView::setFont(font);
    _placeholder->setFont(font);
    // The hint's top offset depends on the font size, so a new font needs a new layout.
    setNeedsLayout();
}

void ZvExpandingTextView::setTextAlignment(TextAlignment alignment)
{
    TextView::setTextAlignment(alignment);
    _placeholder->setTextAlignment(alignment);
}

void ZvExpandingTextView::setBackgroundColor(const Color& color)
{
    TextView::setBackgroundColor(color);
    _placeholder->setBackgroundColor(color);
}

void ZvExpandingTextView::setContentSize(Size size)
{
    // Read before the base class stores the new size, or there would be nothing to compare with.
    const float previousHeight = contentSize().height;
    TextView::setContentSize(size);
    // A change of width alone is not reported.
    if (size.height == previousHeight)
        return;
    // A delegate that does not implement ZvExpandingTextViewDelegate is passed over.
    if (const auto listener = as<ZvExpandingTextViewDelegate>(delegate()))
        listener->textViewDidChangeContentHeight(this);
}

void ZvExpandingTextView::layoutSubviews()
{
    TextView::layoutSubviews();

    Rect frame = visibleTextRect();
    if (textAlignment() == TextAlignment::Left)
        frame.x += kPlaceholderIndent;
    // Left-aligned text was moved by the same amount, so its right edge stays in place; for other
    // alignments only the width shrinks.
    frame.width -= kPlaceholderIndent;
    // A 17 point font gives 8.5, rounded to 9: the top moves down by 9 and the height shrinks by
    // 9, which leaves the bottom edge where it was.
    const float half = std::round(font().pointSize * 0.5f);
    frame.y += half;
    frame.height -= half;
    _placeholder->setFrame(frame);
}

void ZvExpandingTextView::_updatePlaceholder()
{
    _placeholder->setHidden(hasText());
}

} // namespace vesprane
