/*
 * Paints a wall polygon in world space in two passes: a stone fill, then a bevel and an outline
 * along its edges. draw() moves the points to world space and makes them run counter-clockwise,
 * which the edge pass relies on to tell outside from inside. Both passes fill the same vertex
 * buffer, so each clears it first and hands it to the target before the next begins. The
 * triangulation and the sprite are kept between frames and renewed when the world points or the
 * texture path change.
 */
#include "mechanics/WallRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Triangulate.h"
#include "platform/TextureTiles.h"
#include "play/Utils.h"

using engine::Color;
using engine::Rgba;
using engine::Vec2;
using engine::Vertex;

namespace {

constexpr int kWorlds = 4;
constexpr int kLevelsPerWorld = 36;
const Vec2 kLight = Vec2{-0.5f, 0.866f};  // light falls from the upper left

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, std::clamp(a, 0.f, 1.f)}; }

// Shoelace sum: positive for counter-clockwise points, negative for clockwise, 0 for an empty
// list. (0,0), (1,0), (1,1) gives 0.5.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

}  // namespace

WallRenderer::WallRenderer() = default;
WallRenderer::~WallRenderer() = default;

// The level index counts from 0, so 35 is still world 1 and 36 is world 2; 200 would give 6 and is
// held at 4. A negative index counts as 0.
int WallRenderer::world() {
    int index = std::max(0, Utils::state().LEVEL_INDEX);
    return std::min(kWorlds, index / kLevelsPerWorld + 1);
}

std::string WallRenderer::texturePath() const {
    std::string path = texture;
    const std::string key = "{world}";
    // Only the first "{world}" is replaced, and a path without it is returned as it stands. A
    // stoneWorld above 4 is held at 4.
    if (auto at = path.find(key); at != std::string::npos) path.replace(at, key.size(), std::to_string(stoneWorld > 0 ? std::min(stoneWorld, kWorlds) : world()));
    return path;
}

std::shared_ptr<engine::Sprite> WallRenderer::sprite() const {
    std::string path = texturePath();
    if (path != loadedPath_) {
        // The path is noted before the load, so a picture that came back null is not asked for
        // again each frame, only once the path changes.
        loadedPath_ = path;
        sprite_ = path.empty() ? nullptr : engine().renderer().sprite(path);
    }
    return sprite_;
}

