/*
 * Draws a plain map: a grid of meridians and parallels, pins with titles, and a scale.
 * `shownMapRect` fits the requested rectangle to the view's proportions, and `pointForMapPoint`
 * places things by that result, so grid, pins and titles agree. Lines, pins and the scale's bar
 * are painted in `drawRect`, while titles and the scale's text are labels placed in
 * `layoutSubviews`. A new rectangle or annotation therefore has to ask for both layout and
 * display.
 */
#include "platform/services/maps/MapView.h"

#include "platform/graphics/Context.h"
#include "platform/services/Texts.h"
#include "platform/toolkit/controls/Label.h"

#include <algorithm>
#include <cmath>

namespace services {
namespace {

const Color kLandColor = Color::rgb(0.945f, 0.941f, 0.918f);
const Color kGraticuleColor = Color::rgb(0.788f, 0.784f, 0.757f);
const Color kScaleColor = Color::gray(0.25f);
constexpr float kPinRadius = 7;
constexpr float kPinRimWidth = 2.5f;
constexpr float kTitleGap = 6;
constexpr float kTitleInset = 6;
constexpr float kTitleHeight = 24;
constexpr float kScaleMargin = 12;
constexpr float kScaleTickHeight = 6;
constexpr float kScaleLabelGap = 2;
/// The scale is at most this long, and never over a third of the view.
constexpr float kLongestScale = 110;
/// At most this many lines of each kind cross the view.
constexpr double kGraticuleLines = 6;
constexpr double kArcSecond = 1.0 / 3600;
constexpr double kArcMinute = 1.0 / 60;
constexpr double kMetresPerKilometre = 1000;

/// Steps that read well on a map, in degrees: seconds, minutes and whole degrees.
constexpr double kGraticuleSteps[] = {
    1 * kArcSecond,
    2 * kArcSecond,
    5 * kArcSecond,
    10 * kArcSecond,
    15 * kArcSecond,
    30 * kArcSecond,
    1 * kArcMinute,
    2 * kArcMinute,
    5 * kArcMinute,
    10 * kArcMinute,
    15 * kArcMinute,
    30 * kArcMinute,
    1,
    2,
    5,
    10,
    15,
    30,
};

// Gives the greatest 1, 2 or 5 times a power of ten that fits: for 740 the power is 100, and 500
// is the first multiple that is not over. The distance must be above 0, as its logarithm is taken.
double roundedDown(double metres)
{
    // What comes out a hair under a round distance is that distance.
    metres *= 1 + 1e-4;
    const double power = std::pow(10, std::floor(std::log10(metres)));
    for (const double multiple : {5.0, 2.0, 1.0}) {
        if (multiple * power <= metres)
            return multiple * power;
    }
    return power;
}

double graticuleStep(double span)
{
    // The steps grow, so the first that fits is the finest: a span of 40 degrees makes 8 parts of
    // 5, too many, but 4 of 10. Over 180 degrees none fits, and the last step, 30, is used.
    for (const double step : kGraticuleSteps) {
        if (span / step <= kGraticuleLines)
            return step;
    }
    return kGraticuleSteps[std::size(kGraticuleSteps) - 1];
}

std::string distanceText(double metres)
{
    if (metres < kMetresPerKilometre)
        return localized("MAP_SCALE_METRES", kServicesTable, static_cast<int>(metres));
    return localized("MAP_SCALE_KILOMETRES", kServicesTable, static_cast<int>(metres / kMetresPerKilometre));
}

} // namespace

MapView::MapView(const Rect& frame) : View(frame)
{
    setBackgroundColor(kLandColor);
    setClipsToBounds(true);
    _scaleLabel = make<Label>();
    _scaleLabel->setFont(Font::system(11, FontWeight::Medium));
    _scaleLabel->setTextColor(kScaleColor);
    addSubview(_scaleLabel);
}

void MapView::addAnnotation(const Ref<PointAnnotation>& annotation)
{
    // This list and `_titleLabels` are matched by index in `layoutSubviews`, so both must grow
    // together; an annotation without a title still gets a label, a hidden one. The title is read
    // only here, the coordinate at each layout and drawing.
    _annotations.push_back(annotation);
    const auto label = make<Label>();
    label->setText(annotation->title());
    label->setFont(Font::system(14, FontWeight::Medium));
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::white());
    label->layer()->setCornerRadius(kTitleHeight / 2);
    label->setHidden(annotation->title().empty());
    _titleLabels.push_back(label);
    addSubview(label);
    setNeedsLayout();
    setNeedsDisplay();
}

void MapView::setVisibleMapRect(const MapRect& rect)
{
    _visibleMapRect = rect;
    setNeedsLayout();
    setNeedsDisplay();
}

MapRect MapView::shownMapRect() const
{
    const Size size = bounds().size();
    if (size.width <= 0 || size.height <= 0 || _visibleMapRect.size.width <= 0 || _visibleMapRect.size.height <= 0)
        return _visibleMapRect;
    // The smaller scale keeps the whole rectangle in view, with more around it: 1000 by 1000 in a
    // view of 200 by 100 gives 0.2 and 0.1, so 2000 by 1000 is shown about the same centre.
    const double pointsPerMapPoint =
        std::min(size.width / _visibleMapRect.size.width, size.height / _visibleMapRect.size.height);
    const MapSize shown{size.width / pointsPerMapPoint, size.height / pointsPerMapPoint};
    const MapPoint center = _visibleMapRect.center();
    return {{center.x - shown.width / 2, center.y - shown.height / 2}, shown};
}

