// Transform arithmetic.
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Builds, applies, chains and inverts 2D transforms held as six floats, a to d for the linear part
// and tx, ty for the offset. A rotation by 90 degrees gives b = -1 and c = 1, so (1, 0) lands on
// (0, -1).
AffineTransform AffineTransform::rotationDegrees(float degrees) {
    // Clockwise on a y-up screen is a negative mathematical angle.
    const double r = -static_cast<double>(degrees) * M_PI / 180.0;
    const float c = static_cast<float>(std::cos(r));
    const float s = static_cast<float>(std::sin(r));
    return {c, s, -s, c, 0, 0};
}

// A turn can make a different corner the extreme on each side, so all four are measured.
Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                       apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// This offset passes through o's linear part: translation(1, 0) then scaling(2, 2) has tx = 2, the
// reverse order tx = 1.
AffineTransform AffineTransform::then(const AffineTransform& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; callers get the identity instead of a
    // division by zero.
    if (det == 0) return identity();
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

}  // namespace engine
