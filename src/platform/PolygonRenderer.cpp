#include "platform/PolygonRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Triangulate.h"

namespace engine {

namespace {

constexpr long kMaxTilesPerTriangle = 4096;  // past this the texture is too fine to be worth drawing

// Cuts a convex polygon (in texture space) to the side of an axis line where keep() holds.
template <class Keep, class Cut>
void clip(std::vector<Vec2>& poly, Keep keep, Cut cut) {
    std::vector<Vec2> out;
    out.reserve(poly.size() + 2);
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        bool ka = keep(a), kb = keep(b);
        if (ka) out.push_back(a);
        if (ka != kb) out.push_back(cut(a, b));
    }
    poly = std::move(out);
}

Vec2 lerpAt(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

PolygonRenderer::PolygonRenderer() = default;
PolygonRenderer::~PolygonRenderer() = default;

std::shared_ptr<Sprite> PolygonRenderer::texture() const {
    if (spritePath != loadedPath_) {
        loadedPath_ = spritePath;
        sprite_ = spritePath.empty() ? nullptr : engine().renderer().sprite(spritePath);
    }
    return sprite_;
}

const std::vector<std::array<int, 3>>& PolygonRenderer::triangles() const {
    if (points != triangulated_) {
        triangulated_ = points;
        triangles_ = triangulate(points);
    }
    return triangles_;
}

Rect PolygonRenderer::bounds() const {
    const GameObject& o = gameObject();
    if (points.empty()) {
        Vec2 p = o.position();
        return {p.x, p.y, 0.f, 0.f};
    }
    Vec2 lo = o.TransformPoint(points[0]), hi = lo;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vec2 w = o.TransformPoint(points[i]);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void PolygonRenderer::draw(RenderTarget& target, const RenderStates& states) {
    const auto& tris = triangles();
    if (tris.empty() || color.a <= 0.f) return;
    const GameObject& o = gameObject();
    Rgba tint = Rgba::from(color);
    auto vertex = [&](Vec2 local, Vec2 uv) { vertices_.push_back(Vertex{o.TransformPoint(local), tint, uv}); };
    vertices_.clear();

    // The target cannot wrap texture coordinates, so each triangle is cut along the tile grid and
    // every piece gets coordinates within its own tile.
    RenderStates drawn = states;
    bool textured = false;
    Vec2 repeat{};
    if (auto s = texture()) {
        Vec2 units = s->sizeInUnits() * textureScale;
        Vec2 scale = o.lossyScale();
        float ppu = states.pixelsPerUnit();
        if (units.x > 0.f && units.y > 0.f) {
            repeat = units;
            int w = static_cast<int>(std::ceil(units.x * ppu * std::abs(scale.x)));
            int h = static_cast<int>(std::ceil(units.y * ppu * std::abs(scale.y)));
            textured = target.hasTexture(*s, w, h);
            if (textured) drawn = states.textured(*s, w, h);
        }
    }

    if (!textured) {
        for (auto& t : tris)
            for (int i : t) vertex(points[i], {});
    } else {
        // Texture space: one unit per tile, v down as texture rows run.
        auto toUv = [&](Vec2 p) { return Vec2{p.x / repeat.x, -p.y / repeat.y}; };
        auto toLocal = [&](Vec2 uv) { return Vec2{uv.x * repeat.x, -uv.y * repeat.y}; };
        std::vector<Vec2> piece;
        for (auto& t : tris) {
            Vec2 a = toUv(points[t[0]]), b = toUv(points[t[1]]), c = toUv(points[t[2]]);
            float u0 = std::floor(std::min({a.x, b.x, c.x})), u1 = std::ceil(std::max({a.x, b.x, c.x}));
            float v0 = std::floor(std::min({a.y, b.y, c.y})), v1 = std::ceil(std::max({a.y, b.y, c.y}));
            if (static_cast<long>(u1 - u0) * static_cast<long>(v1 - v0) > kMaxTilesPerTriangle) continue;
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
                    for (std::size_t k = 1; k + 1 < piece.size(); ++k)
                        for (Vec2 p : {piece[0], piece[k], piece[k + 1]}) {
                            Vec2 uv{std::clamp(p.x - cu, 0.f, 1.f), std::clamp(p.y - cv, 0.f, 1.f)};
                            vertex(toLocal(p), uv);
                        }
                }
        }
    }
    target.drawTriangles(vertices_, drawn);
}

}  // namespace engine
