#pragma once

#include "platform/services/Prelude.h"
#include "platform/tallix/objects/ZvStructuredLocation.h"

namespace services {

/// A point of the flat world map, in the spherical Mercator projection that web maps use: x grows eastward from the
/// 180th meridian, y southward from the map's northern edge. At the equator one map point is one metre.
struct MapPoint {
    double x = 0;
    double y = 0;

    bool operator==(const MapPoint&) const = default;
};

struct MapSize {
    double width = 0;
    double height = 0;

    bool operator==(const MapSize&) const = default;
};

struct MapRect {
    MapPoint origin;
    MapSize size;

    MapPoint center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    bool operator==(const MapRect&) const = default;
};

/// The earth's circumference at the equator, in metres: the width and height of the whole map.
inline constexpr double kMapWorldWidth = 40075016.685578488;
/// The map is square, so it ends short of the poles.
inline constexpr double kMapMaximumLatitude = 85.051128779806604;

/// A latitude beyond the map's edge is taken at the edge.
MapPoint MapPointForCoordinate(const GeoLocation& coordinate);
GeoLocation CoordinateForMapPoint(MapPoint point);
/// How the map stretches the world away from the equator.
double MapPointsPerMeterAtLatitude(double latitude);

/// The names by which `OptionalLibrary::Maps` exports the two functions.
inline constexpr const char* kMapPointForCoordinateFunction = "MapPointForCoordinate";
inline constexpr const char* kMapPointsPerMeterAtLatitudeFunction = "MapPointsPerMeterAtLatitude";

using MapPointForCoordinateFunction = MapPoint(const GeoLocation&);
using MapPointsPerMeterAtLatitudeFunction = double(double);

} // namespace services
