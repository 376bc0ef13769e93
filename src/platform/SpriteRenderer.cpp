#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace engine {

namespace {

// The four corners of the picture in the object's local space: lower-left, lower-right, upper-right, upper-left.
std::array<Vec2, 4> localCorners(Vec2 size, Vec2 pivot) {
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    return {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
}

}  // namespace

std::shared_ptr<Sprite> SpriteRenderer::sprite() const {
    if (spritePath != loadedPath_) {
        loadedPath_ = spritePath;
        sprite_ = spritePath.empty() ? nullptr : engine().renderer().sprite(spritePath);
    }
    return sprite_;
}

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    spritePath = loadedPath_ = sprite_ ? sprite_->path() : std::string();
}

Vec2 SpriteRenderer::drawnSize() const {
    if (size.x > 0.f && size.y > 0.f) return size;
    auto s = sprite();
    return s ? s->sizeInUnits() : Vec2{};
}

Rect SpriteRenderer::bounds() const {
    auto s = sprite();
    const GameObject& o = gameObject();
    if (!s) {
        Vec2 p = o.position();
        return {p.x, p.y, 0.f, 0.f};
    }
    auto corners = localCorners(drawnSize(), s->pivot);
    Vec2 lo = o.TransformPoint(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vec2 w = o.TransformPoint(corners[i]);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::draw(SDL_Renderer* renderer, const Camera& camera) {
    auto s = sprite();
    if (!s || color.a <= 0.f) return;
    const GameObject& o = gameObject();
    auto corners = localCorners(drawnSize(), s->pivot);
    std::array<Vec2, 4> screen;
    for (int i = 0; i < 4; ++i) screen[i] = camera.WorldToScreenPoint(o.TransformPoint(corners[i]));
    Vec2 across = screen[1] - screen[0], down = screen[0] - screen[3];  // texture u and v on screen
    float w = across.length(), h = down.length();
    if (w < 0.01f || h < 0.01f) return;
    SDL_Texture* t = s->texture(renderer, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
    if (!t) return;
    SDL_Color tint = toSdlColor(color);

    // An upright or quarter-turned rectangle is drawn as a rectangle: the software renderer takes
    // such quads for plain unturned ones, and copies rectangles faster. Other turns go as triangles.
    double angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979;  // clockwise on screen
    double quarter = std::remainder(angle, 90.0);
    if (std::abs(quarter) < 1e-3 && std::abs(Vec2::dot(across, down)) <= 1e-3f * w * h) {
        angle -= quarter;
        bool mirrored = across.x * down.y - across.y * down.x < 0.f;
        bool fx = flipX, fy = flipY != mirrored;
        // A half turn with a vertical flip is a horizontal flip: the cheaper one for an object mirrored by scale.
        if (mirrored && std::abs(angle) > 90.0) {
            angle += angle > 0 ? -180.0 : 180.0;
            fx = !fx;
            fy = !fy;
        }
        Vec2 c = (screen[0] + screen[2]) * 0.5f;
        SDL_FRect dest{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        SDL_RenderCopyExF(renderer, t, nullptr, &dest, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }

    // Texture rows run top-down while the local corners run bottom-up.
    float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0;
    float vTop = flipY ? 1.f : 0.f, vBottom = 1.f - vTop;
    const std::array<SDL_FPoint, 4> uv{SDL_FPoint{u0, vBottom}, SDL_FPoint{u1, vBottom}, SDL_FPoint{u1, vTop},
                                       SDL_FPoint{u0, vTop}};
    std::array<SDL_Vertex, 4> v;
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{SDL_FPoint{screen[i].x, screen[i].y}, tint, uv[i]};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, t, v.data(), 4, kQuad, 6);
}

}  // namespace engine
