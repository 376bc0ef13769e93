#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "BenchEngine.h"
#include "BodyCopy.h"
#include "Figures.h"
#include "TempDir.h"
#include "app/Game.h"
#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "mechanics/SpawnObject.h"
#include "mechanics/StickBarrier.h"
#include "platform/BoxCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/Prefab.h"
#include "session/GameManager.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "session/LevelList.h"
#include "session/LevelOverride.h"
#include "play/Utils.h"

// The cost of the physics step with the fluid heaps of the heaviest level (the units_heavy rig:
// two water and two lava heaps over a basin), and of whole replays, headless.
//
// A run is 250 fixed steps of 0.02 s (five seconds: falling, flowing, meeting, settling), each
// step one engine frame, timed step by step; the setup before it is not timed. Each benchmark
// repeats its run and reports the median of the repetitions; the figures a reader compares are
// counters (milliseconds per step, ratios), printed side by side. BRASQUEL_BENCH_STEPS sets a
// shorter run for a quick look.

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kLevel = BRASQUEL_TEST_DIR "/mechanics/fixtures/levels/units_heavy.tmj";
constexpr float kStep = 0.02f;

int stepsPerRun() {
    if (const char* s = std::getenv("BRASQUEL_BENCH_STEPS"))
        if (int n = std::atoi(s); n > 0) return n;
    return 250;
}

using benchfigures::mean;
using benchfigures::median;
using benchfigures::ms;

// The heavy level in the play scene, its pins gone when `release` is set.
class HeapLevel {
public:
    explicit HeapLevel(bool release = true) {
        engine::EngineConfig c = benchConfig(dir_.path(), 7);
        engine_ = std::make_unique<engine::Engine>(c);
        LevelOverride::state().file = kLevel;
        app::registerGame(*engine_, nullptr);
        engine_->StartScene("MainGame");
        engine_->Frame(0.f);
        if (release)
            for (auto& o : engine_->objects())
                if (o->GetComponent<StickBarrier>()) o->setActive(false);
        engine_->Frame(0.f);
    }
    void step() { engine_->Frame(kStep); }
    engine::Engine& engine() { return *engine_; }

private:
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};

// The same bodies, fixtures (triggers too) and world settings as the game's world, in a plain Box2D
// world whose filter bits make the same pairs as the game's layer matrix: what the step would cost
// without the engine around it. At a `scale` other than 1 every length (positions, shapes, gravity,
// speeds) is that many times larger and every density smaller by its square, so the masses stay:
// the same scene as Box2D would see it in other length units, where its fixed margins (the 0.1 by
// which it widens every box, its slop) weigh less against a unit's size.
class BareWorld {
public:
    explicit BareWorld(engine::PhysicsWorld& physics, float scale = 1.f)
        : world_(scale * physics.box2d().GetGravity()) {
        b2World& from = physics.box2d();
        world_.SetAllowSleeping(from.GetAllowSleeping());
        world_.SetContinuousPhysics(from.GetContinuousPhysics());
        world_.SetWarmStarting(from.GetWarmStarting());
        world_.SetSubStepping(from.GetSubStepping());
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            if (!b->IsEnabled() || !b->GetFixtureList()) continue;
            b2BodyDef d = bodyDefOf(*b);
            d.position *= scale;
            d.linearVelocity *= scale;
            d.allowSleep = b->IsSleepingAllowed();
            d.awake = b->IsAwake();
            b2Body* copy = world_.CreateBody(&d);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd = fixtureDefOf(*f);
                ScaledShape shape(*f->GetShape(), scale);
                fd.shape = shape.get();
                fd.density /= scale * scale;
                fd.restitutionThreshold = f->GetRestitutionThreshold() * scale;
                int layer = reinterpret_cast<engine::Collider2D*>(f->GetUserData().pointer)->gameObject().layer();
                layers_.push_back(layer);
                fd.userData.pointer = layers_.size();
                copy->CreateFixture(&fd);
            }
            ++bodies_;
        }
        for (int a = 0; a < 32; ++a)
            for (int c = 0; c < 32; ++c) filter_.matrix[a][c] = physics.layersCollide(a, c);
        filter_.layers = &layers_;
        world_.SetContactFilter(&filter_);
    }
    void step() { world_.Step(kStep, 8, 3); }
    int bodies() const { return bodies_; }
    int contacts() const { return world_.GetContactCount(); }

