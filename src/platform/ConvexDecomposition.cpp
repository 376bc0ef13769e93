// Written by hand: Box2D takes only convex polygons of up to 8 vertices and no Debian package splits concave ones.
// The drawing's ear clipping into triangles, then merging neighbours across shared diagonals while they stay convex
// and small enough (Hertel-Mehlhorn).
#include "platform/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

#include "platform/Triangulate.h"

namespace engine {

namespace {

constexpr float kWeld = 1e-5f;      // points closer than this are the same point
constexpr float kCollinear = 1e-7f;

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float signedArea(const std::vector<Vec2>& p) {
    float a = 0.f;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        Vec2 u = p[i], v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Scale-aware collinearity: the turn relative to the lengths of the two edges.
bool turnsLeft(Vec2 a, Vec2 b, Vec2 c, float tolerance = kCollinear) {
    float c2 = cross(a, b, c);
    float scale = (b - a).length() * (c - b).length();
    return c2 > tolerance * std::max(scale, 1e-12f);
}

bool isCollinear(Vec2 a, Vec2 b, Vec2 c) {
    float scale = (b - a).length() * (c - b).length();
    return std::fabs(cross(a, b, c)) <= kCollinear * std::max(scale, 1e-12f);
}

std::vector<Vec2> clean(const std::vector<Vec2>& in) {
    std::vector<Vec2> p;
    for (Vec2 v : in)
        if (p.empty() || (v - p.back()).sqrLength() > kWeld * kWeld) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).sqrLength() <= kWeld * kWeld) p.pop_back();
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            std::size_t n = p.size();
            if (isCollinear(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return p;
}

bool isConvex(const std::vector<Vec2>& p) {
    std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        if (!turnsLeft(p[i], p[(i + 1) % n], p[(i + 2) % n])) return false;
    return true;
}

using Piece = std::vector<int>;  // indices into the cleaned outline, counter-clockwise

// The outline's triangles, from the same ear clipping the drawing uses; a crossing or degenerate
// outline gives fewer than n - 2 of them, and `ok` says so.
std::vector<Piece> earClip(const std::vector<Vec2>& p, bool& ok) {
    std::vector<Piece> tris;
    for (const auto& t : triangulate(p)) tris.push_back({t[0], t[1], t[2]});
    if (tris.size() + 2 != p.size()) ok = false;
    return tris;
}

// Joins q into p across the edge a->b of p (b->a of q); empty when they do not share it.
Piece joined(const Piece& p, const Piece& q) {
    std::size_t np = p.size(), nq = q.size();
    for (std::size_t i = 0; i < np; ++i) {
        int a = p[i], b = p[(i + 1) % np];
        for (std::size_t j = 0; j < nq; ++j) {
            if (q[j] != b || q[(j + 1) % nq] != a) continue;
            Piece out;
            for (std::size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);  // b ... a
            for (std::size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);      // after a, before b
            return out;
        }
    }
    return {};
}

std::vector<Vec2> pointsOf(const Piece& piece, const std::vector<Vec2>& p) {
    std::vector<Vec2> out;
    for (int i : piece) out.push_back(p[i]);
    return clean(out);
}

}  // namespace

std::vector<std::vector<Vec2>> decomposeConvex(const std::vector<Vec2>& polygon, int maxVertices, bool* ok) {
    bool good = true;
    std::vector<Vec2> p = clean(polygon);
    std::vector<std::vector<Vec2>> out;
    if (p.size() < 3 || std::fabs(signedArea(p)) <= 1e-12f) {
        if (ok) *ok = false;
        return out;
    }
    if (signedArea(p) < 0.f) std::reverse(p.begin(), p.end());
    if (isConvex(p) && static_cast<int>(p.size()) <= maxVertices) {
        if (ok) *ok = true;
        return {p};
    }
    std::vector<Piece> pieces = earClip(p, good);
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                Piece m = joined(pieces[i], pieces[j]);
                if (m.empty()) continue;
                std::vector<Vec2> pts = pointsOf(m, p);
                if (static_cast<int>(pts.size()) > maxVertices || !isConvex(pts)) continue;
                pieces[i] = std::move(m);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
    }
    for (auto& piece : pieces) {
        std::vector<Vec2> pts = pointsOf(piece, p);
        if (pts.size() >= 3) out.push_back(std::move(pts));
    }
    if (ok) *ok = good;
    return out;
}

}  // namespace engine
