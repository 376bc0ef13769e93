/*
 * Plays levels of the game scene headlessly and checks the state in memory, the objects on screen
 * and what reached the settings store. The PlayScene fixture builds an engine over a temporary
 * directory, seeds the store if asked, registers the game, opens the scene and runs one frame.
 * Tests then let time pass with run, and either call GameManager directly or press a button at its
 * place on screen. Outcomes land about half a second after a win or loss panel is requested, so
 * the waits between calls matter. Loading the scene again can replace the GameManager, which is
 * why gm() looks it up on each use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ctime>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "../platform/StoreCommits.h"
#include "session/LevelOverride.h"
#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "meta/DataParam.h"
#include "meta/HeartsManager.h"
#include "meta/MenuController.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UISystem.h"
#include "session/GameManager.h"
#include "session/LevelList.h"
#include "session/LevelConfig.h"
#include "play/Utils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The play scene with the shipped levels, headless, on a fresh store.
class PlayScene : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<Engine> engine;

    // A test that needs other settings calls start again. That second engine works over the same
    // directory, so its seed goes on top of whatever the first start saved there.
    void SetUp() override { start(); }
    void TearDown() override {
        engine.reset();
    }

    // levelFile: a map the play scene plays instead of the list's level.
    void start(const std::string& lang = "en", std::function<void(SettingsStore&)> seed = {},
               const std::string& levelFile = {}, const std::string& assets = BRASQUEL_ASSETS_DIR) {
        // Assigning the new engine straight away would build it while the old one still held the
        // same store file, so the old one is destroyed first.
        engine.reset();
        EngineConfig c = enginetest::headlessConfig(dir.path, assets);
        c.lang = lang;
        engine = std::make_unique<Engine>(c);
        // Written on each start, even when empty, because this state outlives the engine and would
        // otherwise carry one test's map into the next.
        LevelOverride::state().file = levelFile;
        if (seed) {
            // Seeding comes before the game is registered and the scene started, so the first load
            // already sees these values.
            seed(engine->settings());
            engine->settings().Save();
        }
        app::registerGame(*engine, nullptr);
        engine->StartScene("MainGame");
        engine->Frame();  // the scene's first run
    }
    void run(double seconds) { enginetest::runFor(*engine, seconds); }
    fs::path storeFile() const { return dir.path / "settings.sqlite3"; }
    // What a restarted game would read: only what was saved.
    std::map<std::string, SettingsStore::Value> persisted() const {
        Log quiet;
        // Opens the store file a second time beside the running engine's own store. The map is
        // returned by value, so it outlives this temporary.
        return SettingsStore(storeFile(), quiet).entries();
    }
    // Dereferences without a check, so tests assert that Instance() is not null where a scene
    // change could have left none.
    GameManager& gm() { return *GameManager::Instance(); }
    // Being found by name is the whole test here; position, size and transparency are not looked
    // at.
    bool shown(const char* name) {
        GameObject* o = engine->Find(name);
        return o != nullptr;
    }
    // A failed ASSERT returns from this helper alone. The test is marked as failed but carries on
    // with its next line.
    void press(const char* name) {
        GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto r = engine->ui().screenRect(*o);
        ASSERT_TRUE(r) << name;
        // Press and release are both queued at the button's centre before time runs. The 0.1
        // seconds that follow let the click be handled and a scene it asks for be loaded.
        engine->input().queuePress(r->center());
        engine->input().queueRelease(r->center());
        run(0.1);
    }
};

TEST_F(PlayScene, StartsTheCurrentLevelAndPlaysOnceTheOverlayHasGone) {
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::BEGIN);
    // Level indexes start at 0 and labels at 1, so index 0 reads "LEVEL 1".
    EXPECT_EQ(gm().txtLevel->text, "LEVEL 1");
    ASSERT_NE(gm().mapLevel, nullptr);
    EXPECT_EQ(gm().mapLevel->gameObject().name, "w1_first_chest");
    EXPECT_EQ(gm().imgBackground->spritePath, "Images/InGame/Background/fondo_1");
    EXPECT_EQ(gm().txtQuestText->text, "<color=#FFBC01> LEVEL 01</color> OPEN THE CHEST");
    // The camera effect's glow is laid on the background and the clear colour, not drawn over the screen.
    EXPECT_TRUE(shown("effectCamera"));
    EXPECT_GT(gm().imgBackground->wash.a, 0.f);
    EXPECT_EQ(engine->renderer().clearWash, gm().imgBackground->wash);
    run(1.0);
    EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::PLAYING);
    EXPECT_FALSE(shown("loadingPanel"));
}

TEST_F(PlayScene, WinningPaysAdvancesAndOffersTheNextLevel) {
    run(1.0);
    gm().ShowWinPanel();
    // 0.4 seconds stop short of the wait and the next 0.2 reach 0.6, so the two checks of
    // LEVEL_INDEX stand on either side of it.
    run(0.4);
    EXPECT_EQ(Utils::state().LEVEL_INDEX, 0);  // the half-second wait
    run(0.2);
    EXPECT_EQ(Utils::state().LEVEL_INDEX, 1);
    EXPECT_EQ(Utils::state().currentCoin, 300);
    EXPECT_EQ(engine->settings().GetInt(Utils::Keys::coin), 300);
    EXPECT_EQ(engine->settings().GetInt(Utils::Keys::worldSelected), 1);
    EXPECT_FALSE(engine->settings().HasKey(Utils::Keys::realIndexLevelPlay));  // first written at index 2
    EXPECT_TRUE(gm().endPanelShown());
    EXPECT_TRUE(shown("btnTabNext"));
    EXPECT_FALSE(shown("btnx3Coin")) << "no ads in this run: no video to offer";
    EXPECT_FALSE(shown("BtnReplay"));
    EXPECT_FALSE(shown("effectCamera"));
    EXPECT_EQ(gm().imgBackground->wash.a, 0.f);  // the glow goes with the effect
    EXPECT_EQ(engine->renderer().clearWash.a, 0.f);
    EXPECT_EQ(gm().txtCoinWin->text, "0");  // the balance before the win, until the coins fly in
    run(3.0);
    EXPECT_EQ(gm().coinTemp, 300);  // the coins that flew in carry what the win paid
    EXPECT_EQ(gm().txtCoinWin->text, "300");
    press("btnTabNext");
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(gm().txtLevel->text, "LEVEL 2");
    EXPECT_EQ(gm().mapLevel->gameObject().name, "w1_drop_hero");
    EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::BEGIN);
}

TEST_F(PlayScene, LosingTakesAHeartAndShowsTheLossPanel) {
    run(1.0);
    gm().ShowLosePanel();
    run(0.6);
    EXPECT_EQ(Utils::state().currentHearts, 2);
    EXPECT_NE(engine->settings().GetString(Utils::Keys::lastTimeHeart, ""), "");
    EXPECT_TRUE(gm().endPanelShown());
    // Wins and losses share one end panel; the picture is what tells them apart, and the loop
    // below checks that the win's own parts are hidden.
    EXPECT_EQ(gm().gPanelWin->spritePath, "Images/InGame/UI/panel_lose");
    EXPECT_TRUE(shown("btnReplay2"));
    for (const char* hidden : {"btnTabNext", "btnx3Coin", "phaohoa", "btnSkipLevelLose", "txtCoinWin", "imgCoinWin"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    run(3.0);
    EXPECT_FALSE(shown("bouderCoinFly"));  // no coins fly on a loss
    press("btnReplay2");
    EXPECT_EQ(gm().txtLevel->text, "LEVEL 1");
}

// While the level plays, the corner button starts it again at no cost; a win hides it.
TEST_F(PlayScene, TheRestartButtonReplaysTheLevelWhileItPlays) {
    run(1.0);
    ASSERT_EQ(gm().gameState, GameManager::GAMESTATE::PLAYING);
    press("BtnReplay");
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::BEGIN) << "the play scene was loaded again";
    EXPECT_EQ(gm().txtLevel->text, "LEVEL 1");
    // Three is the full count of a fresh store, so an unchanged 3 shows that the restart cost
    // nothing.
    EXPECT_EQ(Utils::state().currentHearts, 3);
}

TEST_F(PlayScene, WithNoHeartLeftReplayStaysOnThePanel) {
    // One heart left, its countdown just begun (a heart with no countdown would be credited back).
    start("en", [](SettingsStore& s) {
        s.SetInt(Utils::Keys::heart, 1);
        // The stamp is the current wall-clock time, so hardly any of the countdown has passed when
        // the level is lost.
        s.SetString(Utils::Keys::lastTimeHeart, Utils::MomentToStored(static_cast<double>(std::time(nullptr))));
    });
    run(1.0);
    gm().ShowLosePanel();
    run(0.6);
    EXPECT_EQ(Utils::state().currentHearts, 0);
    GameManager* before = GameManager::Instance();
    press("btnReplay2");
    // The same pointer as before the press means that the play scene was not loaded again.
    EXPECT_EQ(GameManager::Instance(), before);
    EXPECT_TRUE(gm().endPanelShown());
    ASSERT_NE(HeartsManager::Instance(), nullptr);
    EXPECT_TRUE(HeartsManager::Instance()->panelShown()) << "the out-of-hearts panel says why";
}

TEST_F(PlayScene, ArcadeWinPicksAnUnlockedLevel) {
    start("en", [](SettingsStore& s) {
        s.SetInt("IS_ARCADE_MODE", 1);
        // With index 2 stored as reached, the pick may be 0, 1 or 2, so the test checks a range
        // and not one level.
        s.SetInt(Utils::Keys::realIndexLevelPlay, 2);
    });
    run(1.0);
    gm().ShowWinPanel();
    run(0.6);
    EXPECT_GE(Utils::state().LEVEL_INDEX, 0);
    EXPECT_LT(Utils::state().LEVEL_INDEX, 3);
}

// The shipped list holds fewer levels than the game numbers: winning its last one goes on to an
// unlocked level, as winning level 144 does, and the next button plays it.
TEST_F(PlayScene, WinningTheLastListedLevelGoesOnToAnUnlockedOne) {
    // Read through the engine that SetUp started, before start replaces it. The lambda takes the
    // number by value.
    int last = static_cast<int>(session::LevelList::Load(*engine)->size()) - 1;
    start("en", [last](SettingsStore& s) {
        s.SetInt(Utils::Keys::level, last);
        s.SetInt(Utils::Keys::realIndexLevelPlay, last);
    });
    run(1.0);
    gm().ShowWinPanel();
    run(0.6);
    // Simply adding one would give last + 1, which has no entry in the list.
    EXPECT_LE(Utils::state().LEVEL_INDEX, last);
    // The fallback of -1 makes a missing key fail. On the next line it also tells a stored 0 from
    // a mode that was never written.
    EXPECT_EQ(engine->settings().GetInt(Utils::Keys::level, -1), Utils::state().LEVEL_INDEX);
    EXPECT_EQ(engine->settings().GetInt(Utils::Keys::arcadeMode, -1), 0);
    run(3.0);
    press("btnTabNext");
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(gm().mapLevel, nullptr) << "a level to play, not an empty room";
}

TEST_F(PlayScene, SkipInArcadeModeChangesTheLevelWithoutLeaving) {
    start("en", [](SettingsStore& s) { s.SetInt("IS_ARCADE_MODE", 1); });
    run(1.0);
    GameManager* before = GameManager::Instance();
    gm().OnSkipByVideo();
    run(0.1);
    EXPECT_EQ(GameManager::Instance(), before);
    // The new level must lie below the achieved one, and the unchanged instance above shows that
    // it was swapped inside the running scene.
    EXPECT_LT(Utils::state().LEVEL_INDEX, Utils::getLevelAchived());
}

TEST_F(PlayScene, TripleRewardPaysNineHundredMoreAndMovesOn) {
    run(1.0);
    gm().ShowWinPanel();
    run(0.6);
    gm().OnX2Coin();
    gm().OnX2CoinReward(false);  // a video not completed changes nothing
    EXPECT_EQ(Utils::state().currentCoin, 300);
    gm().OnX2CoinReward(true);
    // The win paid 300 and the completed video adds 900, giving 1200.
    EXPECT_EQ(Utils::state().currentCoin, 1200);
    EXPECT_EQ(gm().txtCoinWin->text, "1200") << "the whole reward, before the next level comes";
    run(0.1);
    EXPECT_EQ(gm().txtLevel->text, "LEVEL 2");
}

// The end of a level, and a reward that moves on, stores all it changes in one save: a kill keeps
// the level advance with the coins it paid, or the heart spent with its countdown, or none of it.
TEST_F(PlayScene, AnOutcomeIsStoredInOneSave) {
    using Stored = std::map<std::string, SettingsStore::Value>;
    // One way for a level to end, with the full contents the store should hold afterwards. Since
    // whole maps are compared, an extra key fails as surely as a missing one.
    struct Case {
        const char* what;
        std::function<void()> before;  // played out before the saves are counted
        std::function<void()> outcome;
        Stored stored;  // what a restart reads afterwards, beside the countdown's stamp
        bool stamped;
    };
    // Serves as the outcome of the first case and as the preparation of the last, where its save
    // must not be counted.
    auto win = [this] {
        gm().ShowWinPanel();
        run(0.6);
    };
    // A won level also saves the game data store: the chest level counts a level won and a chest opened.
    auto withDataStore = [](Stored s, int coins) {
        // Compared as exact text, so field order and spacing count. The first and fourth entries
        // hold the 1s, for the level won and the chest opened.
        s[DataParam::SAVEACHIEVEMENT] = std::string(
            "[{\"currentLevel\":0,\"currentNumber\":1,\"pass\":false},{\"currentLevel\":0,\"currentNumber\":0,\"pass\":false},"
            "{\"currentLevel\":0,\"currentNumber\":0,\"pass\":false},{\"currentLevel\":0,\"currentNumber\":1,\"pass\":false},"
            "{\"currentLevel\":0,\"currentNumber\":0,\"pass\":false}]");
        for (const char* key : {DataParam::CURRENTHERO, DataParam::CURRENTLEVELCASTLE, DataParam::FIRSTTIME, DataParam::CURRENTHEAD,
                                DataParam::CURRENTBODY, DataParam::CURRENTSWORD, DataParam::CURRENTSKIN})
            s[key] = 0;
        // Passed separately from the coin key because the two can differ: after the triple reward
        // the coin key holds 1200 while this one still holds the win's 300.
        s[DataParam::TOTALCOIN] = coins;
        return s;
    };
    const Case cases[] = {
        {"a win", [] {}, win,
         withDataStore(Stored{{Utils::Keys::level, 2}, {Utils::Keys::worldSelected, 1}, {Utils::Keys::realIndexLevelPlay, 2},
                             {Utils::Keys::coin, 300}},
                      300),
         false},
        {"a loss from full hearts", [] {},
         [this] {
             // 0.6 seconds go past the half-second wait, so the heart has been taken and saved
             // before the commits are counted again.
             gm().ShowLosePanel();
             run(0.6);
         },
         Stored{{Utils::Keys::level, 1}, {Utils::Keys::coin, 0}, {Utils::Keys::heart, 2}}, true},
        {"a level skipped by video", [] {}, [this] { gm().OnSkipReward(true); },
         Stored{{Utils::Keys::level, 2}, {Utils::Keys::worldSelected, 1}, {Utils::Keys::realIndexLevelPlay, 2},
                {Utils::Keys::coin, 0}},
         false},
        {"the triple reward", win,
         [this] {
             gm().OnX2Coin();
             gm().OnX2CoinReward(true);
         },
         withDataStore(Stored{{Utils::Keys::level, 2}, {Utils::Keys::worldSelected, 1}, {Utils::Keys::realIndexLevelPlay, 2},
                              {Utils::Keys::coin, 1200}},
                       300),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine goes first because its store file lies in the directory about to be removed.
        engine.reset();  // each case starts on a fresh store
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        // Starting at index 1 makes a win reach index 2, the first at which realIndexLevelPlay is
        // written, so that key takes part in the comparison.
        start("en", [](SettingsStore& s) { s.SetInt(Utils::Keys::level, 1); });
        run(1.0);
        c.before();
        // Loading and the preparation may have saved already, so only the difference across the
        // outcome is checked.
        unsigned saves = enginetest::storeCommits(storeFile());
        c.outcome();
        EXPECT_EQ(enginetest::storeCommits(storeFile()) - saves, 1u);
        Stored found = persisted();
        EXPECT_EQ(found.count(Utils::Keys::lastTimeHeart) > 0, c.stamped);
        // The stamp depends on when the test runs, so only its presence is checked and it is taken
        // out before the maps are compared.
        found.erase(Utils::Keys::lastTimeHeart);
        // Having this key in the expectation marks the cases that also save the game data. Each
        // erase returning 1 proves that the list was stored, and removes it from the comparison.
        if (c.stored.count(DataParam::SAVEACHIEVEMENT)) {
            // The accessory and castle lists are saved beside the counters; their contents have tests of their own.
            EXPECT_EQ(found.erase(DataParam::SAVEHERO), 1u);
            EXPECT_EQ(found.erase(DataParam::SAVECASTLE), 1u);
        }
        EXPECT_EQ(found, c.stored);
    }
}

TEST_F(PlayScene, MenuButtonsLeaveTheirRequestForTheMenu) {
    run(1.0);
    // Both requests are made before any frame runs, and the second must not clear the first.
    gm().BtnAchievement();
    gm().BtnCastle();
    EXPECT_TRUE(MenuController::state().openAchievement);
    EXPECT_TRUE(MenuController::state().openCastle);
}

TEST_F(PlayScene, TheWorldOfTheLevelChoosesThePictures) {
    // Index 36 belongs to the second world, while index 0 shows fondo_1.
    start("en", [](SettingsStore& s) { s.SetInt(Utils::Keys::level, 36); });
    EXPECT_EQ(gm().imgBackground->spritePath, "Images/InGame/Background/fondo_2");
    EXPECT_EQ(gm().imageTitle->spritePath, "Images/Menu/worldsMenu/info_mundo_2");
}

// The shipped assets with a level list of only its first `count` maps.
fs::path assetsWithShortList(const fs::path& at, std::size_t count) {
    // The levels folder is a real directory because its levels.json must differ; the other entries
    // are linked to the shipped assets. Creating a link that already exists throws, so the target
    // must not have been filled before.
    fs::create_directories(at / "levels");
    for (auto& e : fs::directory_iterator(BRASQUEL_ASSETS_DIR))
        if (e.path().filename() != "levels") fs::create_directory_symlink(e.path(), at / e.path().filename());
    for (auto& e : fs::directory_iterator(fs::path(BRASQUEL_ASSETS_DIR) / "levels"))
        if (e.path().filename() != "levels.json") fs::create_symlink(e.path(), at / "levels" / e.path().filename());
    std::ifstream in(fs::path(BRASQUEL_ASSETS_DIR) / "levels" / "levels.json");
    auto list = nlohmann::json::parse(in);
    // The min keeps the iterator inside the list: a count of 36 on a list of 40 drops the last
    // four, and a count above the size drops nothing.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())), list.end());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned.
    std::ofstream(at / "levels" / "levels.json") << list.dump();
    return at;
}

TEST_F(PlayScene, ALevelWithoutATemplateLeavesTheSceneWithoutALevel) {
    fs::path assets = assetsWithShortList(dir.path / "assets", 36);
    // Index 140 lies far beyond the 36 entries kept. The label still comes from the index, and the
    // scene still goes on to PLAYING with no map.
    start("en", [](SettingsStore& s) { s.SetInt(Utils::Keys::level, 140); }, {}, assets.string());
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(gm().mapLevel, nullptr);
    EXPECT_EQ(gm().txtLevel->text, "LEVEL 141");
    run(1.0);
    EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::PLAYING);
}

TEST_F(PlayScene, ALevelWithoutKeyPinsNeverLetsTheHeroWalk) {
    // The path is joined to the macro as adjacent string literals. The map named here is played in
    // place of the listed one.
    start("en", {}, BRASQUEL_TEST_DIR "/session/fixtures/walls/level_001.tmj");
    ASSERT_NE(gm().mapLevel, nullptr);
    EXPECT_EQ(gm().mapLevel->gameObject().name, "Level 1");
    EXPECT_TRUE(gm().mapLevel->lstAllStick.empty());
    EXPECT_FALSE(gm().playerMove);
}

TEST_F(PlayScene, TheQuestLineIsInTheDeviceLanguage) {
    start("es");
    // Only the quest is translated; the "LEVEL 01" prefix stays the same in both languages.
    EXPECT_EQ(gm().txtQuestText->text, "<color=#FFBC01> LEVEL 01</color> ABRE EL COFRE");
}

TEST(QuestLine, NumbersHaveAtLeastTwoDigits) {
    struct Case {
        int index;
        const char* expected;
    };
    // Index 6 becomes 7 and is padded to 07, 11 becomes 12 and 122 becomes 123, which keeps its
    // three digits. The quest text is put in capitals.
    for (auto c : {Case{6, "<color=#FFBC01> LEVEL 07</color> OPEN THE CHEST"},
                   Case{11, "<color=#FFBC01> LEVEL 12</color> OPEN THE CHEST"},
                   Case{122, "<color=#FFBC01> LEVEL 123</color> OPEN THE CHEST"}})
        EXPECT_EQ(GameManager::QuestLine(c.index, "Open the chest"), c.expected);
}

TEST_F(PlayScene, AdPacingStartsAtLevelFiveAndThenCountsWins) {
    // Index 4 is level 5. Winning it sets firsttime but leaves the counter at 0, so that win is
    // not counted itself.
    start("en", [](SettingsStore& s) { s.SetInt(Utils::Keys::level, 4); });
    // Set before the win, so the pacing begins from a known time.
    engine->clock().set(1'000'000.0);
    run(1.0);
    gm().ShowWinPanel();
    run(0.6);
    EXPECT_EQ(DataParam::state().firsttime, 1);
    EXPECT_EQ(DataParam::state().countpasslevel, 0);
    // Two more wins, with about 1.7 seconds of play each, raise the counter to 2 while staying
    // well inside the 30 seconds.
    for (int win = 1; win <= 2; ++win) {
        press("btnTabNext");
        run(1.0);
        gm().ShowWinPanel();
        run(0.6);
    }
    EXPECT_EQ(DataParam::state().countpasslevel, 2);  // 30 s have not passed since the pacing began
    // Forty seconds carry the clock past the 30, so the next win brings the counter back to 0
    // instead of up to 3.
    engine->clock().advance(40.0);
    press("btnTabNext");
    run(1.0);
    gm().ShowWinPanel();
    run(0.6);
    EXPECT_EQ(DataParam::state().countpasslevel, 0);
}

}  // namespace