private:
    // A copy of a shape with every length times the scale (the game's worlds hold circles, boxes
    // and other polygons, edges and chains).
    class ScaledShape {
    public:
        ScaledShape(const b2Shape& s, float k) {
            switch (s.GetType()) {
                case b2Shape::e_circle: {
                    circle_ = static_cast<const b2CircleShape&>(s);
                    circle_.m_radius *= k;
                    circle_.m_p *= k;
                    shape_ = &circle_;
                    break;
                }
                case b2Shape::e_polygon: {
                    const auto& p = static_cast<const b2PolygonShape&>(s);
                    b2Vec2 v[b2_maxPolygonVertices];
                    for (int i = 0; i < p.m_count; ++i) v[i] = k * p.m_vertices[i];
                    polygon_.Set(v, p.m_count);
                    shape_ = &polygon_;
                    break;
                }
                case b2Shape::e_edge: {
                    const auto& e = static_cast<const b2EdgeShape&>(s);
                    edge_ = e;
                    edge_.m_vertex0 *= k;
                    edge_.m_vertex1 *= k;
                    edge_.m_vertex2 *= k;
                    edge_.m_vertex3 *= k;
                    shape_ = &edge_;
                    break;
                }
                case b2Shape::e_chain: {
                    const auto& c = static_cast<const b2ChainShape&>(s);
                    std::vector<b2Vec2> v(c.m_vertices, c.m_vertices + c.m_count);
                    for (auto& p : v) p *= k;
                    chain_.CreateChain(v.data(), int(v.size()), k * c.m_prevVertex, k * c.m_nextVertex);
                    shape_ = &chain_;
                    break;
                }
                default: break;
            }
        }
        const b2Shape* get() const { return shape_; }

    private:
        b2CircleShape circle_;
        b2PolygonShape polygon_;
        b2EdgeShape edge_;
        b2ChainShape chain_;
        const b2Shape* shape_ = nullptr;
    };

    // The game's layer matrix, looked up as the engine's own filter does.
    struct LayerFilter : b2ContactFilter {
        bool matrix[32][32] = {};
        const std::vector<int>* layers = nullptr;
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            return matrix[(*layers)[a->GetUserData().pointer - 1] & 31][(*layers)[b->GetUserData().pointer - 1] & 31];
        }
    };
    b2World world_;
    std::vector<int> layers_;
    LayerFilter filter_;
    int bodies_ = 0;
};

