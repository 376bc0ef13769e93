#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "Figures.h"
#include "TempDir.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "play/Utils.h"
#include "session/LevelOverride.h"

// The start of a level, headless, as the solver and the replay tests pay it for every sequence they
// try: a fresh engine, the play scene with the level, and its first frame (the level's map read, its
// heaps laid out, every Start run). A player sees none of it; a search pays it a thousand times.

namespace {

using Clock = std::chrono::steady_clock;

// The level of the list whose start costs the most: the most heaps and units.
constexpr const char* kStartLevel = "levels/w1_lava_two_cups.tmj";

using benchfigures::median;
using benchfigures::ms;

struct StartTimes {
    double engineMs = 0, sceneMs = 0, frameMs = 0;
};

StartTimes startLevel(const std::string& level) {
    TempDir dir;
    StartTimes t;
    {
        auto t0 = Clock::now();
        engine::EngineConfig c = benchConfig(dir.path(), 1);
        engine::Engine e(c);
        LevelOverride::state().file = level;
        app::registerGame(e, nullptr);
        auto t1 = Clock::now();
        e.StartScene("MainGame");
        auto t2 = Clock::now();
        e.Frame(1.f / 60.f);
        auto t3 = Clock::now();
        t.engineMs = ms(t1 - t0);
        t.sceneMs = ms(t2 - t1);
        t.frameMs = ms(t3 - t2);
    }
    Utils::Detach();
    return t;
}

// A level started 20 times, each on a fresh engine; `start_ms` is the median of the whole start, its
// parts `engine_ms` (the engine and the game's components), `scene_ms` (the scene's load) and
// `first_frame_ms` (the frame that runs every Start).
void BM_LevelStart(benchmark::State& state) {
    const char* level = std::getenv("BRASQUEL_BENCH_LEVEL");
    std::string file = level ? level : kStartLevel;
    std::vector<double> whole, engines, scenes, frames;
    for (auto _ : state) {
        whole.clear();
        engines.clear();
        scenes.clear();
        frames.clear();
        for (int i = 0; i < 20; ++i) {
            StartTimes t = startLevel(file);
            whole.push_back(t.engineMs + t.sceneMs + t.frameMs);
            engines.push_back(t.engineMs);
            scenes.push_back(t.sceneMs);
            frames.push_back(t.frameMs);
        }
        state.SetIterationTime(median(whole) / 1000.0);
    }
    state.counters["start_ms"] = median(whole);
    state.counters["engine_ms"] = median(engines);
    state.counters["scene_ms"] = median(scenes);
    state.counters["first_frame_ms"] = median(frames);
    state.SetLabel(file);
}

}  // namespace

BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);
