#pragma once

#include "platform/foundation/Handle.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Context.h"

#include <cairo.h>

namespace graphics {

using CairoSurface = Handle<cairo_surface_t, cairo_surface_destroy>;
using CairoContext = Handle<cairo_t, cairo_destroy>;
using CairoPattern = Handle<cairo_pattern_t, cairo_pattern_destroy>;

/// An image surface whose device scale is the bitmap's.
struct Bitmap::Surface {
    CairoSurface handle;
};

struct Context::Native {
    CairoContext handle;
};

inline cairo_surface_t* cairoSurface(const Bitmap& bitmap)
{
    return bitmap.surface().handle.get();
}

inline cairo_t* cairoContext(const Context& context)
{
    return context.native().handle.get();
}

/// Makes a plain or a pattern colour the source.
void setSource(cairo_t* cairo, const Color& color);

/// Adds a rectangle, with rounded corners when the radius is positive, to the path.
void addRoundedRect(cairo_t* cairo, const Rect& rect, float cornerRadius);

} // namespace graphics
