#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/TestEngine.h"
#include "RunProcess.h"
#include "app/Script.h"

namespace fs = std::filesystem;

namespace {

// What a replay file says it plays, as the runner reads it.
struct ReplayCase {
    const char* name;
    const char* text;
    bool ok;
    const char* level;  // "<dir>/" stands for the folder of the replay
    const char* scene;
};

class ReplayFile : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayFile, NamesItsLevelAndScene) {
    enginetest::TempDir dir;
    fs::create_directories(dir.path / "replays");
    fs::create_directories(dir.path / "fixtures");
    apptest::writeText((dir.path / "fixtures" / "rig.tmj").string(), "{}");
    std::string file = (dir.path / "replays" / "r.json").string();
    apptest::writeText(file, GetParam().text);
    std::string error;
    auto s = app::loadScript(file, error);
    ASSERT_EQ(s.has_value(), GetParam().ok) << error;
    if (!s) {
        EXPECT_NE(error.find("scene"), std::string::npos) << error;
        return;
    }
    std::string level = GetParam().level;
    if (level.rfind("<dir>/", 0) == 0) level = (dir.path / level.substr(6)).lexically_normal().string();
    EXPECT_EQ(s->level, level);
    EXPECT_EQ(s->scene, GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFile,
    ::testing::Values(
        ReplayCase{"ResourcePathStaysAsWritten",
                   R"({"level": "levels/hero_chest.tmj", "expect": "WIN", "actions": []})", true,
                   "levels/hero_chest.tmj", ""},
        ReplayCase{"MapBesideTheReplay", R"({"level": "../fixtures/rig.tmj", "expect": "LOSE", "actions": []})", true,
                   "<dir>/fixtures/rig.tmj", ""},
        ReplayCase{"SceneOfItsOwn",
                   R"({"level": "levels/Level 2.tmj", "scene": "BonusLevel", "expect": "WIN", "actions": []})", true,
                   "levels/Level 2.tmj", "BonusLevel"},
        ReplayCase{"SceneIsAName", R"({"level": "levels/Level 2.tmj", "scene": 2, "actions": []})", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
