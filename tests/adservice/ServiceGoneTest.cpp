#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "../platform/TestEngine.h"
#include "ServiceProcess.h"
#include "ads/AdServiceSettings.h"
#include "ads/DemoNetworkSettings.h"
#include "ads/PubliController.h"
#include "ads/PubliSetup.h"
#include "app/Game.h"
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

// The play scene of the game on this test's engine, its plan from the real ad service program,
// which then dies as a crashed or unplugged server does. The frames are the test's, so the service
// goes at a known moment of the level.
class ServiceGone : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<Engine> engine;

    void TearDown() override { engine.reset(); }

    void start(const adservicetest::ServiceProcess& service) {
        EngineConfig c = enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR);
        c.lang = "en";
        engine = std::make_unique<Engine>(c);
        ads::AdServiceSettings::state().url = service.url();
        ads::AdServiceSettings::state().caFile = service.ca();
        PubliSetup::state().defaultPlan = false;
        app::registerGame(*engine, nullptr);
        engine->StartScene("MainGame");
        engine->Frame();
    }
    // Frames until `done`, the network's answers given a moment of real time to come; false when
    // they have not come in half a minute.
    bool framesUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void run(double seconds) { enginetest::runFor(*engine, seconds); }
    bool shown(const char* name) { return engine->Find(name) != nullptr; }
    void press(const char* name) {
        GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto r = engine->ui().screenRect(*o);
        ASSERT_TRUE(r) << name;
        engine->input().queuePress(r->center());
        engine->input().queueRelease(r->center());
        run(0.1);
    }
    int storedCoins() const {
        Log quiet;
        return SettingsStore(dir.path / "settings.sqlite3", quiet).GetInt(Utils::Keys::coin, 0);
    }
    static int plansAsked(const adservicetest::ServiceProcess& s) {
        int n = 0;
        const nlohmann::json seen = s.control();
        for (const auto& r : seen["requests"]) n += r["path"] == "/get_app_cliente";
        return n;
    }
    PubliController& ads() { return *PubliController::Instance(); }
};

// The video comes from the game's own demo network once the plan is in: the service going away
// while it plays changes nothing, and it pays once.
TEST_F(ServiceGone, AVideoPlayingWhenTheServiceDiesPaysOnce) {
    adservicetest::ServiceProcess service;
    ASSERT_TRUE(service.started());
    start(service);
    ASSERT_TRUE(framesUntil([&] { return !ads().esperandoPlan(); }));
    ASSERT_TRUE(ads().planInstalado());
    run(1.0);
    GameManager::Instance()->ShowWinPanel();
    run(3.0);
    ASSERT_TRUE(shown("btnx3Coin")) << "a video is loaded";
    press("btnx3Coin");
    run(1.0);
    ASSERT_TRUE(shown("demoAdVideo"));
    service.crash();
    run(6.0);
    EXPECT_FALSE(shown("demoAdVideo"));
    EXPECT_EQ(storedCoins(), 1200);
    EXPECT_EQ(GameManager::Instance()->txtLevel->text, "LEVEL 2");
    run(10.0);
    EXPECT_EQ(storedCoins(), 1200) << "paid once";
    EXPECT_EQ(Utils::state().currentCoin, 1200);
}

// The service dies while the game waits for its plan: no plan, so no video is ever offered, and
// the level is paid as without ads.
TEST_F(ServiceGone, AServiceThatDiesBeforeThePlanLeavesTheRunWithoutAds) {
    adservicetest::ServiceProcess service({"--delay", "600"});
    ASSERT_TRUE(service.started());
    start(service);
    ASSERT_TRUE(framesUntil([&] { return plansAsked(service) == 1; })) << "the plan was asked for";
    EXPECT_TRUE(ads().esperandoPlan());
    service.crash();
    ASSERT_TRUE(framesUntil([&] { return !ads().esperandoPlan(); }));
    EXPECT_FALSE(ads().planInstalado());
    run(1.0);
    GameManager::Instance()->ShowWinPanel();
    run(3.0);
    EXPECT_FALSE(shown("btnx3Coin"));
    GameManager::Instance()->OnX2Coin();  // as a press would, were the button there
    run(8.0);
    EXPECT_FALSE(shown("demoAdVideo"));
    EXPECT_EQ(storedCoins(), 300);
    EXPECT_EQ(GameManager::Instance()->txtLevel->text, "LEVEL 1");
}

}  // namespace
