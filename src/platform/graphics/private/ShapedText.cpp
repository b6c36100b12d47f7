/*
 * Shapes text with Pango and draws the result with Cairo. A request becomes a Pango layout whose
 * lines are measured once, at construction, and are later drawn and hit through raw pointers into
 * that layout. `shared` puts a cache in front, so that one shaped text can serve several requests.
 * The font context and that cache live in a single object, made on first use and shared by the
 * functions here without a lock. Images and strikethroughs are kept aside and painted after the
 * glyphs.
 */
#include "platform/graphics/private/ShapedText.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/private/LruCache.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace graphics {

namespace {

using FontDescription = Handle<PangoFontDescription, pango_font_description_free>;
using AttributeList = Handle<PangoAttrList, pango_attr_list_unref>;

constexpr std::size_t kCacheBudgetBytes = 3 << 20;
constexpr std::size_t kBytesPerLayout = 1200;
constexpr std::size_t kBytesPerCharacter = 40;

// A text drawn in the width that was measured for it must fit, whatever the rounding.
constexpr float kWidthTolerance = 0.01f;
// Keeps lengths within Pango's fixed-point integers.
constexpr float kLargestLength = 1e6f;

int toUnits(float points)
{
    // The largest length gives 1,000,000 * 1024 units, about half of what a 32-bit int holds; 12.5
    // points become 12,800.
    return pango_units_from_double(std::clamp(points, -kLargestLength, kLargestLength));
}

float toPoints(int units)
{
    return static_cast<float>(units) / PANGO_SCALE;
}

struct RequestHash {
    std::size_t operator()(const ShapedText::Request& request) const
    {
        // Mode, hyphenation and the rest of the font are left out; requests that differ in those
        // alone collide, and equality tells them apart.
        return std::hash<std::string>()(request.text.string()) ^ std::hash<float>()(request.width) * 31 ^
               std::hash<float>()(request.font.pointSize);
    }
};

struct TextSystem {
    // Without hinting and rounding, a text measures the same at every scale.
    TextSystem() : context(pango_font_map_create_context(pango_cairo_font_map_get_default()))
    {
        const Handle<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context.get(), options.get());
        pango_context_set_round_glyph_positions(context.get(), false);
    }

    Handle<PangoContext, g_object_unref> context;
    LruCache<ShapedText::Request, std::shared_ptr<const ShapedText>, RequestHash> cache{kCacheBudgetBytes};
};

TextSystem& textSystem()
{
    static TextSystem system;
    return system;
}

FontDescription describe(const Font& font)
{
    FontDescription description(pango_font_description_new());
    pango_font_description_set_family_static(description.get(), "Inter");
    pango_font_description_set_weight(description.get(), static_cast<PangoWeight>(font.weight));
    // An absolute size is taken in layout units, with no scaling by the context's resolution.
    // Sizes under 1 point, 0 among them, become 1.
    pango_font_description_set_absolute_size(description.get(), toUnits(std::max(font.pointSize, 1.f)));
    return description;
}

guint16 toChannel(float component)
{
    return static_cast<guint16>(std::lround(std::clamp(component, 0.f, 1.f) * 0xffff));
}

