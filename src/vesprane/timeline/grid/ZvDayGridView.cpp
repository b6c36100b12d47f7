#include "vesprane/timeline/grid/ZvDayGridView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/text/Format.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"
#include "platform/toolkit/animation/Animation.h"
#include "platform/toolkit/controls/ImageView.h"
#include "vesprane/core/InterfaceState.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/NamedColors.h"
#include "vesprane/timeline/grid/SecondOfDay.h"
#include "vesprane/timeline/grid/ZvDayTimeView.h"

#include <algorithm>
#include <map>

namespace vesprane {

namespace {

constexpr Size kPatternSize{2, 1024};
constexpr float kDotDiameter = 6.5f;
constexpr float kDotInsetInColumn = 7;

// Spans of about half an hour lose a little height, so that two of them in a row stay apart.
constexpr int kShortestHalfHour = 1679;
constexpr int kLongestHalfHour = 1921;
constexpr int kNearnessToHour = 100;
constexpr float kHalfHourTrim = 0.5f;

struct GridImages {
    std::map<std::string, Ref<Image>> patterns;
    Ref<Image> timeDot;
};

GridImages& gridImages()
{
    return Environment::current().shared<GridImages>();
}

float lineWidth()
{
    return CalRoundToScreenScale(0.5f);
}

} // namespace

ZvDayGridView::ZvDayGridView(const Rect& frame, const Color& backgroundColor, bool opaque,
                             unsigned numberOfDaysToDisplay)
    : View(frame),
      _backgroundColor(backgroundColor),
      _daysToDisplay(numberOfDaysToDisplay),
      _hourHeight(ZvDayTimeView::hourHeightForOrientation(_orientation))
{
    require(numberOfDaysToDisplay >= 1, "A grid shows at least one day");
    setOpaque(opaque);
    while (_middleBorderViews.size() + 1 < _daysToDisplay)
        _middleBorderViews.push_back(_addLine());
}

void ZvDayGridView::setOrientation(InterfaceOrientation orientation)
{
    if (std::exchange(_orientation, orientation) == orientation)
        return;
    _hourHeight = ZvDayTimeView::hourHeightForOrientation(orientation);
    setFrameOrigin({});
    setNeedsLayout();
}

float ZvDayGridView::timeInset() const
{
    return ZvDayTimeView::timeInsetForOrientation(_orientation);
}

float ZvDayGridView::topPadding() const
{
    return ZvDayTimeView::verticalPadding() + _hoursToPadTop * _hourHeight;
}

float ZvDayGridView::bottomPadding() const
{
    return ZvDayTimeView::verticalPadding() + _hoursToPadBottom * _hourHeight;
}

void ZvDayGridView::setFixedDayWidth(float width)
{
    if (std::exchange(_fixedDayWidth, width) != width)
        setNeedsLayout();
}

float ZvDayGridView::widthForOccurrences() const
{
    return bounds().width - (showsRightBorder() && _rightBorderInsetsOccurrences ? 1 : 0);
}

Size ZvDayGridView::sizeThatFits(Size size) const
{
    return {_fixedDayWidth > 0 ? CalRoundToScreenScale(_fixedDayWidth * _daysToDisplay) : size.width,
            CalRoundToScreenScale(kHoursPerDay * _hourHeight + topPadding() + bottomPadding())};
}

float ZvDayGridView::positionOfSecond(int second) const
{
    return CalRoundToScreenScale(static_cast<double>(_hourHeight) * second / kSecondsPerHour + topPadding());
}

int ZvDayGridView::secondAtPosition(float y) const
{
    constexpr double kLatestSecond = 1e9;
    const double second = static_cast<double>(y - topPadding()) / _hourHeight * kSecondsPerHour;
    return second > 0 ? static_cast<int>(std::round(std::min(second, kLatestSecond))) : 0;
}

Rect ZvDayGridView::rectForStartSecondsEndSeconds(int start, int end) const
{
    const auto depthOf = [this](double second) {
        return CalRoundToScreenScale(second * _hourHeight / kSecondsPerHour);
    };
    const float top = depthOf(std::max(start, 0));
    float height = depthOf(std::min(end, kSecondsPerDay)) - top;

    // Between half an hour and three quarters, a box grows to the height that holds two lines.
    const float twoLines = std::round(0.75f * _hourHeight);
    if (height > std::round(0.5f * _hourHeight) && height < twoLines)
        height = twoLines;

    if (end - start >= kShortestHalfHour && end - start <= kLongestHalfHour) {
        const bool endsOnTheHour = (end + kNearnessToHour) % kSecondsPerHour < 2 * kNearnessToHour;
        height -= endsOnTheHour ? 2 * kHalfHourTrim : kHalfHourTrim;
    }
    return {timeWidth(), topPadding() + top, 0, height};
}

void ZvDayGridView::setSelected(bool selected)
{
    if (std::exchange(_selected, selected) != selected)
        setNeedsLayout();
}

Color ZvDayGridView::lineColor() const
{
    return _lineColor.value_or(isTablet() ? defaultLineColorWithOpaque(isOpaque()) : Color::gray(0.84f));
}

void ZvDayGridView::setLineColor(const std::optional<Color>& color)
{
    if (std::exchange(_lineColor, color) != color)
        setNeedsLayout();
}

void ZvDayGridView::setUsesVibrantGridDrawing(bool vibrant)
{
    _usesVibrantGridDrawing = vibrant;
    setLineColor(vibrant ? std::optional(Color::gray(0.3f)) : std::nullopt);
}

Ref<Image> ZvDayGridView::cachedBackgroundImageForKey(const std::string& key)
{
    const auto& patterns = gridImages().patterns;
    const auto found = patterns.find(key);
    return found == patterns.end() ? nullptr : found->second;
}

void ZvDayGridView::cacheBackgroundImageForKey(const Ref<Image>& image, const std::string& key)
{
    if (image)
        gridImages().patterns[key] = image;
    else
        gridImages().patterns.erase(key);
}

void ZvDayGridView::setShowsTimeLine(bool shows)
{
    _showsTimeLine = shows;
    _updateTimeMarker();
}

void ZvDayGridView::setShowsTimeMarker(bool shows)
{
    _showsTimeMarker = shows;
    _updateTimeMarker();
}

void ZvDayGridView::setTimeMarkerDotDay(int day)
{
    if (_timeDot)
        _timeDot->setHidden(day < 1);
    if (std::exchange(_timeMarkerDotDay, day) != day)
        _updateTimeMarker();
}

Ref<Image> ZvDayGridView::timeDotImage()
{
    Ref<Image>& image = gridImages().timeDot;
    if (!image) {
        const float side = CalRoundToScreenScale(kDotDiameter);
        image = Image::createByDrawing({side, side}, [square = Rect(0, 0, side, side)](Context& context) {
            context.setFillColor(Color::white());
            context.fillEllipse(square);
            context.setFillColor(CalendarAppTintColor());
            context.fillEllipse(square.insetBy(0.5f, 0.5f));
        });
    }
    return image;
}

void ZvDayGridView::updateMarkerPosition()
{
    if (!_timeMarker)
        return;
    const float y = CalFloorToScreenScale(positionOfSecond(ZvCurrentTimeMarkerView::currentSecond()));
    _timeMarker->place(timeWidth(), bounds().width, y, ZvDayTimeView::timeWidthForOrientation(_orientation));

    const float side = CalRoundToScreenScale(kDotDiameter);
    const float toCenter = side - CalRoundToScreenScale(side / 2);
    const float x = _timeMarkerDotDay < 1
                        ? -lineWidth()
                        : _eventHorizontalInset + (_timeMarkerDotDay - 1) * _dayWidth() - toCenter + kDotInsetInColumn;
    _timeDot->setFrame({x, y - toCenter, side, side});
}

// The line and its dot stay in front of the boxes, whenever those come.
void ZvDayGridView::addSubview(const Ref<View>& view)
{
    if (_timeMarker && _timeMarker->superview())
        insertSubviewBelowSubview(view, _timeMarker);
    else
        View::addSubview(view);
}

void ZvDayGridView::insertSubviewAboveHourLines(const Ref<View>& view)
{
    insertSubviewAtIndex(view, (_topPattern ? 1 : 0) + (_bottomPattern ? 1 : 0));
}

void ZvDayGridView::layoutSubviews()
{
    _layOutPatterns();

    const float height = bounds().height;
    if (_leftBorderView)
        _leftBorderView->setFrame({0, 0, lineWidth(), height});
    for (std::size_t day = 1; day <= _middleBorderViews.size(); ++day)
        _middleBorderViews[day - 1]->setFrame({CalRoundToScreenScale(day * _dayWidth()), 0, lineWidth(), height + 1});
    if (_rightBorderView)
        _rightBorderView->setFrame({bounds().width - 1, 0, lineWidth(), height});
}

float ZvDayGridView::_dayWidth() const
{
    return _fixedDayWidth > 0 ? _fixedDayWidth : std::floor(bounds().width / _daysToDisplay);
}

Ref<View> ZvDayGridView::_addLine()
{
    const auto line = make<View>();
    line->setBackgroundColor(defaultLineColorWithOpaque(isOpaque()));
    addSubview(line);
    return line;
}

void ZvDayGridView::_showBorder(Ref<View>& border, bool shows)
{
    if (shows && !border)
        border = _addLine();
    else if (!shows && border)
        std::exchange(border, nullptr)->removeFromSuperview();
}

Ref<Image> ZvDayGridView::_generateGridImage() const
{
    const std::string key = format("%d %f %d %@ %@ %f", _selected, _hourHeight, isOpaque(), lineColor(),
                                   _backgroundColor, Environment::current().screenScale());
    if (const auto cached = cachedBackgroundImageForKey(key))
        return cached;

    const auto draw = [this](Context& context) {
        if (_selected || isOpaque()) {
            context.setFillColor(_selected ? Color::hex(0xE5F1FC) : _backgroundColor);
            context.fillRect({{}, kPatternSize});
        }
        context.setFillColor(lineColor());
        for (int hour = 0; hour <= kHoursPerDay; ++hour)
            context.fillRect(CalRoundRectToScreenScale({0, hour * _hourHeight, kPatternSize.width, 0.5f}));
    };
    const auto image = Image::createByDrawing(kPatternSize, draw, isOpaque())->resizable({});
    cacheBackgroundImageForKey(image, key);
    return image;
}

void ZvDayGridView::_layOutPatterns()
{
    std::optional<Rect> top;
    std::optional<Rect> bottom;
    if (YqShouldMakeVwForDefaultPNG()) {
        setBackgroundColor(_backgroundColor);
    } else {
        const Rect area = bounds();
        const float height = area.height - topPadding() - bottomPadding() + 1;
        top = Rect(area.x, area.y + topPadding(), area.width, std::clamp(height, 0.f, kPatternSize.height));
        if (height > kPatternSize.height) {
            // The pattern starts over at the first hour that the top one does not reach.
            const float y = top->y + (std::floor(kPatternSize.height / _hourHeight) + 1) * _hourHeight;
            bottom = Rect(area.x, y, area.width, std::max(0.f, lineWidth() + area.height - y - bottomPadding()));
        }
    }
    _showPattern(_topPattern, top);
    _showPattern(_bottomPattern, bottom);
}

void ZvDayGridView::_showPattern(Ref<View>& pattern, const std::optional<Rect>& frame)
{
    if (!frame) {
        if (pattern)
            std::exchange(pattern, nullptr)->removeFromSuperview();
        return;
    }
    if (!pattern) {
        pattern = make<View>(*frame);
        insertSubviewAtIndex(pattern, 0);
    }
    performWithoutAnimation([&] { pattern->setBackgroundColor(Color::patternOf(_generateGridImage())); });
    pattern->setFrame(*frame);
}

void ZvDayGridView::_updateTimeMarker()
{
    if (!_showsTimeLine && !_showsTimeMarker) {
        if (_timeMarker)
            ZvCurrentTimeMarkerView::fade(false, std::exchange(_timeMarker, nullptr), std::exchange(_timeDot, nullptr),
                                          true);
        return;
    }

    const bool isNew = !_timeMarker;
    if (isNew) {
        _timeMarker = ZvCurrentTimeMarkerView::createTransparent(bounds().width);
        _timeDot = make<ImageView>(timeDotImage());
    }
    _timeMarker->setShowsThumb(_showsTimeMarker);
    _timeMarker->setShowsLine(_showsTimeLine);
    performWithoutAnimation([&] {
        updateMarkerPosition();
        if (isNew)
            _timeDot->setAlpha(0);
    });
    if (isNew) {
        View::addSubview(_timeMarker);
        View::addSubview(_timeDot);
        ZvCurrentTimeMarkerView::fade(true, _timeMarker, _timeDot);
    }
}

} // namespace vesprane
