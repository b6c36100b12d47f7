/*
 * Turns the state of an occurrence into styled text with an optional icon, and paints both into
 * one picture for the layer. Setters that affect the picture end in _textDidChange, which drops
 * the cached text and one-line width and asks for a redraw; displayLayer then fetches the text
 * through attributedContentString, which has _buildText make it anew for the current size. Colours
 * are baked into that cached text, so a change that alters a colour has to drop it too. _icon and
 * _iconOffset depend on the same flags and must be kept in step, since one places the icon and the
 * other says where the text begins.
 */
#include "vesprane/timeline/boxes/ZvDayOccurrenceContentView.h"

#include "platform/foundation/Environment.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/cells/ZvLazyDrawingLayer.h"
#include "vesprane/core/colors/ColorArithmetic.h"
#include "vesprane/core/colors/ColorDots.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/colors/StatusImages.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr float kPrimaryKerning = -0.03f;
constexpr float kSecondaryKerning = -0.05f;
constexpr float kMinimumLineHeight = 14;
constexpr float kAllDayHeight = 19;
// Not even an ellipsis would show in less, and on a crowded day most boxes are that narrow.
constexpr float kNarrowestText = 4;
constexpr float kNarrowestWrappedText = 36;

// Only the face comes from the preferred style; the size is pinned to 11.
Font secondaryFont()
{
    return Font::preferred(TextStyle::Caption2).withSize(11);
}

} // namespace

Color defaultOccurrenceColor()
{
    return Color::hex(0x0E61B9);
}

ZvDayOccurrenceContentView::ZvDayOccurrenceContentView(const Rect& frame) : View(frame, make<ZvLazyDrawingLayer>())
{
    setOpaque(false);
    setUserInteractionEnabled(false);
    // The picture is only as large as the text, however tall the box.
    setContentMode(ContentMode::TopLeft);
}

ZvDayOccurrenceContentView::ZvDayOccurrenceContentView(const Ref<ZvDayOccurrenceContentView>& other)
    : ZvDayOccurrenceContentView(other->frame())
{
    // The fields are written directly rather than through the setters: the new view has no cached
    // text yet that would need dropping.
    _title = other->_title;
    _location = other->_location;
    _allDay = other->_allDay;
    _birthday = other->_birthday;
    _facebook = other->_facebook;
    _color = other->_color;
    _usesSmallText = other->_usesSmallText;
    _cancelled = other->_cancelled;
    _tentative = other->_tentative;
    _declined = other->_declined;
    _needsReply = other->_needsReply;
    _allDayDrawingStyle = other->_allDayDrawingStyle;
}

// The first match wins: an override, then selection, then declined or cancelled, then a pending
// reply, then the calendar's colour. A selected box that is also declined is therefore white, not
// the declined colour.
Color ZvDayOccurrenceContentView::titleTextColor() const
{
    if (_titleTextColor)
        return *_titleTextColor;
    if (_selected)
        return Color::white();
    if (_declined || _cancelled)
        return declinedEventTextColor();
    if (_needsReply)
        return CalendarInvitationTitleColor();
    return _color ? CalendarForegroundColorForColor(*_color) : defaultOccurrenceColor();
}

Color ZvDayOccurrenceContentView::secondaryTextColor() const
{
    // Here selection beats the override, the reverse of the title's order. With no override the
    // location takes the title's colour, including an override set for the title.
    return _selected ? Color::white() : _secondaryTextColor.value_or(titleTextColor());
}

Color ZvDayOccurrenceContentView::statusTextColor() const
{
    return _selected ? Color::white() : Color::gray(0.57f);
}

Color ZvDayOccurrenceContentView::strikethroughColor() const
{
    const bool isOnDark = _selected || _occurrenceBackgroundStyle == OccurrenceBackgroundStyle::Dark;
    return isOnDark ? Color::gray(1, 0.75f) : Color::gray(0, 0.25f);
}

void ZvDayOccurrenceContentView::setTextBackgroundColor(const std::optional<Color>& color)
{
    // No redraw is asked for, because this view does not paint the colour itself.
    _textBackgroundColor = color == Color::clear() ? std::nullopt : color;
}

// Built on first use and kept until the text, a colour or the size changes. The returned reference
// points into that cache, so don't hold it across a setter or a resize.
const AttributedText& ZvDayOccurrenceContentView::attributedContentString() const
{
    if (!_attributedContentString)
        _attributedContentString = _buildText(bounds().size());
    return *_attributedContentString;
}

