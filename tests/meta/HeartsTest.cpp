// Hearts: regeneration on the wall clock, in the app and while it is closed, the out-of-hearts panel
// that every start of a level opens at 0 hearts, and the free heart.
#include <gtest/gtest.h>

#include <filesystem>

#include "MenuRun.h"
#include "meta/HeartsManager.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "play/Utils.h"

namespace {

using namespace metatest;

// Seconds are cut, not rounded: 299.6 reads 04:59. Negative times read as zero, and minutes run on
// past the hour, so 6000 seconds give 100:00.
TEST(HeartsTimeText, ReadsMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (Case c : {Case{0, "00:00"}, Case{299.6, "04:59"}, Case{300, "05:00"}, Case{59.99, "00:59"}, Case{61, "01:01"},
                   Case{-3, "00:00"}, Case{6000, "100:00"}})
        EXPECT_EQ(HeartsManager::TimeText(c.seconds), c.text) << c.seconds;
}

// A day, as the clocks below are written.
std::string clockAt(int minutes, int seconds = 0) {
    // Both arguments count from 10:00:00 on the base day and may be negative: -1440 minutes gives
    // 36000 - 86400 = -50400 seconds, which is 10:00:00 on the day before.
    int total = 10 * 3600 + minutes * 60 + seconds;
    char text[32];
    // Division truncates toward zero and the remainder keeps its sign, so a negative total needs
    // one day taken off, and each remainder is lifted by its modulus and reduced again: -50400
    // becomes 36000, hour 10.
    std::snprintf(text, sizeof text, "2026-12-%02dT%02d:%02d:%02d", 24 + total / 86400 - (total < 0 ? 1 : 0),
                  ((total % 86400 + 86400) % 86400) / 3600, ((total % 3600 + 3600) % 3600) / 60, (total % 60 + 60) % 60);
    return text;
}

class Hearts : public MenuRun {
protected:
    // Three levels lost, ten seconds of clock apart: 0 hearts, the countdown stamped at the first loss.
    void loseAll() {
        // A new player has three hearts, so three losses empty them. An ASSERT in this helper
        // returns from the helper alone, not from the test that called it.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(loseOnce(clockAt(0, 10 * i)));
        ASSERT_EQ(report["store"]["com.morvanegames.brasquel.heart"], 0);
    }
};

TEST_F(Hearts, ANewPlayerHasThreeAndNoCountdown) {
    ASSERT_TRUE(run("", "--clock " + clockAt(0) + " --max-seconds 2"));
    EXPECT_EQ(report["hearts"]["count"], 3);
    EXPECT_EQ(report["hearts"]["countdown"], false);
    EXPECT_EQ(report["hearts"]["panelText"], "Tiempo: 00:00");
}

TEST_F(Hearts, ALostLevelComesBackAfterFiveMinutesOfWallClock) {
    ASSERT_TRUE(run("", "--clock " + clockAt(0) + " --script '" BRASQUEL_TEST_DIR
                    "/characters/replays/hero_chest_lose.json' --until END"));
    EXPECT_EQ(report["hearts"]["count"], 2);
    // The stamp of the loss is in the store, which lets the next run measure the time that passed
    // while the app was closed.
    EXPECT_TRUE(report["store"].contains("LAST_TIME_HEART"));
    // A minute later the app opens again, and the clock then moves five minutes on.
    ASSERT_TRUE(run(R"([{"at": 1.0, "advance_clock": 300}])", "--clock " + clockAt(1) + " --max-seconds 3"));
    EXPECT_EQ(report["hearts"]["count"], 3);
    EXPECT_EQ(report["hearts"]["countdown"], false);
}

// The catch-up when the app opens again after an absence, across a restart on one data folder.
struct Absence {
    const char* name;
    int minutes;
    int hearts;
    const char* panelText;  // what the panel would read
    bool countdown;
};

// Each case loses its hearts afresh and then opens the app once, at the given number of minutes
// after 10:00.
class AfterAnAbsence : public Hearts, public ::testing::WithParamInterface<Absence> {};

TEST_P(AfterAnAbsence, TheHeartsEarnedMeanwhileAreThere) {
    loseAll();
    // Hearts earned are the whole intervals of 300 s since the stamp. Eleven minutes are 660 - 3.1
    // = 656.9 s: two hearts and 56.9 s of the third interval, which leaves 243.1 s, shown as
    // 04:03. Twenty minutes hold three intervals, so the hearts are full and no countdown is left.
    ASSERT_TRUE(run("", "--clock " + clockAt(GetParam().minutes) + " --max-seconds 0.5"));
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["hearts"]["count"], GetParam().hearts) << report["hearts"].dump(2);
    EXPECT_EQ(report["hearts"]["countdown"], GetParam().countdown);
    EXPECT_EQ(report["hearts"]["panelText"], GetParam().panelText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterAnAbsence,
    ::testing::Values(
        // The first loss stamped the countdown 3.1 s after 10:00; the rest of an interval counts on.
        Absence{"FourMinutesGiveNoneYet", 4, 0, "Tiempo: 01:03", true},
        Absence{"ElevenMinutesGiveTwo", 11, 2, "Tiempo: 04:03", true},
        Absence{"TwentyMinutesFillTheHearts", 20, 3, "Tiempo: 00:00", false}),
    [](const ::testing::TestParamInfo<Absence>& i) { return std::string(i.param.name); });

TEST_F(Hearts, RestartsDoNotPushTheNextHeartBack) {
    loseAll();
    // Each of these openings falls inside the first interval. If one of them stamped the countdown
    // anew, the heart expected below would be minutes late.
    for (int minute : {1, 2, 3, 4}) ASSERT_TRUE(run("", "--clock " + clockAt(minute) + " --max-seconds 0.2"));
    // 10:05:04 is 300.9 s after the stamp at 10:00:03.1, just past one interval.
    ASSERT_TRUE(run("", "--clock " + clockAt(5, 4) + " --max-seconds 0.2"));
    EXPECT_EQ(report["hearts"]["count"], 1) << "five minutes after the first loss, whatever the restarts";
}

TEST_F(Hearts, AClockSetBackRestartsTheCountdownFromNowInsteadOfForEver) {
    loseAll();
    // The clock now stands a day before the stamp, so the elapsed time is negative. Counting from
    // now, the jump of 300 s completes one interval; counting from the old stamp, the heart would
    // take a further day.
    ASSERT_TRUE(run(R"([{"at": 1.0, "advance_clock": 300}])",
                    "--clock " + clockAt(-24 * 60) + " --max-seconds 6"));
    EXPECT_EQ(report["hearts"]["count"], 1) << report["hearts"].dump(2);
    EXPECT_EQ(report["hearts"]["countdown"], true);
}

TEST_F(Hearts, TheCountdownInTheAppCreditsEveryIntervalThatPassed) {
    loseAll();
    // The jump leaves about 1258 s since the stamp, four whole intervals, but the count stops at
    // three.
    ASSERT_TRUE(run(R"([{"at": 1.0, "advance_clock": 1200}])", "--clock " + clockAt(1) + " --max-seconds 3"));
    EXPECT_EQ(report["hearts"]["count"], 3);
    EXPECT_EQ(report["hearts"]["countdown"], false);
}

// A stamp that is no moment (an edited or damaged store) reads as the earliest one, as a missing
// stamp does: the hearts fill up, and the start says why in one line.
TEST_F(Hearts, AStampThatIsNoMomentFillsTheHeartsWithOneLine) {
    for (const char* stamp : {"garbage", "", "99999999999999999999", "-1"}) {
        SCOPED_TRACE(stamp);
        // Each stamp gets an empty data folder, so no value of the previous case can supply the
        // hearts.
        std::filesystem::remove_all(dir.path / "data");
        {
            // The log comes before the store that uses it and so outlives it. Both end with this
            // block, which releases the settings file before the game process opens it.
            engine::Log quiet;
            engine::SettingsStore store(dir.path / "data" / "settings.sqlite3", quiet);
            store.SetInt(Utils::Keys::heart, 0);
            store.SetString(Utils::Keys::lastTimeHeart, stamp);
            store.Save();
        }
        auto r = apptest::runGame("--headless --data-dir '" + out("data") + "' --clock " + clockAt(0) +
                                  " --max-seconds 0.3 --report '" + out("stamp.json") + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // The store was written with 0 hearts, so a count of 3 can come only from the catch-up.
        EXPECT_EQ(apptest::readJson(out("stamp.json"))["hearts"]["count"], 3);
    }
}

// ---- no level starts at 0 hearts ----

TEST_F(Hearts, AtZeroTheGridOpensThePanelWithItsCountdownAndLoadsNothing) {
    loseAll();
    // A minute after the losses no heart is back yet, so the tap on the level meets a count of 0.
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::world1}, {0.9, at::level1}}),
                    "--clock " + clockAt(1) + " --max-seconds 2.5"));
    EXPECT_EQ(sceneLoads("MainGame"), 0) << trace;
    EXPECT_EQ(report["hearts"]["panel"], true);
    EXPECT_EQ(report["hearts"]["panelText"], "Tiempo: 04:01");
    EXPECT_EQ(report["hearts"]["video"], false) << "no rewarded video is loaded";
    // A missing key counts as 0 here: the refused start must not leave the mark set.
    EXPECT_EQ(report["store"].value("ComesFromGame", 0), 0);
}

