#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "../platform/TestEngine.h"
#include "ServiceProcess.h"
#include "ads/AdServiceSettings.h"
#include "ads/DemoAdNetwork.h"
#include "ads/DemoNetworkSettings.h"
#include "ads/KaAdmobController.h"
#include "ads/PubliController.h"
#include "ads/PubliObject.h"
#include "ads/PubliSetup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

using adservicetest::ServiceProcess;

// The game's ad controller on an engine of its own, its plan asked for from the real ad service
// program; the frames run until the answer has come.
class ControllerPlan : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<engine::Engine> e;

    void TearDown() override { e.reset(); }

    // The controller made and its plan asked for.
    void make(const std::string& url, const std::string& ca) {
        e = std::make_unique<engine::Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        ASSERT_TRUE(e->trace().open((dir.path / "trace.jsonl").string()));
        ads::AdServiceSettings::state().url = url;
        ads::AdServiceSettings::state().caFile = ca;
        ads::AdServiceSettings::state().timeoutSeconds = 10.0;
        PubliSetup::state().defaultPlan = false;
        e->RegisterScene("MainMenu", [](engine::Engine& en) { buildPubliController(en); });
        e->StartScene("MainMenu");
        e->Frame();
    }
    void start(const std::string& url, const std::string& ca) {
        make(url, ca);
        // Not a time limit of the test: only a guard so a broken client cannot hang the suite.
        auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (pc().esperandoPlan() && std::chrono::steady_clock::now() < guard) {
            e->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    PubliController& pc() { return *PubliController::Instance(); }
    int logged(const std::string& prefix) const {
        int n = 0;
        std::ifstream in(dir.path / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j["event"] == "log") n += j["line"].get<std::string>().rfind(prefix, 0) == 0;
        }
        return n;
    }
    DemoAdNetwork& admob() { return *e->Find("KaAdmobController")->GetComponent<KaAdmobController>()->network(); }
};

// The service's plan replaces the defaults, and its demo settings, named in any case, reach the
// demo networks before they are asked for anything.
TEST_F(ControllerPlan, TheServicesPlanAndDemoSettingsAreInstalled) {
    ServiceProcess service({"--demo", R"({"admob": {"fill": false, "latency": 2}, "VELORA": {"error": 5}})"});
    ASSERT_TRUE(service.started());
    start(service.url(), service.ca());
    ASSERT_TRUE(pc().planInstalado());
    const auto& s = PubliController::shared();
    ASSERT_EQ(s.ubicacionesInters.size(), 2u);
    EXPECT_EQ(s.ubicacionesInters[1].descripcion, "More apps");
    EXPECT_TRUE(s.ubicacionesInters[1].ignorarTiempos);
    EXPECT_EQ(pc().ordenIncentivados[0], (std::vector<std::string>{"Admob", "Velora", "Nuestra"}));
    EXPECT_EQ(pc().tiempos_entre_inters, (std::vector<int>{30, 90}));
    EXPECT_EQ(pc().categories, (std::vector<std::string>{"puzzle", "casual"}));
    DemoNetworkSettings a = DemoAdNetworks::state().forNetwork("Admob");
    EXPECT_FALSE(a.fill);
    EXPECT_EQ(a.latencySeconds, 2.0);
    EXPECT_EQ(DemoAdNetworks::state().forNetwork("Velora").errorCode, 5);
    EXPECT_FALSE(admob().settings().fill) << "the network layer serves what the plan says";
}

// The menu was up before the plan came: its banner shows once the plan is in.
TEST_F(ControllerPlan, TheSceneOnScreenGetsItsBannerWhenThePlanComes) {
    ServiceProcess service;
    ASSERT_TRUE(service.started());
    start(service.url(), service.ca());
    ASSERT_TRUE(pc().planInstalado());
    for (int i = 0; i < 60; ++i) e->Frame();
    EXPECT_TRUE(admob().bannerShown());
}

// A plan that does not come whole leaves the run without ads: no adapter, nothing shown, and the
// game is not stopped.
TEST_F(ControllerPlan, APlanThatCannotBeReadLeavesNoAds) {
    for (const char* fault : {"garbage", "truncated", "status", "wrong-certificate"}) {
        SCOPED_TRACE(fault);
        ServiceProcess service({"--fault", fault});
        ASSERT_TRUE(service.started());
        start(service.url(), service.ca());
        EXPECT_FALSE(pc().planInstalado());
        EXPECT_FALSE(pc().esperandoPlan());
        EXPECT_EQ(logged("aaa PlacementPlan-"), 1) << "said once why";
        pc().mostrarIncentivado(0);
        PubliController::cargarInter(0);
        for (int i = 0; i < 120; ++i) e->Frame();
        EXPECT_FALSE(admob().fullScreenShown());
        e.reset();
    }
}

// The controller going with its engine while the plan is out: the request is called off and its
// answer reaches no one.
TEST_F(ControllerPlan, TheRequestGoesWithTheController) {
    ServiceProcess service({"--delay", "600"});
    ASSERT_TRUE(service.started());
    make(service.url(), service.ca());
    ASSERT_TRUE(pc().esperandoPlan());
    e->Destroy(pc().gameObject());
    e->Frame();
    EXPECT_EQ(PubliController::Instance(), nullptr);
    service.stop();  // the delayed answer is let go; nothing may run for it
    for (int i = 0; i < 250; ++i) {
        e->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(logged("aaa PlacementPlan-"), 0) << "the failed request's answer was delivered";
    EXPECT_FALSE(PubliController::shared().manejadoresRedes.has_value());
}

}  // namespace
