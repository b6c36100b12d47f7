/*
 * Caches a view's drawing in bitmaps and redraws just the parts that are out of date. `invalidate`
 * adds to the stale rectangle of each tile it touches, and `tilesIn` later picks the tiles in
 * sight, creates those it lacks and has `_draw` refresh the stale ones. Tiles are measured in
 * pixels from the corner of the bounds, so a change of bounds or scale discards them. A class
 * found to draw nothing is remembered for all stores.
 */
#include "platform/toolkit/views/private/BackingStore.h"

#include "platform/graphics/Context.h"
#include "platform/toolkit/views/View.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <unordered_set>

namespace toolkit {
namespace {

// In pixels.
constexpr float kLargestUncutHeight = 1280;
constexpr float kTileHeight = 512;
constexpr float kTileWidth = 4096;
// A margin around the visible part, so that scrolling back a little finds its tiles still drawn.
constexpr float kKeptOutOfSight = 2048;
/// Keeps the error of a float from adding a row or a column.
constexpr float kSizeTolerance = 0.01f;

std::unordered_set<std::type_index>& classesThatDrawNothing()
{
    static std::unordered_set<std::type_index> classes;
    return classes;
}

Rect scaled(const Rect& rect, float factor)
{
    return {rect.x * factor, rect.y * factor, rect.width * factor, rect.height * factor};
}

} // namespace

bool BackingStore::isNeededBy(const View& view)
{
    return !classesThatDrawNothing().contains(typeid(view));
}

void BackingStore::invalidate(const Rect& rect, const Rect& viewBounds)
{
    if (rect.isEmpty())
        return;
    // When the whole view is invalid, each tile's exact area is taken, without converting
    // coordinates.
    const bool isAll = rect.contains(viewBounds);
    // At a scale of 2 and a bounds origin of 100, a rectangle from 110 to 120 covers pixels 20 to
    // 40.
    const Rect pixels = scaled(rect.offsetBy(-_bounds.origin()), _scale).integral();
    for (Tile& tile : _tiles) {
        const Rect part = isAll ? tile.area : pixels.intersection(tile.area);
        // Stale parts are joined into one box, which may also cover pixels between them that are
        // still valid.
        if (!part.isEmpty())
            tile.stale = tile.stale.unionWith(part);
    }
}

std::vector<BackingStore::Tile> BackingStore::tilesIn(const Rect& visible, View& view, float scale)
{
    if (view.bounds() != _bounds || scale != _scale) {
        _tiles.clear();
        _bounds = view.bounds();
        _scale = scale;
    }

    // A length that comes out as 100.004 pixels counts as 100 instead of being rounded up to 101.
    const Rect whole(0, 0, std::ceil(_bounds.width * scale - kSizeTolerance),
                     std::ceil(_bounds.height * scale - kSizeTolerance));
    const Rect wanted = visible.intersection(whole);
    if (wanted.isEmpty() || view._drawsNothing)
        return {};

    const Rect kept = wanted.insetBy(-kKeptOutOfSight, -kKeptOutOfSight);
    std::erase_if(_tiles, [&](const Tile& tile) { return !tile.area.intersects(kept); });

    // A view 1280 pixels high stays in one row, while one of 1300 is cut into rows of 512, 512 and
    // 276.
    const Size tileSize{kTileWidth, whole.height > kLargestUncutHeight ? kTileHeight : whole.height};
    const Rect cells = Rect(wanted.x / tileSize.width, wanted.y / tileSize.height, wanted.width / tileSize.width,
                            wanted.height / tileSize.height);
    std::vector<Tile> shown;
    // The first row is rounded down and the end up: pixels 600 to 1100 need rows 1 and 2.
    for (auto row = static_cast<int>(cells.y); row < std::ceil(wanted.maxY() / tileSize.height); ++row) {
        for (auto column = static_cast<int>(cells.x); column < std::ceil(wanted.maxX() / tileSize.width); ++column) {
            // The reference holds only until the next `_tileAt`, which may grow the vector; the
            // caller gets copies.
            Tile& tile = _tileAt(column, row, tileSize, whole);
            if (!tile.stale.isEmpty())
                _draw(tile, view);
            // Checked again because the drawing itself can reveal this. From then on `isNeededBy`
            // is false for the class.
            if (view._drawsNothing) {
                classesThatDrawNothing().insert(typeid(view));
                _tiles.clear();
                return {};
            }
            shown.push_back(tile);
        }
    }
    return shown;
}

BackingStore::Tile& BackingStore::_tileAt(int column, int row, Size tileSize, const Rect& whole)
{
    // The column fills the upper 32 bits and the row the lower, so no two cells share an index.
    const std::uint64_t index = static_cast<std::uint64_t>(column) << 32U | static_cast<std::uint64_t>(row);
    const auto found = std::ranges::find(_tiles, index, &Tile::index);
    if (found != _tiles.end())
        return *found;

    const Point corner{static_cast<float>(column) * tileSize.width, static_cast<float>(row) * tileSize.height};
    const Rect area = Rect(corner, tileSize).intersection(whole);
    // Tiles at the right and bottom edges are trimmed to the view. A new tile is stale throughout,
    // so it is drawn before it is shown.
    return _tiles.emplace_back(Tile{.index = index, .area = area, .stale = area});
}

void BackingStore::_draw(Tile& tile, View& view)
{
    const bool isFresh = !tile.bitmap;
    if (isFresh) {
        const Size size{(tile.area.width - kSizeTolerance) / _scale, (tile.area.height - kSizeTolerance) / _scale};
        tile.bitmap = make<Bitmap>(size, _scale);
    }
    // Reset before drawing, so that an invalidation made by `drawRect` is kept for the next round.
    const Rect stale = std::exchange(tile.stale, Rect::null());
    // The counter is shared by the store's tiles, so a revision is never used twice within it.
    tile.revision = ++_revision;

    const auto inPoints = [this](const Rect& pixels) {
        return Rect(pixels.x / _scale, pixels.y / _scale, pixels.width / _scale, pixels.height / _scale);
    };
    Context context(tile.bitmap);
    const Rect inTile = inPoints(stale.offsetBy(-tile.area.origin()));
    if (stale != tile.area)
        context.clipToRect(inTile);
    // Drawing that is not opaque would otherwise blend with the old pixels.
    if (!isFresh)
        context.clearRect(inTile);
    // Lets the view draw in its own coordinates: at a scale of 2 and a bounds origin of 0, the
    // tile at pixel 1024 has point 512 at its top.
    context.translateBy(-inPoints(tile.area).origin() - _bounds.origin());
    // The last pixel can reach past the bounds, since sizes are rounded up, so the rectangle is
    // cut back to them.
    view.drawRect(context, inPoints(stale).offsetBy(_bounds.origin()).intersection(_bounds));
}

} // namespace toolkit
