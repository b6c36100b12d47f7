#include "vesprane/timeline/grid/ZvDayTimeView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/TextLayout.h"
#include "platform/toolkit/animation/Animation.h"
#include "vesprane/core/NumberStrings.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/core/dates/LocaleProbes.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/TimeStrings.h"
#include "vesprane/timeline/grid/SecondOfDay.h"

#include <algorithm>

namespace vesprane {

namespace {

constexpr int kNoon = 12;
constexpr int kMinutesPerQuarter = 15;

// Line boxes are taller than their glyphs, so both rectangles shrink before they are tested against each other.
constexpr float kCurrentTimeSlack = 3;
constexpr float kHourLabelSlack = 3.5f;
constexpr float kSmallestLabelGap = 2.5f;

/// How far above its line a label begins, and so how far the band of an hour reaches beyond its two lines.
constexpr float kLabelReach = 7;
constexpr float kExtensionOverlap = 5;

} // namespace

/// Draws the labels of one half of the gutter.
class ZvDayTimeView::LabelPainter {
public:
    LabelPainter(const ZvDayTimeView& gutter, Context& context, const Ref<View>& half, int firstHour)
        : _gutter(gutter),
          _context(context),
          _hourHeight(gutter.hourHeight()),
          _midnightY(std::round(firstHour == 0 ? gutter.topPadding() : _hourHeight / 2) - firstHour * _hourHeight -
                     half->bounds().y),
          _right(gutter.timeWidth() - timeInsetForOrientation(gutter._orientation)),
          _regular(Font::system(hourSizeForOrientation(gutter._orientation)))
    {
        if (const auto delegate = gutter.delegate())
            _currentTime = delegate->currentTimeRectInView(half).insetBy(0, kCurrentTimeSlack);
        context.setFillColor(gutter.timeColor());
    }

    float yOfHour(double hour) const { return _midnightY + hour * _hourHeight; }

    void drawHour(int hour) const
    {
        const bool isNoon = hour == kNoon && !CalShow24Hours();
        const std::string text = isNoon ? localized("NOON", kGeneralTable)
                                        : CalStringForHour(CalShow24Hours() ? hour : (hour + kNoon - 1) % kNoon + 1);
        const Font font = _gutter._highlightedHour == hour ? _regular.bold() : _regular;
        const Size size = measureText(text, font);
        const float y = timeVerticalInsetForOrientation(_gutter._orientation) + yOfHour(hour) - size.height / 2;
        const Rect frame(CalRoundPointToScreenScale({_right - size.width, isNoon ? y : y + 1}), size);
        if (!_collides(isNoon ? frame : frame.insetBy(0, kHourLabelSlack)))
            drawText(_context, text, font, frame.origin());
    }

    void drawHighlightedQuarter() const
    {
        const double hour = std::floor(_gutter._highlightedHour);
        const int quarter = hour >= 0 ? static_cast<int>((_gutter._highlightedHour - hour) * 4) : 0;
        if (quarter == 0)
            return;
        const std::string text = ":" + CalLocalizedStringForInteger(quarter * kMinutesPerQuarter);
        const Point origin{_right - measureText(text, _regular.bold()).width + (_context.scale() == 1 ? 1 : 0),
                           yOfHour(hour + quarter / 4.0) - kLabelReach + _nudgeOfQuarter(quarter)};
        if (!_collides({origin, {_hourHeight, _hourHeight}}))
            drawText(_context, text, _regular.bold(), CalRoundPointToScreenScale(origin));
    }

private:
    static float _nudgeOfQuarter(int quarter)
    {
        if (quarter == 1)
            return isTablet() ? 2 : 0.5f;
        if (quarter == 3)
            return isTablet() ? 1 : -1.5f;
        return 0;
    }

    bool _collides(const Rect& label) const
    {
        return !_currentTime.isNull() && label.minY() - _currentTime.maxY() <= kSmallestLabelGap &&
               _currentTime.minY() - label.maxY() <= kSmallestLabelGap;
    }