engine::Rect WallRenderer::bounds() const {
    const engine::GameObject& o = gameObject();
    if (points.empty()) {
        Vec2 p = o.position();
        return {p.x, p.y, 0.f, 0.f};
    }
    // Every point is transformed before comparing, because under a rotation the outermost local
    // points need not be the outermost in the world.
    Vec2 lo = o.TransformPoint(points[0]), hi = lo;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vec2 w = o.TransformPoint(points[i]);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void WallRenderer::pictureKey(engine::PictureKey& key) const {
    // World points go into the key, so moving or turning the object renews the kept picture as
    // well. A new field that alters what draw() paints has to be added here, or the old picture
    // would stay.
    for (Vec2 p : points) key.add(gameObject().TransformPoint(p));
    key.add(texturePath()).add(sprite().get()).add(textureScale).add(color).add(bevelWidth).add(outlineWidth);
    key.add(highlight).add(shade).add(outline);
}

void WallRenderer::draw(engine::RenderTarget& target, const engine::RenderStates& states) {
    if (points.size() < 3 || color.a <= 0.f) return;
    std::vector<Vec2> world;
    world.reserve(points.size());
    for (Vec2 p : points) world.push_back(gameObject().TransformPoint(p));
    // The winding is tested after the transform, since a mirroring scale turns it round. Clockwise
    // points would make the normals in edges() point into the wall.
    if (signedArea(world) < 0) std::reverse(world.begin(), world.end());
    if (std::fabs(signedArea(world)) <= 1e-8f) return;
    fill(world, target, states);
    edges(world, target, states);
}

// The stone, in world space: the target cannot wrap texture coordinates, so each triangle is cut
// along the tile grid and every piece gets coordinates within its own tile.
void WallRenderer::fill(const std::vector<Vec2>& world, engine::RenderTarget& target,
                        const engine::RenderStates& states) {
    // The triangles hold indices into the polygon, so they may be reused only while the points are
    // exactly equal. A wall at rest is triangulated once.
    if (world != triangulated_) {
        triangulated_ = world;
        triangles_ = engine::triangulate(world);
    }
    vertices_.clear();
    Rgba tint = Rgba::from(color);
    engine::RenderStates drawn = states;
    Vec2 repeat{};
    bool textured = false;
    if (auto s = sprite()) {
        Vec2 units = s->sizeInUnits() * textureScale;
        float ppu = states.pixelsPerUnit();
        if (units.x > 0.f && units.y > 0.f) {
            repeat = units;
            // Pixel size of one repeat, rounded up: 2 units at 100 pixels per unit ask for 200
            // pixels.
            int w = static_cast<int>(std::ceil(units.x * ppu)), h = static_cast<int>(std::ceil(units.y * ppu));
            textured = w > 0 && h > 0 && target.hasTexture(*s, w, h);
            if (textured) {
                drawn = states.textured(*s, w, h);
                drawn.opaqueTexture = true;  // the world's stone has no see-through pixel
            }
        }
    }
    if (!textured) {
        // Without its picture the wall still shows as stone-coloured rock.
        Rgba rock = Rgba::from({0.36f * color.r, 0.33f * color.g, 0.3f * color.b, color.a});
        for (auto& t : triangles_)
            for (int i : t) vertices_.push_back(Vertex{world[i], rock, {}});
        target.drawTriangles(vertices_, states);
        return;
    }
    engine::tileTriangles(world, triangles_, repeat,
                          [&](Vec2 p, Vec2 uv) { vertices_.push_back(Vertex{p, tint, uv}); });
    target.drawTriangles(vertices_, drawn);
}

// Along each edge a strip inside the wall: lit where the edge faces the light, shaded where it
// faces away, fading towards the inside; then a thin dark outline on the very edge.
void WallRenderer::edges(const std::vector<Vec2>& world, engine::RenderTarget& target,
                         const engine::RenderStates& states) {
    const std::size_t n = world.size();
    // The polygon runs counter-clockwise, so an edge's outward normal is its direction turned right.
    std::vector<Vec2> normal(n);
    // A bottom edge runs right, (1, 0), and gets the normal (0, -1), which points down and out of
    // the wall.
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d = (world[(i + 1) % n] - world[i]).normalized();
        normal[i] = {d.y, -d.x};
    }
    // The inset corner of each vertex, mitred, and kept short at sharp corners.
    auto inset = [&](float width) {
        std::vector<Vec2> in(n);
        for (std::size_t i = 0; i < n; ++i) {
            Vec2 a = normal[(i + n - 1) % n], b = normal[i];
            Vec2 m = (a + b).normalized();
            float c = Vec2::dot(m, b);
            // Dividing by the cosine keeps the strip equally wide along both edges: at a right
            // angle c is 0.707 and the corner moves 1.41 widths. Towards a needle-sharp corner
            // that would grow without limit, so below 0.34 it stays at 3 widths.
            float reach = c > 0.34f ? width / c : width * 3.f;
            in[i] = world[i] - m * reach;
        }
        return in;
    };
    float thin = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        float len = (world[(i + 1) % n] - world[i]).length();
        thin = i == 0 ? len : std::min(thin, len);
    }
    // The shortest edge limits both strips, so small walls are not swallowed by them. With a
    // shortest edge of 0.2, a bevel of 0.08 shrinks to 0.06 while an outline of 0.025 stays.
    float bevel = std::min(bevelWidth, thin * 0.3f), line = std::min(outlineWidth, thin * 0.15f);
    vertices_.clear();
    auto strip = [&](const std::vector<Vec2>& inner, std::size_t i, Color outer, Color in) {
        std::size_t j = (i + 1) % n;
        Rgba o = Rgba::from(outer), c = Rgba::from(in);
        // Two triangles make the strip's quad; the outer colour sits on the wall's edge and the
        // inner one on the inset corners, so the colour blends across.
        for (auto [p, col] : {std::pair{world[i], o}, std::pair{world[j], o}, std::pair{inner[j], c},
                              std::pair{world[i], o}, std::pair{inner[j], c}, std::pair{inner[i], c}})
            vertices_.push_back(Vertex{p, col, {}});
    };
    if (bevel > 0.f) {
        auto inner = inset(bevel);
        for (std::size_t i = 0; i < n; ++i) {
            // k is the cosine between the normal and the light. A top edge gets 0.866 and, with
            // highlight alpha 0.6, strength 0.52; a left edge gets 0.5 and 0.3.
            float k = Vec2::dot(normal[i], kLight);
            Color c = k >= 0 ? highlight : shade;
            float strength = std::fabs(k) * (k >= 0 ? highlight.a : shade.a);
            strip(inner, i, withAlpha(c, strength * color.a), withAlpha(c, 0.f));
        }
    }
    // Added after the bevel in the same buffer, so that the outline lies over it.
    if (line > 0.f) {
        auto inner = inset(line);
        for (std::size_t i = 0; i < n; ++i)
            strip(inner, i, withAlpha(outline, outline.a * color.a), withAlpha(outline, outline.a * color.a * 0.6f));
    }
    if (!vertices_.empty()) target.drawTriangles(vertices_, states);
}

void WallRenderer::Register(engine::ComponentRegistry& r) {
    r.add<WallRenderer>("WallRenderer")
        .field("points", &WallRenderer::points)
        .field("texture", &WallRenderer::texture)
        .field("textureScale", &WallRenderer::textureScale)
        .field("color", &WallRenderer::color)
        .field("bevelWidth", &WallRenderer::bevelWidth)
        .field("outlineWidth", &WallRenderer::outlineWidth)
        .field("highlight", &WallRenderer::highlight)
        .field("shade", &WallRenderer::shade)
        .field("outline", &WallRenderer::outline)
        .field<int>("sortingOrder", &WallRenderer::sortingOrder);
}
