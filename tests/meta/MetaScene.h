#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/UISystem.h"
#include "play/Utils.h"
#include "session/LevelOverride.h"

namespace metatest {

namespace fs = std::filesystem;

// The play scene of the whole game, headless, on a data folder that outlives restarts of the
// engine within a test, with its trace written beside the store.
class MetaScene : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    fs::path tracePath;
    int runs = 0;

    void TearDown() override {
        if (engine) Utils::Detach();
        engine.reset();
    }

    // Starts (or restarts) the game in the play scene. `seed` writes the store first; `levelFile`
    // plays a rig map instead of the list's level.
    void start(const std::string& lang = "en", std::function<void(engine::SettingsStore&)> seed = {},
               const std::string& levelFile = {}) {
        if (engine) Utils::Detach();
        engine.reset();
        engine::EngineConfig c = enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR);
        c.lang = lang;
        engine = std::make_unique<engine::Engine>(c);
        tracePath = dir.path / ("trace" + std::to_string(++runs) + ".jsonl");
        engine->trace().open(tracePath.string());
        LevelOverride::state().file = levelFile;
        if (seed) {
            seed(engine->settings());
            engine->settings().Save();
        }
        app::registerGame(*engine, nullptr);
        engine->StartScene("MainGame");
        engine->Frame();
    }
    void run(double seconds) { enginetest::runFor(*engine, seconds); }

    std::map<std::string, engine::SettingsStore::Value> persisted() const {
        engine::Log quiet;
        return engine::SettingsStore(dir.path / "settings.sqlite3", quiet).entries();
    }

    // The trace events of a kind written so far in this run.
    std::vector<nlohmann::json> events(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("event", "") == kind) out.push_back(j);
        }
        return out;
    }
    // The clips the effects player started, by resource path, in order.
    std::vector<std::string> effectClips() const {
        std::vector<std::string> out;
        for (auto& e : events("sound"))
            if (e.value("player", "") == "effects") out.push_back(e.value("clip", ""));
        return out;
    }

    // A press and release at the middle of a UI object, through the real input path.
    void press(const std::string& name) {
        engine::GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto r = engine->ui().screenRect(*o);
        ASSERT_TRUE(r) << name;
        engine->input().queuePress(r->center());
        engine->input().queueRelease(r->center());
        run(0.1);
    }
};

}  // namespace metatest
