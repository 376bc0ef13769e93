// The bonus levels on the level grid: the corner chest opens the world's two bonus tiles, locked until
// the world's 18th and 36th level are won; an open one plays in the bonus scene and, won, is stored and
// marked on the grid that the end panel leads back to.
#include <gtest/gtest.h>

#include "MenuRun.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "play/Utils.h"

namespace {

using namespace metatest;

namespace bonus_at {
const char* chest = "[2.9, 5.7]";
const char* tile1 = "[-1.4, -0.2]";
const char* tile2 = "[1.4, -0.2]";
}  // namespace bonus_at

const char* passedKey = "com.morvanegames.brasquel.bonus.1";

class BonusEntry : public MenuRun {
protected:
    // What a player who has reached a level index has stored: the highest index reached.
    void reached(int realIndex) {
        engine::Engine seed(enginetest::headlessConfig(dir.path / "data", BRASQUEL_ASSETS_DIR));
        seed.settings().SetInt(Utils::Keys::realIndexLevelPlay, realIndex);
        seed.settings().Save();
    }
};

struct LockCase {
    const char* name;
    int realIndex;  // the stored highest level index reached
    bool firstLocked, secondLocked;
};

class BonusLocks : public BonusEntry, public ::testing::WithParamInterface<LockCase> {};

TEST_P(BonusLocks, OpenOnceTheirLevelIsWon) {
    const LockCase& c = GetParam();
    reached(c.realIndex);
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::world1}, {0.9, bonus_at::chest}}), "--max-seconds 1.2"));
    const auto& grid = report["menu"]["grid"];
    ASSERT_EQ(grid["bonusPanel"], true) << report["menu"].dump(2);
    ASSERT_EQ(grid["bonus"].size(), 2u);
    EXPECT_EQ(grid["bonus"][0]["label"], "B1");
    EXPECT_EQ(grid["bonus"][0]["locked"], c.firstLocked);
    EXPECT_EQ(grid["bonus"][1]["locked"], c.secondLocked);
    EXPECT_EQ(grid["bonus"][0]["passed"], false);
}

INSTANTIATE_TEST_SUITE_P(Progress, BonusLocks,
                         ::testing::Values(LockCase{"FreshPlayer", 1, true, true},
                                           LockCase{"Level17Won", 17, true, true},
                                           LockCase{"Level18Won", 18, false, true},
                                           LockCase{"Level35Won", 35, false, true},
                                           LockCase{"WorldsLastLevelWon", 36, false, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BonusEntry, ALockedTileLoadsNothing) {
    reached(18);
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::world1}, {0.9, bonus_at::chest}, {1.2, bonus_at::tile2}}),
                    "--max-seconds 2.5"));
    EXPECT_EQ(sceneLoads("BonusLevel"), 0) << trace;
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["menu"]["grid"]["bonusPanel"], true);
    EXPECT_FALSE(report["store"].contains("com.morvanegames.brasquel.bonus.2"));
}

// Its close button and the back key close the bonus panel and leave the grid up.
class BonusPanelClose : public BonusEntry, public ::testing::WithParamInterface<const char*> {};

TEST_P(BonusPanelClose, LeavesTheGrid) {
    reached(36);
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::world1}, {0.9, bonus_at::chest}}, GetParam()), "--max-seconds 1.5"));
    EXPECT_EQ(report["menu"]["grid"]["bonusPanel"], false);
    EXPECT_EQ(report["menu"]["levelGrid"], true);
}

INSTANTIATE_TEST_SUITE_P(Ways, BonusPanelClose,
                         ::testing::Values(R"({"at": 1.2, "tap_at": [2.8, 2.45]})", R"({"at": 1.2, "back": true})"),
                         [](const auto& i) { return i.index == 0 ? std::string("CloseButton") : std::string("BackKey"); });

TEST_F(BonusEntry, AWonBonusLevelIsStoredAndLandsBackOnTheGrid) {
    reached(36);
    std::string script = taps({{0.3, at::play}, {0.6, at::world1}, {0.9, bonus_at::chest}, {1.2, bonus_at::tile1}},
                              R"({"at": 4.0, "tap": "SwordPin"}, {"at": 6.0, "tap": "GatePin"},
                                 {"at": 16.5, "press": "btnTabNext"})");
    ASSERT_TRUE(run(script, "--max-seconds 17.5"));
    EXPECT_EQ(sceneLoads("BonusLevel"), 1) << trace;
    EXPECT_EQ(sceneLoads("MainGame"), 0);
    EXPECT_EQ(report["scene"], "MainMenu");
    const auto& store = report["store"];
    EXPECT_EQ(store[passedKey], 1);
    EXPECT_EQ(store["com.morvanegames.brasquel.coin"], Utils::BASE_COIN);
    // The level list stays where it was: a bonus level is played beside it.
    EXPECT_EQ(store[Utils::Keys::realIndexLevelPlay], 36);
    EXPECT_FALSE(store.contains(Utils::Keys::level));
    EXPECT_EQ(report["menu"]["levelGrid"], true) << report["menu"].dump(2);
    EXPECT_EQ(report["menu"]["grid"]["world"], 1);

    // After a restart the grid still marks it.
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::world1}, {0.9, bonus_at::chest}}), "--max-seconds 1.2"));
    EXPECT_EQ(report["menu"]["grid"]["bonus"][0]["passed"], true) << report["menu"].dump(2);
    EXPECT_EQ(report["menu"]["grid"]["bonus"][1]["passed"], false);
}

TEST_F(BonusEntry, ALostBonusLevelTakesAHeartAndItsReplayPlaysItAgain) {
    reached(36);
    std::string script = taps({{0.3, at::play}, {0.6, at::world1}, {0.9, bonus_at::chest}, {1.2, bonus_at::tile1}},
                              R"({"at": 4.0, "tap": "GatePin"}, {"at": 10.0, "press": "btnReplay2"})");
    ASSERT_TRUE(run(script, "--max-seconds 11.0"));
    EXPECT_EQ(sceneLoads("BonusLevel"), 2) << trace;
    EXPECT_EQ(report["scene"], "BonusLevel");
    EXPECT_EQ(report["level"]["root"], "Level 1");
    EXPECT_EQ(report["hearts"]["count"], 2);
    EXPECT_FALSE(report["store"].contains(passedKey));
}

// The win panel of the level that opens a bonus level offers it; other levels' panels do not.
struct EndPanelCase {
    const char* name;
    int level;
    int exitCode;  // 2: the script presses a button that is not there
    int bonusLoads;
};

class BonusOnTheEndPanel : public BonusEntry, public ::testing::WithParamInterface<EndPanelCase> {};

TEST_P(BonusOnTheEndPanel, OffersTheBonusLevelItOpened) {
    const EndPanelCase& c = GetParam();
    std::string script = R"([{"at": 1.0, "tap": "Pin Gate"}, {"at": 10.5, "press": "btnBonusLevel"}])";
    ASSERT_TRUE(run(script, "--level " + std::to_string(c.level) + " --level-file levels/hero_chest.tmj --max-seconds 11.5",
                    c.exitCode));
    EXPECT_EQ(sceneLoads("BonusLevel"), c.bonusLoads) << trace;
    if (c.bonusLoads) {
        EXPECT_EQ(report["store"][Utils::Keys::worldSelected], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BonusOnTheEndPanel,
                         ::testing::Values(EndPanelCase{"Level17", 17, 2, 0}, EndPanelCase{"Level18", 18, 0, 1},
                                           EndPanelCase{"Level36", 36, 0, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
