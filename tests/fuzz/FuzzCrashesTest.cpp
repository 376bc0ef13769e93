#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/entries/FuzzEntries.h"
#include "../../fuzz/entries/GameEngine.h"
#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

namespace {

const std::filesystem::path kCorpus = BRASQUEL_FUZZ_DIR "/corpus";

class FuzzCrashes : public ::testing::TestWithParam<std::string> {};

// Every input that once crashed a fuzz target is kept beside its fix and goes through the target's
// entry point again here: a crash, an abort or an escaping exception ends this test's process.
TEST_P(FuzzCrashes, KeptInputsRunThroughTheirTargetAgain) {
    const fuzzing::Target* target = nullptr;
    for (auto& t : fuzzing::targets())
        if (t.name == GetParam()) target = &t;
    ASSERT_NE(target, nullptr);
    std::error_code ec;
    std::vector<std::filesystem::path> inputs;
    for (auto& entry : std::filesystem::directory_iterator(kCorpus / GetParam() / "crashes", ec))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    for (auto& file : inputs) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ::testing::internal::CaptureStderr();
        target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ::testing::internal::GetCapturedStderr();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCrashes, ::testing::Values("level_map", "template", "settings_store", "script",
                                                                        "data_store", "placement_plan"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The fuzz build registers the game's components without the runner; it must offer the same ones.
TEST(FuzzEngine, RegistersTheComponentsTheGameRegisters) {
    enginetest::TempDir a, b;
    engine::Engine game{enginetest::headlessConfig(a.path, BRASQUEL_FUZZ_DIR "/../assets")};
    engine::Engine fuzzed{enginetest::headlessConfig(b.path, BRASQUEL_FUZZ_DIR "/../assets")};
    app::registerGame(game, nullptr);
    fuzzing::registerGameComponents(fuzzed);
    EXPECT_EQ(fuzzed.registry().names(), game.registry().names());
}

}  // namespace
