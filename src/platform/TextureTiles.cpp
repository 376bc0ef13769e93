/*
 * Works in texture space, where tile borders fall on whole numbers. tileTriangles maps a triangle
 * there and, for each tile its bounding box covers, clips a fresh copy against the tile's four
 * sides. What is left is a convex polygon, which is fanned into triangles and emitted with its
 * positions mapped back.
 */
#include "platform/TextureTiles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cuts a convex polygon (in texture space) to the side of an axis line where keep() holds.
template <class Keep, class Cut>
void clip(std::vector<Vec2>& poly, Keep keep, Cut cut) {
    // Walks the edges in order, keeping the corners inside and adding a point where an edge
    // crosses the line; a polygon wholly outside comes out empty.
    std::vector<Vec2> out;
    out.reserve(poly.size() + 2);
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        bool ka = keep(a), kb = keep(b);
        if (ka) out.push_back(a);
        // Only an edge with one end on each side is cut, so the callers' cuts do not divide by
        // zero.
        if (ka != kb) out.push_back(cut(a, b));
    }
    poly = std::move(out);
}

Vec2 lerpAt(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

void tileTriangles(const std::vector<Vec2>& points, const std::vector<std::array<int, 3>>& triangles, Vec2 repeat,
                   const std::function<void(Vec2, Vec2)>& emit, long maxTiles) {
    // Texture space: one unit per tile, v down as texture rows run.
    auto toUv = [&](Vec2 p) { return Vec2{p.x / repeat.x, -p.y / repeat.y}; };
    auto fromUv = [&](Vec2 uv) { return Vec2{uv.x * repeat.x, -uv.y * repeat.y}; };
    std::vector<Vec2> piece;
    for (auto& t : triangles) {
        Vec2 a = toUv(points[t[0]]), b = toUv(points[t[1]]), c = toUv(points[t[2]]);
        // A triangle spanning 0.5 to 2.2 gives u0 = 0 and u1 = 3, so tiles 0, 1 and 2 are tried.
        float u0 = std::floor(std::min({a.x, b.x, c.x})), u1 = std::ceil(std::max({a.x, b.x, c.x}));
        float v0 = std::floor(std::min({a.y, b.y, c.y})), v1 = std::ceil(std::max({a.y, b.y, c.y}));
        if (static_cast<long>(u1 - u0) * static_cast<long>(v1 - v0) > maxTiles) continue;
        for (float cu = u0; cu < u1; cu += 1.f)
            for (float cv = v0; cv < v1; cv += 1.f) {
                piece = {a, b, c};
                clip(piece, [&](Vec2 p) { return p.x >= cu; },
                     [&](Vec2 p, Vec2 q) { return lerpAt(p, q, (cu - p.x) / (q.x - p.x)); });
                clip(piece, [&](Vec2 p) { return p.x <= cu + 1.f; },
                     [&](Vec2 p, Vec2 q) { return lerpAt(p, q, (cu + 1.f - p.x) / (q.x - p.x)); });
                clip(piece, [&](Vec2 p) { return p.y >= cv; },
                     [&](Vec2 p, Vec2 q) { return lerpAt(p, q, (cv - p.y) / (q.y - p.y)); });
                clip(piece, [&](Vec2 p) { return p.y <= cv + 1.f; },
                     [&](Vec2 p, Vec2 q) { return lerpAt(p, q, (cv + 1.f - p.y) / (q.y - p.y)); });
                // Fewer than three corners left give no triangle: the tile was missed.
                for (std::size_t k = 1; k + 1 < piece.size(); ++k)
                    for (Vec2 p : {piece[0], piece[k], piece[k + 1]})
                        emit(fromUv(p), {std::clamp(p.x - cu, 0.f, 1.f), std::clamp(p.y - cv, 0.f, 1.f)});
            }
    }
}

}  // namespace engine
