/*
 * Measures, places and draws the weekday, the date and, if wanted, the week number of a day's
 * header. The setters and a change of locale only ask for a redraw; texts() works out the strings
 * and their frames afresh each time, and drawRect paints what it returns. No layout is kept
 * between draws. The weekday is placed after the week number and the date after the weekday, so
 * the order of steps in texts() matters.
 */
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
    // The shadow goes first, one point lower, so that the text covers it where the two overlap.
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
    // Lets the header's background show through between the texts.
    setOpaque(false);
    // A redraw is enough to take on the new locale, as the view stores no string.
    _localeObservation = NotificationCenter::defaultCenter().addObserver(
        CalLocaleChangedNotification, weakly(this, &CalendarListHeaderCellContentView::setNeedsDisplay));
}

void CalendarListHeaderCellContentView::setDate(AbsoluteTime date)
{
    // The exchange stores the new value and returns the old one, so setting the same date again
    // costs no redraw.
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

std::vector<CalendarListHeaderCellContentView::Text> CalendarListHeaderCellContentView::texts() const
{
    constexpr float kWeekNumberGap = 4;

    const Size size = bounds().size();
    // Takes at most the given width and marks the text as cut when it needed more: a text 250 wide
    // in a space of 225 gets a frame 225 wide. The top is rounded to a whole point.
    const auto centredVertically = [&](std::string text, const Font& font, float x, float widest) {
        const Size extent = measureText(text, font);
        const float width = std::min(extent.width, widest);
        const Rect frame{x, std::round((size.height - extent.height) / 2), width, extent.height};
        return Text{std::move(text), font, frame, width < extent.width};
    };

    std::vector<Text> texts;
    float weekdayStart = kMargin;
    if (_showWeekNumber) {
        std::string number = _weekNumberText();
        // Over the rows' dots, unless a long number would come nearer the edge than they do.
        const Point center{ZvEventOccurrenceListItem::xMidpointForCalendarDot(), size.height / 2};
        Rect frame = Rect::centeredAt(center, measureText(number, _weekNumberFont()));
        frame.x = std::max(frame.x, kMargin);
        texts.push_back({std::move(number), _weekNumberFont(), frame});
        // The weekday starts at least 4 points after the number, so a wide number can push it to
        // the right.
        weekdayStart = std::max(weekdayStart, frame.maxX() + kWeekNumberGap);
    }

    // The weekday ends where the rows' times end; one too long for that column widens it rather than leave the
    // screen or run over the week number.
    std::string weekday = _weekdayText();
    const float weekdayWidth = measureText(weekday, kTitleFont).width;
    const float columnEnd = ZvEventOccurrenceListItem::timeWidthIncludingDots(_indentsForDots);
    // If the column ended at 75, a weekday 40 wide would start at 35, and one 80 wide at the
    // margin of 10 rather than at -5. It gets its full measured width and so is not cut.
    texts.push_back(centredVertically(std::move(weekday), kTitleFont, std::max(weekdayStart, columnEnd - weekdayWidth),
                                      weekdayWidth));

    // The date ends at the right margin and is cut rather than run into the weekday.
    std::string date = _dateText();
    const float dateEnd = size.width - kMargin;
    // The last text so far is the weekday. In a view 320 wide with a weekday that ends at 75, the
    // date ends at 310 and may take 225; where no room is left the width is 0, not negative.
    const float dateWidest = std::max(0.f, dateEnd - texts.back().frame.maxX() - kMargin);
    Text dateText = centredVertically(std::move(date), kTitleFont, 0, dateWidest);
    dateText.frame.x = dateEnd - dateText.frame.width;
    texts.push_back(std::move(dateText));
    return texts;
}

void CalendarListHeaderCellContentView::drawRect(Context& context, const Rect&)
{
    // Asked at each draw, so a header redrawn after midnight changes its colours. Today's text
    // gets a light shadow, other days a dark one.
    const bool isToday = CalQoDateIsToday(Date(_date));
    const Color color = isToday ? CalendarAppTintColor() : _normalTextColor();
    const Color shadow = isToday ? Color::gray(1, 0.6f) : _normalTextShadowColor();
    for (const Text& text : texts())
        drawShadowed(context, text.text, text.font, color, shadow, text.frame);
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
