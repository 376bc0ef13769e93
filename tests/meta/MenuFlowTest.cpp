// The way from the app's start to a level and back, pressed through the real input path: taps at
// the menu buttons' places on the screen, from a fresh data folder.
#include <gtest/gtest.h>

#include "MenuRun.h"

namespace {

using namespace metatest;

// GoogleTest builds a new fixture for each test, so a test starts with an empty data folder, while
// several run() calls inside one test share it and see what the earlier run stored.
class MenuFlow : public MenuRun {};

TEST_F(MenuFlow, TheAppOpensTheLoadingSceneThenTheMenuOfAFreshPlayer) {
    ASSERT_TRUE(run("", "--max-seconds 0.3"));
    EXPECT_EQ(report["scene"], "MainMenu");
    // find() gives first positions, so this compares the order in which the scenes appear. If the
    // Loading event is absent, find() returns npos, the largest value, and the check fails too.
    EXPECT_LT(trace.find("\"scene\":\"Loading\""), trace.find("\"scene\":\"MainMenu\"")) << trace;
    const auto& menu = report["menu"];
    EXPECT_EQ(menu["curLevel"], "LEVEL 1");
    EXPECT_EQ(menu["worldMap"], false);
    EXPECT_EQ(report["hearts"]["count"], 3);
    // A fresh player plays in world 1; worlds 2 to 4 are locked and the path is dark.
    EXPECT_EQ(menu["worlds"], nlohmann::json({"Images/Menu/worldsMenu/mundo_open_1", "Images/Menu/worldsMenu/mundo_off_2",
                                              "Images/Menu/worldsMenu/mundo_off_3",
                                              "Images/Menu/worldsMenu/mundo_off_4"}));
    EXPECT_EQ(menu["path"], "Images/Menu/worldsMenu/camino_mask1");
}

TEST_F(MenuFlow, PlayWorldAndLevelStartTheLevelAndHomeLandsOnTheGridOfItsWorld) {
    // The added actions name their objects instead of giving a place. The pin is pulled at 2.2 s
    // and the button tapped at 11.0 s, which leaves the level almost nine seconds to be won and
    // show its end panel.
    std::string script = taps({{0.3, at::play}, {0.6, at::world1}, {0.9, at::level1}},
                              R"({"at": 2.2, "tap": "Pin Gate"}, {"at": 11.0, "tap": "btnHome"})");
    ASSERT_TRUE(run(script, "--max-seconds 11.5"));
    EXPECT_EQ(sceneLoads("MainGame"), 1) << trace;
    EXPECT_EQ(report["scene"], "MainMenu");
    const auto& menu = report["menu"];
    EXPECT_EQ(menu["levelGrid"], true) << menu.dump(2);
    EXPECT_EQ(menu["worldMap"], true) << "closing the grid goes back to the map";
    EXPECT_EQ(menu["grid"]["world"], 1);
    EXPECT_EQ(menu["comesFromGame"], 0) << "served once";
    EXPECT_EQ(menu["curLevel"], "LEVEL 2");
    EXPECT_EQ(report["store"]["com.morvanegames.brasquel.coin"], 300);
    EXPECT_EQ(menu["grid"]["levels"][1]["locked"], false);
}

// The end panel's achievements and castle buttons lead to the menu until those panels exist; the
// request each leaves is served, and the level was not started from the grid, so the menu is bare.
class EndPanelButton : public MenuRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(EndPanelButton, LandsOnTheMenu) {
    // The parameter goes between two raw pieces of JSON; btnHome gives a second action of {"at":
    // 10.0, "tap": "btnHome"}.
    std::string script = std::string(R"([{"at": 1.0, "tap": "Pin Gate"}, {"at": 10.0, "tap": ")") + GetParam() + "\"}]";
    ASSERT_TRUE(run(script, "--level-file levels/hero_chest.tmj --max-seconds 10.5"));
    EXPECT_EQ(report["scene"], "MainMenu") << trace;
    EXPECT_EQ(report["menu"]["levelGrid"], false);
    EXPECT_EQ(report["menu"]["worldMap"], false);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EndPanelButton, ::testing::Values("btnHome", "btnAchievement", "btnCastle"));

// One script and the state it must lead to. The expectations are read in stages: a nonzero
// mainGameLoads makes the test ignore the grid fields, and a false grid makes it ignore page and
// pageNumber.
struct GridCase {
    const char* name;
    std::string script;
    bool grid;      // the grid is up at the end
    // Counted from 0, while pageNumber is the text shown, counted from 1: page 2 goes with "3/3".
    int page;       // its page
    const char* pageNumber;
    int mainGameLoads;
};

class Grid : public MenuRun, public ::testing::WithParamInterface<GridCase> {};

TEST_P(Grid, AnswersItsButtons) {
    const GridCase& c = GetParam();
    ASSERT_TRUE(run(c.script, "--max-seconds 2.5"));
    EXPECT_EQ(sceneLoads("MainGame"), c.mainGameLoads) << trace;
    // A started level has left the menu, so the load count alone decides the case. Cases that
    // expect zero loads go on, having shown that no level was started.
    if (c.mainGameLoads) return;
    EXPECT_EQ(report["menu"]["levelGrid"], c.grid) << report["menu"].dump(2);
    if (!c.grid) return;
    EXPECT_EQ(report["menu"]["grid"]["page"], c.page);
    EXPECT_EQ(report["menu"]["grid"]["pageNumber"], c.pageNumber);
}

// NextPage goes from page 0 to 1 and 2, and its third and fourth taps stay at 2; PrevPage goes 0,
// 1, 0 and its last tap stays at 0. The surplus taps are what test the limits. The lambda's names
// become part of the test names, so they must be unique and use just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Grid,
    ::testing::Values(
        GridCase{"FreshGridOpensOnPageOneWithTwoOpenLevels", taps({{0.3, at::play}, {0.6, at::world1}}), true, 0, "1/3", 0},
        GridCase{"ALockedLevelDoesNothing", taps({{0.3, at::play}, {0.6, at::world1}, {0.9, at::level3}}), true, 0, "1/3", 0},
        GridCase{"TheSecondLevelStarts", taps({{0.3, at::play}, {0.6, at::world1}, {0.9, at::level2}}), false, 0, "", 1},
        GridCase{"ALockedWorldDoesNotOpen", taps({{0.3, at::play}, {0.6, at::world2}}), false, 0, "", 0},
        GridCase{"NextPageStopsAtTheWorldsLastPage",
                 taps({{0.3, at::play}, {0.6, at::world1}, {0.9, at::nextPage}, {1.1, at::nextPage}, {1.3, at::nextPage},
                       {1.5, at::nextPage}}),
                 true, 2, "3/3", 0},
        GridCase{"PrevPageStopsAtTheWorldsFirstPage",
                 taps({{0.3, at::play}, {0.6, at::world1}, {0.9, at::nextPage}, {1.1, at::prevPage}, {1.3, at::prevPage}}),
                 true, 0, "1/3", 0},
        GridCase{"TheGridsBackButtonShowsTheMapAgain", taps({{0.3, at::play}, {0.6, at::world1}, {0.9, at::gridBack}}),
                 false, 0, "", 0}),
    [](const ::testing::TestParamInfo<GridCase>& i) { return std::string(i.param.name); });

