/*
 * Times one simulation step of the same falling pile through two interchangeable boxes.
 * runSettling needs a default constructor that builds the full drop and a step() that advances it
 * by kStep, so EngineBox and Box2DBox fit the same timed loop. Both build from kWalls, dropPoint
 * and the shared constants, which keeps their layouts equal. A change to the body settings of one
 * has to be matched in the other for the comparison to hold.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/Rigidbody2D.h"

// The fixed-step cost of 500 dynamic circles of radius 0.08 settling in a box, once through the
// engine (objects with Rigidbody2D and CircleCollider2D, one engine frame per step) and once with
// the same bodies straight in Box2D. Each run of 250 steps (five seconds: falling, piling up,
// falling asleep) starts again from the same drop, untimed, so both time the same mix of steps.

namespace {

constexpr int kCircles = 500;
constexpr int kColumns = 25;
constexpr float kRadius = 0.08f;
constexpr int kStepsPerRun = 250;
constexpr float kStep = 0.02f;

// Centre, then full width and height: the floor, centred at y -0.25 and 0.5 high, has its top at y
// 0.
struct Wall {
    float x, y, w, h;
};
constexpr Wall kWalls[] = {{0.f, -0.25f, 5.5f, 0.5f}, {-2.5f, 2.f, 0.5f, 5.f}, {2.5f, 2.f, 0.5f, 5.f}};

b2Vec2 dropPoint(int i) {
    int row = i / kColumns, col = i % kColumns;
    return {-2.1f + 0.175f * float(col) + (row % 2 ? 0.04f : 0.f), 0.3f + 0.2f * float(row)};
}

class EngineBox {
public:
    EngineBox() {
        char tmpl[] = "/tmp/brasquel-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        engine::EngineConfig c;
        c.headless = true;
        c.dataDir = dir_;
        engine_ = std::make_unique<engine::Engine>(c);
        engine_->BeginBatch();
        for (const Wall& w : kWalls) {
            engine::GameObject& o = engine_->CreateObject("wall");
            o.setPosition({w.x, w.y});
            o.AddComponent<engine::BoxCollider2D>().setSize({w.w, w.h});
        }
        for (int i = 0; i < kCircles; ++i) {
            engine::GameObject& o = engine_->CreateObject("circle" + std::to_string(i));
            b2Vec2 p = dropPoint(i);
            o.setPosition({p.x, p.y});
            o.AddComponent<engine::Rigidbody2D>();
            o.AddComponent<engine::CircleCollider2D>().setRadius(kRadius);
        }
        engine_->EndBatch();
        engine_->Frame(0.f);  // first-frame starts, no step
    }
    ~EngineBox() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void step() { engine_->Frame(kStep); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

class Box2DBox {
public:
    Box2DBox() : world_(b2Vec2(0.f, -9.81f)) {
        world_.SetContinuousPhysics(false);  // as the engine steps its world
        for (const Wall& w : kWalls) {
            b2BodyDef d;
            d.position = {w.x, w.y};
            b2Body* b = world_.CreateBody(&d);
            b2PolygonShape box;
            // SetAsBox takes half extents, while Wall holds full sizes.
            box.SetAsBox(w.w * 0.5f, w.h * 0.5f);
            b2FixtureDef f;
            f.shape = &box;
            f.friction = 0.4f;
            b->CreateFixture(&f);
        }
        for (int i = 0; i < kCircles; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position = dropPoint(i);
            d.angularDamping = 0.05f;
            b2Body* b = world_.CreateBody(&d);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef f;
            f.shape = &circle;
            // Set explicitly because a b2FixtureDef starts with density 0 and friction 0.2.
            f.density = 1.f;
            f.friction = 0.4f;
            b->CreateFixture(&f);
        }
    }
    void step() { world_.Step(kStep, 8, 3); }

private:
    b2World world_;
};

template <class Box> void runSettling(benchmark::State& state) {
    auto box = std::make_unique<Box>();
    int steps = 0;
    for (auto _ : state) {
        // Checked before the step, so the 1250 iterations make five full runs with four rebuilds
        // and none after the last step. The old box is released before the new one is built, both
        // with the clock paused.
        if (steps == kStepsPerRun) {
            state.PauseTiming();
            box.reset();
            box = std::make_unique<Box>();
            steps = 0;
            state.ResumeTiming();
        }
        box->step();
        ++steps;
    }
    state.SetItemsProcessed(state.iterations());  // steps
}

void BM_EngineCircles500(benchmark::State& state) { runSettling<EngineBox>(state); }
void BM_Box2DCircles500(benchmark::State& state) { runSettling<Box2DBox>(state); }

}  // namespace

BENCHMARK(BM_EngineCircles500)->Unit(benchmark::kMicrosecond)->Iterations(5 * kStepsPerRun);
BENCHMARK(BM_Box2DCircles500)->Unit(benchmark::kMicrosecond)->Iterations(5 * kStepsPerRun);
