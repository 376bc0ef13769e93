#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Engine.h"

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

}  // namespace enginetest
