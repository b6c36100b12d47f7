#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace graphics {

class Bitmap;
class Image;

enum class BlendMode { Normal, Copy, Clear, SourceIn, SourceAtop, Multiply };

/// Draws into a bitmap, in points. Colours start black, lines one point wide. For text see `TextLayout.h`.
class Context {
public:
    struct Native;

    /// Puts back the colours, line, blend mode, clip and transform when it goes out of scope.
    class Saved {
    public:
        explicit Saved(Context& context);
        Saved(const Saved&) = delete;
        ~Saved();

    private:
        Context& _context;
    };

    explicit Context(const Ref<Bitmap>& bitmap);
    Context(const Context&) = delete;
    ~Context();

    float scale() const;

    /// Also the colour of text that names none.
    void setFillColor(const Color& color) { _colors.back().fill = color; }
    const Color& fillColor() const { return _colors.back().fill; }
    void setStrokeColor(const Color& color) { _colors.back().stroke = color; }
    /// Sets both the fill and the stroke colour.
    void setColor(const Color& color) { _colors.back() = {color, color}; }
    void setLineWidth(float width);
    void setBlendMode(BlendMode mode);
    void setAntialiasing(bool on);

    void translateBy(Point offset) { concat(Transform::translation(offset.x, offset.y)); }
    /// A transform that cannot be inverted leaves nothing to draw on.
    void concat(const Transform& transform);
    void clipToRect(const Rect& rect, float cornerRadius = 0);
    Rect clipBounds() const;

    void clearRect(const Rect& rect);
    void fillRect(const Rect& rect);
    void fillRoundedRect(const Rect& rect, float cornerRadius);
    void fillEllipse(const Rect& rect);
    void fillPolygon(std::initializer_list<Point> corners);
    /// Strokes are centred on the outline.
    void strokeEllipse(const Rect& rect);
    void strokeLine(Point from, Point to) { strokeLines({from, to}); }
    void strokeLines(std::initializer_list<Point> points);

    /// A null image draws nothing.
    void drawImage(const Ref<Image>& image, Point origin, float alpha = 1);
    /// Scales the image to the rectangle, honouring its caps and resizing mode.
    void drawImage(const Ref<Image>& image, const Rect& rect, float alpha = 1);

    /// The native drawing context, for the platform's own drawing code; a host has no use for it.
    const Native& native() const { return *_native; }

private:
    struct Colors {
        Color fill = Color::black();
        Color stroke = Color::black();
    };

    void _fillPath();
    void _strokePath();

    Ref<Bitmap> _bitmap;
    std::unique_ptr<Native> _native;
    std::vector<Colors> _colors{1};
};

} // namespace graphics
