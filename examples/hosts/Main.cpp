// The hosts of the embedding documents, built against an installed copy: the host offers its map, and the day pager
// runs in the host's own loop until it has painted a frame, without a display.
#include "Days.h"

#include <platform/services/OptionalLibraries.h>
#include <platform/services/maps/MapView.h>

#include <iostream>
#include <typeinfo>

void offerStreetMap();
void runMyLoop(const Ref<ViewController>& screen);
extern int paintedAreas;

namespace {

/// Whether a screen that asks for a map is given the host's.
bool mapsComeFromTheHost()
{
    const auto maps = OptionalLibraries::shared().open(OptionalLibrary::Maps);
    const auto makeMap = maps ? maps->function<Ref<MapView>(const Rect&)>(kMapViewClass) : nullptr;
    const Ref<MapView> map = makeMap ? makeMap(Rect()) : nullptr;
    return map && std::string(typeid(*map).name()).find("StreetMapView") != std::string::npos;
}

} // namespace

int main()
{
    offerStreetMap();
    std::cout << (mapsComeFromTheHost() ? "Maps come from the host\n" : "Maps are the built-in ones\n");
    runMyLoop(make<NavigationController>(make<Days>()));
    std::cout << (paintedAreas > 0 ? "Painted the day\n" : "Painted nothing\n");
}
