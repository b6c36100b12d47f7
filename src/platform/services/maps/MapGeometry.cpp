/*
 * Converts between coordinates and points of a square Mercator map, each way undoing the other
 * within the map's latitudes. Latitude 0, longitude 0 falls in the middle, at half the world's
 * width both ways.
 */
#include "platform/services/maps/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace services {
namespace {

constexpr double kFullCircle = 360;
constexpr double kHalfCircle = 180;

double radians(double degrees)
{
    return degrees * std::numbers::pi / kHalfCircle;
}

double degrees(double radians)
{
    return radians * kHalfCircle / std::numbers::pi;
}

} // namespace

MapPoint MapPointForCoordinate(const GeoLocation& coordinate)
{
    // At a pole the logarithm of the tangent would run towards infinity.
    const double latitude = radians(std::clamp(coordinate.latitude, -kMapMaximumLatitude, kMapMaximumLatitude));
    const double mercator = std::log(std::tan(std::numbers::pi / 4 + latitude / 2));
    return {(coordinate.longitude + kHalfCircle) / kFullCircle * kMapWorldWidth,
            (0.5 - mercator / (2 * std::numbers::pi)) * kMapWorldWidth};
}

GeoLocation CoordinateForMapPoint(MapPoint point)
{
    const double mercator = (0.5 - point.y / kMapWorldWidth) * 2 * std::numbers::pi;
    return {degrees(2 * std::atan(std::exp(mercator)) - std::numbers::pi / 2),
            point.x / kMapWorldWidth * kFullCircle - kHalfCircle};
}

double MapPointsPerMeterAtLatitude(double latitude)
{
    // At 60 degrees the cosine is 0.5, so a metre takes 2 map points.
    return 1 / std::cos(radians(std::clamp(latitude, -kMapMaximumLatitude, kMapMaximumLatitude)));
}

} // namespace services
