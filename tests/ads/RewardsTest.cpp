/*
 * Wins or loses level 1 on a headless engine with demo ad networks and checks what rewarded videos
 * pay, in memory and in the settings file. Tests call start to build the engine, then win or lose
 * to bring up an end panel, or go straight to the controllers, and press clicks a button where it
 * stands on screen. Calls to run between these steps give videos time to load, play and report.
 * The ad address, the plan switch and the demo networks' settings live outside the engine, so
 * start writes them before the game is registered.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "../platform/TestEngine.h"
#include "ads/AdServiceSettings.h"
#include "ads/ControladorIncentivado.h"
#include "ads/DemoAdNetwork.h"
#include "ads/DemoNetworkSettings.h"
#include "ads/KaAdmobController.h"
#include "ads/PubliController.h"
#include "ads/PubliSetup.h"
#include "ads/RecompensaIncentivadoController.h"
#include "ads/RewardedHeart.h"
#include "app/Game.h"
#include "meta/HeartsManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "platform/UISystem.h"
#include "play/Utils.h"
#include "session/GameManager.h"

using namespace engine;

namespace {

// The play scene with the demo ads, headless: level 1 is won and the end panel offers the video.
class RewardedPlay : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    // Declared after dir, so it is destroyed before it: the settings file the engine uses lies in
    // that folder.
    std::unique_ptr<Engine> engine;

    void TearDown() override { engine.reset(); }

    // Networks left out of the map keep the demo defaults. With ads false the address is "none",
    // and the game then runs with no PubliController at all.
    void start(std::map<std::string, DemoNetworkSettings> networks = {}, bool ads = true) {
        // The old engine must go first: the assignment below would otherwise build the new one
        // while the old still lives.
        engine.reset();
        EngineConfig c = enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR);
        c.lang = "en";
        engine = std::make_unique<Engine>(c);
        // Ads on, with the built-in placements standing for the service's plan: no service is asked.
        ads::AdServiceSettings::state().url = ads ? "https://127.0.0.1:9" : "none";
        PubliSetup::state().defaultPlan = true;
        // Replaces the whole map, so failures set up by an earlier test do not reach this one.
        DemoAdNetworks::state().byNetwork = std::move(networks);
        app::registerGame(*engine, nullptr);
        engine->StartScene("MainGame");
        engine->Frame();
        // The first videos load within this second; the loaded-count test reads its 1 straight
        // after start.
        run(1.0);
    }
    void run(double seconds) { enginetest::runFor(*engine, seconds); }
    // Calls up the panel directly instead of playing the level. The 300 coins of the win are in
    // the store once the three seconds have passed.
    void win() {
        GameManager::Instance()->ShowWinPanel();
        run(3.0);
    }
    void lose() {
        GameManager::Instance()->ShowLosePanel();
        run(3.0);
    }
    bool shown(const char* name) { return engine->Find(name) != nullptr; }
    // Goes through the input queue like a real click, at the centre of the object's rectangle. A
    // failed ASSERT leaves press but not the test that called it.
    void press(const char* name) {
        GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto r = engine->ui().screenRect(*o);
        ASSERT_TRUE(r) << name;
        engine->input().queuePress(r->center());
        engine->input().queueRelease(r->center());
        // Press and release are both queued by now; these frames take them in.
        run(0.1);
    }
    // What a restarted game reads.
    int storedCoins() const {
        // A second store is opened on the same file while the engine runs, so a value held only in
        // memory is not seen. A missing key reads as 0.
        Log quiet;
        SettingsStore s(dir.path / "settings.sqlite3", quiet);
        return s.GetInt(Utils::Keys::coin, 0);
    }
    KaAdmobController& admob() { return *engine->Find("KaAdmobController")->GetComponent<KaAdmobController>(); }
};

// The triple reward: 300 for the win, 900 more only for a video watched to its end, once.
TEST_F(RewardedPlay, TheTripleRewardPaysOnceForAVideoWatchedToTheEnd) {
    enum class Then { Watch, CloseEarly, WatchThenReportAgain };
    struct Case {
        const char* what;
        Then then;
        int coins;
        const char* caption;
    };
    const Case cases[] = {
        {"watched to the end", Then::Watch, 1200, "LEVEL 2"},
        {"closed early", Then::CloseEarly, 300, "LEVEL 1"},
        {"a second reward report for the same video", Then::WatchThenReportAgain, 1200, "LEVEL 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enginetest::TempDir fresh;
        // Each case gets an empty folder, so coins start from 0; the fixture's own folder waits in
        // fresh until the case ends.
        std::swap(dir.path, fresh.path);
        start();
        win();
        ASSERT_TRUE(shown("btnx3Coin")) << "a video is loaded";
        press("btnx3Coin");
        EXPECT_TRUE(shown("demoAdVideo"));
        EXPECT_FALSE(shown("btnx3Coin")) << "no second offer while the video plays";
        if (c.then == Then::CloseEarly) {
            // Two seconds stop short of the video's end, while the six of the other branch cover
            // it.
            run(2.0);
            press("demoAdClose");
        } else {
            run(6.0);
        }
        if (c.then == Then::WatchThenReportAgain) {
            // The video has already paid here. Both networks report again, whichever showed it; a
            // second payment of 900 would make 2,100.
            PubliController::Instance()->RecompensaIncentivado("Admob");
            PubliController::Instance()->RecompensaIncentivado("Velora");
            run(0.5);
        }
        EXPECT_EQ(storedCoins(), c.coins);
        EXPECT_EQ(Utils::state().currentCoin, c.coins);
        EXPECT_EQ(GameManager::Instance()->txtLevel->text, c.caption);
        EXPECT_FALSE(shown("demoAdVideo"));
        if (c.then == Then::CloseEarly) {
            run(2.0);
            EXPECT_TRUE(shown("btnx3Coin")) << "the next video loaded: the offer is back";
        }
        // The engine must let go of the case's folder before the swap hands it to fresh, which
        // deletes it at the end of this pass.
        engine.reset();
        std::swap(dir.path, fresh.path);
    }
}

// No network can deliver a video: nothing is offered, and asking anyway pays nothing.
TEST_F(RewardedPlay, AFailedVideoOffersAndPaysNothing) {
    // Two ways to fail: one network has nothing to give, the other answers with an error.
    start({{"Admob", {.fill = false}}, {"Velora", {.errorCode = 6}}});
    win();
    EXPECT_FALSE(shown("btnx3Coin"));
    // The button is absent, so its handler is called directly. The eight seconds outlast a whole
    // video, so a late payment would show too.
    GameManager::Instance()->OnX2Coin();
    run(8.0);
    EXPECT_EQ(storedCoins(), 300);
    EXPECT_EQ(GameManager::Instance()->txtLevel->text, "LEVEL 1");
}

TEST_F(RewardedPlay, WithoutAdsNoVideoIsOffered) {
    start({}, false);
    EXPECT_EQ(PubliController::Instance(), nullptr);
    win();
    EXPECT_FALSE(shown("btnx3Coin"));
    // The handler must cope with there being no controller to ask.
    GameManager::Instance()->OnX2Coin();
    run(1.0);
    EXPECT_EQ(storedCoins(), 300);
}

TEST_F(RewardedPlay, ASkipByVideoPlaysTheNextLevelOnceWatched) {
    start();
    lose();
    ASSERT_TRUE(shown("btnSkipLevelLose"));
    press("btnSkipLevelLose");
    run(6.0);
    EXPECT_EQ(GameManager::Instance()->txtLevel->text, "LEVEL 2");
    // A loss pays no coins and neither does the skip: the video buys the next level alone.
    EXPECT_EQ(storedCoins(), 0);
}

TEST_F(RewardedPlay, ASkipVideoClosedEarlyLeavesTheLossPanel) {
    start();
    lose();
    press("btnSkipLevelLose");
    run(1.0);
    press("demoAdClose");
    run(0.5);
    EXPECT_EQ(GameManager::Instance()->txtLevel->text, "LEVEL 1");
    // The index counts from 0, so 0 goes with the caption "LEVEL 1".
    EXPECT_EQ(Utils::state().LEVEL_INDEX, 0);
    EXPECT_TRUE(GameManager::Instance()->showsLossPanel());
}

TEST_F(RewardedPlay, AHeartForAVideoComesOnlyWithTheWholeVideo) {
    start();
    lose();  // 2 hearts left
    // Both requests count into this, so the 1 expected at the end allows a single call for two
    // videos.
    int hidden = 0;
    ASSERT_TRUE(askHeartForVideo([&] { ++hidden; }));
    run(1.0);
    press("demoAdClose");
    EXPECT_EQ(Utils::state().currentHearts, 2);
    run(2.0);  // the next video loads
    ASSERT_TRUE(askHeartForVideo([&] { ++hidden; }));
    run(6.0);
    EXPECT_EQ(Utils::state().currentHearts, 3);
    EXPECT_EQ(hidden, 1);
    Log quiet;
    EXPECT_EQ(SettingsStore(dir.path / "settings.sqlite3", quiet).GetInt(Utils::Keys::heart, 0), 3);
}

// The out-of-hearts panel's video button: there only while a video is loaded; a heart only for a
// video watched to its end, and the panel then closes.
TEST_F(RewardedPlay, TheHeartsPanelOffersAVideoOnlyWhileOneIsLoaded) {
    enum class Then { Watch, CloseEarly };
    struct Case {
        const char* what;
        bool ads;
        Then then;
        int hearts;
        bool panelAfter;
    };
    // The case without ads never presses the button; its Watch merely keeps it out of the last
    // check, which waits for a new offer.
    const Case cases[] = {
        {"watched to the end", true, Then::Watch, 1, false},
        {"closed early", true, Then::CloseEarly, 0, true},
        {"no ads this run", false, Then::Watch, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enginetest::TempDir fresh;
        std::swap(dir.path, fresh.path);
        start({}, c.ads);
        Utils::state().currentHearts = 0;
        // Zero hearts are stored as well as set, so the file and the memory agree before the panel
        // opens.
        Utils::SaveHearts();
        HeartsManager::Instance()->openPanelCorazones();
        run(0.5);
        ASSERT_TRUE(shown("panelCorazones"));
        EXPECT_EQ(shown("btnHeartVideo"), c.ads);
        if (c.ads) {
            press("btnHeartVideo");
            EXPECT_TRUE(shown("demoAdVideo"));
            EXPECT_FALSE(shown("btnHeartVideo")) << "no second offer while the video plays";
            if (c.then == Then::CloseEarly) {
                run(2.0);
                press("demoAdClose");
            } else {
                run(6.0);
            }
        } else {
            HeartsManager::Instance()->showIncentivado();  // as a press would, were the button there
            run(6.0);
        }
        EXPECT_EQ(Utils::state().currentHearts, c.hearts);
        Log quiet;
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(SettingsStore(dir.path / "settings.sqlite3", quiet).GetInt(Utils::Keys::heart, -1), c.hearts);
        EXPECT_EQ(shown("panelCorazones"), c.panelAfter);
        if (c.then == Then::CloseEarly) {
            run(2.0);
            EXPECT_TRUE(shown("btnHeartVideo")) << "the next video loaded: the offer is back";
        }
        engine.reset();
        std::swap(dir.path, fresh.path);
    }
}

// The relay pays the latest request, once; a video shown without a request pays no one.
TEST_F(RewardedPlay, TheRelayPaysTheLatestRequestOnce) {
    start();
    auto* pc = PubliController::Instance();
    int first = 0, second = 0;
    // Counts any call, even one with false, so 0 later means the closed video never called back.
    pc->mostrarIncentivadoAc([&](bool) { ++first; });
    run(0.5);
    press("demoAdClose");  // never rewarded
    run(2.0);
    // Adds 1 only when called with true.
    pc->mostrarIncentivadoAc([&](bool ok) { second += ok; });
    run(6.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    run(2.0);
    pc->mostrarIncentivado(0);
    run(6.0);
    EXPECT_EQ(second, 1) << "a later video without a request pays the earlier one nothing";
    EXPECT_EQ(engine->settings().GetInt("IncentivadoReady", 0), 1);
}

TEST_F(RewardedPlay, TheLoadedCountRestartsAtEachReload) {
    // With Velora failing, AdMob's video is the only one that can count, which makes the expected
    // number exactly 1.
    start({{"Velora", {.errorCode = 6}}});
    auto* counter = ControladorIncentivado::_Instance();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getIncentivadosCargados(), 1) << "AdMob's preloaded video";
    ControladorIncentivado::recargarIncentivados();
    // Read before any frame runs: the count drops inside the call itself and climbs again as the
    // new video loads.
    EXPECT_EQ(counter->getIncentivadosCargados(), 0);
    run(2.0);
    EXPECT_EQ(counter->getIncentivadosCargados(), 1);
    PubliController::Instance()->mostrarIncentivadoAc([](bool) {});
    EXPECT_FALSE(admob().isIncentivadoListo(0)) << "false right after the show, while the video plays";
}

}  // namespace
