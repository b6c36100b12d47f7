/*
 * Makes images from drawing code, SVG text or encoded bytes, and derives new images from them. SVG
 * and drawing code are painted into a fresh bitmap through `drawn`, while decoded pixels are
 * copied into one directly. `resizable` and `stretchable` share the bitmap and change only how it
 * fills a rectangle; `tinted` and `cropped` paint a new one at the old bitmap's scale.
 */
#include "platform/graphics/Image.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/graphics/private/CairoHandles.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <map>

namespace graphics {

namespace {

/// Bounded by the artwork that is compiled in.
struct NamedImages {
    // The scale is part of the key, so a new screen scale gets its own rendering instead of pixels
    // of the wrong density.
    std::map<std::pair<std::string, float>, Ref<Image>> byNameAndScale;
};

Ref<Image> drawn(Size size, float scale, bool opaque, const std::function<void(Context&)>& draw)
{
    const auto bitmap = make<Bitmap>(size, scale, opaque);
    Context context(bitmap);
    draw(context);
    return make<Image>(bitmap);
}

void fitToLimit(GdkPixbufLoader* loader, int width, int height, const Size* limit)
{
    // Most formats are decoded whole before they are scaled, so a small file could ask for any amount of memory.
    constexpr double kMostPixels = 1e8;
    // The 1 keeps small pictures from being enlarged. 4096 by 1024 within 2048 by 2048 gives 0.5,
    // so 2048 by 512.
    const float factor = std::min({1.f, limit->width / width, limit->height / height});
    // Multiplied as doubles, because 50000 by 50000 would already overflow an int.
    if (static_cast<double>(width) * height > kMostPixels)
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    else if (factor < 1)
        gdk_pixbuf_loader_set_size(loader, std::max<int>(1, width * factor), std::max<int>(1, height * factor));
}

// Naming the format confines the loader to that one decoder; for other bytes the answer is null
// and `createFromData` gives up.
const char* formatOf(std::string_view bytes)
{
    if (bytes.starts_with("\x89PNG"))
        return "png";
    if (bytes.starts_with("\xFF\xD8"))
        return "jpeg";
    return bytes.starts_with("GIF8") ? "gif" : nullptr;
}

Ref<Bitmap> bitmapFrom(const GdkPixbuf* picture)
{
    const auto bitmap = make<Bitmap>(Size(gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture)), 1.f);
    auto* target = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(cairoSurface(*bitmap)));
    const int channels = gdk_pixbuf_get_n_channels(picture);
    for (std::ptrdiff_t row = 0; row < bitmap->pixelHeight(); ++row) {
        // Rows of the source may be padded, so each one is found through the row stride.
        const guint8* source = gdk_pixbuf_read_pixels(picture) + row * gdk_pixbuf_get_rowstride(picture);
        for (int column = 0; column < bitmap->pixelWidth(); ++column, source += channels) {
            // Cairo keeps colours multiplied by alpha, GdkPixbuf does not: 200 at alpha 128 is
            // stored as 200 * 128 / 255 = 100. Without an alpha channel a pixel is opaque.
            const std::uint32_t alpha = channels == 4 ? source[3] : 255;
            *target++ =
                alpha << 24 | source[0] * alpha / 255 << 16 | source[1] * alpha / 255 << 8 | source[2] * alpha / 255;
        }
    }
    // Cairo has to be told about pixels that were written without its drawing calls.
    cairo_surface_mark_dirty(cairoSurface(*bitmap));
    return bitmap;
}

std::vector<Image::Stripe> stripesOf(const Bitmap& bitmap)
{
    constexpr std::size_t kMostStripes = 64;
    const float pixel = 1 / bitmap.scale();
    std::vector<Image::Stripe> stripes;
    for (int row = 0; row < bitmap.pixelHeight(); ++row) {
        const auto color = bitmap.uniformColor({0, row * pixel, bitmap.size().width, pixel});
        // An empty answer means that the image is not made of stripes, or of too many to be worth
        // it.
        if (!color || stripes.size() > kMostStripes)
            return {};
        if (stripes.empty() || stripes.back().color != *color)
            stripes.push_back({row * pixel, 0, *color});
        // Worked out from the row's end, not summed, so rounding errors do not build up. At scale
        // 2, three white rows and a grey one get heights 1.5 and 0.5.
        stripes.back().height = (row + 1) * pixel - stripes.back().y;
    }
    return stripes;
}

} // namespace

