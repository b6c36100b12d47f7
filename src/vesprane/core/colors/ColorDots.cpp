/*
 * Draws the small dots and rings that stand for calendars, and keeps them for reuse. The cached
 * functions look up a slot by colour, draw into it if it is still null, and return the shared
 * image; CalendarColorDotImage itself draws anew at each call. Colours near to white are swapped
 * for a grey, so that they show on a white ground.
 */
#include "vesprane/core/colors/ColorDots.h"

#include "platform/foundation/Environment.h"
#include "platform/graphics/Context.h"
#include "vesprane/core/ScreenScale.h"
#include "vesprane/core/colors/CalendarPalette.h"
#include "vesprane/core/colors/ColorArithmetic.h"
#include "vesprane/core/colors/ImageOperations.h"
#include "vesprane/core/items/DisplayStrings.h"

#include <array>
#include <map>
#include <unordered_map>

namespace vesprane {

namespace {

constexpr float kDotSize = 7.5f;
constexpr float kSmallDotSize = 4;

/// Red, green, blue, alpha and size in whole hundredths: finer differences do not show in a dot.
using DotKey = std::array<int, 5>;

struct DotCaches {
    std::map<DotKey, Ref<Image>> dots;
    std::unordered_map<Color, Ref<Image>> outlineDots;
    std::unordered_map<Color, Ref<Image>> rings;
    Ref<Image> invitationDot;
};

DotCaches& caches()
{
    return Environment::current().shared<DotCaches>();
}

DotKey keyFor(const Color& color, float size)
{
    // The conversion cuts off rather than rounds: 0.504 and 0.509 both become 50, so such colours
    // share whichever dot was drawn first. A size of 7.5 becomes 750.
    const auto hundredths = [](float value) { return static_cast<int>(value * 100); };
    return {hundredths(color.red), hundredths(color.green), hundredths(color.blue), hundredths(color.alpha),
            hundredths(size)};
}

void strokeRing(Context& context, float size, const Color& color)
{
    context.setStrokeColor(color);
    // The inset of half a point leaves room for the outer half of a line one point wide, which the
    // image's edge would otherwise cut.
    context.strokeEllipse(Rect(0, 0, size, size).insetBy(0.5f, 0.5f));
}

} // namespace

Ref<Image> CalendarColorDotImage(const Color& color, float size, bool fillsAsGiven, bool outlinesNearWhite)
{
    return Image::createByDrawing({size, size}, [&](Context& context) {
        // The grey covers the colour entirely, but the blend keeps the colour's own alpha.
        context.setFillColor(fillsAsGiven ? color : soverWithColor(color, Color::gray(0.65f)));
        context.fillEllipse({0, 0, size, size});
        if (outlinesNearWhite && CalendarColorIsWhite(color))
            strokeRing(context, size, Color::systemGray());
    });
}

Ref<Image> CalendarColorDotImageForColorAndRadius(const std::optional<Color>& color, float size)
{
    if (!color)
        return nullptr;
    // Adjusting comes before the lookup, so all colours near to white share one dot of each size.
    const Color adjusted = AdjustedColorForColor(*color);
    // Indexing adds a null slot for a new key, and the reference lets the drawn image be stored
    // without a second lookup.
    Ref<Image>& dot = caches().dots[keyFor(adjusted, size)];
    if (!dot)
        dot = CalendarColorDotImage(adjusted, size, true, true);
    return dot;
}

Ref<Image> CalendarColorDotImageForColor(const std::optional<Color>& color)
{
    return CalendarColorDotImageForColorAndRadius(color, kDotSize);
}

Ref<Image> CalendarColorDotImageForColorNeue(const std::optional<Color>& color)
{
    return CalendarColorDotImageForColorAndRadius(color, kSmallDotSize);
}

Ref<Image> CalendarColorDotImageWithDashedOutlineForColor(const std::optional<Color>& color)
{
    if (!color)
        return nullptr;
    const Color adjusted = AdjustedColorForColor(*color);
    // Keyed by the exact colour, unlike the dots above; the size is fixed and needs no place in
    // the key.
    Ref<Image>& dot = caches().outlineDots[adjusted];
    if (!dot)
        dot = CalendarColorDotImage(adjusted, kDotSize, true, true);
    return dot;
}

Ref<Image> CalendarColorDonutImageForColor(const Color& color)
{
    // Keyed by the colour as given, since the grey is chosen only while drawing. Two different
    // near-whites therefore get separate rings that look the same.
    Ref<Image>& ring = caches().rings[color];
    if (!ring) {
        ring = Image::createByDrawing({kSmallDotSize, kSmallDotSize}, [&](Context& context) {
            strokeRing(context, kSmallDotSize, CalendarColorIsWhite(color) ? Color::systemGray() : color);
        });
    }
    return ring;
}

Ref<Image> CalendarInvitationDot()
{
    Ref<Image>& dot = caches().invitationDot;
    if (!dot) {
        // The circle is 6 across in an image of 9 by 7.5, which leaves 3 points free on its right.
        dot = Image::createByDrawing({9, kDotSize}, [](Context& context) {
            context.setFillColor(Color::systemBlue());
            context.fillEllipse({0, 0.5f, 6, 6});
        });
    }
    return dot;
}

AttributedText CalendarTitleWithDotAttributedString(const Ref<ZvCalendar>& calendar)
{
    const Ref<Image> dot = CalendarColorDotImageForColor(vwColor(calendar));
    const float ascender = Font::preferred(TextStyle::Body).ascender();
    // The lift becomes the margin under the dot and so raises it towards the middle of the
    // letters. An ascender of 16.5 and a dot of 7.5 give 4.5 - 2.5 = 2. Without a dot the height
    // counts as 0, and the title starts with an image that is only margins.
    const float lift = CalRoundToScreenScale((ascender - (dot ? dot->size().height : 0)) / 2 - 2.5f);

    AttributedText title;
    title.appendImage(CalendarImageWithInset(dot, {.left = 0.5f, .bottom = lift, .right = 4.5f}));
    title.append(" " + CalDisplayedTitleForCalendar(calendar));
    return title;
}

} // namespace vesprane
