#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelReplay.h"

namespace {

// How many units of a kind the report counts at the end, and how many of them hardened.
struct KindCount {
    const char* kind;
    int count;
    int minHardened, maxHardened;
};

// A units level played by the game from its committed script, checked through the report and the trace.
struct UnitsRun {
    const char* level;
    double seconds;
    std::vector<KindCount> kinds;
};

class UnitLevels : public LevelReplay<UnitsRun> {};

TEST_P(UnitLevels, PlaysOutAsScripted) {
    const UnitsRun& run = GetParam();
    std::string level = run.level;
    nlohmann::json report = play(level, "--max-seconds " + std::to_string(run.seconds));
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["level"]["root"], level);
    for (const nlohmann::json& pin : report["pins"]) EXPECT_EQ(pin["state"], "removed") << pin.dump();
    const nlohmann::json& units = report["units"];
    ASSERT_EQ(units.size(), run.kinds.size()) << units.dump();
    int hardened = 0;
    for (const KindCount& k : run.kinds) {
        ASSERT_TRUE(units.contains(k.kind)) << units.dump();
        EXPECT_EQ(units[k.kind]["count"], k.count) << k.kind;
        int h = units[k.kind]["hardened"].get<int>();
        EXPECT_GE(h, k.minHardened) << k.kind;
        EXPECT_LE(h, k.maxHardened) << k.kind;
        hardened += h;
    }
    EXPECT_EQ(traced("harden"), hardened);
}

INSTANTIATE_TEST_SUITE_P(
    Replays, UnitLevels,
    ::testing::Values(
        // The water lands on the lava: the layer where they meet turns to stone and seals the pool.
        UnitsRun{"units_water_lava", 5.0, {{"water", 120, 10, 110}, {"lava", 120, 10, 110}}},
        // Lava that reaches the stone hardens on it; the rest pools on the floor around it.
        UnitsRun{"units_lava_stone", 5.0, {{"lava", 90, 5, 80}}},
        // Gas never hardens; it drifts out of its chamber.
        UnitsRun{"units_gas", 5.0, {{"gas", 24, 0, 0}}},
        // The heavy heaps: both meet in the basin.
        UnitsRun{"units_heavy", 6.0, {{"water", 320, 5, 300}, {"lava", 320, 5, 300}}}),
    [](const auto& info) { return std::string(info.param.level); });

}  // namespace