TEST_F(Hearts, AtZeroTheArcadeButtonOpensThePanel) {
    loseAll();
    // The arcade button does not pass through the grid, so its way into a level is checked
    // separately.
    ASSERT_TRUE(run(taps({{0.3, at::play}, {0.6, at::arcade}}), "--clock " + clockAt(1) + " --max-seconds 1.5"));
    EXPECT_EQ(sceneLoads("MainGame"), 0) << trace;
    EXPECT_EQ(report["hearts"]["panel"], true);
}

TEST_F(Hearts, ThePanelClosesByItsButtonAndByTheBackKey) {
    loseAll();
    std::string open = taps({{0.3, at::play}, {0.6, at::world1}, {0.9, at::level1}});
    // The script is a JSON array: dropping its last character, the closing bracket, makes room for
    // one more action before it is closed again.
    ASSERT_TRUE(run(open.substr(0, open.size() - 1) + R"(, {"at": 1.5, "tap_at": )" + at::closeHearts + "}]",
                    "--clock " + clockAt(1) + " --max-seconds 2"));
    EXPECT_EQ(report["hearts"]["panel"], false);
    EXPECT_EQ(report["menu"]["levelGrid"], true) << "the grid stays under it";
    // The second run repeats the taps on the same data folder. The clock is again at one minute,
    // so the hearts are still at 0 and the panel opens anew.
    ASSERT_TRUE(run(open.substr(0, open.size() - 1) + R"(, {"at": 1.5, "back": true}])",
                    "--clock " + clockAt(1) + " --max-seconds 2"));
    EXPECT_EQ(report["hearts"]["panel"], false);
    EXPECT_EQ(report["menu"]["levelGrid"], true) << "one back closes one panel";
}

