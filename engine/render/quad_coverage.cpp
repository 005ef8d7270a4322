// Triangles clipped to the destination's pixels, their areas summed.
#include "engine/render/quad_coverage.h"

#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// A triangle clipped by four edges gains at most one corner an edge.
constexpr std::size_t kMaxCorners = 7;

struct Polygon {
    Vec2 corners[kMaxCorners];
    std::size_t count = 0;
};

// Keeps the part of `in` where `inside` holds (Sutherland-Hodgman, one edge). `distance` is
// signed: at least 0 inside, and linear along a side, so the crossing is where it changes sign.
template <class Distance>
Polygon clip(const Polygon& in, Distance distance) {
    Polygon out;
    for (std::size_t i = 0; i < in.count; ++i) {
        const Vec2 a = in.corners[i], b = in.corners[(i + 1) % in.count];
        const float da = distance(a), db = distance(b);
        if (da >= 0) out.corners[out.count++] = a;
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out.corners[out.count++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return out;
}

double area(const Polygon& p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.count; ++i) {
        const Vec2 a = p.corners[i], b = p.corners[(i + 1) % p.count];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

bool inside(Vec2 v, float width, float height) {
    return v.x >= 0 && v.x <= width && v.y >= 0 && v.y <= height;
}

double triangleInside(Vec2 a, Vec2 b, Vec2 c, float width, float height) {
    Polygon p;
    p.corners[0] = a, p.corners[1] = b, p.corners[2] = c;
    p.count = 3;
    // Most quads lie wholly on their destination (every piece does): clipping would keep the
    // same three corners in the same order.
    if (inside(a, width, height) && inside(b, width, height) && inside(c, width, height)) {
        return area(p);
    }
    p = clip(p, [](Vec2 v) { return v.x; });
    p = clip(p, [width](Vec2 v) { return width - v.x; });
    p = clip(p, [](Vec2 v) { return v.y; });
    p = clip(p, [height](Vec2 v) { return height - v.y; });
    return p.count < 3 ? 0 : area(p);
}

}  // namespace

double coveredPixels(const Quad& quad, const Rect& area, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || area.size.width <= 0 || area.size.height <= 0)
        return 0;
    const float sx = pixelWidth / area.size.width, sy = pixelHeight / area.size.height;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 world = quad.corners[i].position;
        p[i] = {(world.x - area.minX()) * sx, (world.y - area.minY()) * sy};
    }
    const float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
    return triangleInside(p[0], p[1], p[2], w, h) + triangleInside(p[2], p[1], p[3], w, h);
}

}  // namespace engine
