#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "BodyCopy.h"
#include "HeavyLevelPlay.h"
#include "app/Game.h"
#include "session/LevelOverride.h"
#include "mechanics/FluidRenderer.h"
#include "mechanics/StickBarrier.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/OffscreenTarget.h"
#include "platform/PhysicsWorld.h"
#include "platform/Renderer.h"
#include "session/LevelConfig.h"
#include "play/Utils.h"

// The heaviest heaps of any level (the units_heavy rig: 320 water and 320 lava units with their
// touch sensors, released together down the slopes into one basin, where they meet and harden).
// The game's step is the real level in the play scene, one engine frame of 0.02 s per step; the
// bare step is the same bodies and solid fixtures copied into a Box2D world of their own, without
// the sensors, the contact calls or anything else of the game. Each run of 250 steps (five seconds:
// falling, flowing, meeting, settling) starts again from the same release, untimed.
// The surface benchmark draws the fluid of that level 2.5 s after the release onto a 720 x 1280
// picture in memory, through the software renderer.

namespace {

constexpr int kStepsPerRun = 250;
constexpr float kStep = 0.02f;

// The play scene with the heavy level, its pins already gone.
class GameHeap {
public:
    GameHeap() {
        play_.pullPins();
        engine().Frame(0.f);
    }
    void step() { engine().Frame(kStep); }
    engine::Engine& engine() { return play_.engine(); }

private:
    bench::HeavyLevelPlay play_;
};

// The same bodies and solid fixtures in a plain Box2D world.
class BareHeap {
public:
    BareHeap() : world_(b2Vec2(0.f, -9.81f)) {
        GameHeap game;
        b2World& from = game.engine().physics().box2d();
        world_.SetGravity(from.GetGravity());
        world_.SetContinuousPhysics(from.GetContinuousPhysics());
        world_.SetAllowSleeping(from.GetAllowSleeping());
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            if (!b->IsEnabled()) continue;
            bool solid = false;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) solid |= !f->IsSensor();
            if (!solid) continue;
            b2BodyDef d = bodyDefOf(*b);
            b2Body* copy = world_.CreateBody(&d);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                if (f->IsSensor()) continue;
                b2FixtureDef fd = fixtureDefOf(*f);  // sensors were skipped above
                copy->CreateFixture(&fd);
            }
            ++bodies_;
        }
    }
    void step() { world_.Step(kStep, 8, 3); }
    int bodies() const { return bodies_; }

private:
    b2World world_;
    int bodies_ = 0;
};

template <class Heap> void runHeap(benchmark::State& state) {
    auto heap = std::make_unique<Heap>();
    int steps = 0;
    for (auto _ : state) {
        if (steps == kStepsPerRun) {
            state.PauseTiming();
            heap.reset();
            heap = std::make_unique<Heap>();
            steps = 0;
            state.ResumeTiming();
        }
        heap->step();
        ++steps;
    }
    state.SetItemsProcessed(state.iterations());  // steps
}

void BM_HeavyHeapGameStep(benchmark::State& state) { runHeap<GameHeap>(state); }
void BM_HeavyHeapBox2DStep(benchmark::State& state) { runHeap<BareHeap>(state); }

// Both side by side, step for step, so that the ratio compares the same moments of the flow.
void BM_HeavyHeapStepRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double game = 0.0, bare = 0.0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BareHeap b;  // first: the game it copies from must be gone before the measured one starts
        GameHeap g;
        for (int i = 0; i < kStepsPerRun; ++i) {
            auto t0 = Clock::now();
            g.step();
            auto t1 = Clock::now();
            b.step();
            auto t2 = Clock::now();
            game += std::chrono::duration<double, std::micro>(t1 - t0).count();
            bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
        }
        steps += kStepsPerRun;
        state.ResumeTiming();
    }
    state.counters["game_us"] = game / steps;
    state.counters["box2d_us"] = bare / steps;
    state.counters["ratio"] = bare > 0.0 ? game / bare : 0.0;
}

// The fluid of the level mid-flow, drawn by every FluidRenderer of the scene.
class Surfaces {
public:
    Surfaces() {
        for (int i = 0; i < 125; ++i) heap_.step();
        for (auto& o : heap_.engine().objects())
            for (auto* f : o->GetComponents<FluidRenderer>()) fluids_.push_back(f);
        camera_ = heap_.engine().renderer().mainCamera();
    }
    void draw() {
        auto states = engine::RenderStates::through(*camera_);
        for (FluidRenderer* f : fluids_) f->draw(picture_.target(), states);
    }
    void build() {
        for (FluidRenderer* f : fluids_) f->build();
    }
    int triangles() const {
        int n = 0;
        for (FluidRenderer* f : fluids_) n += f->trianglesDrawn();
        return n;
    }
    bool ready() const { return camera_ && picture_.valid() && !fluids_.empty(); }

private:
    GameHeap heap_;
    std::vector<FluidRenderer*> fluids_;
    engine::Camera* camera_ = nullptr;
    engine::OffscreenTarget picture_;
};

void BM_HeavyHeapFluidDraw(benchmark::State& state) {
    Surfaces s;
    if (!s.ready()) {
        state.SkipWithError("no camera, renderer or fluid");
        return;
    }
    for (auto _ : state) s.draw();
    state.counters["triangles"] = s.triangles();
}

void BM_HeavyHeapFluidBuildOnly(benchmark::State& state) {
    Surfaces s;
    if (!s.ready()) {
        state.SkipWithError("no camera, renderer or fluid");
        return;
    }
    for (auto _ : state) s.build();
    state.counters["triangles"] = s.triangles();
}

}  // namespace

BENCHMARK(BM_HeavyHeapGameStep)->Unit(benchmark::kMicrosecond)->Iterations(2 * kStepsPerRun);
BENCHMARK(BM_HeavyHeapBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(2 * kStepsPerRun);
BENCHMARK(BM_HeavyHeapStepRatio)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HeavyHeapFluidDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyHeapFluidBuildOnly)->Unit(benchmark::kMicrosecond);
