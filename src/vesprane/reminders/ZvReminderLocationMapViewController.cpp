#include "vesprane/reminders/ZvReminderLocationMapViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Precondition.h"
#include "platform/services/maps/MapView.h"
#include "platform/toolkit/views/Layer.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/WeakLinking.h"
#include "vesprane/core/items/LocationStrings.h"

#include <algorithm>

namespace vesprane {
namespace {

/// However small the place, this much is shown around it, in metres.
constexpr double kSmallestHalfSide = 300.0;
constexpr float kBorderWidth = 1.5;

struct MapFunctions {
    std::function<MapPointForCoordinateFunction> pointForCoordinate;
    std::function<MapPointsPerMeterAtLatitudeFunction> pointsPerMeterAtLatitude;
};

} // namespace

std::function<MapPointForCoordinateFunction>& weakRzMapPointForCoordinate()
{
    return Environment::current().shared<MapFunctions>().pointForCoordinate;
}

std::function<MapPointsPerMeterAtLatitudeFunction>& weakRzMapPointsPerMeterAtLatitude()
{
    return Environment::current().shared<MapFunctions>().pointsPerMeterAtLatitude;
}

ZvReminderLocationMapViewController::ZvReminderLocationMapViewController(const Rect& frame,
                                                                         const Ref<ZvStructuredLocation>& location)
    : _mapViewFrame(frame), _location(location)
{
    setTitle(localized("MAP", kReminderEditingTable));
}

void ZvReminderLocationMapViewController::loadView()
{
    require(_location && _location->geoLocation(),
            "Should not have been able to show a map without a geocoded location");
    const GeoLocation coordinate = *_location->geoLocation();

    const auto makeMap = CalWeakLinkClass<MapView, const Rect&>(kMapViewClass, OptionalLibrary::Maps);
    weakRzMapPointForCoordinate() =
        CalWeakLinkSymbol<MapPointForCoordinateFunction>(kMapPointForCoordinateFunction, OptionalLibrary::Maps);
    weakRzMapPointsPerMeterAtLatitude() = CalWeakLinkSymbol<MapPointsPerMeterAtLatitudeFunction>(
        kMapPointsPerMeterAtLatitudeFunction, OptionalLibrary::Maps);
    const auto map = makeMap ? makeMap(_mapViewFrame) : nullptr;
    if (!map || !weakRzMapPointForCoordinate() || !weakRzMapPointsPerMeterAtLatitude()) {
        // Without a maps library there is only an empty screen to show.
        ViewController::loadView();
        return;
    }

    map->layer()->setBorderColor(Color::rgb(193.f / 255, 193.f / 255, 187.f / 255));
    map->layer()->setBorderWidth(kBorderWidth);
    const std::string contact = humanReadableContactString(_location);
    map->addAnnotation(make<PointAnnotation>(coordinate, contact.empty() ? _location->title() : contact));

    const MapPoint center = weakRzMapPointForCoordinate()(coordinate);
    const double halfSide =
        weakRzMapPointsPerMeterAtLatitude()(coordinate.latitude) * std::max(_location->radius(), kSmallestHalfSide);
    map->setVisibleMapRect({{center.x - halfSide, center.y - halfSide}, {2 * halfSide, 2 * halfSide}});
    setView(map);
}

} // namespace vesprane
