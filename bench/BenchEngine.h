#pragma once
#include <cstdint>
#include <filesystem>

#include "platform/Engine.h"

// The settings of an engine a benchmark runs: headless, on the game's assets, with a data folder
// of its own and a fixed seed, so that every repetition plays the same.
inline engine::EngineConfig benchConfig(const std::filesystem::path& dataDir, std::uint64_t seed) {
    engine::EngineConfig c;
    c.headless = true;
    c.assetsDir = BRASQUEL_ASSETS_DIR;
    c.dataDir = dataDir;
    c.seed = seed;
    return c;
}