TEST_F(Hearts, AHeartThatComesBackWhileThePanelIsUpClosesIt) {
    loseAll();
    // The jump brings the time since the stamp to about 358 s: one interval is complete and the
    // second has begun, hence exactly one heart.
    std::string script = taps({{0.3, at::play}, {0.6, at::world1}, {0.9, at::level1}}, R"({"at": 1.5, "advance_clock": 300})");
    ASSERT_TRUE(run(script, "--clock " + clockAt(1) + " --max-seconds 3.5"));
    EXPECT_EQ(report["hearts"]["count"], 1);
    EXPECT_EQ(report["hearts"]["panel"], false);
}

struct EndButton {
    const char* name;
    const char* actions;  // in the play scene: how the level goes, and the button pressed
};

class AtZeroTheEndPanel : public Hearts, public ::testing::WithParamInterface<EndButton> {};

TEST_P(AtZeroTheEndPanel, OpensThePanelInsteadOfTheNextLevel) {
    loseAll();
    // A script that names a level starts in the play scene, past the menu's own check of the
    // hearts.
    std::string script = std::string(R"({"level": "levels/hero_chest.tmj", "actions": )") + GetParam().actions + "}";
    ASSERT_TRUE(run(script, "--clock " + clockAt(1) + " --max-seconds 11"));
    // The one load is the start of the script's level; a second would mean that the button had
    // started a level at 0 hearts.
    EXPECT_EQ(sceneLoads("MainGame"), 1) << trace;
    EXPECT_EQ(report["scene"], "MainGame");
    EXPECT_EQ(report["hearts"]["panel"], true);
}

// A level started past the menu (a replay) at 0 hearts: won, its next button; while it plays, the
// restart corner.
INSTANTIATE_TEST_SUITE_P(Cases, AtZeroTheEndPanel,
                         ::testing::Values(EndButton{"NextAfterAWin", R"([{"at": 1.0, "tap": "Pin Gate"},
                                                                          {"at": 10.0, "tap": "btnTabNext"}])"},
                                           EndButton{"RestartWhilePlaying", R"([{"at": 3.0, "tap": "BtnReplay"}])"}),
                         [](const ::testing::TestParamInfo<EndButton>& i) { return std::string(i.param.name); });

TEST_F(Hearts, InThePlaySceneTheBackKeyClosesThePanel) {
    loseAll();
    ASSERT_TRUE(run(R"({"level": "levels/hero_chest.tmj", "actions": [{"at": 3.0, "tap": "BtnReplay"},
                                                                      {"at": 3.5, "back": true}]})",
                    "--clock " + clockAt(1) + " --max-seconds 4"));
    EXPECT_EQ(report["scene"], "MainGame");
    EXPECT_EQ(report["hearts"]["panel"], false);
    // The panel is closed at the end of the run, so the trace has to prove that it was open
    // before. Without this line a button that did nothing would pass.
    EXPECT_NE(trace.find(R"("event":"hearts_panel","hearts":0,"shown":true)"), std::string::npos) << trace;
}

