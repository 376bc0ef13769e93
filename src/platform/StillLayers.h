#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Log;
class RendererComponent;
class RenderTarget;
struct RenderStates;

// Runs of renderers whose pictures stay put (see RendererComponent::staysPut), each drawn once into
// a texture of the screen's renderer at the screen's pixel size and copied from it every frame:
// the opaque parts without blending, the parts that are partly see-through blended, the empty
// parts not at all. A run is keyed by its members, their picture keys, the view and the pixel
// size; it is drawn again once a new key has held for two frames in a row, and drawn straight
// while it is still changing (a camera gliding, a wall on the move), so nothing is drawn twice a frame.
class StillLayers {
public:
    explicit StillLayers(SDL_Renderer* renderer, Log* log = nullptr);
    ~StillLayers();
    StillLayers(const StillLayers&) = delete;
    StillLayers& operator=(const StillLayers&) = delete;

    // Draws the run (in its order) onto the target, which draws with the renderer given above.
    void draw(RenderTarget& target, std::span<RendererComponent* const> run, const RenderStates& states);
    // Whether the run's picture is made and covers the whole screen with opaque pixels: what is
    // under it need not be drawn.
    bool covers(std::span<RendererComponent* const> run, const RenderStates& states) const;
    // After each frame: pictures no run of this frame asked for are freed.
    void endFrame();

    // How the runs of the last whole frame were drawn, for tests and measurements.
    struct Runs {
        int straight = 0, made = 0, copied = 0;
    };
    Runs lastFrame() const { return lastFrame_; }

private:
    struct Layer;
    void pixelSize(int& w, int& h) const;
    std::uint64_t keyOf(std::span<RendererComponent* const> run, const RenderStates& states, int w, int h) const;
    // keyOf, once a frame for a run: the frame asks whether the first run covers the screen, then draws it.
    std::uint64_t frameKeyOf(std::span<RendererComponent* const> run, const RenderStates& states, int w, int h) const;
    std::unique_ptr<Layer> make(RenderTarget& target, std::span<RendererComponent* const> run,
                                const RenderStates& states, int w, int h, std::uint64_t key);

    SDL_Renderer* sdl_;
    Log* log_;
    std::vector<std::unique_ptr<Layer>> layers_;
    std::vector<std::uint64_t> askedBefore_, asked_;  // keys asked for in the frame before and in this one
    Runs frame_, lastFrame_;
    struct KeyAsked {
        RendererComponent* const* run = nullptr;
        std::size_t size = 0;
        const RenderStates* states = nullptr;
        int w = 0, h = 0;
        std::uint64_t key = 0;
    };
    mutable KeyAsked keyAsked_;  // forgotten at the end of each frame
    bool cannotMake_ = false;
};

}  // namespace engine