// Four heaps of `unitsPerHeap` in a basin that grows with them, so that every count has the same
// shape of flow: two water heaps beside two lava heaps, dropped together onto the floor, where they
// spread, meet in the middle and harden. The basin's width and the heaps' height over the floor go
// with the square root of the count; the heaps are made of the shipped templates, as a level makes
// them, with a session for the stone material and the units' layer matrix.
class Basin {
public:
    explicit Basin(int unitsPerHeap) {
        engine::EngineConfig c = benchConfig(dir_.path(), 7);
        engine_ = std::make_unique<engine::Engine>(c);
        app::registerGame(*engine_, nullptr);
        auto& gm = engine_->CreateObject("GameManager").AddComponent<GameManager>();
        gm.isTest = true;
        gm.matStone = {0.6f, 0.f};
        float s = std::sqrt(float(unitsPerHeap) / 150.f);
        float half = 5.f * s, height = 6.f * s;
        wall({0.f, -0.25f}, {2.f * half + 1.f, 0.5f});
        wall({-half - 0.25f, height * 0.5f}, {0.5f, height});
        wall({half + 0.25f, height * 0.5f}, {0.5f, height});
        const char* kinds[4] = {"WaterHeap", "WaterHeap", "LavaHeap", "LavaHeap"};
        for (int k = 0; k < 4; ++k) heap(kinds[k], unitsPerHeap, {half * (-0.75f + 0.5f * float(k)), 2.2f * s});
        engine_->Frame(0.f);
    }
    void step() { engine_->Frame(kStep); }
    engine::Engine& engine() { return *engine_; }
    int units() {
        int n = 0;
        for (auto& o : engine_->objects())
            if (auto* h = o->GetComponent<SpawnObject>()) n += static_cast<int>(h->gGems.size());
        return n;
    }

private:
    void wall(engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject& o = engine_->CreateObject("Wall");
        o.setPosition(at);
        o.AddComponent<engine::BoxCollider2D>().setSize(size);
    }
    void heap(const std::string& templ, int count, engine::Vec2 at) {
        auto p = engine::Prefab::Load(*engine_, templ);
        if (!p) return;
        nlohmann::json root = p->root();
        for (auto& c : root["components"])
            if (c["type"] == "SpawnObject") c["totalGems"] = std::min(count, SpawnObject::kMaxUnits);
        engine::InstantiateOptions o;
        o.position = at;
        engine::GameObject* h = engine::Instantiate(*engine_, engine::Prefab(root, p->file()), o);
        if (!h) return;
        auto* spawner = h->GetComponent<SpawnObject>();
        if (spawner && count > spawner->totalGems) {  // more than a map may ask for
            spawner->totalGems = count;
            spawner->loadObjectChild = false;
            spawner->Fill();
        }
    }

    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};

// One run of the basin: the milliseconds of each step; `contacts`: Box2D's contacts (pairs of
// shapes whose boxes overlap) after each step, on average; `touching`: those whose shapes touch at
// the end (counted once: walking the contacts between steps would warm the cache for the next one).
// With a `bareScale` the basin's bodies, as the game has laid them out, are copied into a bare
// Box2D world at that scale and only that world is stepped.
struct BasinRun {
    std::vector<double> steps;
    int units = 0;
    double contacts = 0, touching = 0;
};

BasinRun runSteps(int unitsPerHeap, float bareScale = 0.f) {
    Basin basin(unitsPerHeap);
    std::unique_ptr<BareWorld> bare;
    if (bareScale > 0.f) bare = std::make_unique<BareWorld>(basin.engine().physics(), bareScale);
    BasinRun out;
    out.units = basin.units();
    double pairs = 0;
    for (int i = 0, n = stepsPerRun(); i < n; ++i) {
        auto t0 = Clock::now();
        if (bare)
            bare->step();
        else
            basin.step();
        out.steps.push_back(ms(Clock::now() - t0));
        pairs += bare ? bare->contacts() : basin.engine().physics().box2d().GetContactCount();
    }
    if (!bare)
        for (b2Contact* c = basin.engine().physics().box2d().GetContactList(); c; c = c->GetNext())
            out.touching += c->IsTouching() ? 1 : 0;
    out.contacts = out.steps.empty() ? 0.0 : pairs / double(out.steps.size());
    return out;
}

// Four heaps of N/4 units in the basin; the time of a repetition is its mean step. The deeper basin
// of a larger count presses its units closer: `contacts_per_unit` (on average) and
// `touching_per_unit` (at the end) show how much more work each unit brings to the step there.
void BM_StepHeaps(benchmark::State& state) {
    int perHeap = static_cast<int>(state.range(0)) / 4;
    BasinRun run;
    for (auto _ : state) {
        run = runSteps(perHeap);
        state.SetIterationTime(mean(run.steps) / 1000.0);
    }
    const auto& steps = run.steps;
    state.counters["units"] = run.units;
    state.counters["contacts"] = run.contacts;
    state.counters["contacts_per_unit"] = run.units > 0 ? run.contacts / run.units : 0.0;
    state.counters["touching_per_unit"] = run.units > 0 ? run.touching / run.units : 0.0;
    state.counters["ms_per_step"] = mean(steps);
    state.counters["median_ms"] = median(steps);
    state.counters["max_ms"] = steps.empty() ? 0.0 : *std::max_element(steps.begin(), steps.end());
}

