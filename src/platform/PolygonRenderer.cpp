/*
 * Draws a filled polygon by triangulating its local outline, moving the corners to world space and
 * handing one vertex list to the render target. Triangles and sprite are cached, and refreshed
 * when a read finds the public points or path changed, so no setter has to announce an edit. When
 * a texture is usable, the triangles are first cut along its tile grid.
 */
#include "platform/PolygonRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Triangulate.h"
#include "platform/TextureTiles.h"

namespace engine {

PolygonRenderer::PolygonRenderer() = default;
PolygonRenderer::~PolygonRenderer() = default;

std::shared_ptr<Sprite> PolygonRenderer::texture() const {
    // The path is recorded before the lookup, so a sprite that comes back null is not asked for
    // again until the path changes.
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
            // The size asked for is one repeat in target pixels: 2 units at 50 pixels per unit and
            // a scale of -1.5 give 150. The absolute value keeps it positive for mirrored objects.
            int w = static_cast<int>(std::ceil(units.x * ppu * std::abs(scale.x)));
            int h = static_cast<int>(std::ceil(units.y * ppu * std::abs(scale.y)));
            textured = target.hasTexture(*s, w, h);
            if (textured) drawn = states.textured(*s, w, h);
        }
    }

    // A missing sprite, an empty repeat or a texture the target lacks ends up here, in flat
    // colour.
    if (!textured) {
        for (auto& t : tris)
            for (int i : t) vertex(points[i], {});
    } else {
        tileTriangles(points, tris, repeat, [&](Vec2 p, Vec2 uv) { vertex(p, uv); });
    }
    target.drawTriangles(vertices_, drawn);
}

}  // namespace engine