    const ZvDayTimeView& _gutter;
    Context& _context;
    const float _hourHeight;
    const float _midnightY;
    const float _right;
    const Font _regular;
    Rect _currentTime = Rect::null();
};

ZvDayTimeView::ZvDayTimeView(const Rect& frame)
    : View(frame),
      _topContentView(make<ZvDayTimeContentView>(this, HourRange{0, kNoon})),
      _bottomContentView(make<ZvDayTimeContentView>(this, HourRange{kNoon + 1, kNoon - 1})),
      _useLightText(isTablet()),
      _localeObservation(NotificationCenter::defaultCenter().addObserver(CalLocaleChangedNotification,
                                                                         weakly(this, &ZvDayTimeView::_localeChanged)))
{
    for (const auto& half : {_topContentView, _bottomContentView}) {
        half->setContentMode(ContentMode::Redraw);
        addSubview(half);
    }
}

void ZvDayTimeView::setOrientation(InterfaceOrientation orientation)
{
    if (std::exchange(_orientation, orientation) == orientation)
        return;
    _placeHalves();
    setNeedsDisplay();
    updateMarkerPosition();
}

float ZvDayTimeView::defaultHeight() const
{
    return defaultHeightForOrientation(_orientation) + 2 * std::max(_hoursToPad, 0.f) * hourHeight();
}

void ZvDayTimeView::setHighlightedHour(double hour)
{
    if (hour == _highlightedHour)
        return;
    _redrawBandOfHour(std::exchange(_highlightedHour, hour));
    _redrawBandOfHour(hour);
}

void ZvDayTimeView::setHoursToRender(HourRange hours)
{
    if (std::exchange(_hoursToRender, hours) != hours)
        setNeedsDisplay();
}

Color ZvDayTimeView::timeColor() const
{
    return _timeColor.value_or(_useLightText ? defaultTextColorWithOpaque(isOpaque()) : Color::black());
}

void ZvDayTimeView::setTimeColor(const Color& color)
{
    if (std::exchange(_timeColor, color) != color)
        setNeedsDisplay();
}

void ZvDayTimeView::setUsesLightText(bool light)
{
    if (std::exchange(_useLightText, light) != light)
        setNeedsDisplay();
}

void ZvDayTimeView::setShowsLeftBorder(bool shows)
{
    if (std::exchange(_leftBorder, shows) == shows)
        return;
    setFrameSize({timeWidth() + (shows ? 1 : 0), frame().height});
    if (const auto parent = superview())
        parent->setNeedsLayout();
    setNeedsDisplay();
}

void ZvDayTimeView::setShowsRightBorder(bool shows)
{
    if (std::exchange(_rightBorder, shows) != shows)
        setNeedsDisplay();
}

void ZvDayTimeView::setShowsTimeMarker(bool shows)
{
    if (shows == showsTimeMarker())
        return;
    if (shows) {
        _timeMarker = ZvCurrentTimeMarkerView::createTransparent(bounds().width);
        _timeMarker->setShowsThumb(showsTimeMarkerExtension());
        addSubview(_timeMarker);
        performWithoutAnimation([this] { updateMarkerPosition(); });
    }
    ZvCurrentTimeMarkerView::fade(shows, shows ? _timeMarker : std::exchange(_timeMarker, nullptr),
                                  _timeMarkerExtension);
    if (delegate())
        setNeedsDisplay();
}

void ZvDayTimeView::setShowsTimeMarkerExtension(bool shows)
{
    if (shows == showsTimeMarkerExtension())
        return;
    if (shows) {
        _timeMarkerExtension = make<View>();
        _timeMarkerExtension->setBackgroundColor(CalendarAppTintColor());
        addSubview(_timeMarkerExtension);
    } else {
        std::exchange(_timeMarkerExtension, nullptr)->removeFromSuperview();
    }
}

void ZvDayTimeView::updateMarkerPosition()
{
    if (!_timeMarker)
        return;
    const float y = CalFloorToScreenScale(_positionOfSecond(ZvCurrentTimeMarkerView::currentSecond()));
    const float width = bounds().width;
    _timeMarker->place(timeWidth(), width, y, timeWidth());
    if (_timeMarkerExtension) {
        _timeMarkerExtension->setFrame(CalFloorRectToScreenScale(
            {width - kExtensionOverlap, y, _timeMarker->frame().width, CalRoundToScreenScale(0.5f)}));
    }
    if (delegate())
        setNeedsDisplay();
}

Size ZvDayTimeView::sizeThatFits(Size) const
{
    return {timeWidth(), defaultHeight()};
}

void ZvDayTimeView::setFrame(const Rect& frame)
{
    const bool changesWidth = frame.width != bounds().width;
    View::setFrame(frame);
    _placeHalves();
    if (changesWidth)
        updateMarkerPosition();
}

void ZvDayTimeView::setOpaque(bool opaque)
{
    View::setOpaque(opaque);
    _topContentView->setOpaque(opaque);
    _bottomContentView->setOpaque(opaque);
}

void ZvDayTimeView::setNeedsDisplay()
{
    _topContentView->setNeedsDisplay();
    _bottomContentView->setNeedsDisplay();
}

void ZvDayTimeView::drawRectForContentViewWithHourRange(Context& context, const Rect& rect,
                                                        const Ref<View>& contentView, HourRange hours) const
{
    const Rect area = contentView->bounds();
    if (isOpaque()) {
        context.setFillColor(Color::white());
        context.fillRect(area);
    }

    const LabelPainter painter(*this, context, contentView, hours.location);
    const Rect reach = rect.insetBy(0, -hourHeight() / 2);
    for (int hour = hours.location; hour <= hours.location + hours.length; ++hour) {
        if (_hoursToRender.contains(hour) && reach.contains(Point{reach.x, painter.yOfHour(hour)}))
            painter.drawHour(hour);
    }
    painter.drawHighlightedQuarter();

    context.setAntialiasing(false);
    context.setFillColor(isTablet() ? defaultLineColorWithOpaque(isOpaque()) : Color::gray(DarkLineWhiteValue()));
    if (_leftBorder)
        context.fillRect({0, 0, 1, area.height});
    if (_rightBorder)
        context.fillRect({area.width - 1, 0, 1, area.height});
}

// They meet half-way between two labels.
void ZvDayTimeView::_placeHalves()
{
    const Size size = bounds().size();
    const float split = std::round((_topContentView->hourRange().length + 0.5f) * hourHeight() + topPadding());
    _topContentView->setFrame({0, 0, size.width, split});
    _bottomContentView->setFrame({0, split, size.width, std::max(0.f, size.height - split)});
}

void ZvDayTimeView::_redrawBandOfHour(double hour)
{
    if (!(hour >= 0 && hour <= kHoursPerDay + 1))
        return;
    const Rect area = bounds();
    const Rect band(area.x, topPadding() - area.y + hourHeight() * std::floor(hour), area.width, hourHeight());
    for (const auto& half : {_topContentView, _bottomContentView}) {
        const Rect part = band.insetBy(0, -kLabelReach).offsetBy(0, -half->frame().y).intersection(half->bounds());
        if (!part.isEmpty())
            half->setNeedsDisplayInRect(part);
    }
}

float ZvDayTimeView::_positionOfSecond(int second) const
{
    return CalRoundToScreenScale(hourHeight() * std::clamp(second, 0, kSecondsPerDay) / kSecondsPerHour + topPadding());
}

void ZvDayTimeView::_localeChanged()
{
    _invalidateWidth();
    setNeedsDisplay();
}

void ZvDayTimeContentView::drawRect(Context& context, const Rect& rect)
{
    if (const auto gutter = _gutter.lock())
        gutter->drawRectForContentViewWithHourRange(context, rect, this, _hourRange);
}

} // namespace vesprane
