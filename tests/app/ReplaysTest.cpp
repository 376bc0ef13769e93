#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "../platform/TestEngine.h"
#include "Replays.h"
#include "RunProcess.h"
#include "session/LevelLoader.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> replays() { return apptest::replayFiles(); }

// The 1-based place of a replay's level in the shipped list, 0 when the list does not hold it.
int listedNumber(const std::vector<std::string>& list, const nlohmann::json& replay) {
    std::string level = replay.value("level", std::string());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (level == "levels/" + list[i]) return static_cast<int>(i) + 1;
    return 0;
}

// Each replay says what it plays and how it ends, so that --script alone plays it.
TEST(Replays, EachNamesItsLevelAndItsEnd) {
    ASSERT_FALSE(replays().empty());
    for (const auto& file : replays()) {
        auto replay = apptest::readJson(file);
        if (!replay.is_object()) {
            ADD_FAILURE() << file << ": a replay is an object with its level, its end and its actions";
            continue;
        }
        EXPECT_NE(apptest::replayMap(file, replay), "") << file << ": names no level map that exists";
        std::string expect = replay.value("expect", std::string());
        EXPECT_TRUE(expect == "WIN" || expect == "LOSE") << file << ": \"expect\" is WIN or LOSE";
    }
}

class Replay : public ::testing::TestWithParam<std::string> {};

// Played by --script alone, no flag naming a level or a scene: the replay's own level plays in its
// own scene, with a hero, until the end panel shows the expected outcome; a listed level plays at its
// place in the list, so a win stores the progress past it.
TEST_P(Replay, PlaysItsLevelAloneAndEndsAsItSaysWithTheRewardOrThePenaltyStored) {
    enginetest::TempDir dir;
    auto replay = apptest::readJson(GetParam());
    ASSERT_TRUE(replay.is_object()) << GetParam();
    std::string expect = replay.value("expect", std::string());
    ASSERT_TRUE(expect == "WIN" || expect == "LOSE") << GetParam();
    std::string map = apptest::replayMap(GetParam(), replay);
    ASSERT_NE(map, "") << GetParam();
    std::string report = (dir.path / "report.json").string();
    // Once the end panel is up the outcome is stored; a kill quest gets there without a WIN state.
    auto r = apptest::runGame("--headless --seed 1 --data-dir '" + (dir.path / "data").string() + "' --script '" +
                              GetParam() + "' --until END --max-seconds 40 --report '" + report + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto j = apptest::readJson(report);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_EQ(j["scene"], replay.value("scene", std::string("MainGame")));
    ASSERT_TRUE(j["level"].is_object()) << j.dump(2);
    EXPECT_EQ(j["level"]["root"], session::levelRootName(map)) << j.dump(2);
    EXPECT_FALSE(j["hero"].is_null()) << "the level played without its hero\n" << j.dump(2);
    EXPECT_EQ(j["level"]["outcome"], expect) << "after " << j["time"] << " s\n" << j.dump(2);
    auto store = j["store"];
    bool bonus = replay.value("scene", std::string()) == "BonusLevel";
    if (expect == "WIN" && bonus) {
        // A bonus level is stored as won and leaves the level list where it was.
        std::string number = j["level"]["root"].get<std::string>().substr(std::string("Level ").size());
        EXPECT_EQ(store["com.morvanegames.brasquel.bonus." + number], 1) << store.dump(2);
        EXPECT_FALSE(store.contains("com.morvanegames.brasquel.level")) << store.dump(2);
        EXPECT_EQ(store["com.morvanegames.brasquel.coin"], 300) << store.dump(2);
    } else if (expect == "WIN") {
        // The store keeps the index of the level to play next; past the last one it is one already reached.
        auto list = apptest::listedMaps();
        int number = listedNumber(list, replay);
        if (number == static_cast<int>(list.size())) EXPECT_LT(store["com.morvanegames.brasquel.level"], number);
        else EXPECT_EQ(store["com.morvanegames.brasquel.level"], std::max(1, number)) << store.dump(2);
        EXPECT_EQ(store["com.morvanegames.brasquel.coin"], 300) << store.dump(2);
    } else {
        EXPECT_EQ(store["com.morvanegames.brasquel.heart"], 2) << store.dump(2);
    }
}

// The shipped replays win and lose every kind of quest at least once, so no quest rule goes untried.
TEST(Replays, WinAndLoseEveryQuestType) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& file : replays()) {
        auto replay = apptest::readJson(file);
        auto map = apptest::readJson(apptest::replayMap(file, replay));
        if (!map.is_object() || !replay.contains("expect")) continue;
        std::string quest = "NONE";
        for (auto& p : map.value("properties", nlohmann::json::array()))
            if (p.value("name", std::string()) == "questType") quest = p.value("value", std::string("NONE"));
        seen.insert({quest, replay["expect"].get<std::string>()});
    }
    for (const char* quest : {"NONE", "COLLECT", "KILL", "SAVE_HOSTAGE", "OPEN_CHEST", "ALL"})
        for (const char* end : {"WIN", "LOSE"}) EXPECT_TRUE(seen.count({quest, end})) << quest << " " << end;
}

INSTANTIATE_TEST_SUITE_P(Committed, Replay, ::testing::ValuesIn(replays()), apptest::FileParamName());
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);

}  // namespace
