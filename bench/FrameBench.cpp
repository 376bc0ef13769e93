#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include <SDL.h>

#include "HeavyLevelPlay.h"
#include "app/Game.h"
#include "mechanics/FluidRenderer.h"
#include "mechanics/StickBarrier.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/StillLayers.h"
#include "platform/UISystem.h"
#include "session/LevelOverride.h"

// A whole frame of the heaviest level (the units_heavy rig: 320 water and 320 lava units) drawn by
// the software renderer onto the 720 x 1280 logical screen, as headless runs and screenshots draw
// it. The level is played in the play scene for a second, as a player sees it once the loading
// panel has gone; the frame is taken then, at rest, or with the pins gone while the heaps flow and
// meet (2.5 s after the release).

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 3;

class HeavyLevel {
public:
    explicit HeavyLevel(float secondsAfterRelease) {
        for (int i = 0; i < static_cast<int>(1.f / kStep + 0.5f); ++i) engine().Frame(kStep);
        if (secondsAfterRelease < 0.f) return;
        play_.pullPins();
        int steps = static_cast<int>(secondsAfterRelease / kStep + 0.5f);
        for (int i = 0; i < steps; ++i) engine().Frame(kStep);
    }
    engine::Engine& engine() { return play_.engine(); }

private:
    bench::HeavyLevelPlay play_;
};

void frame(benchmark::State& state, float secondsAfterRelease) {
    HeavyLevel level(secondsAfterRelease);
    engine::Renderer& r = level.engine().renderer();
    if (!r.sdl() || !r.mainCamera()) {
        state.SkipWithError("no renderer or camera");
        return;
    }
    // A frame of a running game: its pictures already made (the first frames rasterise them).
    for (int i = 0; i < kWarmUpFrames; ++i) r.render();
    for (auto _ : state) {
        r.render();
        SDL_RenderFlush(r.sdl());
    }
}

void BM_FrameHeaviest(benchmark::State& state) { frame(state, 2.5f); }
void BM_FrameHeaviestAtRest(benchmark::State& state) { frame(state, -1.f); }

// The same frame cut into its parts, each flushed and timed on its own: the clear (when the still
// picture does not cover the screen), the still runs (the background and the walls, copied from
// their picture), the world's other sprites, the fluid surfaces, the other world renderers and
// the screen's UI (ms per frame).
void BM_FrameHeaviestParts(benchmark::State& state) {
    HeavyLevel level(2.5f);
    engine::Engine& e = level.engine();
    engine::Renderer& r = e.renderer();
    engine::Camera* camera = r.mainCamera();
    if (!r.sdl() || !camera) {
        state.SkipWithError("no renderer or camera");
        return;
    }
    engine::RenderTarget target(r.sdl());
    engine::StillLayers still(r.sdl());
    using Clock = std::chrono::steady_clock;
    double clear = 0, walls = 0, sprites = 0, fluid = 0, other = 0, ui = 0;
    int spriteCount = 0, fluidTriangles = 0;
    std::vector<engine::RendererComponent*> list;
    auto drawParts = [&] {
        auto lap = [&](double& into, auto&& work) {
            auto t0 = Clock::now();
            work();
            SDL_RenderFlush(r.sdl());
            into += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        };
        engine::Rect view = camera->viewRect();
        list.clear();
        for (auto* c : r.renderers())
            if (!c->gameObject().destroyed() && c->isActiveAndEnabled() && view.overlaps(c->bounds()))
                list.push_back(c);
        std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->gameObject().id() < b->gameObject().id();
        });
        engine::RenderStates world = engine::RenderStates::through(*camera);
        spriteCount = fluidTriangles = 0;
        auto runFrom = [&](std::size_t i) {
            std::size_t end = i;
            while (end < list.size() && list[end]->staysPut()) ++end;
            return std::span(list).subspan(i, end - i);
        };
        // As the frame does: no clear under a still picture that covers the screen.
        if (!still.covers(runFrom(0), world)) lap(clear, [&] { target.clear(camera->backgroundColor); });
        for (std::size_t i = 0; i < list.size();) {
            if (auto run = runFrom(i); !run.empty()) {
                lap(walls, [&] { still.draw(target, run, world); });
                i += run.size();
                continue;
            }
            auto* c = list[i++];
            if (auto* f = dynamic_cast<FluidRenderer*>(c)) {
                lap(fluid, [&] { f->draw(target, world); });
                fluidTriangles += f->trianglesDrawn();
            } else if (dynamic_cast<engine::SpriteRenderer*>(c)) {
                lap(sprites, [&] { c->draw(target, world); });
                ++spriteCount;
            } else {
                lap(other, [&] { c->draw(target, world); });
            }
        }
        lap(ui, [&] { e.ui().draw(r.sdl()); });
        still.endFrame();
    };
    // The pictures made first (the wall picture of this target too), then the parts timed.
    for (int i = 0; i < kWarmUpFrames; ++i) drawParts();
    clear = walls = sprites = fluid = other = ui = 0;
    for (auto _ : state) drawParts();
    double n = static_cast<double>(state.iterations());
    state.counters["clear_ms"] = clear / n;
    state.counters["walls_ms"] = walls / n;
    state.counters["sprites_ms"] = sprites / n;
    state.counters["fluid_ms"] = fluid / n;
    state.counters["other_ms"] = other / n;
    state.counters["ui_ms"] = ui / n;
    state.counters["sprites"] = spriteCount;
    state.counters["fluid_triangles"] = fluidTriangles;
}

}  // namespace

BENCHMARK(BM_FrameHeaviest)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FrameHeaviestAtRest)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FrameHeaviestParts)->Unit(benchmark::kMillisecond)->Repetitions(5);