void addAttributes(PangoAttrList* list, const AttributedText::Run& run)
{
    const auto add = [&](PangoAttribute* attribute) {
        // Run ranges count bytes, as Pango's indices do. The list takes ownership of the
        // attribute, so nothing here frees it.
        attribute->start_index = run.range.location;
        attribute->end_index = run.range.end();
        pango_attr_list_insert(list, attribute);
    };

    const TextAttributes& attributes = run.attributes;
    if (attributes.font)
        add(pango_attr_font_desc_new(describe(*attributes.font).get()));
    if (attributes.color) {
        const Color& color = *attributes.color;
        add(pango_attr_foreground_new(toChannel(color.red), toChannel(color.green), toChannel(color.blue)));
        // Pango takes an alpha of 0 for "not set".
        add(pango_attr_foreground_alpha_new(std::max<guint16>(1, toChannel(color.alpha))));
    }
    if (attributes.kerning != 0)
        add(pango_attr_letter_spacing_new(toUnits(attributes.kerning)));
    if (attributes.underline)
        add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (attributes.image) {
        const Size size = attributes.image->size();
        // Vertical positions grow downwards from the baseline, so a top of minus the height stands
        // the box on it. The image's baseline offset is not part of the box; `measureHeight` and
        // `drawInlineImage` add it.
        const PangoRectangle box{0, -toUnits(size.height), toUnits(size.width), toUnits(size.height)};
        add(pango_attr_shape_new(&box, &box));
    }
}

void setLineBreaking(PangoLayout* layout, const ShapedText::Request& request)
{
    // Without a width Pango neither wraps nor ellipsizes, so the mode has no effect.
    if (request.width == kUnlimited)
        return;
    pango_layout_set_width(layout, toUnits(request.width + kWidthTolerance));
    pango_layout_set_wrap(layout, request.mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    if (request.mode == LineBreakMode::TruncateHead)
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_START);
    else if (request.mode == LineBreakMode::TruncateMiddle)
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
    else if (request.mode == LineBreakMode::TruncateTail)
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
}

// Heights come from the fonts asked for, not from those that stand in for other scripts, so lines keep their pitch.
void measureHeight(ShapedText::Line& line, const ShapedText::Request& request)
{
    const auto include = [&line](const Font& font) {
        line.ascent = std::max(line.ascent, font.ascender());
        line.descent = std::max(line.descent, -font.descender());
    };
    for (const auto& [range, attributes] : request.text.runs()) {
        // Ranges that merely touch do not count. An empty line inside a run still takes that run's
        // font, as the run starts before it and ends after it.
        if (range.end() <= line.range.location || range.location >= line.range.end())
            continue;
        // An image 40 high with an offset of 4 asks for an ascent of 44, which matches the top
        // that `drawInlineImage` computes.
        if (attributes.image)
            line.ascent = std::max(line.ascent, attributes.image->size().height + attributes.imageBaselineOffset);
        else
            include(attributes.font.value_or(request.font));
    }
    // Reached when no run gave a descent, as in an empty text or a line of images alone; the
    // request's font then sets the descent and the least ascent.
    if (line.descent == 0)
        include(request.font);
}

float snapped(float points, const Context& context)
{
    return std::round(points * context.scale()) / context.scale();
}

void drawInlineImage(Context& context, const TextAttributes& attributes, Point baselineOrigin, float width)
{
    // An image that the ellipsis swallowed has no room of its own left.
    const Size size = attributes.image->size();
    if (std::abs(width - size.width) > 0.5f)
        return;
    const float top = baselineOrigin.y - size.height - attributes.imageBaselineOffset;
    context.drawImage(attributes.image, Point{snapped(baselineOrigin.x, context), snapped(top, context)});
}

// Pango's own line can have a colour, but no alpha, and does not keep to the pixels.
void drawStrikethrough(Context& context, const TextAttributes& attributes, Point baselineOrigin, float width)
{
    constexpr float kThicknessPerPoint = 0.07f;
    // At 20 points and a scale of 2 this is 1.4 points, or 2.8 pixels rounded to 3, so 1.5 points.
    // Small text could round to 0, hence the floor of one pixel. The font is present because the
    // constructor fills it in for decorated runs.
    const float thickness =
        std::max(snapped(attributes.font->pointSize * kThicknessPerPoint, context), 1 / context.scale());
    const float top = snapped(baselineOrigin.y - (attributes.font->xHeight() + thickness) / 2, context);
    const Context::Saved saved(context);
    context.setFillColor(attributes.strikethroughColor.value_or(attributes.color.value_or(context.fillColor())));
    context.fillRect({baselineOrigin.x, top, width, thickness});
}

