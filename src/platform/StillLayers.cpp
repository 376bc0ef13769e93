#include "platform/StillLayers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RenderTarget.h"
#include "platform/RendererComponent.h"

namespace engine {

namespace {

// The picture is sorted in squares of this many pixels: empty, opaque, or partly see-through.
constexpr int kTile = 16;
enum class Cover : std::uint8_t { Empty, Opaque, Mixed };
constexpr Uint32 kNearlyOpaque = 248;

}  // namespace

struct StillLayers::Layer {
    std::uint64_t key = 0;
    SDL_Texture* texture = nullptr;
    float toLogicalX = 1.f, toLogicalY = 1.f;  // texture pixels to the renderer's logical ones
    std::vector<SDL_Rect> opaque, mixed;        // in texture pixels
    bool covers = false;
    ~Layer() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

StillLayers::StillLayers(SDL_Renderer* renderer, Log* log) : sdl_(renderer), log_(log) {}
StillLayers::~StillLayers() = default;

std::uint64_t StillLayers::keyOf(std::span<RendererComponent* const> run, const RenderStates& states, int w,
                                 int h) const {
    PictureKey key;
    key.add(states.origin).add(states.scale).add(states.offset).add(w).add(h);
    for (const RendererComponent* r : run) {
        key.add(r->gameObject().id()).add(r);
        r->pictureKey(key);
    }
    return key.value();
}

// The picture is made at the pixel size the renderer shows its logical screen at, so a window
// larger than the logical screen still gets sharp walls.
void StillLayers::pixelSize(int& w, int& h) const {
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(sdl_, &lw, &lh);
    if (lw <= 0 || lh <= 0) SDL_GetRendererOutputSize(sdl_, &lw, &lh);
    float sx = 1.f, sy = 1.f;
    SDL_RenderGetScale(sdl_, &sx, &sy);
    w = static_cast<int>(std::lround(static_cast<float>(lw) * sx));
    h = static_cast<int>(std::lround(static_cast<float>(lh) * sy));
}

std::uint64_t StillLayers::frameKeyOf(std::span<RendererComponent* const> run, const RenderStates& states, int w,
                                      int h) const {
    KeyAsked& k = keyAsked_;
    if (k.run == run.data() && k.size == run.size() && k.states == &states && k.w == w && k.h == h) return k.key;
    k = {run.data(), run.size(), &states, w, h, keyOf(run, states, w, h)};
    return k.key;
}

bool StillLayers::covers(std::span<RendererComponent* const> run, const RenderStates& states) const {
    int w = 0, h = 0;
    pixelSize(w, h);
    if (run.empty() || w <= 0 || h <= 0) return false;
    std::uint64_t key = frameKeyOf(run, states, w, h);
    return std::any_of(layers_.begin(), layers_.end(), [&](const auto& l) { return l->key == key && l->covers; });
}

void StillLayers::draw(RenderTarget& target, std::span<RendererComponent* const> run, const RenderStates& states) {
    if (run.empty()) return;
    int w = 0, h = 0;
    pixelSize(w, h);
    auto straight = [&] {
        ++frame_.straight;
        for (RendererComponent* r : run) r->draw(target, states);
    };
    if (w <= 0 || h <= 0 || cannotMake_ || !SDL_RenderTargetSupported(sdl_)) return straight();

    std::uint64_t key = frameKeyOf(run, states, w, h);
    asked_.push_back(key);
    auto found = std::find_if(layers_.begin(), layers_.end(), [&](const auto& l) { return l->key == key; });
    Layer* layer = found != layers_.end() ? found->get() : nullptr;
    if (!layer) {
        if (std::find(askedBefore_.begin(), askedBefore_.end(), key) == askedBefore_.end()) return straight();
        auto made = make(target, run, states, w, h, key);
        if (!made) {
            // The renderer cannot draw into or read back a texture: not tried again every frame.
            cannotMake_ = true;
            if (log_) log_->dev(std::string("still pictures cannot be made, drawn every frame instead: ") + SDL_GetError());
            return straight();
        }
        layer = made.get();
        layers_.push_back(std::move(made));
        ++frame_.made;
    } else {
        ++frame_.copied;
    }
    auto copy = [&](const std::vector<SDL_Rect>& rects, SDL_BlendMode mode) {
        if (rects.empty()) return;
        SDL_SetTextureBlendMode(layer->texture, mode);
        for (const SDL_Rect& r : rects) {
            SDL_FRect to{static_cast<float>(r.x) * layer->toLogicalX, static_cast<float>(r.y) * layer->toLogicalY,
                         static_cast<float>(r.w) * layer->toLogicalX, static_cast<float>(r.h) * layer->toLogicalY};
            SDL_RenderCopyF(sdl_, layer->texture, &r, &to);
        }
    };
    copy(layer->opaque, SDL_BLENDMODE_NONE);
    copy(layer->mixed, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<StillLayers::Layer> StillLayers::make(RenderTarget& target, std::span<RendererComponent* const> run,
                                                      const RenderStates& states, int w, int h, std::uint64_t key) {
    auto layer = std::make_unique<Layer>();
    layer->key = key;
    // Drawn into a canvas, read back and kept as a plain texture.
    Layer canvas;
    canvas.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvas.texture) return nullptr;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(sdl_, &lw, &lh);
    if (lw <= 0 || lh <= 0) SDL_GetRendererOutputSize(sdl_, &lw, &lh);
    layer->toLogicalX = static_cast<float>(lw) / static_cast<float>(w);
    layer->toLogicalY = static_cast<float>(lh) / static_cast<float>(h);

    // Drawn as on the screen, scaled from logical pixels to the texture's.
    RenderStates scaled = states;
    float kx = 1.f / layer->toLogicalX, ky = 1.f / layer->toLogicalY;
    scaled.scale = {states.scale.x * kx, states.scale.y * ky};
    scaled.offset = {states.offset.x * kx, states.offset.y * ky};
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_Texture* before = SDL_GetRenderTarget(sdl_);
    bool read = false;
    if (SDL_SetRenderTarget(sdl_, canvas.texture) == 0) {
        target.clear(Color::clear());
        for (RendererComponent* r : run) r->draw(target, scaled);
        read = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(sdl_, before);
    if (!read) return nullptr;
    // Blending onto an opaque pixel leaves its alpha a few steps short of opaque in SDL's integer
    // arithmetic (the outline over the stone); such a pixel is as opaque as on the screen.
    for (Uint32& p : pixels)
        if ((p >> 24) >= kNearlyOpaque) p |= 0xff000000u;
    layer->texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!layer->texture || SDL_UpdateTexture(layer->texture, nullptr, pixels.data(), w * 4) != 0) return nullptr;

    // Each tile sorted by its pixels' alpha; tiles of a kind side by side on a row make one rectangle,
    // and a rectangle that the row below repeats grows down over it.
    const int cols = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile;
    std::vector<SDL_Rect> open;  // rectangles still growing, of the last tile row
    std::vector<Cover> openKind;
    bool covers = true;
    for (int ty = 0; ty < rows; ++ty) {
        std::vector<Cover> kinds(static_cast<std::size_t>(cols));
        int y0 = ty * kTile, y1 = std::min(h, y0 + kTile);
        for (int tx = 0; tx < cols; ++tx) {
            int x0 = tx * kTile, x1 = std::min(w, x0 + kTile);
            bool any = false, all = true;
            for (int y = y0; y < y1; ++y) {
                const Uint32* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
                for (int x = x0; x < x1; ++x) {
                    Uint32 a = row[x] >> 24;
                    any = any || a != 0;
                    all = all && a == 255;
                }
            }
            kinds[static_cast<std::size_t>(tx)] = all ? Cover::Opaque : any ? Cover::Mixed : Cover::Empty;
            covers = covers && all;
        }
        std::vector<SDL_Rect> now;
        std::vector<Cover> nowKind;
        for (int tx = 0; tx < cols;) {
            Cover k = kinds[static_cast<std::size_t>(tx)];
            int end = tx;
            while (end < cols && kinds[static_cast<std::size_t>(end)] == k) ++end;
            if (k != Cover::Empty) {
                int x0 = tx * kTile, x1 = std::min(w, end * kTile);
                SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
                for (std::size_t i = 0; i < open.size(); ++i)
                    if (openKind[i] == k && open[i].x == r.x && open[i].w == r.w && open[i].y + open[i].h == y0) {
                        r = {open[i].x, open[i].y, open[i].w, open[i].h + (y1 - y0)};
                        open[i].w = 0;  // carried on in this row
                    }
                now.push_back(r);
                nowKind.push_back(k);
            }
            tx = end;
        }
        for (std::size_t i = 0; i < open.size(); ++i)
            if (open[i].w > 0) (openKind[i] == Cover::Opaque ? layer->opaque : layer->mixed).push_back(open[i]);
        open = std::move(now);
        openKind = std::move(nowKind);
    }
    for (std::size_t i = 0; i < open.size(); ++i)
        (openKind[i] == Cover::Opaque ? layer->opaque : layer->mixed).push_back(open[i]);
    layer->covers = covers;
    return layer;
}

void StillLayers::endFrame() {
    std::erase_if(layers_, [&](const auto& l) { return std::find(asked_.begin(), asked_.end(), l->key) == asked_.end(); });
    askedBefore_ = std::move(asked_);
    asked_.clear();
    lastFrame_ = frame_;
    frame_ = {};
    keyAsked_ = {};
}

}  // namespace engine