Point MapView::pointForMapPoint(MapPoint point) const
{
    const MapRect shown = shownMapRect();
    const Rect area = bounds();
    return {static_cast<float>(area.x + (point.x - shown.origin.x) / shown.size.width * area.width),
            static_cast<float>(area.y + (point.y - shown.origin.y) / shown.size.height * area.height)};
}

// The scale's distance in metres and its bar's length in the view, or zeros when there is nothing
// to measure. Say a view 240 wide shows 480 map points around latitude 60: 2 map points per point,
// halved by the stretch, make 1 metre per point. The bar may take 80, so it stands for 50 metres
// and is 50 long.
std::pair<double, float> MapView::scaleBar() const
{
    const MapRect shown = shownMapRect();
    const float width = bounds().width;
    if (width <= 0 || shown.size.width <= 0)
        return {0, 0};
    const double latitude = CoordinateForMapPoint(shown.center()).latitude;
    const double metresPerPoint = shown.size.width / width / MapPointsPerMeterAtLatitude(latitude);
    const float longest = std::min(kLongestScale, width / 3);
    const double metres = roundedDown(longest * metresPerPoint);
    return {metres, static_cast<float>(metres / metresPerPoint)};
}

void MapView::layoutSubviews()
{
    for (std::size_t index = 0; index < _annotations.size(); ++index) {
        const Ref<Label>& label = _titleLabels[index];
        const Point pin = pointForMapPoint(MapPointForCoordinate(_annotations[index]->coordinate()));
        // The extra 24 points keep the text clear of the label's round ends; a long title is held
        // to the view's width less 12.
        const float width = std::min(label->sizeThatFits({}).width + 2 * kTitleInset + kTitleHeight / 2,
                                     bounds().width - 2 * kTitleGap);
        // Centred over the pin, with the bottom edge 13 points above its middle and so clear of
        // the white rim, which reaches 9.5.
        label->setFrame(Rect(pin.x - width / 2, pin.y - kPinRadius - kTitleGap - kTitleHeight, width, kTitleHeight));
    }

    const auto [metres, length] = scaleBar();
    _scaleLabel->setText(metres > 0 ? distanceText(metres) : "");
    const Size labelSize = _scaleLabel->sizeThatFits({});
    _scaleLabel->setFrame(Rect(kScaleMargin,
                               bounds().height - kScaleMargin - kScaleTickHeight - kScaleLabelGap - labelSize.height,
                               std::max(labelSize.width, length), labelSize.height));
}

void MapView::drawRect(Context& context, const Rect&)
{
    // The order is the stacking: the grid, the pins over it, then the scale.
    drawMapRect(context, shownMapRect());
    for (const auto& annotation : _annotations) {
        const Point pin = pointForMapPoint(MapPointForCoordinate(annotation->coordinate()));
        const float rim = kPinRadius + kPinRimWidth;
        context.setFillColor(Color::white());
        context.fillEllipse(Rect(pin.x - rim, pin.y - rim, 2 * rim, 2 * rim));
        context.setFillColor(Color::systemRed());
        context.fillEllipse(Rect(pin.x - kPinRadius, pin.y - kPinRadius, 2 * kPinRadius, 2 * kPinRadius));
    }
    _drawScale(context);
}

void MapView::drawMapRect(Context& context, const MapRect& mapRect)
{
    _drawGraticule(context, mapRect);
}

// Lines are placed by `pointForMapPoint`, which goes by `shownMapRect`, so `mapRect` has to be
// that same rectangle.
void MapView::_drawGraticule(Context& context, const MapRect& mapRect)
{
    const GeoLocation northWest = CoordinateForMapPoint(mapRect.origin);
    const GeoLocation southEast =
        CoordinateForMapPoint({mapRect.origin.x + mapRect.size.width, mapRect.origin.y + mapRect.size.height});
    const double step = graticuleStep(southEast.longitude - northWest.longitude);
    const Rect area = bounds();

    context.setStrokeColor(kGraticuleColor);
    context.setLineWidth(1);
    // Starts at the first multiple of the step inside the western edge: from -12 with a step of 5,
    // ceil(-2.4) is -2, so at -10.
    for (double longitude = std::ceil(northWest.longitude / step) * step; longitude <= southEast.longitude;
         longitude += step) {
        const float x = pointForMapPoint(MapPointForCoordinate({0, longitude})).x;
        context.strokeLine({x, area.y}, {x, area.maxY()});
    }
    for (double latitude = std::ceil(southEast.latitude / step) * step; latitude <= northWest.latitude;
         latitude += step) {
        // Going through the projection spaces the parallels wider towards the poles.
        const float y = pointForMapPoint(MapPointForCoordinate({latitude, northWest.longitude})).y;
        context.strokeLine({area.x, y}, {area.maxX(), y});
    }
}

void MapView::_drawScale(Context& context)
{
    const auto [metres, length] = scaleBar();
    if (metres <= 0)
        return;
    const float bottom = bounds().height - kScaleMargin;
    context.setStrokeColor(kScaleColor);
    context.setLineWidth(2);
    // Runs down the left tick, along the bar and up the right tick, a bracket open towards the
    // text above it.
    context.strokeLines({{kScaleMargin, bottom - kScaleTickHeight},
                         {kScaleMargin, bottom},
                         {kScaleMargin + length, bottom},
                         {kScaleMargin + length, bottom - kScaleTickHeight}});
}

} // namespace services