// The growth with the units: 600, 1,200 and 2,400 units in four heaps, measured in turn within one
// repetition so that the machine's load weighs alike on all three; `bareScale` as in runSteps.
void measureGrowth(benchmark::State& state, float bareScale) {
    double r1200 = 0, r2400 = 0, cpu600 = 0, cpu2400 = 0;
    for (auto _ : state) {
        BasinRun base = runSteps(150, bareScale), twice = runSteps(300, bareScale), four = runSteps(600, bareScale);
        double ms600 = mean(base.steps);
        r1200 = mean(twice.steps) / ms600;
        r2400 = mean(four.steps) / ms600;
        cpu600 = base.units > 0 ? base.contacts / base.units : 0.0;
        cpu2400 = four.units > 0 ? four.contacts / four.units : 0.0;
        state.SetIterationTime(ms600 / 1000.0);
        state.counters["ms_600"] = ms600;
        state.counters["ms_1200"] = mean(twice.steps);
        state.counters["ms_2400"] = mean(four.steps);
    }
    state.counters["ratio_1200"] = r1200;
    state.counters["ratio_2400"] = r2400;
    state.counters["contacts_per_unit_600"] = cpu600;
    state.counters["contacts_per_unit_2400"] = cpu2400;
}

void BM_StepHeapsGrowth(benchmark::State& state) { measureGrowth(state, 0.f); }

// The same growth in a bare Box2D world (no engine, no hardening where lava meets water), at the
// game's lengths (scale 1) and with every length three times larger (scale 3): what Box2D's own
// walks over its contacts cost as the units grow, and whether other length units would help.
void BM_StepHeapsGrowthBox2D(benchmark::State& state) { measureGrowth(state, static_cast<float>(state.range(0))); }

// The first step of the heavy level as a player starts it (heaps at rest behind their pins) against
// a settled step of the same level: the mean of its last 50 steps of a run.
void BM_FirstStep(benchmark::State& state) {
    double first = 0, settled = 0;
    for (auto _ : state) {
        HeapLevel level(false);
        std::vector<double> steps;
        for (int i = 0, n = std::max(stepsPerRun(), 60); i < n; ++i) {
            auto t0 = Clock::now();
            level.step();
            steps.push_back(ms(Clock::now() - t0));
        }
        first = steps.front();
        settled = mean(std::vector<double>(steps.end() - 50, steps.end()));
        state.SetIterationTime(first / 1000.0);
    }
    state.counters["first_ms"] = first;
    state.counters["settled_ms"] = settled;
    state.counters["ratio"] = settled > 0 ? first / settled : 0.0;
}

// The game's step against the bare Box2D world with the same bodies and settings, step by step
// side by side from the same release of the heavy level.
void BM_StepGameVsBox2D(benchmark::State& state) {
    double game = 0, bare = 0;
    int bodies = 0;
    for (auto _ : state) {
        std::unique_ptr<BareWorld> b;
        {
            HeapLevel source;  // gone before the measured one starts, as the engine is current
            b = std::make_unique<BareWorld>(source.engine().physics());
        }
        HeapLevel g;
        bodies = b->bodies();
        std::vector<double> gs, bs;
        for (int i = 0, n = stepsPerRun(); i < n; ++i) {
            auto t0 = Clock::now();
            g.step();
            auto t1 = Clock::now();
            b->step();
            auto t2 = Clock::now();
            gs.push_back(ms(t1 - t0));
            bs.push_back(ms(t2 - t1));
        }
        game = mean(gs);
        bare = mean(bs);
        state.SetIterationTime(game / 1000.0);
    }
    state.counters["bodies"] = bodies;
    state.counters["game_ms"] = game;
    state.counters["box2d_ms"] = bare;
    state.counters["ratio"] = bare > 0 ? game / bare : 0.0;
}

