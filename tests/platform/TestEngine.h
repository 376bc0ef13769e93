#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Prefab.h"

namespace enginetest {

// A headless engine on a fresh data folder, removed again with the fixture.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char tmpl[] = "/tmp/brasquel-test-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline engine::EngineConfig headlessConfig(const std::filesystem::path& data,
                                           std::filesystem::path assets = BRASQUEL_TEST_DIR "/platform/fixtures") {
    engine::EngineConfig c;
    c.headless = true;
    c.dataDir = data;
    c.assetsDir = std::move(assets);
    c.seed = 1;
    return c;
}

// Plays `seconds` of game time in frames of the headless frame time.
inline void runFor(engine::Engine& e, double seconds) {
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) e.Frame();
}

// A copy of a shipped template at a world point (under `parent` when given); the test fails when
// the template does not load, and nullptr comes back.
inline engine::GameObject* copyTemplate(engine::Engine& e, const std::string& name, engine::Vec2 at,
                                        engine::GameObject* parent = nullptr) {
    auto prefab = engine::Prefab::Load(e, name);
    EXPECT_TRUE(prefab.has_value()) << name;
    if (!prefab) return nullptr;
    engine::InstantiateOptions options;
    options.parent = parent;
    options.position = at;
    engine::GameObject* o = engine::Instantiate(e, *prefab, options);
    EXPECT_NE(o, nullptr) << name;
    return o;
}

}  // namespace enginetest
