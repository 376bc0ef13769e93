#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "mechanics/StickBarrier.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "session/LevelOverride.h"

namespace bench {

// The heaviest rig (320 water and 320 lava units) in the play scene, headless, on a data folder of its own
// that goes with it. The benchmarks of the step, the units and the frame all start from it.
inline constexpr const char* kHeavyLevel = BRASQUEL_TEST_DIR "/mechanics/fixtures/levels/units_heavy.tmj";

class HeavyLevelPlay {
public:
    HeavyLevelPlay() {
        char tmpl[] = "/tmp/brasquel-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        engine::EngineConfig c;
        c.headless = true;
        c.assetsDir = BRASQUEL_ASSETS_DIR;
        c.dataDir = dir_;
        c.seed = 7;
        engine_ = std::make_unique<engine::Engine>(c);
        LevelOverride::state().file = kHeavyLevel;
        app::registerGame(*engine_, nullptr);
        engine_->StartScene("MainGame");
        engine_->Frame(0.f);
    }
    ~HeavyLevelPlay() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    HeavyLevelPlay(const HeavyLevelPlay&) = delete;
    HeavyLevelPlay& operator=(const HeavyLevelPlay&) = delete;

    engine::Engine& engine() { return *engine_; }
    // Every pin out of the way: the heaps fall.
    void pullPins() {
        for (auto& o : engine_->objects())
            if (o->GetComponent<StickBarrier>()) o->setActive(false);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench
