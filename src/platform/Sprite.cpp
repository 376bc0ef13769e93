/*
 * Turns a PNG or SVG file into SDL textures on demand and keeps them in a map by pixel size.
 * textureSize() first reduces a draw request to a key, so nearby requests share one entry, and the
 * file is read only when that key is new. The map serves one renderer at a time and is emptied
 * when texture() is called with another.
 */
#include "platform/Sprite.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"

namespace engine {

namespace {
constexpr int kMaxTextureSide = 4096;  // what every phone GPU accepts
}

Sprite::Sprite(std::string path, std::string file, bool svg, float width, float height)
    : path_(std::move(path)), file_(std::move(file)), svg_(svg), width_(width), height_(height) {}

Sprite::~Sprite() { releaseTextures(); }

// SDL textures die with their renderer, so this has to run while owner_ still exists.
void Sprite::releaseTextures() {
    for (auto& [size, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
    owner_ = nullptr;
}

// A 100 x 50 SVG asked for at 150 x 60 wants a scale of max(1.5, 1.2) = 1.5, which rounds up to 2
// and gives 200 x 100.
std::pair<int, int> Sprite::textureSize(int pixelW, int pixelH) const {
    int naturalW = std::max(1, static_cast<int>(std::ceil(width_)));
    int naturalH = std::max(1, static_cast<int>(std::ceil(height_)));
    if (!svg_ || width_ <= 0.f || height_ <= 0.f) return {naturalW, naturalH};
    // One raster per power-of-two scale keeps the aspect and bounds the number of rasters.
    float want = std::max(pixelW / width_, pixelH / height_);
    // log2 needs a positive number, so a zero or negative request falls back to the natural size.
    if (!(want > 0.f)) want = 1.f;
    float scale = std::exp2(std::ceil(std::log2(want)));
    float longest = std::max(width_, height_);
    while (scale > 1.f / 64.f && longest * scale > kMaxTextureSide) scale *= 0.5f;
    return {std::max(1, static_cast<int>(std::ceil(width_ * scale))),
            std::max(1, static_cast<int>(std::ceil(height_ * scale)))};
}

SDL_Texture* Sprite::texture(SDL_Renderer* renderer, int pixelW, int pixelH) {
    if (!renderer) return nullptr;
    if (renderer != owner_) {
        releaseTextures();
        owner_ = renderer;
    }
    auto key = textureSize(pixelW, pixelH);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;

    SDL_Surface* surface = nullptr;
    if (svg_) {
        if (SDL_RWops* rw = SDL_RWFromFile(file_.c_str(), "rb")) {
            // The loader leaves the stream open, so it is closed below whether or not a surface
            // came back.
            surface = IMG_LoadSizedSVG_RW(rw, key.first, key.second);
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(file_.c_str());
    }
    SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    } else if (!reported_) {
        reported_ = true;
        if (log) log->error("cannot make a texture of \"" + file_ + "\": " + SDL_GetError());
    }
    textures_[key] = t;  // a failure is remembered too, so it is not retried every frame
    return t;
}

}  // namespace engine