// Building without a room keeps status, title and location on one line, so the result does not
// depend on the view's size and survives a resize. The icon's offset is included.
float ZvDayOccurrenceContentView::textNaturalWidth() const
{
    if (!_naturalWidth) {
        TextOptions options = _textOptions();
        options.maximumLines = 1;
        _naturalWidth = _iconOffset() + TextLayout(_buildText(std::nullopt), options).size().width;
    }
    return *_naturalWidth;
}

// Counts one title line and, if there is a location, one line below it. The status word adds
// nothing, and wrapping is not considered.
float ZvDayOccurrenceContentView::minimumNaturalHeightAllText() const
{
    return minimumNaturalHeightForPrimaryText() + (_location.empty() ? 0 : secondaryFont().lineHeight());
}

Size ZvDayOccurrenceContentView::sizeThatFits(Size size) const
{
    if (_allDayDrawingStyle)
        return {size.width, kAllDayHeight};
    return {size.width, TextLayout(_buildText(size), _textOptions(), size).size().height};
}

// Paints only as much as the text and icon need. In a room of 100 by 40, with the text starting at
// 13 and measuring 50 by 28, the picture is 64 by 29, provided the icon ends above 29.
void ZvDayOccurrenceContentView::displayLayer(Layer& layer)
{
    const Size room = bounds().size();
    // Contents are cleared rather than left alone, otherwise the previous picture would stay on a
    // box that has become hidden or too narrow.
    if (layer.isHidden() || _hideText || room.width < kNarrowestText || room.isEmpty()) {
        layer.setContents(nullptr);
        return;
    }

    const Icon icon = _icon();
    const float offset = _iconOffset();
    // When the icon leaves less than the narrowest text, an empty layout is used and the icon is
    // drawn alone: a width of 16 less an offset of 13 leaves 3.
    const TextLayout text = room.width - offset < kNarrowestText ? TextLayout()
                                                                 : TextLayout(attributedContentString(), _textOptions(),
                                                                              {room.width - offset, room.height});
    const float iconBottom = icon.image ? icon.origin.y + icon.image->size().height : 0;
    // Glyphs may lean a little out of their line.
    const Size size{std::min(room.width, offset + text.size().width + 1),
                    std::min(room.height, std::max(text.size().height + 1, iconBottom))};
    layer.setContents(Image::createByDrawing(size, [&](Context& context) {
        context.drawImage(icon.image, icon.origin);
        text.draw(context, {offset, 0});
    }));
}

std::string ZvDayOccurrenceContentView::visibleText() const
{
    std::string lines;
    // Same order as in the drawn text. Empty parts are skipped, so no blank lines arise, and
    // hidden text gives an empty string.
    for (const std::string& text : {_statusWord(), _title, _location}) {
        if (!_hideText && !text.empty())
            lines += lines.empty() ? text : "\n" + text;
    }
    return lines;
}

void ZvDayOccurrenceContentView::boundsDidChange(const Rect& oldBounds)
{
    // A mere move keeps the text. After a resize only the text with its line breaks is stale; the
    // one-line width still holds.
    if (oldBounds.size() == bounds().size())
        return;
    _attributedContentString.reset();
    setNeedsDisplay();
}

void ZvDayOccurrenceContentView::_textDidChange()
{
    _attributedContentString.reset();
    _naturalWidth.reset();
    setNeedsDisplay();
}

Font ZvDayOccurrenceContentView::_primaryFont() const
{
    // Small text makes no difference to the title's size on a tablet, only on a phone.
    if (isTablet())
        return Font::boldSystem(12);
    return Font::boldSystem(_usesSmallText ? 11 : 13);
}

std::string ZvDayOccurrenceContentView::_statusWord() const
{
    // An occurrence that is both declined and cancelled reads as declined.
    if (_declined)
        return localized("DECLINED_UPPERCASE", kInvitationsTable);
    return _cancelled ? localized("CANCELED_UPPERCASE", kInvitationsTable) : std::string();
}

// A title of one word is cut rather than broken, and so is one that would be broken every few letters.
TextOptions ZvDayOccurrenceContentView::_textOptions() const
{
    // These options also lay out the status and location, yet only the title is searched for a
    // space, so a one-word title turns wrapping off for them too.
    return {.font = _primaryFont(),
            .minimumLineHeight = kMinimumLineHeight,
            .hyphenates = true,
            .wraps = containsText(_title, " ") && bounds().width >= kNarrowestWrappedText};
}

TextAttributes ZvDayOccurrenceContentView::_attributes(const Font& font, const Color& color, float kerning) const
{
    // The location is struck through along with the title. The status word gets its attributes
    // separately in _buildText and stays unstruck.
    const bool isStruck = _cancelled || _declined;
    return {.font = font,
            .color = color,
            .kerning = kerning,
            .strikethrough = isStruck,
            .strikethroughColor = isStruck ? std::optional(strikethroughColor()) : std::nullopt};
}

