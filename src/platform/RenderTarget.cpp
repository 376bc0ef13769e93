#include "platform/RenderTarget.h"

#include <algorithm>

#include <SDL.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace engine {

Rgba Rgba::from(Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

RenderStates RenderStates::through(const Camera& camera) {
    float ppu = camera.pixelsPerUnit();
    RenderStates s;
    s.origin = camera.gameObject().position();
    s.scale = {ppu, -ppu};
    s.offset = {Renderer::kWidth * 0.5f, Renderer::kHeight * 0.5f};
    return s;
}

RenderStates RenderStates::textured(Sprite& sprite, int width, int height) const {
    RenderStates s = *this;
    s.texture = &sprite;
    s.textureWidth = width;
    s.textureHeight = height;
    return s;
}

RenderTarget::RenderTarget(SDL_Renderer* renderer) : sdl_(renderer) {}
RenderTarget::~RenderTarget() = default;

void RenderTarget::clear(Color color) {
    Rgba c = Rgba::from(color);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

bool RenderTarget::hasTexture(Sprite& sprite, int width, int height) {
    return sprite.texture(sdl_, width, height) != nullptr;
}

void RenderTarget::drawTriangles(std::span<const Vertex> vertices, const RenderStates& states) {
    drawTriangles(vertices, {}, states);
}

void RenderTarget::drawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                 const RenderStates& states) {
    if (vertices.empty()) return;
    SDL_Texture* texture = nullptr;
    if (states.texture) {
        texture = states.texture->texture(sdl_, states.textureWidth, states.textureHeight);
        if (!texture) return;
    }
    screen_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        Vec2 s = states.toScreen(v.position);
        screen_[i] = SDL_Vertex{SDL_FPoint{s.x, s.y}, SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                SDL_FPoint{v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(sdl_, texture, screen_.data(), static_cast<int>(screen_.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void RenderTarget::drawSprite(Sprite& sprite, const Quad& corners, Color color, bool flipX, bool flipY,
                              const RenderStates& states) {
    std::array<Vec2, 4> screen;
    for (int i = 0; i < 4; ++i) screen[i] = states.toScreen(corners[i]);
    Vec2 across = screen[1] - screen[0], down = screen[0] - screen[3];  // texture u and v on screen
    float w = across.length(), h = down.length();
    if (w < 0.01f || h < 0.01f) return;
    SDL_Texture* t = sprite.texture(sdl_, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
    if (!t) return;
    Rgba tint = Rgba::from(color);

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
        SDL_RenderCopyExF(sdl_, t, nullptr, &dest, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }

    // Texture rows run top-down while the corners run bottom-up.
    float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0;
    float vTop = flipY ? 1.f : 0.f, vBottom = 1.f - vTop;
    const std::array<SDL_FPoint, 4> uv{SDL_FPoint{u0, vBottom}, SDL_FPoint{u1, vBottom}, SDL_FPoint{u1, vTop},
                                       SDL_FPoint{u0, vTop}};
    SDL_Color c{tint.r, tint.g, tint.b, tint.a};
    std::array<SDL_Vertex, 4> v;
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{SDL_FPoint{screen[i].x, screen[i].y}, c, uv[i]};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, t, v.data(), 4, kQuad, 6);
}

void RenderTarget::drawLine(Vec2 from, Vec2 to, Color color, const RenderStates& states) {
    Rgba c = Rgba::from(color);
    Vec2 a = states.toScreen(from), b = states.toScreen(to);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(sdl_, a.x, a.y, b.x, b.y);
}

}  // namespace engine
