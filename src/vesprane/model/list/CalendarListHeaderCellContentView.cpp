#include "vesprane/model/list/CalendarListHeaderCellContentView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/TextLayout.h"
#include "platform/tallix/dates/CalendarTimeZone.h"
#include "platform/tallix/dates/Gregorian.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/DateSymbols.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/Today.h"
#include "vesprane/model/list/ZvEventOccurrenceListItem.h"

#include <cmath>

namespace vesprane {
namespace {

constexpr Font kTitleFont{18, FontWeight::Bold};

void drawShadowed(Context& context, std::string_view text, const Font& font, const Color& color,
                  const Color& shadowColor, const Rect& rect)
{
    context.setFillColor(shadowColor);
    drawText(context, text, font, CalendarListHeaderCellContentView::_rectForOffetTextShadow(rect).origin(),
             rect.width);
    context.setFillColor(color);
    drawText(context, text, font, rect.origin(), rect.width);
}

} // namespace

Color CalendarListHeaderCellContentView::_normalTextColor()
{
    return Color::white();
}

Color CalendarListHeaderCellContentView::_normalTextShadowColor()
{
    return Color::gray(0, 0.44f);
}

Font CalendarListHeaderCellContentView::_weekNumberFont()
{
    return {14, FontWeight::Bold};
}

Rect CalendarListHeaderCellContentView::_rectForOffetTextShadow(const Rect& rect)
{
    return rect.offsetBy(0, 1);
}

CalendarListHeaderCellContentView::CalendarListHeaderCellContentView(const Rect& frame) : View(frame)
{
    setOpaque(false);
    _localeObservation = NotificationCenter::defaultCenter().addObserver(
        CalLocaleChangedNotification, weakly(this, &CalendarListHeaderCellContentView::setNeedsDisplay));
}

void CalendarListHeaderCellContentView::setDate(AbsoluteTime date)
{
    if (std::exchange(_date, date) != date)
        setNeedsDisplay();
}

void CalendarListHeaderCellContentView::setIndentsForDots(bool indents)
{
    if (std::exchange(_indentsForDots, indents) != indents)
        setNeedsDisplay();
}

void CalendarListHeaderCellContentView::setShowWeekNumber(bool show)
{
    if (std::exchange(_showWeekNumber, show) != show)
        setNeedsDisplay();
}

void CalendarListHeaderCellContentView::drawTitleWithColorWithShadowColorInRect(
    Context& context, std::string_view title, const Color& color, const Color& shadowColor, const Rect& rect) const
{
    drawShadowed(context, title, kTitleFont, color, shadowColor, rect);
}

std::string CalendarListHeaderCellContentView::visibleText() const
{
    return (_showWeekNumber ? _weekNumberText() + "\n" : "") + _weekdayText() + "\n" + _dateText();
}

void CalendarListHeaderCellContentView::drawRect(Context& context, const Rect&)
{
    constexpr float kDateMargins = 16;
    constexpr float kRightMargin = 6;

    const bool isToday = CalQoDateIsToday(Date(_date));
    const Color color = isToday ? CalendarAppTintColor() : _normalTextColor();
    const Color shadow = isToday ? Color::gray(1, 0.6f) : _normalTextShadowColor();

    const Size size = bounds().size();
    const auto drawEndingAt = [&](const std::string& text, float right, float widest) {
        const Size extent = measureText(text, kTitleFont);
        const float width = std::min(extent.width, widest);
        drawTitleWithColorWithShadowColorInRect(
            context, text, color, shadow,
            {right - width, std::round((size.height - extent.height) / 2), width, extent.height});
    };
    drawEndingAt(_weekdayText(), ZvEventOccurrenceListItem::timeWidthIncludingDots(_indentsForDots), size.width);
    drawEndingAt(_dateText(), size.width - kRightMargin, size.width - kDateMargins);

    if (_showWeekNumber) {
        const std::string number = _weekNumberText();
        const Point center{ZvEventOccurrenceListItem::xMidpointForCalendarDot(), size.height / 2};
        drawShadowed(context, number, _weekNumberFont(), color, shadow,
                     Rect::centeredAt(center, measureText(number, _weekNumberFont())));
    }
}

std::string CalendarListHeaderCellContentView::_weekdayText() const
{
    return CalStringAbbreviationForDayOfWeek(CalAbsoluteTimeGetDayOfWeek(_date, CalCopyTimeZone()));
}

std::string CalendarListHeaderCellContentView::_dateText() const
{
    return CalStringForDate(Date(_date), true);
}

std::string CalendarListHeaderCellContentView::_weekNumberText() const
{
    return CalLocalizedStringForInteger(
        ZvDateGetDateComponents(Date(_date), CalCopyTimeZone(), CalendarUnit::WeekOfYear).weekOfYear);
}

} // namespace vesprane
