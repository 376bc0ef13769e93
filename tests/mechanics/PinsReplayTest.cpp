#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelReplay.h"

namespace {

// A pin level played by the game from its committed script, checked through the report and the trace.
struct PinRun {
    const char* level;
    double seconds;
    const char* pins;  // the report's "pins", as JSON
    std::vector<std::pair<const char*, int>> events;  // how often each trace event shows
};

class PinLevels : public LevelReplay<PinRun> {};

TEST_P(PinLevels, PlaysOutAsScripted) {
    const PinRun& run = GetParam();
    std::string level = run.level;
    nlohmann::json report = play(level, "--max-seconds " + std::to_string(run.seconds));
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["level"]["root"], level);
    EXPECT_EQ(report["level"]["state"], "PLAYING");
    EXPECT_EQ(report["keyPins"], 0);
    nlohmann::json want = nlohmann::json::parse(run.pins);
    ASSERT_EQ(report["pins"].size(), want.size()) << report["pins"].dump();
    for (std::size_t i = 0; i < want.size(); ++i) {
        const nlohmann::json& got = report["pins"][i];
        for (auto& [key, value] : want[i].items()) {
            if (value.is_number_float()) EXPECT_NEAR(got[key].get<double>(), value.get<double>(), 0.01) << key;
            else EXPECT_EQ(got[key], value) << key;
        }
    }
    for (auto& [event, times] : run.events) EXPECT_EQ(traced(event), times) << event;
}

INSTANTIATE_TEST_SUITE_P(
    Replays, PinLevels,
    ::testing::Values(
        PinRun{"pins_directional", 3.0, R"([{"name": "Pin Right", "state": "removed", "key": true, "y": 0.0}])",
               {{"pin_start", 1}, {"pin_removed", 1}, {"pin_bounce", 0}}},
        // Three touches: to the end, back, to the end again; the pin left the key pins on the first.
        PinRun{"pins_free", 7.0, R"([{"name": "Pin Free", "state": "resting", "x": 2.2, "y": -1.0}])",
               {{"pin_start", 3}, {"pin_removed", 0}}},
        // The left pin runs into the upright one and comes back; once that one has flown, it flies too.
        PinRun{"pins_collide", 8.5,
               R"([{"name": "Pin Left", "state": "removed"}, {"name": "Pin Up", "state": "removed", "x": -2.2}])",
               {{"pin_start", 3}, {"pin_bounce", 1}, {"pin_removed", 2}}}),
    [](const auto& info) { return std::string(info.param.level); });

// ---- choosing the level from the command line ----

struct LevelFlag {
    const char* name;
    std::string args;
    int exitCode;
    const char* root;  // the level root the play scene shows; null when the run does not start
};

class LevelFlags : public ::testing::TestWithParam<LevelFlag> {
protected:
    enginetest::TempDir dir;
};

TEST_P(LevelFlags, PickTheLevelThatPlays) {
    const LevelFlag& f = GetParam();
    std::string report = (dir.path / "report.json").string();
    auto r = apptest::runGame("--headless --data-dir '" + (dir.path / "data").string() + "' " + f.args +
                              " --max-seconds 0.1 --report '" + report + "'");
    ASSERT_EQ(r.exitCode, f.exitCode) << r.output;
    if (!f.root) return;
    nlohmann::json j = apptest::readJson(report);
    EXPECT_EQ(j["level"]["root"], f.root) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Runner, LevelFlags,
    ::testing::Values(LevelFlag{"NumberFromOne", "--level 2", 0, "w1_drop_hero"},
                      LevelFlag{"FileOnDisk", "--level-file '" BRASQUEL_TEST_DIR "/mechanics/fixtures/pins_table.tmj'", 0,
                                "pins_table"},
                      LevelFlag{"ResourcePathWinsOverTheNumber", "--level 1 --level-file levels/enemy_kill.tmj", 0,
                                "enemy_kill"},
                      // The scene that loads by path plays the named map too, not the stored level's.
                      LevelFlag{"InTheSceneThatLoadsByPath", "--scene BonusLevel --level-file 'levels/Level 2.tmj'", 0,
                                "Level 2"},
                      LevelFlag{"NoSuchMap", "--level-file levels/nowhere.tmj", 2, nullptr},
                      LevelFlag{"LevelZero", "--level 0", 2, nullptr},
                      LevelFlag{"NotANumber", "--level two", 2, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