Image::Image(const Ref<Bitmap>& bitmap, EdgeInsets capInsets, ResizingMode mode)
    : _bitmap(bitmap), _capInsets(capInsets), _resizingMode(mode)
{
}

Ref<Image> Image::named(std::string_view name)
{
    Environment& environment = Environment::current();
    Ref<Image>& image =
        environment.shared<NamedImages>().byNameAndScale[{std::string(name), environment.screenScale()}];
    // A name that gave no image keeps a null entry and is tried again on the next call.
    if (!image)
        image = createFromSvg(Bundle::main().resource("images/" + std::string(name) + ".svg"));
    return image;
}

Ref<Image> Image::createByDrawing(Size size, const std::function<void(Context&)>& draw, bool opaque)
{
    return drawn(size, Environment::current().screenScale(), opaque, draw);
}

Ref<Image> Image::createFromSvg(std::string_view svg)
{
    if (svg.empty())
        return nullptr;
    const Handle<RsvgHandle, g_object_unref> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr));
    RsvgRectangle viewport{};
    if (!document || !rsvg_handle_get_intrinsic_size_in_pixels(document.get(), &viewport.width, &viewport.height))
        return nullptr;
    // The drawing runs before `createByDrawing` returns, so it can capture the document and the
    // viewport by reference.
    return createByDrawing(Size(viewport.width, viewport.height), [&](Context& context) {
        rsvg_handle_render_document(document.get(), cairoContext(context), &viewport, nullptr);
    });
}

Ref<Image> Image::createFromData(std::string_view bytes, Size limit)
{
    const char* const format = formatOf(bytes);
    const Handle<GdkPixbufLoader, g_object_unref> loader(format ? gdk_pixbuf_loader_new_with_type(format, nullptr)
                                                                : nullptr);
    if (!loader)
        return nullptr;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(fitToLimit), &limit);
    const bool written =
        gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
    // Closing comes first in the condition so that it happens even after a failed write; a loader
    // must be closed before it is released.
    if (!gdk_pixbuf_loader_close(loader.get(), nullptr) || !written || !gdk_pixbuf_loader_get_pixbuf(loader.get()))
        return nullptr;
    const Handle<GdkPixbuf, g_object_unref> upright(
        gdk_pixbuf_apply_embedded_orientation(gdk_pixbuf_loader_get_pixbuf(loader.get())));
    return upright ? make<Image>(bitmapFrom(upright.get())) : nullptr;
}

Size Image::size() const
{
    return _bitmap->size();
}

const std::vector<Image::Stripe>& Image::stripes() const
{
    // The optional tells an image that was not examined yet from one without stripes, so the
    // pixels are scanned once.
    if (!_stripes)
        _stripes = stripesOf(*_bitmap);
    return *_stripes;
}

Ref<Image> Image::resizable(EdgeInsets capInsets, ResizingMode mode) const
{
    return make<Image>(_bitmap, capInsets, mode);
}

Ref<Image> Image::stretchable(float leftCapWidth, float topCapHeight) const
{
    // For a width of 21 and a left cap of 10 the right cap is 21 - 10 - 1 = 10, which leaves one
    // point between them.
    const auto farCap = [](float nearCap, float length) { return nearCap > 0 ? length - nearCap - 1 : 0; };
    return resizable(
        {topCapHeight, leftCapWidth, farCap(topCapHeight, size().height), farCap(leftCapWidth, size().width)},
        ResizingMode::Stretch);
}

Ref<Image> Image::tinted(const Color& color) const
{
    const auto shape = drawn(size(), _bitmap->scale(), false, [&](Context& context) {
        setSource(cairoContext(context), color);
        // Only the alpha of the old pixels counts here: the colour is painted through it.
        cairo_mask_surface(cairoContext(context), cairoSurface(*_bitmap), 0, 0);
    });
    // `drawn` returns an image without caps, so the old caps and mode are put back.
    return shape->resizable(_capInsets, _resizingMode);
}

Ref<Image> Image::cropped(const Rect& rect) const
{
    // The bitmap is wrapped in a plain image and shifted so that the rectangle's origin lands on
    // 0, 0. The result has no caps.
    return drawn(rect.size(), _bitmap->scale(), _bitmap->isOpaque(),
                 [&](Context& context) { context.drawImage(make<Image>(_bitmap), -rect.origin()); });
}

} // namespace graphics
