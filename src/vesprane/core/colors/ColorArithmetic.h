#pragma once

#include "platform/graphics/Color.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

inline float redComponent(const Color& color)
{
    return color.red;
}

inline float greenComponent(const Color& color)
{
    return color.green;
}

inline float blueComponent(const Color& color)
{
    return color.blue;
}

/// From 0 to 1. A grey has the hue 0, and pure red the hue 1.
float hueComponent(const Color& color);
/// Black has none.
float saturationComponent(const Color& color);
float brightnessComponent(const Color& color);
float luminance(const Color& color);

/// The sum of the distances in red, green and blue.
float differenceFromColor(const Color& color, const Color& other);
bool isGreenOrYellow(const Color& color);

/// `top` laid over `base` by its alpha. The result keeps the alpha of `base`.
Color soverWithColor(const Color& base, const Color& top);
/// Darkens the dark components of `base` and lightens its light ones. The result keeps the alpha of `base`.
Color overlayWithColor(const Color& base, const Color& top);
/// Darkens `base` the more the darker `top` is. The result is opaque.
Color burnWithColor(const Color& base, const Color& top);

/// Whether a colour is too near to white to show on a white ground.
bool CalendarColorIsWhite(const Color& color);
/// A light grey for a colour that is near to white, else the colour itself.
Color AdjustedColorForColor(const Color& color);

inline Color DarkenWhiteIfNeeded(const Color& color)
{
    return AdjustedColorForColor(color);
}

/// The colour of text that reads well on a box filled with a calendar's colour.
Color CalendarForegroundColorForColor(const Color& color);

} // namespace vesprane