TypefaceMetrics measureTypeface()
{
    constexpr float kSize = 256;
    const Handle<PangoLayout, g_object_unref> layout(pango_layout_new(textSystem().context.get()));
    pango_layout_set_font_description(layout.get(), describe(Font::system(kSize)).get());

    PangoRectangle capital, small, logical;
    pango_layout_set_text(layout.get(), "H", -1);
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout.get(), 0), &capital, &logical);
    pango_layout_set_text(layout.get(), "x", -1);
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout.get(), 0), &small, nullptr);
    // Extents are relative to the baseline, with y growing downwards. A logical top of -248 and a
    // height of 310 would give an ascender of 248 / 256 and a descender of -62 / 256, so the
    // descender comes out negative.
    return {toPoints(-logical.y) / kSize, toPoints(-logical.y - logical.height) / kSize, toPoints(-capital.y) / kSize,
            toPoints(-small.y) / kSize};
}

} // namespace

ShapedText::ShapedText(const Request& request) : _layout(pango_layout_new(textSystem().context.get()))
{
    const AttributeList attributes(pango_attr_list_new());
    // A new attribute spans the whole text unless given a range, so this turns automatic hyphens
    // off throughout.
    if (!request.hyphenates && request.width != kUnlimited)
        pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(false));
    for (const auto& run : request.text.runs()) {
        addAttributes(attributes.get(), run);
        if (run.attributes.image || run.attributes.strikethrough) {
            // The copy gets a definite font, which `drawStrikethrough` needs to size and place its
            // line.
            _decorations.push_back(run);
            _decorations.back().attributes.font = run.attributes.font.value_or(request.font);
        }
    }

    const std::string& string = request.text.string();
    pango_layout_set_text(_layout.get(), string.data(), static_cast<int>(string.size()));
    pango_layout_set_font_description(_layout.get(), describe(request.font).get());
    pango_layout_set_attributes(_layout.get(), attributes.get());
    setLineBreaking(_layout.get(), request);

    const Handle<PangoLayoutIter, pango_layout_iter_free> iterator(pango_layout_get_iter(_layout.get()));
    do {
        // The layout owns the line, so the pointer is good for as long as `_layout` lives; whoever
        // uses a line must keep its ShapedText alive.
        PangoLayoutLine* const glyphs = pango_layout_iter_get_line_readonly(iterator.get());
        PangoRectangle extents;
        pango_layout_iter_get_line_extents(iterator.get(), nullptr, &extents);
        Line line{.glyphs = glyphs,
                  .range = {static_cast<std::size_t>(glyphs->start_index), static_cast<std::size_t>(glyphs->length)},
                  .layoutX = toPoints(extents.x),
                  .width = toPoints(extents.width),
                  .isRightToLeft = glyphs->resolved_dir == PANGO_DIRECTION_RTL};
        measureHeight(line, request);
        _lines.push_back(line);
    } while (pango_layout_iter_next_line(iterator.get()));
}

std::shared_ptr<const ShapedText> ShapedText::shared(Request request)
{
    auto& cache = textSystem().cache;
    const auto fitsOneLine = [width = request.width](const ShapedText& shaped) {
        return shaped._lines.size() == 1 && shaped._lines[0].width <= width + kWidthTolerance;
    };

    // This key drops width, mode and hyphenation, as none of them alters a text that fits on one
    // line. A text 80 points wide that was shaped unwrapped answers a request for 100 at once; a
    // request for 60 goes on to the lookup by its full key.
    Request unwrapped{request.text, request.font};
    if (const auto* known = cache.find(unwrapped); known && (request.width == kUnlimited || fitsOneLine(**known)))
        return *known;
    if (const auto* known = cache.find(request))
        return *known;

    auto shaped = std::make_shared<const ShapedText>(request);
    const std::size_t cost = kBytesPerLayout + kBytesPerCharacter * request.text.string().size();
    // Pango drops the width of a space that hangs over the limit, so such a line is not the unwrapped one.
    const bool isWhole = fitsOneLine(*shaped) && !shaped->isEllipsized() && !request.text.string().ends_with(' ');
    // A limited request that came out whole is filed under the unwrapped key, so wider and
    // unlimited requests find it too. The move comes last, as `cost` and `isWhole` read the
    // request's text.
    cache.insert(std::move(isWhole || request.width == kUnlimited ? unwrapped : request), shaped, cost);
    return shaped;
}

