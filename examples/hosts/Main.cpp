// The hosts of the embedding documents, built against an installed copy: the host offers its map, a map draws the
// host's tiles, and the day pager runs in the host's own loop until it has painted a frame, without a display.
#include "Days.h"
#include "TiledMap.h"

#include <platform/graphics/Bitmap.h>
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

const Color kTileColor = Color::rgb(0, 0, 1);

/// Whether the tiled map shows the host's tiles away from its scale.
bool drawsTheTiles()
{
    const auto map = make<TiledMapView>(Rect(0, 0, 320, 320));
    map->setVisibleMapRect({MapPointForCoordinate({52.52, 13.40}), {2000, 2000}});
    const auto pixels = make<Bitmap>(map->bounds().size(), 2.f);
    Context context(pixels);
    map->drawRect(context, map->bounds());
    return pixels->colorAt({300, 20}) == kTileColor;
}

} // namespace

// Every tile of the world, in one colour.
Ref<Image> myTile(int, int, int)
{
    return Image::createByDrawing({256, 256}, [](Context& context) {
        context.setFillColor(kTileColor);
        context.fillRect({0, 0, 256, 256});
    });
}

int main()
{
    offerStreetMap();
    std::cout << (mapsComeFromTheHost() ? "Maps come from the host\n" : "Maps are the built-in ones\n");
    std::cout << (drawsTheTiles() ? "Drew the tiles\n" : "Drew no tiles\n");
    const auto days = make<Days>();
    days->model()->setDesiredPaddingDays(7);
    runMyLoop(make<NavigationController>(days));
    std::cout << (paintedAreas > 0 ? "Painted the day\n" : "Painted nothing\n");
}
