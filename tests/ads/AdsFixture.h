#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../platform/TestEngine.h"
#include "ads/DemoAdNetwork.h"
#include "ads/DemoNetworkSettings.h"
#include "ads/KaAdmobController.h"
#include "ads/KaVeloraAdsController.h"
#include "ads/PubliController.h"
#include "ads/PubliObject.h"
#include "ads/PubliSetup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace adstest {

constexpr double kLaunch = 1800000000.0;  // the wall clock at start

// The ad controller of the game on an engine of its own, with empty scenes to move between; the
// developer log goes to a trace so the "aaa" lines can be read back.
class Ads : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<engine::Engine> e;

    void TearDown() override { e.reset(); }

    // `configure` sets the controller's scene values before it wakes; `plan` false leaves the
    // controller waiting for a plan (ApplyPlan).
    void start(std::function<void(PubliController&)> configure = {}, bool plan = true,
               std::map<std::string, DemoNetworkSettings> networks = {}) {
        engine::EngineConfig c = enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR);
        c.lang = "es";
        c.country = "AR";
        c.clock = kLaunch;
        e = std::make_unique<engine::Engine>(c);
        ASSERT_TRUE(e->trace().open((dir.path / "trace.jsonl").string()));
        PubliSetup::state().defaultPlan = plan;
        DemoAdNetworks::state().byNetwork = std::move(networks);
        e->RegisterScene("Boot", [configure](engine::Engine& en) {
            PubliController& pc = buildPubliController(en);
            if (configure) configure(pc);
        });
        for (const char* name : {"MainGame", "MainMenu", "Juego", "Other"}) e->RegisterScene(name, [](engine::Engine&) {});
        e->StartScene("Boot");
        e->Frame();
    }
    void run(double seconds) { enginetest::runFor(*e, seconds); }
    void load(const std::string& scene) {
        e->LoadScene(scene);
        e->Frame();
    }
    PubliController& pc() { return *PubliController::Instance(); }
    KaAdmobController& admob() { return *e->Find("KaAdmobController")->GetComponent<KaAdmobController>(); }
    KaVeloraAdsController& velora() {
        return *e->Find("KaVeloraAdsController")->GetComponent<KaVeloraAdsController>();
    }
    DemoAdNetwork& admobNet() { return *admob().network(); }
    DemoAdNetwork& veloraNet() { return *velora().network(); }
    // Who has a full-screen creative or a banner up.
    std::string fullScreen() {
        if (admobNet().fullScreenShown()) return "Admob";
        if (veloraNet().fullScreenShown()) return "Velora";
        return "none";
    }
    std::string banner() {
        if (admobNet().bannerShown()) return "Admob";
        if (veloraNet().bannerShown()) return "Velora";
        return "none";
    }

    // The developer log's lines so far, errors as "error: ...".
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        std::ifstream in(dir.path / "trace.jsonl");
        std::string text;
        while (std::getline(in, text)) {
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (!j.is_object()) continue;
            if (j["event"] == "log") lines.push_back(j["line"]);
            if (j["event"] == "error") lines.push_back("error: " + j["line"].get<std::string>());
        }
        return lines;
    }
    int logged(const std::string& line) const {
        int n = 0;
        for (const auto& l : logLines()) n += l == line;
        return n;
    }
    bool loggedStart(const std::string& prefix) const {
        for (const auto& l : logLines())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
    void advanceClock(double seconds) { e->clock().advance(seconds); }
};

}  // namespace adstest
