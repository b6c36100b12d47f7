#include <platform/graphics/Context.h>
#include <platform/graphics/Image.h>
#include <platform/services/maps/MapView.h>

#include <algorithm>
#include <cmath>

using namespace graphics;
using namespace services;

// The host's own: a tile of the usual web map grid, 2^zoom tiles across and down, or null while it has not come.
// When it comes, the host calls setNeedsDisplay() on the map. Image::createFromData makes one of a PNG file's bytes.
Ref<Image> myTile(int zoom, int column, int row);

class TiledMapView final : public MapView {
public:
    using MapView::MapView;

protected:
    void drawMapRect(Context& context, const MapRect& mapRect) override
    {
        // The graticule shows where a tile has not come yet.
        MapView::drawMapRect(context, mapRect);

        // The zoom at which a tile of 256 pixels is about 256 points wide.
        const double tilesAcross = kMapWorldWidth / mapRect.size.width * bounds().width / 256;
        const int zoom = std::clamp(static_cast<int>(std::lround(std::log2(tilesAcross))), 0, 19);
        const int count = 1 << zoom;
        const double side = kMapWorldWidth / count;
        const auto first = [side](double at) { return static_cast<int>(std::floor(at / side)); };

        for (int row = std::max(first(mapRect.origin.y), 0);
             row < count && row * side < mapRect.origin.y + mapRect.size.height; ++row) {
            for (int column = first(mapRect.origin.x); column * side < mapRect.origin.x + mapRect.size.width;
                 ++column) {
                // Across the 180th meridian the world begins again.
                const Ref<Image> tile = myTile(zoom, (column % count + count) % count, row);
                const Point topLeft = pointForMapPoint({column * side, row * side});
                const Point bottomRight = pointForMapPoint({(column + 1) * side, (row + 1) * side});
                if (tile)
                    context.drawImage(tile,
                                      Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
            }
        }
    }
};