TEST_F(Hearts, AtZeroTheLossPanelsReplayOpensThePanel) {
    // Two losses leave one heart, and the loss in the replay below takes it, so the count reaches
    // 0 during the run itself.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(loseOnce(clockAt(0, 10 * i)));
    std::string replay = apptest::readText(BRASQUEL_TEST_DIR "/characters/replays/hero_chest_lose.json");
    auto j = nlohmann::json::parse(replay);
    // The replay's own expectations are taken out, since this run goes on past the loss to press
    // the replay button at 12 s.
    j.erase("expect");
    j["actions"].push_back({{"at", 12.0}, {"tap", "btnReplay2"}});
    ASSERT_TRUE(run(j.dump(), "--clock " + clockAt(1) + " --max-seconds 13"));
    EXPECT_EQ(report["hearts"]["count"], 0);
    EXPECT_EQ(sceneLoads("MainGame"), 1) << trace;
    EXPECT_EQ(report["hearts"]["panel"], true);
}

// ---- the free heart ----

TEST_F(Hearts, TheFreeHeartWithFullHeartsDoesNothing) {
    // The heart is neither added nor used up: the count stays at 3 and the caption still offers
    // it. The badge stays off because there is no room for a heart.
    ASSERT_TRUE(run(taps({{0.3, at::hearts}, {0.6, at::freeHeart}}), "--clock " + clockAt(0) + " --max-seconds 1.5"));
    EXPECT_EQ(report["hearts"]["count"], 3);
    EXPECT_EQ(report["hearts"]["free"]["caption"], "Get it!");
    EXPECT_EQ(report["hearts"]["badge"], false);
}

TEST_F(Hearts, TheFreeHeartGivesOneThenCountsDownAndComesBackAcrossARestart) {
    // One heart is left, so there is room for the free one and the badge can show.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(loseOnce(clockAt(0, 10 * i)));
    ASSERT_TRUE(run("", "--clock " + clockAt(1) + " --max-seconds 0.5"));
    EXPECT_EQ(report["hearts"]["badge"], true) << "a free heart waits";
    // The run ends 0.1 s after the tap, while the caption still shows the full five minutes.
    ASSERT_TRUE(run(taps({{0.3, at::hearts}, {0.6, at::freeHeart}}), "--clock " + clockAt(1) + " --max-seconds 0.7"));
    // This refers into the report of the run above, so it is read before the next run fills the
    // report again.
    const auto& free = report["hearts"]["free"];
    EXPECT_EQ(report["hearts"]["count"], 2);
    EXPECT_EQ(free["caption"], "05:00");
    EXPECT_EQ(free["red"], true);
    EXPECT_EQ(free["picture"], "Images/Menu/Store/img_free_vidas_off");
    EXPECT_EQ(report["hearts"]["badge"], false);
    EXPECT_EQ(report["store"]["NEW_HEART_ENABLED"], 0);
    // Locked across a restart, counted from its own stamp; it does not touch the hearts' countdown.
    ASSERT_TRUE(run("", "--clock " + clockAt(3) + " --max-seconds 0.5"));
    // The free heart was taken at about 10:01:00.6. At 10:03 some 180 of its 300 seconds remain,
    // whatever the time of the losses.
    EXPECT_EQ(report["hearts"]["free"]["caption"], "03:00");
    EXPECT_EQ(report["hearts"]["free"]["enabled"], false);
    // The jump ends about a tenth of a second before the lock does, so the remaining run time
    // carries it over the end.
    ASSERT_TRUE(run(R"([{"at": 0.5, "advance_clock": 180}])", "--clock " + clockAt(3) + " --max-seconds 2"));
    EXPECT_EQ(report["hearts"]["free"]["caption"], "Get it!");
    EXPECT_EQ(report["hearts"]["free"]["red"], false);
    EXPECT_EQ(report["hearts"]["free"]["picture"], "Images/Menu/Store/img_free_vidas_on");
    EXPECT_EQ(report["store"]["NEW_HEART_ENABLED"], 1);
}

// ---- in the app: the rewarded heart ----

TEST(HeartsPanel, AWatchedVideoGivesAHeartAndClosesThePanelAnUnfinishedOneNothing) {
    enginetest::TempDir dir;
    auto config = enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR);
    engine::Engine e(config);
    Utils::Attach(e);
    auto& manager = HeartsManager::Create(e);
    e.Frame();
    // Set directly in the shared state, so no level has to be lost first.
    Utils::state().currentHearts = 0;
    manager.openPanelCorazones();
    // False stands for a video that was not watched to its end: no heart, and the panel stays open
    // for another try.
    manager.OnRewardedVideo(false);
    EXPECT_EQ(Utils::state().currentHearts, 0);
    EXPECT_TRUE(manager.panelShown());
    manager.OnRewardedVideo(true);
    EXPECT_EQ(Utils::state().currentHearts, 1);
    EXPECT_FALSE(manager.panelShown());
    // Utils is detached while the engine, a local of this test, still exists.
    Utils::Detach();
}

}  // namespace
