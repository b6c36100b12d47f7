#pragma once

#include "platform/graphics/Prelude.h"

#include <limits>
#include <string>

namespace graphics {

/// A length that sets no limit.
constexpr float kUnlimited = std::numeric_limits<float>::max();

/// A position or an offset in points; y grows downwards.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    float length() const;
    bool operator==(const Point&) const = default;
};

/// An extent in points.
struct Size {
    float width = 0;
    float height = 0;

    constexpr bool isEmpty() const { return !(width > 0 && height > 0); }
    bool operator==(const Size&) const = default;
};

/// Distances from the four edges, positive inwards.
struct EdgeInsets {
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;

    bool operator==(const EdgeInsets&) const = default;
};

/// A rectangle in points. The null rectangle is nowhere: unlike an empty one it meets nothing and adds nothing to a
/// union, and it stays null when moved or inset.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Point origin, Size size) : Rect(origin.x, origin.y, size.width, size.height) {}
    static constexpr Rect null() { return {kNowhere, kNowhere, 0, 0}; }
    static constexpr Rect centeredAt(Point center, Size size)
    {
        return {center.x - size.width / 2, center.y - size.height / 2, size.width, size.height};
    }

    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Point center() const { return {midX(), midY()}; }
    constexpr float minX() const { return width < 0 ? x + width : x; }
    constexpr float minY() const { return height < 0 ? y + height : y; }
    constexpr float midX() const { return x + width / 2; }
    constexpr float midY() const { return y + height / 2; }
    constexpr float maxX() const { return width < 0 ? x : x + width; }
    constexpr float maxY() const { return height < 0 ? y : y + height; }

    constexpr bool isNull() const { return x == kNowhere || y == kNowhere; }
    constexpr bool isEmpty() const { return isNull() || size().isEmpty(); }

    /// The near edges belong to the rectangle, the far ones do not.
    bool contains(Point point) const;
    bool contains(const Rect& other) const;
    /// Rectangles that only touch do not intersect.
    bool intersects(const Rect& other) const;

    constexpr Rect offsetBy(float dx, float dy) const { return isNull() ? *this : Rect(x + dx, y + dy, width, height); }
    constexpr Rect offsetBy(Point offset) const { return offsetBy(offset.x, offset.y); }
    /// Insets larger than the rectangle leave it no width or height, never a negative one.
    Rect insetBy(const EdgeInsets& insets) const;
    Rect insetBy(float dx, float dy) const { return insetBy(EdgeInsets{dy, dx, dy, dx}); }
    /// Null when the two are apart.
    Rect intersection(const Rect& other) const;
    Rect unionWith(const Rect& other) const;
    /// The smallest rectangle around this one whose edges lie on whole points, or on the pixels of `scale`.
    Rect integral(float scale = 1) const;

    std::string description() const;
    bool operator==(const Rect&) const = default;

private:
    static constexpr float kNowhere = std::numeric_limits<float>::infinity();
};

/// An affine map: (x, y) goes to (a x + c y + tx, b x + d y + ty). The default is the identity.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Transform scale(float x, float y) { return {x, 0, 0, y, 0, 0}; }

    constexpr bool isIdentity() const { return isTranslation() && tx == 0 && ty == 0; }
    constexpr bool isTranslation() const { return a == 1 && b == 0 && c == 0 && d == 1; }
    bool isInvertible() const;

    /// This map followed by `next`.
    Transform then(const Transform& next) const;
    /// A map that cannot be inverted answers itself.
    Transform inverted() const;

    constexpr Point apply(Point point) const
    {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    /// The bounding box of the mapped corners.
    Rect apply(const Rect& rect) const;

    bool operator==(const Transform&) const = default;
};

} // namespace graphics