TEST_F(MenuFlow, ArcadePlaysAnUnlockedLevelInArcadeMode) {
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::arcade}}), "--max-seconds 1.2"));
    EXPECT_EQ(report["scene"], "MainGame") << trace;
    EXPECT_EQ(report["store"]["IS_ARCADE_MODE"], 1);
    // The index counts from 0, so levels 1 and 2 are 0 and 1; either is accepted.
    EXPECT_LT(report["level"]["index"].get<int>(), 2) << "levels 1 and 2 are the unlocked ones";
}

TEST_F(MenuFlow, WorldNamesFollowTheDeviceLanguage) {
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::world1}}), "--lang es --max-seconds 1"));
    EXPECT_EQ(report["menu"]["grid"]["name"], "MAZMORRA MUSGOSA");
    // run() replaces the report, so the Spanish name has to be checked before this second run. A
    // device in French gets the English name.
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::world1}}), "--lang fr --max-seconds 1"));
    EXPECT_EQ(report["menu"]["grid"]["name"], "MOSSY DUNGEON");
}

// The map's plates and the grid's texts come from the worlds table, in capitals with their accents.
TEST_F(MenuFlow, TheWorldsTableNamesTheWorldsOnTheMapAndTheGrid) {
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::world1}}), "--lang es --max-seconds 1"));
    EXPECT_EQ(report["menu"]["worldNames"],
              nlohmann::json({"MAZMORRA MUSGOSA", "TEMPLO DEL DESIERTO", "CAVERNA DE HIELO", "VOLCÁN"}));
    EXPECT_EQ(report["menu"]["grid"]["description"], "Quita los pasadores y guía el agua por las viejas salas de piedra.");
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::world1}}), "--lang en --max-seconds 1"));
    EXPECT_EQ(report["menu"]["worldNames"][3], "VOLCANO");
    EXPECT_EQ(report["menu"]["grid"]["description"], "Pull the pins and guide the water through the old stone halls.");
}

