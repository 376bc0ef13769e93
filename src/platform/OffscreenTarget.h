#pragma once
#include <memory>

#include "platform/RenderTarget.h"

struct SDL_Surface;

namespace engine {

// A picture in memory, the logical screen's size unless told otherwise, drawn on through its
// RenderTarget with SDL's software renderer: for checks and measurements, no window needed.
// Textures are made for one target at a time, so pictures drawn here make theirs again on the
// screen; call Sprite::releaseTextures on them before this goes.
class OffscreenTarget {
public:
    OffscreenTarget();
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool valid() const { return target_ != nullptr; }  // false when SDL could not make it (reported on stderr)
    RenderTarget& target() { return *target_; }
    Rgba pixel(int x, int y) const;  // logical pixels from the top-left; outside the picture: clear

private:
    struct SdlDeleter {
        void operator()(SDL_Surface* s) const;
        void operator()(SDL_Renderer* r) const;
    };
    // In this order, so the renderer goes before the surface it draws on.
    std::unique_ptr<SDL_Surface, SdlDeleter> surface_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
    std::unique_ptr<RenderTarget> target_;
};

}  // namespace engine
