/*
 * Decides what a box is painted with and keeps the results for reuse. A timed box gets a resizable
 * image that holds both the colour bar and the ground; an all-day box gets a single colour, which
 * may be a stripe pattern. Both start from a Look, which is also the key under which the result is
 * shared through the current Environment. One method draws every image; the choosers only pick
 * colours and alpha for it.
 */
#include "vesprane/timeline/boxes/ZvDayOccurrenceView.h"

#include "platform/foundation/Environment.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Image.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/ColorArithmetic.h"
#include "vesprane/core/colors/ImageOperations.h"
#include "vesprane/core/colors/NamedColors.h"

#include <unordered_map>

namespace vesprane {

namespace {

using Box = ZvDayOccurrenceView;

constexpr float kStripeTileSide = 9;

/// All that decides how a box is painted.
struct Look {
    Color color;
    bool selected;
    bool declined;
    bool cancelled;
    bool tentative;
    bool needsReply;
    OccurrenceBackgroundStyle style;
    // Part of the key because the bar's width is rounded to the screen's scale: an image drawn for
    // one scale must not serve another.
    float screenScale = Environment::current().screenScale();

    bool isStruck() const { return cancelled || declined; }
    bool operator==(const Look&) const = default;
};

// Looks of one colour share a bucket and are told apart by ==.
struct LookHash {
    std::size_t operator()(const Look& look) const { return look.color.hash(); }
};

struct Paints {
    std::unordered_map<Look, Ref<Image>, LookHash> barImages;
    std::unordered_map<Look, Color, LookHash> allDayColors;
};

Paints& paints()
{
    return Environment::current().shared<Paints>();
}

Color faintWhite()
{
    return Color::gray(1, 0.1f);
}

Color stripes(const Color& background, const Color& stripe)
{
    return Color::patternOf(CalStripedImage(background, stripe, true, false));
}

constexpr auto plainBar = &Box::_imageForBarColorBackgroundColor;
constexpr auto stripedBar = &Box::_imageForBarColorBackgroundColorStripeColorStripedImageAlpha;

// The order of the tests settles mixed states. needsReply outranks declined but not cancelled:
// with declined it gives grey stripes beside a coloured bar, with cancelled the plain grey look.
Ref<Image> unselectedBarImage(const Look& look)
{
    const Color& color = look.color;
    if (look.needsReply && !look.cancelled)
        return stripedBar(color, Color::gray(0.86f), Color::gray(0.94f), 0.6f);
    if (look.isStruck())
        return plainBar(Color::gray(0.78f), Color::gray(0.82f, 0.25f));
    // The ground is opaque because stripedBar puts the 0.6 on the whole pattern; the plain ground
    // below brings its own 0.6.
    if (look.tentative)
        return stripedBar(color, Box::_lightColorForColorOpaque(color, true), Box::_lightStripeColorForColor(color),
                          0.6f);
    return plainBar(color, Box::_lightColorForColorOpaque(color, false));
}

Ref<Image> selectedBarImage(const Look& look)
{
    if (look.needsReply && !look.cancelled)
        return stripedBar(look.color, Color::gray(0.6f), faintWhite(), 0.9f);
    if (look.isStruck())
        return plainBar(Color::clear(), Color::gray(0.6f));
    if (look.tentative)
        return stripedBar(Color::clear(), look.color.withAlpha(1), faintWhite(), 0.9f);
    return plainBar(Color::clear(), look.color.withAlpha(0.9f));
}

// Selection is not looked at. Unlike in the other two choosers, tentative counts before declined,
// so a box that is both gets stripes and its own colour.
Ref<Image> barImageOnDark(const Look& look)
{
    if ((look.needsReply || look.tentative) && !look.cancelled)
        return stripedBar(look.color, Color::white(), Color::gray(0.5f), 0.1f);
    return plainBar(look.isStruck() ? Color::gray(0.88f) : look.color, faintWhite());
}

// Struck comes first, so a declined box is plain grey here even while needsReply is set, unlike
// its bar image.
Color allDayColor(const Look& look)
{
    const auto lightened = [&](float share) {
        return Box::_colorLightenedToPercentageWithFinalAlpha(look.color, share, 1);
    };
    if (look.isStruck())
        return Color::gray(look.selected ? 0.6f : 0.95f);
    if (look.needsReply)
        return look.selected ? stripes(Color::gray(0.6f), faintWhite())
                             : stripes(Color::gray(0.92f), Color::gray(0.96f));
    if (look.tentative)
        return look.selected ? stripes(look.color.withAlpha(1), faintWhite())
                             : stripes(lightened(0.2f), lightened(0.1f));
    return look.selected ? look.color : lightened(0.2f);
}

} // namespace

void ZvDayOccurrenceView::clearCaches()
{
    paints().barImages.clear();
}

float ZvDayOccurrenceView::colorBarImageSideLength()
{
    // A screen of scale 1 rounds this up to 2.
    return CalRoundToScreenScale(1.5f);
}

Ref<Image>
ZvDayOccurrenceView::_cachedImageForCalendarColorSelectedDeclinedCancelledTentativeNeedsReplyDayViewBackgroundStyle(
    const Color& color, bool selected, bool declined, bool cancelled, bool tentative, bool needsReply,
    OccurrenceBackgroundStyle style)
{
    if (style != OccurrenceBackgroundStyle::Standard && style != OccurrenceBackgroundStyle::Dark)
        return nullptr;
    const Look look{color, selected, declined, cancelled, tentative, needsReply, style};
    // A new look gets a null entry, which marks it as not yet drawn. The reference stays valid
    // while the image is made, since the choosers do not touch the map.
    Ref<Image>& image = paints().barImages[look];
    if (!image && style == OccurrenceBackgroundStyle::Dark)
        image = barImageOnDark(look);
    else if (!image)
        image = selected ? selectedBarImage(look) : unselectedBarImage(look);
    return image;
}

Ref<Image> ZvDayOccurrenceView::_imageForBarColorBackgroundColor(const Color& bar, const Color& background)
{
    return _imageForBarColorBackgroundColorStripeColorStripedImageAlpha(bar, background, std::nullopt, 1);
}

// The bar and one point beside it stay as they are; the rest is tiled across the box.
Ref<Image> ZvDayOccurrenceView::_imageForBarColorBackgroundColorStripeColorStripedImageAlpha(
    const Color& bar, const Color& background, const std::optional<Color>& stripe, float alpha)
{
    const float side = colorBarImageSideLength();
    const float cap = side + 1;
    // Leaves one piece to repeat beyond the cap. With a bar 2 wide the cap is 3, so a plain image
    // is 4 by 2 and a striped one 12 by 9.
    const Size size = stripe ? Size{cap + kStripeTileSide, kStripeTileSide} : Size{cap + 1, side};
    const auto image = Image::createByDrawing(size, [&](Context& context) {
        // Only stripes take `alpha`; a plain ground must carry its own.
        context.setFillColor(stripe ? stripes(background, *stripe).withAlpha(alpha) : background);
        context.fillRect({{}, size});
        context.setFillColor(bar);
        context.fillRect({0, 0, side, size.height});
    });
    return image->resizable({.left = cap}, ResizingMode::Tile);
}

Color ZvDayOccurrenceView::_colorLightenedToPercentageWithFinalAlpha(const Color& color, float percentage, float alpha)
{
    // The division makes up for the final alpha: 0.2 at alpha 0.5 mixes in 0.4 of the colour, and
    // half of that shows over white. `alpha` must not be zero, nor less than `percentage`.
    return Color::white().blendedWith(color, percentage / alpha).withAlpha(alpha);
}

Color ZvDayOccurrenceView::_lightColorForColorOpaque(const Color& color, bool opaque)
{
    // A third of the colour at alpha 0.6 looks like a fifth over white, the share that
    // allDayColor() uses.
    return _colorLightenedToPercentageWithFinalAlpha(color, 1.f / 3, 1).withAlpha(opaque ? 1 : 0.6f);
}

Color ZvDayOccurrenceView::_lightStripeColorForColor(const Color& color)
{
    return _colorLightenedToPercentageWithFinalAlpha(color, 0.16f, 1);
}

Color ZvDayOccurrenceView::_backgroundColor() const
{
    if (isDeclined() && !needsReply())
        return declinedEventBackgroundColor();
    return _color ? DarkenWhiteIfNeeded(*_color) : defaultOccurrenceColor();
}

Color ZvDayOccurrenceView::_allDayBackgroundColor() const
{
    // The style keeps its zero value because allDayColor() does not read it.
    const Look look{_backgroundColor(), selected(), isDeclined(), isCancelled(), isTentative(), needsReply(), {}};
    const auto [entry, isNew] = paints().allDayColors.try_emplace(look);
    if (isNew)
        entry->second = allDayColor(look);
    return entry->second;
}

void ZvDayOccurrenceView::_updateBackgroundColor()
{
    // In the timed style the ground comes with the bar image, so the view's own background stays
    // clear.
    setBackgroundColor(allDayDrawingStyle() ? _allDayBackgroundColor() : Color::clear());
}

} // namespace vesprane