TEST_F(MenuFlow, TheSettingsButtonAsksForTheSettingsPanel) {
    ASSERT_TRUE(run(taps({{0.3, at::settings}}), "--max-seconds 0.6"));
    EXPECT_EQ(count(trace, "\"event\":\"settings_open\""), 1) << trace;
    EXPECT_EQ(report["menu"]["settingPanel"], true);
}

TEST_F(MenuFlow, ALevelNamedOnTheCommandLineStillStartsInThePlayScene) {
    ASSERT_TRUE(run("", "--level 1 --max-seconds 0.2"));
    EXPECT_EQ(report["scene"], "MainGame");
    // This reads the trace of the --level run, so it has to come before the next run() replaces
    // it.
    EXPECT_EQ(sceneLoads("Loading"), 0);
    ASSERT_TRUE(run("", "--scene MainGame --max-seconds 0.2"));
    EXPECT_EQ(report["scene"], "MainGame");
}

// ---- the back key ----

struct BackCase {
    const char* name;
    std::string script;
    const char* panelOpen;  // the panel of the menu report that is up at the end, or "" for none
};

class BackKey : public MenuRun, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, ClosesTheTopPanelOrAsksBeforeQuitting) {
    ASSERT_TRUE(run(GetParam().script, "--max-seconds 2"));
    EXPECT_EQ(report["scene"], "MainMenu");
    // The same four panels are checked in every case, so a key press that closes one but leaves
    // another up is caught. An empty panelOpen equals none of the names and expects all four to be
    // down. The std::string makes this a comparison of text, not of addresses.
    for (const char* panel : {"worldMap", "levelGrid", "freeHeartPanel", "quitPanel"})
        EXPECT_EQ(report["menu"][panel], std::string(panel) == GetParam().panelOpen) << panel;
}

const std::string kBack = R"({"at": 1.2, "back": true})";
// With no panel up the key opens the question, and with the question up it closes it, so presses
// at 0.5 and 1.2 s end with nothing open. From the grid one press uncovers the map, so worldMap is
// true. The No case opens and closes the map first, so its press at 0.9 s meets a bare menu.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKey,
    ::testing::Values(BackCase{"OnTheBareMenuAsksBeforeQuitting", "[" + kBack + "]", "quitPanel"},
                      BackCase{"AgainTakesTheQuestionBack", R"([{"at": 0.5, "back": true}, )" + kBack + "]", ""},
                      BackCase{"NoKeepsTheGame", taps({{0.3, at::play}, {0.6, at::mapBack}}, R"({"at": 0.9, "back": true},
                                {"at": 1.2, "tap_at": )" + std::string(at::quitNo) + "}"), ""},
                      BackCase{"OnTheMapClosesIt", taps({{0.3, at::play}}, kBack), ""},
                      BackCase{"OnTheGridGoesBackToTheMap", taps({{0.3, at::play}, {0.6, at::world1}}, kBack), "worldMap"},
                      BackCase{"OnTheFreeHeartPanelClosesIt", taps({{0.3, at::hearts}}, kBack), ""}),
    [](const ::testing::TestParamInfo<BackCase>& i) { return std::string(i.param.name); });

TEST_F(MenuFlow, YesToTheQuestionQuitsTheGame) {
    // With an empty list taps() adds no comma, so the two extra actions form the whole array.
    // run() also demands exit code 0, so quitting has to be a normal end.
    ASSERT_TRUE(run(taps({}, R"({"at": 0.3, "back": true}, {"at": 0.6, "tap_at": )" + std::string(at::quitYes) + "}"),
                    "--max-seconds 20"));
    EXPECT_LT(report["time"].get<double>(), 2.0) << "left at once, not at --max-seconds";
    EXPECT_EQ(count(trace, "\"event\":\"quit\""), 1);
}

}  // namespace
