#include <platform/services/OptionalLibraries.h>
#include <platform/services/maps/MapView.h>
#include <platform/services/maps/MapsLibrary.h>

using namespace graphics;
using namespace services;

class StreetMapView final : public MapView {
public:
    using MapView::MapView;

protected:
    void drawMapRect(Context& context, const MapRect& mapRect) override
    {
        // Draw the host's tiles of that area here; the built-in graticule stands in until they have come.
        MapView::drawMapRect(context, mapRect);
    }
};

// Before the first screen is made.
void offerStreetMap()
{
    OptionalLibraries::shared().setLoader(OptionalLibrary::Maps, [](LibraryExports& exports) {
        loadMapsLibrary(exports);
        exports.addClass<MapView, StreetMapView, const Rect&>(kMapViewClass);
        return true;
    });
}
