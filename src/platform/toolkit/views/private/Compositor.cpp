#include "platform/toolkit/views/private/Compositor.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/private/CairoHandles.h"
#include "platform/toolkit/views/private/SceneBuilder.h"
#include "platform/toolkit/views/private/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <unordered_map>
#include <variant>

namespace toolkit {
namespace {

/// Beyond this, cutting every item to the damage costs more than painting the box around it.
constexpr std::size_t kMostDamageRects = 12;
constexpr std::size_t kMostChangesToUnite = 64;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

/// The content of a scroll area that moved by whole pixels, over items that paint the area in one colour.
struct Shift {
    const ScrollArea* before;
    const ScrollArea* after;
    Point offset;
    /// Where moved pixels land, and where they come from.
    Rect kept;
    Rect source;

    bool movesBefore(std::size_t index) const { return index >= before->firstItem && index < before->endItem; }
    bool movesAfter(std::size_t index) const { return index >= after->firstItem && index < after->endItem; }
    /// Whether an item that was kept lies behind the content in both frames, where it paints the area evenly.
    bool isBehind(std::size_t indexBefore, std::size_t indexAfter) const
    {
        return indexBefore < before->firstItem && indexAfter < after->firstItem;
    }
};

/// Whether the item paints every pixel of `area` the same.
bool coversEvenly(const SceneItem& item, const Rect& area)
{
    const auto* fill = std::get_if<SceneItem::Fill>(&item.content);
    return fill && !fill->color.pattern && item.cornerRadius == 0 && item.toTarget.isTranslation() &&
           item.extent.contains(area) && item.toTarget.apply(item.shape).contains(area);
}

/// Whether what lies behind the content paints the area in one colour.
bool hasEvenBackdrop(const std::vector<SceneItem>& items, const ScrollArea& area)
{
    // The area lies outside any group, so the items before its content are whole groups and single items.
    std::vector<std::size_t> behind;
    for (std::size_t index = 0; index < area.firstItem; index += lengthOf(items[index]))
        behind.push_back(index);

    for (auto index = behind.rbegin(); index != behind.rend(); ++index) {
        const SceneItem& item = items[*index];
        if (!item.extent.intersects(area.clip))
            continue;
        if (!coversEvenly(item, area.clip))
            return false;
        // What lies behind an opaque fill does not show.
        if (std::get<SceneItem::Fill>(item.content).color.isOpaque() && item.opacity >= 1)
            return true;
    }
    return false;
}

/// Whether an image drawn over `pixels` samples its bitmap alike wherever it lies. A stretch by any other factor
/// rounds its sampling positions differently at different places, so along each axis the image has to keep its own
/// size, tile its middle, or stretch a middle of one pixel, which reads the same whatever the position.
bool stretchesEvenly(const Image& image, Size pixels, float scale)
{
    const Bitmap& bitmap = *image.bitmap();
    if (bitmap.scale() != scale)
        return false;
    if (image.resizingMode() == ResizingMode::Tile)
        return true;
    const auto alongAxis = [&](int length, float nearCap, float farCap, float target) {
        if (target == static_cast<float>(length))
            return true;
        const auto near = std::clamp(static_cast<int>(std::lround(nearCap * scale)), 0, length);
        const auto far = std::clamp(static_cast<int>(std::lround(farCap * scale)), 0, length - near);
        return near + far >= length ? length == 1
                                    : length - near - far == 1 && static_cast<float>(near + far) <= target;
    };
    const EdgeInsets caps = image.capInsets();
    return alongAxis(bitmap.pixelWidth(), caps.left, caps.right, pixels.width) &&
           alongAxis(bitmap.pixelHeight(), caps.top, caps.bottom, pixels.height);
}

/// Whether moving the pixels that the item painted gives exactly those that it would paint where it is now.
bool movesExactly(const SceneItem& item, float scale)
{
    if (!item.toTarget.isTranslation())
        return false;
    return std::visit(
        [&]<class Content>(const Content& content) {
            if constexpr (std::same_as<Content, SceneItem::Fill>)
                return !content.color.pattern || content.color.pattern->bitmap()->scale() == scale;
            else if constexpr (std::same_as<Content, SceneItem::Picture>)
                return !content.adds && stretchesEvenly(*content.image, item.shape.size(), scale);
            else
                // A shadow is painted again rather than moved, as a precaution that costs little.
                return !std::same_as<Content, SceneItem::Shadow>;
        },
        item.content);
}

bool isMovedCopy(const SceneItem& before, const SceneItem& after, const Shift& shift, float scale)
{
    return before.content == after.content && before.shape == after.shape &&
           before.cornerRadius == after.cornerRadius && before.opacity == after.opacity &&
           before.toTarget.then(Transform::translation(shift.offset.x, shift.offset.y)) == after.toTarget &&
           after.extent.intersection(shift.kept) == before.extent.offsetBy(shift.offset).intersection(shift.kept) &&
           movesExactly(after, scale);
}

/// The scroll areas whose content can be moved, no two of them overlapping.
std::vector<Shift> shiftsBetween(const Scene& before, const Scene& after)
{
    std::unordered_map<std::uint64_t, const ScrollArea*> earlier;
    for (const ScrollArea& area : before.scrollAreas)
        earlier.try_emplace(area.layer, &area);

    std::vector<Shift> shifts;
    for (const ScrollArea& area : after.scrollAreas) {
        const auto found = earlier.find(area.layer);
        if (found == earlier.end())
            continue;
        const ScrollArea& old = *found->second;
        const Point offset = area.contentOrigin - old.contentOrigin;
        const Rect kept = area.clip.intersection(area.clip.offsetBy(offset));
        if (offset == Point() || old.clip != area.clip || kept.isEmpty() || old.firstItem == old.endItem ||
            area.firstItem == area.endItem)
            continue;
        // Areas inside one that moves, or in front of it, are left to the plain comparison.
        if (std::ranges::any_of(shifts, [&](const Shift& shift) { return shift.after->clip.intersects(area.clip); }))
            continue;
        if (hasEvenBackdrop(after.items, area))
            shifts.push_back({&old, &area, offset, kept, kept.offsetBy(-offset)});
    }
    return shifts;
}

const Shift* shiftMoving(const std::vector<Shift>& shifts, std::size_t index, bool isBefore)
{
    const auto found = std::ranges::find_if(
        shifts, [&](const Shift& shift) { return isBefore ? shift.movesBefore(index) : shift.movesAfter(index); });
    return found == shifts.end() ? nullptr : &*found;
}

/// The pixels that differ once the shifts have moved theirs.
Region differenceOf(const Scene& before, const Scene& after, const std::vector<Shift>& shifts, float scale)
{
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> unmatched;
    for (std::size_t index = 0; index < before.items.size(); ++index)
        unmatched.try_emplace({before.items[index].layer, before.items[index].part}, index);

    std::vector<Rect> changes;
    const auto addChange = [&](const Rect& rect) {
        if (!rect.isEmpty())
            changes.push_back(rect);
    };

    // What is kept of the earlier frame, by the index that it has in the new one.
    std::vector<std::size_t> keptAs(before.items.size(), kNone);
    std::size_t frontmostKept = 0;
    for (std::size_t index = 0; index < after.items.size(); ++index) {
        const SceneItem& item = after.items[index];
        const Shift* moving = shiftMoving(shifts, index, false);
        const auto old = unmatched.find({item.layer, item.part});
        bool isKept = false;
        if (old != unmatched.end() && old->second >= frontmostKept &&
            moving == shiftMoving(shifts, old->second, true)) {
            const SceneItem& earlier = before.items[old->second];
            isKept = moving ? isMovedCopy(earlier, item, *moving, scale) : earlier == item;
        }
        if (!isKept) {
            addChange(item.extent);
            continue;
        }
        frontmostKept = old->second;
        keptAs[old->second] = index;
        // What stays where it is over a moved area is overwritten by the move.
        for (const Shift& shift : shifts) {
            if (!moving && !shift.isBehind(old->second, index))
                addChange(item.extent.intersection(shift.kept));
        }
        unmatched.erase(old);
    }

    for (std::size_t index = 0; index < before.items.size(); ++index) {
        const SceneItem& item = before.items[index];
        const bool isKept = keptAs[index] != kNone;
        const Shift* moving = shiftMoving(shifts, index, true);
        if (!isKept && !moving)
            addChange(item.extent);
        // Wherever the pixels of an item that is gone, changed or stays put were moved to, they are wrong.
        for (const Shift& shift : shifts) {
            if ((moving == &shift && !isKept) || (!moving && !(isKept && shift.isBehind(index, keptAs[index]))))
                addChange(item.extent.intersection(shift.source).offsetBy(shift.offset));
        }
    }

    for (const Shift& shift : shifts) {
        Region uncovered(shift.after->clip);
        uncovered.subtract(shift.kept);
        for (const Rect& rect : uncovered.rects())
            changes.push_back(rect);
    }

    if (changes.size() > kMostChangesToUnite)
        return Region(std::accumulate(changes.begin(), changes.end(), Rect::null(), std::mem_fn(&Rect::unionWith)));
    Region damage;
    for (const Rect& change : changes)
        damage.add(change);
    return damage.rects().size() > kMostDamageRects ? Region(damage.extent()) : std::move(damage);
}

/// Moves the pixels of `area` less `offset` to `area`. Both lie inside the bitmap.
void movePixels(const Bitmap& bitmap, const Rect& area, Point offset)
{
    cairo_surface_t* const surface = cairoSurface(bitmap);
    cairo_surface_flush(surface);
    unsigned char* const data = cairo_image_surface_get_data(surface);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface);
    const auto x = static_cast<std::ptrdiff_t>(area.x);
    const auto top = static_cast<std::ptrdiff_t>(area.y);
    const auto bottom = static_cast<std::ptrdiff_t>(area.maxY());
    const auto dx = static_cast<std::ptrdiff_t>(offset.x);
    const auto dy = static_cast<std::ptrdiff_t>(offset.y);
    const auto width = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
    const auto moveRow = [&](std::ptrdiff_t row) {
        std::memmove(data + row * stride + x * 4, data + (row - dy) * stride + (x - dx) * 4, width);
    };
    // Rows that are still to be read are never written first.
    if (dy > 0) {
        for (std::ptrdiff_t row = bottom - 1; row >= top; --row)
            moveRow(row);
    } else {
        for (std::ptrdiff_t row = top; row < bottom; ++row)
            moveRow(row);
    }
    cairo_surface_mark_dirty_rectangle(surface, static_cast<int>(x), static_cast<int>(top),
                                       static_cast<int>(area.width), static_cast<int>(area.height));
}

} // namespace

