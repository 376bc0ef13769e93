// Hand-written: SDL2 draws textures; fitting, tinting and filling them is our own.
#include "platform/Image.h"

#include <algorithm>
#include <SDL.h>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Image::sprite() {
    // Looks the sprite up only when the path has changed, so a lookup that gave null is not
    // repeated on each draw. Writing spritePath later also replaces a sprite set in code.
    if (spritePath != resolvedPath_) {
        resolvedPath_ = spritePath;
        sprite_ = spritePath.empty() ? nullptr : engine().renderer().sprite(spritePath);
    }
    return sprite_;
}

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Both paths are made equal so that sprite() sees no change and keeps this picture.
    spritePath = resolvedPath_ = sprite_ ? sprite_->path() : std::string();
}

namespace {

// The picture's place in the rectangle before any fill is taken off.
Rect fit(const Rect& rect, float texW, float texH, bool preserveAspect) {
    // Empty sizes have no proportions to keep, and would divide by zero below.
    if (!preserveAspect || texW <= 0 || texH <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    // The smaller scale makes both sides fit: 100 x 50 in a 200 x 200 rectangle gives min(2, 4) =
    // 2, so 200 x 100, placed 50 down.
    float s = std::min(rect.w / texW, rect.h / texH);
    Rect d{0, 0, texW * s, texH * s};
    d.x = rect.x + (rect.w - d.w) * 0.5f;
    d.y = rect.y + (rect.h - d.h) * 0.5f;
    return d;
}

}  // namespace

// Source and destination lose the same share of width, so the visible part is cut and not
// squeezed. The fill is taken after fitting, so the left edge stays put.
Image::Quad Image::quad(const Rect& rect, float texW, float texH) const {
    Rect dest = fit(rect, texW, texH, preserveAspect);
    float fill = std::clamp(fillAmount, 0.f, 1.f);
    dest.w *= fill;
    return {{0.f, 0.f, texW * fill, texH}, dest};
}

void Image::draw(SDL_Renderer* renderer, const Rect& rect, Color tint) {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    // Tested before sprite(), so an invisible image does not load its picture.
    if (c.a <= 0.f || rect.w <= 0.f || rect.h <= 0.f) return;
    std::shared_ptr<Sprite> pic = sprite();
    if (!pic) {
        SDL_FRect d{rect.x, rect.y, rect.w * std::clamp(fillAmount, 0.f, 1.f), rect.h};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        SDL_RenderFillRectF(renderer, &d);
        return;
    }
    // Sized for the whole picture, not the filled part, so a moving bar keeps asking for the same
    // size.
    Rect full = fit(rect, pic->width(), pic->height(), preserveAspect);
    SDL_Texture* tex = pic->texture(renderer, static_cast<int>(full.w + 0.5f), static_cast<int>(full.h + 0.5f));
    if (!tex) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    Quad q = quad(rect, static_cast<float>(tw), static_cast<float>(th));
    SDL_Rect src{0, 0, static_cast<int>(q.source.w + 0.5f), th};
    SDL_FRect dst{q.dest.x, q.dest.y, q.dest.w, q.dest.h};
    // A fill of less than half a texture pixel rounds to nothing: 100 wide at 0.004 gives 0.
    if (src.w <= 0) return;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // SDL keeps colour and alpha on the texture, so they are set before each copy; otherwise a
    // shared texture would keep the last user's tint.
    SDL_SetTextureColorMod(tex, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(tex, byte(c.a));
    SDL_RenderCopyF(renderer, tex, &src, &dst);
}

void Image::registerType(ComponentRegistry& r) {
    for (const char* name : {"Image", "Panel"})
        r.add<Image>(name)
            .field("spritePath", &Image::spritePath)
            .field("color", &Image::color)
            .field("fillAmount", &Image::fillAmount)
            .field("preserveAspect", &Image::preserveAspect)
            .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace engine
