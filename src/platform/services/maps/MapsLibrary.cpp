/*
 * Registers the map view class and the two coordinate functions in the export table it is given,
 * under the names callers look up, and always reports success.
 */
#include "platform/services/maps/MapsLibrary.h"

#include "platform/services/maps/MapView.h"

namespace services {

bool loadMapsLibrary(LibraryExports& exports)
{
    exports.addClass<MapView, MapView, const Rect&>(kMapViewClass);
    exports.addFunction<MapPointForCoordinateFunction>(kMapPointForCoordinateFunction, MapPointForCoordinate);
    exports.addFunction<MapPointsPerMeterAtLatitudeFunction>(kMapPointsPerMeterAtLatitudeFunction,
                                                             MapPointsPerMeterAtLatitude);
    return true;
}

} // namespace services
