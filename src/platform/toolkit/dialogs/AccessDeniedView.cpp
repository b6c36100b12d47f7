/*
 * Shows a centred column of padlock, title and message, and fits it to whatever size the view
 * gets. The constructor builds the three subviews and puts in the standard message, the setters
 * pass text on to the labels, and layoutSubviews measures those texts anew on each pass. The
 * padlock is the part that yields when room is short.
 */
#include "platform/toolkit/dialogs/AccessDeniedView.h"

#include "platform/foundation/Bundle.h"
#include "platform/toolkit/controls/ImageView.h"
#include "platform/toolkit/controls/Label.h"
#include "platform/toolkit/views/Pixels.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr float kMargin = 24;
constexpr float kLargestTextWidth = 360;
constexpr float kPadlockGap = 24;
constexpr float kTextGap = 8;

Ref<Label> makeLabel(const Font& font, const Color& color)
{
    const auto label = make<Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    // Zero lines means no limit, so long texts wrap and the height measured in layoutSubviews can
    // grow.
    label->setNumberOfLines(0);
    return label;
}

} // namespace

AccessDeniedView::AccessDeniedView(Rect frame)
    : View(frame),
      _padlock(make<ImageView>(Image::named("access-denied"))),
      _titleLabel(makeLabel(Font::preferred(TextStyle::Headline), Color::informationalText())),
      _messageLabel(makeLabel(Font::preferred(TextStyle::Subheadline), Color::informationalText()))
{
    setBackgroundColor(Color::groupedBackground());
    addSubview(_padlock);
    addSubview(_titleLabel);
    addSubview(_messageLabel);
    setMessage({});
}

std::string AccessDeniedView::title() const
{
    return _titleLabel->text();
}

void AccessDeniedView::setTitle(const std::string& title)
{
    _titleLabel->setText(title);
}

std::string AccessDeniedView::message() const
{
    return _messageLabel->text();
}

void AccessDeniedView::setMessage(const std::string& message)
{
    _messageLabel->setText(message.empty() ? localized("ACCESS_DENIED_MESSAGE", "Toolkit") : message);
}

void AccessDeniedView::layoutSubviews()
{
    const Rect room = bounds().insetBy(kMargin, kMargin);
    const float width = std::min(room.width, kLargestTextWidth);
    const float title = _titleLabel->sizeThatFits({width, 0}).height;
    const float message = _messageLabel->sizeThatFits({width, 0}).height;
    const float texts = title + kTextGap + message;

    const Size padlock = _padlock->image()->size();
    // Example: a padlock 80 high and texts of 100 need 80 + 24 + 100 = 204. In a room of 200 the
    // padlock is hidden and the texts alone are centred; in one of 300 it shows.
    _padlock->setHidden(padlock.height + kPadlockGap + texts > room.height);
    const float above = _padlock->isHidden() ? 0 : padlock.height + kPadlockGap;
    const float top = roundToPixel(room.midY() - (above + texts) / 2);
    const float x = roundToPixel(room.midX() - width / 2);
    _padlock->setFrameOrigin({roundToPixel(room.midX() - padlock.width / 2), top});
    _titleLabel->setFrame({x, top + above, width, title});
    _messageLabel->setFrame({x, top + above + title + kTextGap, width, message});
}

} // namespace toolkit
