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

namespace {

// Pictures kept at the size they are drawn: enough for every sprite and size of a level; past it
// the others are scaled from their rasterised size as they are drawn.
constexpr std::size_t kMaxBaked = 64;

}  // namespace

RenderTarget::RenderTarget(SDL_Renderer* renderer) : sdl_(renderer) {}

RenderTarget::~RenderTarget() {
    for (Baked& b : baked_) SDL_DestroyTexture(b.texture);
}

// The picture drawn once at its size into a texture, read back, washed and checked for
// transparency, and kept as a plain texture: later frames copy it without scaling, and without
// blending when every pixel is opaque. Null where the renderer cannot draw into a texture.
const RenderTarget::Baked* RenderTarget::baked(Sprite& sprite, int width, int height, Rgba wash) {
    for (const Baked& b : baked_)
        if (b.sprite == &sprite && b.width == width && b.height == height && b.wash == wash && b.path == sprite.path())
            return &b;
    if (baked_.size() >= kMaxBaked || !SDL_RenderTargetSupported(sdl_)) return nullptr;
    SDL_Texture* source = sprite.texture(sdl_, width, height);
    if (!source) return nullptr;
    SDL_Texture* canvas = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!canvas) return nullptr;
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_Texture* before = SDL_GetRenderTarget(sdl_);
    bool read = false;
    if (SDL_SetRenderTarget(sdl_, canvas) == 0) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_RenderCopy(sdl_, source, nullptr, nullptr);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        read = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(sdl_, before);
    SDL_DestroyTexture(canvas);
    if (!read) return nullptr;

    bool opaque = true;
    const unsigned a = wash.a, keep = 255u - a;
    for (Uint32& p : pixels) {
        Uint32 alpha = p >> 24;
        opaque = opaque && alpha == 255u;
        if (a == 0) continue;
        // As a full-screen colour at that alpha would land on this pixel, with SDL's blend of a fill.
        auto mix = [&](unsigned channel, unsigned over) { return channel * keep / 255u + over * a / 255u; };
        Uint32 r = mix((p >> 16) & 255u, wash.r), g = mix((p >> 8) & 255u, wash.g), b = mix(p & 255u, wash.b);
        p = (alpha << 24) | (r << 16) | (g << 8) | b;
    }
    SDL_Texture* kept = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!kept) return nullptr;
    if (SDL_UpdateTexture(kept, nullptr, pixels.data(), width * 4) != 0) {
        SDL_DestroyTexture(kept);
        return nullptr;
    }
    baked_.push_back({&sprite, sprite.path(), width, height, wash, kept, opaque});
    return &baked_.back();
}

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
    bool opaque = true;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        Vec2 s = states.toScreen(v.position);
        screen_[i] = SDL_Vertex{SDL_FPoint{s.x, s.y}, SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                SDL_FPoint{v.uv.x, v.uv.y}};
        opaque = opaque && v.color.a == 255;
    }
    // Opaque colour fills the same without blending, and the software renderer then fills each
    // triangle in place instead of through a temporary picture of its own.
    bool plain = opaque && !texture;
    bool copied = opaque && texture && states.opaqueTexture;
    if (plain) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    if (copied) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(sdl_, texture, screen_.data(), static_cast<int>(screen_.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    if (plain) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (copied) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void RenderTarget::fillRects(std::span<const Rect> rects, Color color, const RenderStates& states) {
    Rgba c = Rgba::from(color);
    if (rects.empty() || c.a == 0) return;
    rects_.clear();
    // Opaque ones reach out to whole pixels, so no seam shows beside the triangles they meet; see-
    // through ones take the pixels whose centres they cover, so neighbours never blend twice.
    bool opaque = c.a == 255;
    auto lo = [opaque](float v) { return opaque ? std::floor(v) : std::round(v); };
    auto hi = [opaque](float v) { return opaque ? std::ceil(v) : std::round(v); };
    for (const Rect& r : rects) {
        Vec2 a = states.toScreen({r.x, r.y}), b = states.toScreen({r.x + r.w, r.y + r.h});
        float x0 = lo(std::min(a.x, b.x)), x1 = hi(std::max(a.x, b.x));
        float y0 = lo(std::min(a.y, b.y)), y1 = hi(std::max(a.y, b.y));
        if (x1 > x0 && y1 > y0) rects_.push_back(SDL_FRect{x0, y0, x1 - x0, y1 - y0});
    }
    if (opaque) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectsF(sdl_, rects_.data(), static_cast<int>(rects_.size()));
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void RenderTarget::drawSprite(Sprite& sprite, const Quad& corners, Color color, bool flipX, bool flipY,
                              const RenderStates& states, Color washColor) {
    std::array<Vec2, 4> screen;
    for (int i = 0; i < 4; ++i) screen[i] = states.toScreen(corners[i]);
    Vec2 across = screen[1] - screen[0], down = screen[0] - screen[3];  // texture u and v on screen
    float w = across.length(), h = down.length();
    if (w < 0.01f || h < 0.01f) return;
    Rgba tint = Rgba::from(color);
    Rgba wash = Rgba::from(washColor);

    // Upright and not mirrored: copied from the picture kept at this size, without scaling.
    bool upright = std::abs(across.y) < 1e-3f && std::abs(down.x) < 1e-3f && across.x > 0.f && down.y > 0.f;
    if (upright) {
        int bw = static_cast<int>(std::lround(w)), bh = static_cast<int>(std::lround(h));
        if (const Baked* b = bw > 0 && bh > 0 ? baked(sprite, bw, bh, wash) : nullptr) {
            SDL_Rect dest{static_cast<int>(std::lround(screen[3].x)), static_cast<int>(std::lround(screen[3].y)), bw, bh};
            int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_SetTextureBlendMode(b->texture, b->opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(b->texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(b->texture, tint.a);
            if (flip) SDL_RenderCopyEx(sdl_, b->texture, nullptr, &dest, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            else SDL_RenderCopy(sdl_, b->texture, nullptr, &dest);
            return;
        }
    }
    if (wash.a > 0) {
        // Not kept: the wash goes over the picture as it is drawn.
        drawSprite(sprite, corners, color, flipX, flipY, states);
        std::array<SDL_Vertex, 4> v;
        SDL_Color c{wash.r, wash.g, wash.b, wash.a};
        for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{SDL_FPoint{screen[i].x, screen[i].y}, c, SDL_FPoint{0.f, 0.f}};
        static constexpr int kWashQuad[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(sdl_, nullptr, v.data(), 4, kWashQuad, 6);
        return;
    }
    SDL_Texture* t = sprite.texture(sdl_, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
    if (!t) return;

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
        // Without a turn or a flip the software renderer copies straight, without its temporary pictures.
        if (flip == 0 && std::abs(angle) < 1e-3) SDL_RenderCopyF(sdl_, t, nullptr, &dest);
        else SDL_RenderCopyExF(sdl_, t, nullptr, &dest, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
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
