#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

// Finding a held object again, as a level piece does every step for its target: the scan over
// every object of the engine that object references used to make, against the handle lookup.
// Each run looks up 64 objects spread evenly over a scene of 1,000 or 10,000 objects.

namespace {

constexpr int kTargets = 64;

// A headless engine on a data folder of its own, holding `objects` bare objects.
struct Scene {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::GameObject*> targets;

    explicit Scene(int objects) {
        char tmpl[] = "/tmp/brasquel-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        engine::EngineConfig c;
        c.headless = true;
        c.dataDir = dir;
        engine = std::make_unique<engine::Engine>(c);
        for (int i = 0; i < objects; ++i) {
            engine::GameObject& o = engine->CreateObject("o");
            if (i % (objects / kTargets) == 0 && static_cast<int>(targets.size()) < kTargets) targets.push_back(&o);
        }
    }
    ~Scene() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The old lookup: walk the engine's objects for the pointer, then check its id and that it is not going.
engine::GameObject* scan(const engine::Engine& e, const engine::GameObject* object, std::uint64_t id) {
    for (auto& o : e.objects())
        if (o.get() == object) return o->id() == id && !e.isDestroying(*o) ? o.get() : nullptr;
    return nullptr;
}

void BM_LookupScan(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    std::vector<std::uint64_t> ids;
    for (auto* t : scene.targets) ids.push_back(t->id());
    for (auto _ : state)
        for (std::size_t i = 0; i < scene.targets.size(); ++i)
            benchmark::DoNotOptimize(scan(*scene.engine, scene.targets[i], ids[i]));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.targets.size()));
}

void BM_LookupHandle(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    std::vector<engine::ObjectHandle> handles;
    for (auto* t : scene.targets) handles.push_back(t->handle());
    for (auto _ : state)
        for (auto h : handles) benchmark::DoNotOptimize(scene.engine->resolve(h));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(handles.size()));
}

}  // namespace

BENCHMARK(BM_LookupScan)->Arg(1000)->Arg(10000);
BENCHMARK(BM_LookupHandle)->Arg(1000)->Arg(10000);