void ShapedText::draw(Context& context, const Line& line, Point baselineOrigin) const
{
    cairo_t* const cairo = cairoContext(context);
    setSource(cairo, context.fillColor());
    cairo_move_to(cairo, baselineOrigin.x, baselineOrigin.y);
    pango_cairo_show_layout_line(cairo, line.glyphs);
    // Leaves no current point behind that a later path could connect to.
    cairo_new_path(cairo);

    for (const auto& [range, attributes] : _decorations) {
        for (const auto& [left, right] : xRanges(line, range)) {
            const Point origin = baselineOrigin + Point{left, 0};
            if (attributes.image)
                drawInlineImage(context, attributes, origin, right - left);
            else
                drawStrikethrough(context, attributes, origin, right - left);
        }
    }
}

float ShapedText::xAtIndex(const Line& line, std::size_t index) const
{
    // Pango puts the end of a line at its right, whichever way it runs.
    if (index >= line.range.end())
        return line.isRightToLeft ? 0 : line.width;
    int x = 0;
    pango_layout_line_index_to_x(line.glyphs, static_cast<int>(std::max(index, line.range.location)), false, &x);
    return toPoints(x);
}

std::size_t ShapedText::indexAtX(const Line& line, float x) const
{
    int index = 0;
    int trailingCharacters = 0;
    pango_layout_line_x_to_index(line.glyphs, toUnits(x), &index, &trailingCharacters);
    const char* const text = pango_layout_get_text(_layout.get());
    // Pango answers the start of the grapheme under x and how many characters to step past it, 0
    // on its leading half. For a two-byte letter at byte 4, hit on its trailing half, 4 and 1 give
    // byte 6.
    return g_utf8_offset_to_pointer(text + index, trailingCharacters) - text;
}

std::vector<std::pair<float, float>> ShapedText::xRanges(const Line& line, TextRange range) const
{
    const std::size_t start = std::max(range.location, line.range.location);
    const std::size_t end = std::min(range.end(), line.range.end());
    if (start >= end)
        return {};

    int* edges = nullptr;
    int count = 0;
    pango_layout_line_get_x_ranges(line.glyphs, static_cast<int>(start), static_cast<int>(end), &edges, &count);
    const Handle<int, g_free> owner(edges);
    std::vector<std::pair<float, float>> ranges;
    // Pango measures these edges from the layout's left, unlike the other positions here, which
    // start at the line's. With `layoutX` at 20, edges at 30 and 50 points become 10 and 30.
    for (int index = 0; index < count; ++index)
        ranges.emplace_back(toPoints(edges[2 * index]) - line.layoutX, toPoints(edges[2 * index + 1]) - line.layoutX);
    return ranges;
}

const TypefaceMetrics& typefaceMetrics()
{
    static const TypefaceMetrics metrics = measureTypeface();
    return metrics;
}

void releaseTextResources()
{
    // Cached layouts hold the context, and the context holds the font map, so they go in that
    // order, ahead of the libraries' own data. The context is not made again, so nothing can be
    // shaped after this.
    textSystem().cache.clear();
    textSystem().context.reset();
    pango_cairo_font_map_set_default(nullptr);
    // Pango matches fonts on threads of its own, which hold the font map and cannot be joined.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cairo_debug_reset_static_data();
    FcFini();
}

} // namespace graphics