// A replay as the runner plays it headless (--script, --until END), in this process; the time
// is only the frames, not the loading of the program.
struct ReplayRun {
    double gameSeconds = 0, wallSeconds = 0;
    bool ok = false;
};

ReplayRun playReplay(const std::string& file) {
    ReplayRun out;
    std::string error;
    auto script = app::loadScript(file, error);
    if (!script) return out;
    TempDir dir;
    app::RunnerOptions o;
    o.headless = true;
    o.dataDir = dir.path().string();
    o.seed = 1;
    o.until = "END";
    o.maxSeconds = 40;
    o.script = file;
    engine::EngineConfig c = benchConfig(dir.path(), 1);
    engine::Engine e(c);
    app::Runner runner(e, o);
    app::registerGame(e, &runner);
    fs::path beside = fs::path(file).parent_path() / script->level;
    std::error_code ec;
    LevelOverride::state().file =
        fs::is_regular_file(beside, ec) ? fs::absolute(beside).string() : script->level;
    e.StartScene(script->scene.empty() ? std::string("MainGame") : script->scene);  // a replay plays its level at once
    auto t0 = Clock::now();
    int code = runner.run(std::move(script->actions));
    out.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    out.gameSeconds = e.time().time;
    out.ok = code == 0;
    return out;
}

// The committed replays of the listed levels (and of the heavy rig), each played to its end: the
// real-time factor is game seconds over wall seconds; the slowest replay is the figure.
void BM_ReplaySpeed(benchmark::State& state) {
    std::vector<std::string> files;
    std::vector<std::string> listed;
    {
        TempDir dir;
        engine::EngineConfig c = benchConfig(dir.path(), 0);
        engine::Engine e(c);
        if (auto list = session::LevelList::Load(e)) listed = list->files();
    }
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(BRASQUEL_TEST_DIR, ec)) {
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() != "replays") continue;
        std::string error;
        auto s = app::loadScript(entry.path().string(), error);
        if (!s || !s->scene.empty()) continue;
        bool isListed = std::any_of(listed.begin(), listed.end(),
                                    [&](const std::string& l) { return s->level == l; });
        if (isListed) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    if (const char* only = std::getenv("BRASQUEL_BENCH_REPLAYS"))  // a look at some of them alone
        std::erase_if(files, [only](const std::string& f) { return f.find(only) == std::string::npos; });
    if (files.empty()) {
        state.SkipWithError("no replay of a listed level");
        return;
    }
    double slowest = 0, total = 0, wall = 0;
    int under100 = 0;
    std::string slowestName;
    for (auto _ : state) {
        slowest = 1e300;
        total = wall = 0;
        under100 = 0;
        for (const auto& f : files) {
            ReplayRun r = playReplay(f);
            Utils::Detach();
            if (!r.ok) {
                state.SkipWithError(("replay failed: " + f).c_str());
                return;
            }
            double factor = r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0.0;
            if (std::getenv("BRASQUEL_BENCH_EACH"))  // every replay's factor, for a closer look
                std::fprintf(stderr, "%8.1fx %6.1f s  %s\n", factor, r.gameSeconds, fs::path(f).stem().c_str());
            under100 += factor < 100.0 ? 1 : 0;
            if (factor < slowest) {
                slowest = factor;
                slowestName = fs::path(f).stem().string();
            }
            total += r.gameSeconds;
            wall += r.wallSeconds;
        }
        state.SetIterationTime(wall);
    }
    state.counters["replays"] = static_cast<double>(files.size());
    state.counters["game_s"] = total;
    state.counters["slowest_x"] = slowest;
    state.counters["under_100x"] = under100;  // replays that play slower than a hundred times real time
    state.counters["overall_x"] = wall > 0 ? total / wall : 0.0;
    state.SetLabel("slowest: " + slowestName);
}

}  // namespace

BENCHMARK(BM_StepHeaps)->Arg(600)->Arg(1200)->Arg(2400)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StepHeapsGrowth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StepHeapsGrowthBox2D)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)
    ->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstStep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StepGameVsBox2D)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplaySpeed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);
