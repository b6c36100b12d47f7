#include "vesprane/model/list/ZvEventOccurrenceListItem.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/tallix/Tallix.h"
#include "platform/toolkit/tables/TableAppearance.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/CalendarPalette.h"
#include "vesprane/core/colors/ColorDots.h"
#include "vesprane/core/colors/ImageOperations.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/colors/StatusImages.h"
#include "vesprane/core/dates/DateSymbols.h"
#include "vesprane/core/dates/LocaleProbes.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/core/dates/Today.h"

#include <cmath>
#include <unordered_map>

namespace vesprane {
namespace {

constexpr Font kTitleFont{18, FontWeight::Bold};
constexpr Font kLocationFont{14};
constexpr Font kTimeFont{14, FontWeight::Bold};
constexpr Font kAllDayFont{12, FontWeight::Bold};
constexpr Font kDesignatorFont{12};
constexpr Font kEndsFont{10, FontWeight::Bold};
constexpr float kOutlineCap = 7;
constexpr int kNoon = 12;

Color deemphasizedColor()
{
    return Color::gray(0.5);
}

float designatorGap()
{
    constexpr float kGap = 4;
    return CalSpaceBetweenDesignatorsAndHour() ? kGap : 0;
}

/// By the viewing zone's clock, as the designator beside it is.
std::string timeWithoutDesignator(Date date)
{
    return CalStringForTimeWithoutDesignator(Date(
        CalAbsoluteTimeGetAbsoluteTimeInTimeZone(date.absoluteTime(), CalCopyTimeZone(), TimeZone::defaultZone())));
}

struct ColumnWidths {
    float time;
    float timeWithDots;
    float hour;
};

ColumnWidths calculateWidths()
{
    constexpr float kTimeMargin = 9;
    constexpr float kNarrowestTime = 62;
    constexpr float kTimeMarginWithDots = 21.5;
    constexpr float kNarrowestTimeWithDots = 66;
    constexpr float kHourMargin = 4;

    const auto widthOf = [](const std::string& text, const Font& font) { return measureText(text, font).width; };
    DateComponents widest = CalTodayComponents();
    widest.hour = CalShow24Hours() ? 2 * kNoon : kNoon;
    float hour = widthOf(CalStringForHour(widest.hour), kTimeFont);
    float time = std::max(hour, widthOf(timeWithoutDesignator(CalCalendar().dateFromComponents(widest)), kTimeFont));

    if (!CalShow24Hours()) {
        const HourDesignators designators = CalGetHourDesignators();
        const float designator =
            std::max(widthOf(designators.am, kDesignatorFont), widthOf(designators.pm, kDesignatorFont)) +
            designatorGap();
        const float noon = widthOf(localized("NOON", kGeneralTable), kTimeFont);
        time = std::max(time + designator, noon);
        hour = std::max(hour + designator, noon);
    }

    const float allDay = widthOf(localized("ALL_DAY", kGeneralTable), kAllDayFont);
    time = std::max(time, allDay);
    if (!isTablet())
        hour = std::max(hour, allDay);
    return {std::max(time + kTimeMargin, kNarrowestTime), std::max(time + kTimeMarginWithDots, kNarrowestTimeWithDots),
            hour + kHourMargin};
}

/// What all rows share.
struct RowCaches {
    static RowCaches& shared() { return Environment::current().shared<RowCaches>(); }

    const ColumnWidths& widths()
    {
        if (!measuredWidths)
            measuredWidths = calculateWidths();
        return *measuredWidths;
    }

