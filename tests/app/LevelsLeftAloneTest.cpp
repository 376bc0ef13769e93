#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../platform/TestEngine.h"
#include "Replays.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "play/LevelSession.h"
#include "play/Utils.h"
#include "session/LevelOverride.h"

namespace fs = std::filesystem;

namespace {

class LevelLeftAlone : public ::testing::TestWithParam<std::string> {};

// A level the player has not touched yet harms no one: a guard whose head sensor reached a stone
// through the pin under it once died at the start, and a kill level was half won before it began.
// Three seconds of play with no input: every heap has fallen into its chamber by then.
TEST_P(LevelLeftAlone, NobodyDiesBeforeTheFirstMove) {
    enginetest::TempDir dir;
    engine::Engine e(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
    fs::path trace = dir.path / "trace.jsonl";
    ASSERT_TRUE(e.trace().open(trace.string()));
    LevelOverride::state().file = "levels/" + GetParam();
    app::registerGame(e, nullptr);
    e.StartScene("MainGame");
    enginetest::runFor(e, 3.0);
    LevelOverride::state().file.clear();

    LevelSession* session = LevelSession::Instance();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->enemyKill, 0);
    EXPECT_FALSE(session->gameState.over()) << session->gameState.cause();
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        bool died = j.value("what", "") == "die" || j.value("pState", "") == "DIE";
        EXPECT_FALSE(died) << j.dump();
    }
    Utils::Detach();
}

INSTANTIATE_TEST_SUITE_P(Listed, LevelLeftAlone, ::testing::ValuesIn(apptest::listedMaps()), apptest::FileParamName());

}  // namespace
