#include "platform/toolkit/views/private/Compositor.h"

#include "platform/toolkit/views/private/SceneBuilder.h"
#include "platform/toolkit/views/private/ScenePainter.h"

#include <map>
#include <numeric>

namespace toolkit {
namespace {

/// Beyond this, cutting every item to the damage costs more than painting the box around it.
constexpr std::size_t kMostDamageRects = 12;
constexpr std::size_t kMostChangesToUnite = 64;

Region differenceOf(const Scene& before, const Scene& after)
{
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> unmatched;
    for (std::size_t index = 0; index < before.size(); ++index)
        unmatched.try_emplace({before[index].layer, before[index].part}, index);

    std::vector<Rect> changes;
    std::size_t frontmostKept = 0;
    for (const SceneItem& item : after) {
        const auto old = unmatched.find({item.layer, item.part});
        if (old != unmatched.end() && old->second >= frontmostKept && before[old->second] == item) {
            frontmostKept = old->second;
            unmatched.erase(old);
        } else {
            changes.push_back(item.extent);
        }
    }
    for (const auto& [key, index] : unmatched)
        changes.push_back(before[index].extent);

    if (changes.size() > kMostChangesToUnite)
        return Region(std::accumulate(changes.begin(), changes.end(), Rect::null(), std::mem_fn(&Rect::unionWith)));
    Region damage;
    for (const Rect& change : changes)
        damage.add(change);
    return damage.rects().size() > kMostDamageRects ? Region(damage.extent()) : std::move(damage);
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
    scene.insert(scene.begin(),
                 {.content = SceneItem::Fill{Color::black()}, .shape = whole, .extent = whole, .opaqueExtent = whole});

    Region damage = isNew ? Region(whole) : differenceOf(_scene, scene);
    _scene = std::move(scene);
    std::vector<Rect> painted = damage.rects();
    if (!painted.empty())
        ScenePainter(_frameBuffer).paint(_scene, std::move(damage));
    return painted;
}

} // namespace toolkit