// Without room to fill, everything goes on one line.
AttributedText ZvDayOccurrenceContentView::_buildText(const std::optional<Size>& room) const
{
    const Font font = _primaryFont();
    const TextAttributes titleAttributes = _attributes(font, titleTextColor(), kPrimaryKerning);
    const AttributedText title(_title, titleAttributes);
    const AttributedText status(_statusWord(), {.font = font, .color = statusTextColor(), .kerning = kPrimaryKerning});

    // Testing room first is what makes it valid for measure to dereference it. With neither status
    // nor location there is nothing to separate, and the measuring is skipped.
    const bool mayBreak = room && !_allDay && !(status.empty() && _location.empty());
    const auto measure = [&](const AttributedText& text) { return TextLayout(text, _textOptions(), *room).size(); };
    const Size titleSize = mayBreak ? measure(title) : Size{};

    AttributedText text = _invitationPrefix(titleAttributes);
    if (!status.empty()) {
        const Size statusSize = mayBreak ? measure(status) : Size{};
        // The status gets its own line only if the title would not fit beside it and a title line
        // still fits below. With a line height of 15, a status of 60 by 15 and a title 70 wide, a
        // room of 100 by 40 breaks (40 >= 30, 100 < 130); at a height of 25 a space is used.
        const bool breaks = mayBreak && room->height >= statusSize.height + font.lineHeight() &&
                            room->width < titleSize.width + statusSize.width;
        text.append(status).append(breaks ? "\n" : " ");
    }
    text.append(title);
    if (!_location.empty()) {
        // The location goes below when there is height for it, or when the title has already
        // wrapped: with a line height of 15, a two-line title measures 30, more than 22.5. In the
        // second case it starts a new line even if that falls outside the room.
        const bool breaks = mayBreak && (room->height >= titleSize.height + secondaryFont().lineHeight() ||
                                         titleSize.height > 1.5f * font.lineHeight());
        text.append((breaks ? " \n" : " ") + _location,
                    _attributes(secondaryFont(), secondaryTextColor(), kSecondaryKerning));
    }
    return text;
}

AttributedText ZvDayOccurrenceContentView::_invitationPrefix(const TextAttributes& titleAttributes) const
{
    AttributedText prefix;
    // hasIcon is false for a Facebook event awaiting a reply, so its mark is set here within the
    // text, after the dot, and not drawn a second time as an icon.
    if (_needsReply && !_cancelled) {
        prefix.appendImage(CalendarInvitationDot());
        if (_facebook)
            prefix.appendImage(FacebookImage()).append(" ", titleAttributes);
    }
    return prefix;
}

// A birthday takes precedence over Facebook. Outside the all-day style the positions are fixed; in
// it they depend on the image's height and the device.
ZvDayOccurrenceContentView::Icon ZvDayOccurrenceContentView::_icon() const
{
    if (!hasIcon())
        return {};
    if (!_allDayDrawingStyle)
        return {_birthday ? BirthdayImage() : FacebookImage(), {0, _usesSmallText ? 1.f : 3.f}};

    // The top edge lands at half the image's height plus the offset: an image 12 high with an
    // offset of -3.5 starts at 2.5, before rounding to the screen's pixels.
    const auto placed = [](const Ref<Image>& image, float x, float verticalOffset) {
        const float halfHeight = image ? image->size().height / 2 : 0;
        return Icon{image, CalRoundPointToScreenScale({x, verticalOffset + halfHeight})};
    };
    if (_birthday && isTablet())
        return _usesSmallText ? placed(BirthdayTavloWeekViewImage(), 0.5f, CalRoundToScreenScale(-5.5f))
                              : placed(BirthdayTavloDayViewImage(), 0, -3.5f);
    if (_birthday)
        return _usesSmallText ? placed(BirthdayPhoneSmallImage(), 1.5f, -2) : placed(BirthdayImage(), 0, -3.5f);
    if (isTablet())
        return _usesSmallText ? placed(FacebookTavloWeekViewImage(), 1, -6)
                              : placed(FacebookTavloDayViewImage(), 0, -3.5f);
    return placed(FacebookImage(), 0, _usesSmallText ? -4 : -3);
}

// Where the text begins, measured from the left edge. displayLayer takes it off the room for the
// text and textNaturalWidth adds it, so a new icon size needs a matching value here.
float ZvDayOccurrenceContentView::_iconOffset() const
{
    if (!hasIcon())
        return 0;
    if (!_usesSmallText)
        return 13;
    return isTablet() ? CalRoundToScreenScale(_birthday ? 15.5f : 16.5f) : 12;
}

} // namespace vesprane