    std::optional<ColumnWidths> measuredWidths;
    std::unordered_map<Color, Ref<Image>> outlines;
    const Subscription localeObservation = NotificationCenter::defaultCenter().addObserver(
        CalLocaleChangedNotification, [](const Notification&) { ZvEventOccurrenceListItem::_invalidateWidths(); });
};

} // namespace

float ZvEventOccurrenceListItem::timeWidthIncludingDots(bool includingDots)
{
    const ColumnWidths& widths = RowCaches::shared().widths();
    return includingDots ? widths.timeWithDots : widths.time;
}

float ZvEventOccurrenceListItem::hourWidth()
{
    return RowCaches::shared().widths().hour;
}

void ZvEventOccurrenceListItem::_invalidateWidths()
{
    RowCaches::shared().measuredWidths.reset();
}

Ref<Image> ZvEventOccurrenceListItem::outlineImageWithColor(const std::optional<Color>& color)
{
    if (!color)
        return nullptr;
    Ref<Image>& outline = RowCaches::shared().outlines[*color];
    if (!outline)
        outline = CalPaintImageWithColor(Image::named("tentativeoutline"), color)->stretchable(kOutlineCap, 0);
    return outline;
}

ZvEventOccurrenceListItem::ZvEventOccurrenceListItem(const Rect& frame) : View(frame)
{
    setOpaque(false);
    setAutoresizingMask(Autoresizing::FlexibleSize);
    _localeObservation = NotificationCenter::defaultCenter().addObserver(
        CalLocaleChangedNotification, weakly(this, &ZvEventOccurrenceListItem::setNeedsDisplay));
}

ZvEventOccurrenceListItem::ZvEventOccurrenceListItem(const Ref<ZvEvent>& event) : ZvEventOccurrenceListItem()
{
    setBackgroundColor(Color::white());
    updateWithEvent(event);
}

void ZvEventOccurrenceListItem::updateWithEvent(const Ref<ZvEvent>& event)
{
    setTitle(event && !event->title().empty() ? event->title() : localized("UNTITLED_EVENT", kGeneralTable));
    setLocation(event ? event->location() : "");
    setIsAllDay(event && event->isAllDay());
    _update(_displayDate, event && !_isAllDay ? std::optional(event->startDate()) : std::nullopt);
    setIsEndDate(false);
    _update(_state, OccurrenceState::of(event));
    setDotColor(event ? colorForCalendar(event->eventStore(), event->calendar()) : std::nullopt);
}

void ZvEventOccurrenceListItem::setIsAllDay(bool allDay)
{
    if (allDay != _isAllDay)
        _displayDate.reset();
    _update(_isAllDay, allDay);
}

void ZvEventOccurrenceListItem::setDisplayDate(Date date)
{
    if (_isAllDay)
        return;
    _displayDate = date;
    setNeedsDisplay();
}

ZvEventOccurrenceListItem::Designator ZvEventOccurrenceListItem::designator() const
{
    if (!_displayDate || CalShow24Hours())
        return Designator::None;
    const CalGregorianDate time = CalAbsoluteTimeGetGregorianDate(_displayDate->absoluteTime());
    if (time.hour == kNoon && time.minute == 0)
        return Designator::None;
    return time.hour < kNoon ? Designator::AM : Designator::PM;
}

std::string ZvEventOccurrenceListItem::_designatorString() const
{
    const Designator shown = designator();
    if (shown == Designator::None)
        return {};
    return shown == Designator::AM ? CalGetHourDesignators().am : CalGetHourDesignators().pm;
}

std::string ZvEventOccurrenceListItem::_timeString() const
{
    if (_isAllDay)
        return localized("ALL_DAY", kGeneralTable);
    if (!_displayDate)
        return {};
    const CalGregorianDate time = CalAbsoluteTimeGetGregorianDate(_displayDate->absoluteTime());
    if (time.minute != 0)
        return timeWithoutDesignator(*_displayDate);
    return time.hour == kNoon && !CalShow24Hours() ? localized("NOON", kGeneralTable) : CalStringForHour(time.hour);
}

Ref<Image> ZvEventOccurrenceListItem::_dot() const
{
    if (_state.birthday)
        return BirthdayImage();
    if (_state.facebook)
        return FacebookImage();
    if (_state.tentative)
        return CalendarColorDotImageWithDashedOutlineForColor(_dotColor);
    if (_state.needsReply)
        return CalendarColorDotImageWithDashedOutlineForColor(needsReplyBackgroundColor());
    return _state.declined ? DeclinedColorDotImage() : CalendarColorDotImageForColor(_dotColor);
}

std::string ZvEventOccurrenceListItem::visibleText() const
{
    std::vector<std::string> texts{_showsEndsLabel() ? localized("CELL_ENDS", kGeneralTable) : "", _timeString(),
                                   _designatorString(), _title, _location};
    std::erase(texts, "");
    return join(texts, "\n");
}

// Drawing

std::optional<Color> ZvEventOccurrenceListItem::_staticDrawingColor() const
{
    if (_isSelected)
        return Color::selectedText();
    if (_state.needsReply)
        return needsReplyLightTextColor();
    return _state.declined ? std::optional(declinedEventTextColor()) : std::nullopt;
}

bool ZvEventOccurrenceListItem::setUpStaticDrawingColor(Context& context) const
{
    const auto color = _staticDrawingColor();
    if (color)
        context.setFillColor(*color);
    return color.has_value();
}

Size ZvEventOccurrenceListItem::drawTextWithDefaultColorAtPointForWidthFontLineBreakModeStaticColor(
    Context& context, std::string_view text, const Color& defaultColor, Point point, float width, const Font& font,
    LineBreakMode mode, bool staticColor) const
{
    const auto draw = [&](Point at) {
        if (width <= 0 || width == kUnlimited || mode == LineBreakMode::TruncateTail)
            return drawText(context, text, font, at, width > 0 ? width : kUnlimited);
        const TextOptions options{.font = font, .maximumLines = 1, .lineBreakMode = mode, .wraps = false};
        return drawTextInRect(context, text, options, {at.x, at.y, width, font.lineHeight()});
    };
    if (!staticColor) {
        context.setFillColor(defaultColor);
        return draw(point);
    }
    // The shadow is drawn in its own colour, and the fixed one comes back for the text and whatever follows it.
    if (_state.declined && !_isSelected) {
        context.setFillColor(declinedEventTextDropShadowColor());
        draw(point + Point{0, 1});
        setUpStaticDrawingColor(context);
    }
    return draw(point);
}

Size ZvEventOccurrenceListItem::drawBoldTextAtPointForWidthFontLineBreakModeStaticColor(
    Context& context, std::string_view text, Point point, float width, const Font& font, LineBreakMode mode,
    bool staticColor) const
{
    return drawTextWithDefaultColorAtPointForWidthFontLineBreakModeStaticColor(context, text, Color::black(), point,
                                                                               width, font, mode, staticColor);
}

Size ZvEventOccurrenceListItem::drawDeemphasizedTextAtPointForWidthFontLineBreakModeStaticColor(
    Context& context, std::string_view text, Point point, float width, const Font& font, LineBreakMode mode,
    bool staticColor) const
{
    return drawTextWithDefaultColorAtPointForWidthFontLineBreakModeStaticColor(context, text, deemphasizedColor(),
                                                                               point, width, font, mode, staticColor);
}

void ZvEventOccurrenceListItem::drawRect(Context& context, const Rect&)
{
    const float timeWidth = timeWidthIncludingDots(_indentsWithoutDot || _showsColors);
    _drawBackground(context);
    const bool staticColor = setUpStaticDrawingColor(context);
    _drawTitleAndLocation(context, timeWidth, staticColor);
    _drawTime(context, timeWidth, staticColor);
    if (_showsColors)
        _drawMark(context);
}

void ZvEventOccurrenceListItem::_drawBackground(Context& context) const
{
    constexpr float kOutlineMargin = 3;

    if (_isSelected) {
        context.drawImage(tableSelectionBackgroundImage(), bounds());
    } else if (_state.declined) {
        context.setFillColor(Color::patternOf(DeclinedEventBackgroundPattern()));
        context.fillRect(bounds());
    }
    if (!_state.tentative && !_state.needsReply)
        return;

    const bool isGrey = _state.needsReply || _state.declined;
    const auto outline = _isSelected ? Image::named("tentativeoutline_pressed")->stretchable(kOutlineCap, 0)
                                     : outlineImageWithColor(isGrey ? needsReplyDashedOutlineColor() : _dotColor);
    if (outline)
        context.drawImage(outline,
                          Rect(kOutlineMargin, 0, bounds().width - 2 * kOutlineMargin, outline->size().height));
}

void ZvEventOccurrenceListItem::_drawTitleAndLocation(Context& context, float timeWidth, bool staticColor) const
{
    constexpr float kTextMargin = 19;
    constexpr float kStrikeThickness = 2;

    const float x = timeWidth + kTextMargin;
    const float width = bounds().width - x - kTextMargin;
    const float titleHeight = kTitleFont.lineHeight();
    float locationY = _topOfSingleLine(kLocationFont);
    if (!_title.empty()) {
        const float y = _location.empty()
                            ? _topOfSingleLine(kTitleFont)
                            : std::round((bounds().height - titleHeight - kLocationFont.lineHeight()) / 2);
        const Size drawn = drawBoldTextAtPointForWidthFontLineBreakModeStaticColor(
            context, _title, {x, y}, width, kTitleFont, LineBreakMode::TruncateTail, staticColor);
        if (_state.cancelled)
            context.fillRect({x, y + std::floor(titleHeight / 2), drawn.width, kStrikeThickness});
        locationY = y + titleHeight - 1;
    }
    drawDeemphasizedTextAtPointForWidthFontLineBreakModeStaticColor(
        context, _location, {x, locationY}, width, kLocationFont, LineBreakMode::TruncateTail, staticColor);
}

float ZvEventOccurrenceListItem::_topOfSingleLine(const Font& font) const
{
    return std::round((bounds().height - font.lineHeight()) / 2) - 1;
}

void ZvEventOccurrenceListItem::_drawTime(Context& context, float right, bool staticColor) const
{
    const std::string time = _timeString();
    const Font font = _isAllDay ? kAllDayFont : kTimeFont;
    const Size size = measureText(time, font);
    const float endsHeight = _showsEndsLabel() ? _drawEndsLabel(context, right, size.height, staticColor) : 0;
    Point origin{right - size.width, endsHeight + (bounds().height - size.height - endsHeight) / 2};

    if (const std::string designator = _designatorString(); !designator.empty()) {
        const float width = measureText(designator, kDesignatorFont).width;
        const float besideTitle = _topOfSingleLine(kTitleFont) + kTitleFont.ascender() - kDesignatorFont.ascender() - 1;
        Point corner{right - width, _isEndDate ? origin.y : besideTitle};
        if (CalHourDesignatorsAreBeforeHour())
            corner.x -= size.width + designatorGap();
        else
            origin.x -= width + designatorGap();
        origin.y = corner.y + kDesignatorFont.ascender() - font.ascender();
        drawDeemphasizedTextAtPointForWidthFontLineBreakModeStaticColor(
            context, designator, CalRoundPointToScreenScale(corner), 0, kDesignatorFont, LineBreakMode::TruncateTail,
            staticColor);
    }
    drawBoldTextAtPointForWidthFontLineBreakModeStaticColor(context, time,
                                                            CalRoundPointToScreenScale({origin.x, std::ceil(origin.y)}),
                                                            0, font, LineBreakMode::TruncateTail, staticColor);
}

float ZvEventOccurrenceListItem::_drawEndsLabel(Context& context, float right, float timeHeight, bool staticColor) const
{
    constexpr float kDotRightEdge = 17.5;
    constexpr float kMargin = 4;

    const std::string text = localized("CELL_ENDS", kGeneralTable);
    const Size size = measureText(text, kEndsFont);
    const float x = std::max(right - size.width, (_dot() ? kDotRightEdge : 0) + kMargin);
    const Point origin = CalRoundPointToScreenScale({x, (bounds().height - timeHeight - size.height) / 2});
    drawTextWithDefaultColorAtPointForWidthFontLineBreakModeStaticColor(
        context, text, Color::hex(0xFE0000), origin, right - x, kEndsFont, LineBreakMode::TruncateTail, staticColor);
    return size.height;
}

void ZvEventOccurrenceListItem::_drawMark(Context& context) const
{
    constexpr Point kBirthdayOrigin{9, 18.5};
    constexpr Point kFacebookOrigin{9, 19};
    constexpr Point kDotOrigin{10, 20.75};

    const Point origin = _state.birthday ? kBirthdayOrigin : (_state.facebook ? kFacebookOrigin : kDotOrigin);
    context.drawImage(_isSelected && _state.declined ? DeclinedColorDotImageHighlighted() : _dot(), origin);
}

} // namespace vesprane
