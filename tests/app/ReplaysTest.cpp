#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "../platform/TestEngine.h"
#include "RunProcess.h"

namespace fs = std::filesystem;

namespace {

// Every committed replay: a level, the moves, and how the level must end.
std::vector<std::string> replays() {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(BRASQUEL_TEST_DIR, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        if (e.path().parent_path().filename() != "replays") continue;
        auto j = apptest::readJson(e.path().string());
        if (j.is_object() && j.contains("expect")) out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, EndsAsItSaysWithTheRewardOrThePenaltyStored) {
    enginetest::TempDir dir;
    auto replay = apptest::readJson(GetParam());
    std::string expect = replay["expect"];
    ASSERT_TRUE(expect == "WIN" || expect == "LOSE") << GetParam();
    std::string report = (dir.path / "report.json").string();
    // Once the end panel is up the outcome is stored; a kill quest gets there without a WIN state.
    auto r = apptest::runGame("--headless --seed 1 --data-dir '" + (dir.path / "data").string() + "' --script '" +
                              GetParam() + "' --until END --max-seconds 40 --report '" + report + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto j = apptest::readJson(report);
    ASSERT_TRUE(j.is_object()) << r.output;
    ASSERT_TRUE(j["level"].is_object()) << j.dump(2);
    EXPECT_EQ(j["level"]["outcome"], expect) << "after " << j["time"] << " s\n" << j.dump(2);
    auto store = j["store"];
    if (expect == "WIN") {
        EXPECT_EQ(store["com.morvanegames.brasquel.level"], 1) << store.dump(2);
        EXPECT_EQ(store["com.morvanegames.brasquel.coin"], 300) << store.dump(2);
    } else {
        EXPECT_EQ(store["com.morvanegames.brasquel.heart"], 2) << store.dump(2);
    }
}

std::string nameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string n = fs::path(info.param).stem().string();
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// The shipped replays win and lose every kind of quest at least once, so no quest rule goes untried.
TEST(Replays, WinAndLoseEveryQuestType) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& file : replays()) {
        auto replay = apptest::readJson(file);
        auto map = apptest::readJson(std::string(BRASQUEL_ASSETS_DIR) + "/" + replay.value("level", std::string()));
        if (!map.is_object()) continue;
        std::string quest = "NONE";
        for (auto& p : map.value("properties", nlohmann::json::array()))
            if (p.value("name", std::string()) == "questType") quest = p.value("value", std::string("NONE"));
        seen.insert({quest, replay["expect"].get<std::string>()});
    }
    for (const char* quest : {"NONE", "COLLECT", "KILL", "SAVE_HOSTAGE", "OPEN_CHEST", "ALL"})
        for (const char* end : {"WIN", "LOSE"}) EXPECT_TRUE(seen.count({quest, end})) << quest << " " << end;
}

INSTANTIATE_TEST_SUITE_P(Committed, Replay, ::testing::ValuesIn(replays()), nameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);

}  // namespace
