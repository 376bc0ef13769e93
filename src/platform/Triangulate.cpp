// Ear clipping written by hand: SDL2 only draws triangles, and no packaged library here splits concave polygons.
#include "platform/Triangulate.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise a, b, c; points on an edge count as inside so that touching corners block an ear.
    return cross(a, b, p) >= 0.f && cross(b, c, p) >= 0.f && cross(c, a, p) >= 0.f;
}

}  // namespace

std::vector<std::array<int, 3>> triangulate(const std::vector<Vec2>& polygon) {
    std::vector<std::array<int, 3>> out;
    int n = static_cast<int>(polygon.size());
    if (n < 3) return out;

    float area2 = 0.f;
    for (int i = 0; i < n; ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    std::vector<int> ring(n);
    std::iota(ring.begin(), ring.end(), 0);
    if (area2 < 0.f) std::reverse(ring.begin(), ring.end());  // work counter-clockwise

    out.reserve(n - 2);
    std::size_t i = 0;
    std::size_t misses = 0;  // corners tried since the last ear: a full lap means no ear is left
    while (ring.size() > 3) {
        std::size_t m = ring.size();
        int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
        float turn = cross(a, b, c);
        bool ear = turn > 0.f;
        if (ear) {
            for (std::size_t k = 0; k < m && ear; ++k) {
                int ip = ring[k];
                if (ip == ia || ip == ib || ip == ic) continue;
                Vec2 p = polygon[ip];
                if (p == a || p == b || p == c) continue;  // a shared corner of a touching polygon
                if (insideTriangle(p, a, b, c)) ear = false;
            }
        }
        // A straight corner adds nothing; after a fruitless lap (a self-crossing outline) the
        // corner is dropped anyway so that drawing always ends.
        if (ear || turn == 0.f || misses >= m) {
            if (turn > 0.f) out.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            misses = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        ++misses;
        i = (i + 1) % m;
    }
    if (cross(polygon[ring[0]], polygon[ring[1]], polygon[ring[2]]) > 0.f) out.push_back({ring[0], ring[1], ring[2]});
    return out;
}

}  // namespace engine
