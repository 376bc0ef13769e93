/*
 * Builds a surface, a software renderer on it and a RenderTarget on that, each needing the one
 * before. A failure leaves target_ null, so valid() must be asked before target() is used.
 */
#include "platform/OffscreenTarget.h"

#include <cstdio>

#include <SDL.h>

#include "platform/Renderer.h"

namespace engine {

void OffscreenTarget::SdlDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void OffscreenTarget::SdlDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }

OffscreenTarget::OffscreenTarget() : OffscreenTarget(Renderer::kWidth, Renderer::kHeight) {}

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    // Catches a failure of either step, as without a surface no renderer is tried.
    if (!renderer_) {
        std::fprintf(stderr, "cannot make an offscreen picture: %s\n", SDL_GetError());
        return;
    }
    target_ = std::make_unique<RenderTarget>(renderer_.get());
    target_->clear(Color::clear());
}

OffscreenTarget::~OffscreenTarget() = default;

Rgba OffscreenTarget::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // The pitch is in bytes and may exceed the width times 4, so rows are stepped in bytes before
    // reading 32-bit pixels.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Rgba c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine
