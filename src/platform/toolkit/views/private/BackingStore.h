#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/toolkit/Prelude.h"

#include <cstdint>
#include <vector>

namespace toolkit {

class View;

/// The cached drawing of a view. A large view is cut into tiles, which are drawn when they first show and dropped
/// when they are far out of sight, so neither time nor memory grows with its size.
class BackingStore {
public:
    struct Tile {
        /// Names the tile within its view.
        std::uint64_t index = 0;
        /// In pixels from the corner of the view.
        Rect area;
        /// The part of the area that is out of date.
        Rect stale;
        Ref<Bitmap> bitmap;
        std::uint64_t revision = 0;
    };

    /// False for a class of view that is known to draw nothing.
    static bool isNeededBy(const View& view);

    void invalidate(const Rect& rect, const Rect& viewBounds);
    /// The tiles that meet `visible`, which is in pixels from the corner of the view, brought up to date.
    std::vector<Tile> tilesIn(const Rect& visible, View& view, float scale);

private:
    Tile& _tileAt(int column, int row, Size tileSize, const Rect& whole);
    void _draw(Tile& tile, View& view);

    Rect _bounds;
    float _scale = 0;
    std::vector<Tile> _tiles;
    std::uint64_t _revision = 0;
};

} // namespace toolkit