std::vector<Rect> Compositor::render(View& root, float scale)
{
    const bool isNew = !_frameBuffer || _frameBuffer->scale() != scale || _size != root.bounds().size();
    if (isNew) {
        _size = root.bounds().size();
        _frameBuffer = make<Bitmap>(_size, scale, true);
    }

    const Rect whole = pixelBounds(*_frameBuffer);
    Scene scene = SceneBuilder(*_frameBuffer, SceneBuilder::Values::Presentation).build(root, {});
    // A backdrop, so that a root that is not opaque never shows an earlier frame through it.
    scene.items.insert(
        scene.items.begin(),
        {.content = SceneItem::Fill{Color::black()}, .shape = whole, .extent = whole, .opaqueExtent = whole});
    for (ScrollArea& area : scene.scrollAreas) {
        ++area.firstItem;
        ++area.endItem;
    }

    _moves.clear();
    Region damage(whole);
    if (!std::exchange(_needsFullRepaint, false) && !isNew) {
        const std::vector<Shift> shifts = shiftsBetween(_scene, scene);
        damage = differenceOf(_scene, scene, shifts, scale);
        for (const Shift& shift : shifts) {
            movePixels(*_frameBuffer, shift.kept, shift.offset);
            _moves.push_back({shift.kept, shift.offset});
        }
    }
    _scene = std::move(scene);
    std::vector<Rect> changed = damage.rects();
    if (!changed.empty())
        ScenePainter(_frameBuffer).paint(_scene.items, std::move(damage));
    for (const MovedPixels& move : _moves)
        changed.push_back(move.area);
    return changed;
}

} // namespace toolkit
