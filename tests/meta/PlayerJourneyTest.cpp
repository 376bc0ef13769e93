// A player's way through the whole meta-game, pressed through the real input path from a fresh data
// folder: the settings, the map, the grid, a level won and home again; and what the next start of the
// app remembers.
#include <gtest/gtest.h>

#include "MenuRun.h"

namespace {

using namespace metatest;

// The settings popup's controls, as tap_at takes them (the popup is centred on the screen).
namespace settingsAt {
inline const char* music = "[1.8, -0.3]";
}

constexpr const char* kMusicKey = "com.morvanegames.brasquel.change.music";

class PlayerJourney : public MenuRun {
protected:
    int musicPlays() const { return count(trace, "\"player\":\"music\""); }
};

TEST_F(PlayerJourney, MusicSwitchedOffInTheSettingsStaysOffThroughALevelAndTheNextStart) {
    std::string script = taps({{0.3, at::settings}, {0.8, settingsAt::music}},
                              R"({"at": 1.1, "back": true},
                                 {"at": 1.5, "tap_at": )" + std::string(at::play) + R"(},
                                 {"at": 1.8, "tap_at": )" + std::string(at::world1) + R"(},
                                 {"at": 2.1, "tap_at": )" + std::string(at::level1) + R"(},
                                 {"at": 3.4, "tap": "Pin Gate"},
                                 {"at": 12.2, "tap": "btnHome"})");
    ASSERT_TRUE(run(script, "--clock " + std::string(kClock) + " --max-seconds 12.7"));
    EXPECT_EQ(count(trace, "\"event\":\"settings_open\""), 1) << trace;
    EXPECT_EQ(count(trace, "\"closed\":\"SettingPanel\",\"event\":\"menu_back\""), 1)
        << "the back key closes the popup first";
    EXPECT_EQ(report["store"][kMusicKey], 0);
    // The menu's music played once, before it was switched off; the level's never started.
    EXPECT_EQ(musicPlays(), 1) << trace;
    EXPECT_EQ(count(trace, "\"event\":\"music_skipped\",\"scene\":\"MainGame\""), 1) << trace;
    EXPECT_GE(count(trace, "sounds/acClick"), 3) << "settings, music toggle, play's world: " << trace;
    EXPECT_GE(count(trace, "sounds/btnStart"), 2) << "play and the level's start";
    EXPECT_EQ(count(trace, "sounds/acWin"), 1);
    // Home lands on the grid of the world last played, its second level now open.
    EXPECT_EQ(sceneLoads("MainGame"), 1) << trace;
    EXPECT_EQ(report["scene"], "MainMenu");
    const auto& menu = report["menu"];
    EXPECT_EQ(menu["settingPanel"], false);
    EXPECT_EQ(menu["levelGrid"], true) << menu.dump(2);
    EXPECT_EQ(menu["grid"]["world"], 1);
    EXPECT_EQ(menu["curLevel"], "LEVEL 2");
    EXPECT_EQ(menu["grid"]["levels"][1]["locked"], false);

    ASSERT_TRUE(run("", "--clock " + std::string(kClock) + " --max-seconds 0.5"));
    EXPECT_EQ(report["store"][kMusicKey], 0);
    EXPECT_EQ(musicPlays(), 0) << trace;
    EXPECT_EQ(count(trace, "\"event\":\"music_skipped\",\"scene\":\"MainMenu\""), 1) << trace;
}

TEST_F(PlayerJourney, TheSettingsPopupOpensFromTheMenuAndTheBackKeyClosesItBeforeTheMap) {
    std::string script = taps({{0.3, at::play}, {0.6, at::mapBack}, {0.9, at::settings}});
    ASSERT_TRUE(run(script, "--max-seconds 1.4"));
    EXPECT_EQ(report["menu"]["settingPanel"], true) << trace;
    // Over the open map: the first back closes the popup, the second the map.
    ASSERT_TRUE(run(taps({{0.3, at::play}}, R"({"at": 0.5, "back": true}, {"at": 0.8, "back": true})"),
                    "--max-seconds 1.4"));
    EXPECT_EQ(report["menu"]["worldMap"], false);
    EXPECT_EQ(report["menu"]["settingPanel"], false);
}

TEST_F(PlayerJourney, ThePlaySceneGearOpensTheSettingsAndTheBackKeyClosesThem) {
    const std::string gear = R"({"at": 1.0, "tap": "btnSetting"})";
    ASSERT_TRUE(run("[" + gear + "]", "--level 1 --max-seconds 1.5"));
    EXPECT_EQ(report["scene"], "MainGame");
    EXPECT_EQ(report["settings"]["open"], true) << trace;
    EXPECT_NE(trace.find("sounds/acClick"), std::string::npos) << "the gear clicks";
    ASSERT_TRUE(run("[" + gear + R"(, {"at": 1.5, "back": true}])", "--level 1 --max-seconds 2"));
    EXPECT_EQ(report["scene"], "MainGame") << "the back key closed the popup, the level goes on";
    EXPECT_EQ(report["settings"]["open"], false) << trace;
}

TEST_F(PlayerJourney, TheHeartsLabelReadsTheSameInThePlaySceneAndTheMenuAfterALoss) {
    // The loss, with a moment after its end for the labels to follow.
    ASSERT_TRUE(run("", "--clock " + std::string(kClock) + " --script '" BRASQUEL_TEST_DIR
                    "/characters/replays/hero_chest_lose.json' --max-seconds 4"));
    EXPECT_EQ(report["hearts"]["count"], 2);
    EXPECT_EQ(report["hearts"]["label"], "2") << "the play scene's top bar";
    ASSERT_TRUE(run("", "--clock 2026-12-24T10:00:30 --max-seconds 0.3"));
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["hearts"]["count"], 2);
    EXPECT_EQ(report["hearts"]["label"], "2") << "the menu's top bar";
}

}  // namespace
