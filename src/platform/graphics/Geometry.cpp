/*
 * Does the arithmetic behind rectangles and affine maps. Tests, unions and intersections read the
 * edges through `minX` to `maxY`, so a rectangle with a negative width or height still counts as
 * the area it covers. The null rectangle has infinite coordinates, which is why operations that
 * would subtract or scale them test for it first.
 */
#include "platform/graphics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace graphics {

namespace {

Rect rectWithEdges(float left, float top, float right, float bottom)
{
    return {left, top, right - left, bottom - top};
}

} // namespace

float Point::length() const
{
    return std::hypot(x, y);
}

bool Rect::contains(Point point) const
{
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

bool Rect::contains(const Rect& other) const
{
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() && other.maxY() <= maxY();
}

bool Rect::intersects(const Rect& other) const
{
    // An empty rectangle strictly inside another one still intersects it.
    return minX() < other.maxX() && other.minX() < maxX() && minY() < other.maxY() && other.minY() < maxY();
}

Rect Rect::insetBy(const EdgeInsets& insets) const
{
    if (isNull())
        return *this;
    return {x + insets.left, y + insets.top, std::max(0.f, width - insets.left - insets.right),
            std::max(0.f, height - insets.top - insets.bottom)};
}

Rect Rect::intersection(const Rect& other) const
{
    if (isNull() || other.isNull())
        return null();
    // Edges 0 to 10 and 10 to 20 give width 0, which is empty but not null; 0 to 10 and 12 to 20
    // give -2, hence null.
    const Rect common = rectWithEdges(std::max(minX(), other.minX()), std::max(minY(), other.minY()),
                                      std::min(maxX(), other.maxX()), std::min(maxY(), other.maxY()));
    return common.width < 0 || common.height < 0 ? null() : common;
}

Rect Rect::unionWith(const Rect& other) const
{
    if (isNull() || other.isNull())
        return isNull() ? other : *this;
    return rectWithEdges(std::min(minX(), other.minX()), std::min(minY(), other.minY()), std::max(maxX(), other.maxX()),
                         std::max(maxY(), other.maxY()));
}

Rect Rect::integral(float scale) const
{
    if (isNull())
        return *this;
    // At scale 2 the edges 0.3 and 1.3 become 0 and 1.5.
    return rectWithEdges(std::floor(minX() * scale) / scale, std::floor(minY() * scale) / scale,
                         std::ceil(maxX() * scale) / scale, std::ceil(maxY() * scale) / scale);
}

std::string Rect::description() const
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "{{" << x << ", " << y << "}, {" << width << ", " << height << "}}";
    return text.str();
}

bool Transform::isInvertible() const
{
    // Also turns down subnormal, infinite and NaN determinants, not just zero.
    return std::isnormal(a * d - b * c);
}

Transform Transform::then(const Transform& next) const
{
    // The order counts: a move by 10 followed by doubling has tx 20, doubling followed by the move
    // has tx 10.
    const Point offset = next.apply(Point{tx, ty});
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            offset.x,
            offset.y};
}

Transform Transform::inverted() const
{
    if (!isInvertible())
        return *this;
    const float determinant = a * d - b * c;
    const Transform linear{d / determinant, -b / determinant, -c / determinant, a / determinant, 0, 0};
    // The move was applied last, so it is undone first: the inverse of 2x + 10 has a = 0.5 and tx
    // = -5.
    return translation(-tx, -ty).then(linear);
}

Rect Transform::apply(const Rect& rect) const
{
    if (rect.isNull() || isTranslation())
        return rect.offsetBy(tx, ty);
    // Null adds nothing to a union, while a corner of no size still stretches it. A quarter turn
    // makes a box of 20 by 10 from one of 10 by 20.
    Rect box = Rect::null();
    for (const float x : {rect.minX(), rect.maxX()}) {
        for (const float y : {rect.minY(), rect.maxY()})
            box = box.unionWith({apply(Point{x, y}), {}});
    }
    return box;
}

} // namespace graphics
